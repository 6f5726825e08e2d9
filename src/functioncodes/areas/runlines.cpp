// The run-line adder: one request (runqty bars of runlength described by
// runtext) becomes a generated line, shaped by the forms its caller set.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

// Indexes into a line's dim array. They do not follow the alphabet: 8 has no letter here, so O is
// 9 and H is 10.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, O = 9, H = 10, K = 11, R = 12;

int32_t rounded(double value) { return app::clng(value); }

// The throw ends the step that divides; plain floating division would give an infinity, which atan
// turns into a right angle.
double quotient(double a, double b) {
    if (b == 0) throw platform::Error(platform::errDivisionByZero, "Division by zero");
    return a / b;
}

}  // namespace

// Appends the line first, then lets each form that is set write over it, so a later form wins over
// an earlier one. A template, comment, 48A or 34 form returns at once and gets neither the plain
// hook nor the panel split. A step that fails midway keeps the fields it had already set.
void Fcnengine::addrunline() {
    if (runqty <= 0) return;
    const auto roundrun = [&](int32_t length) {
        return panelmode ? app::roundlengthoption(length) : app::roundlength(length);
    };
    int16_t index = 0;
    if (!step([&] {
            appendgeneratedline(lines, gencount, fcnline, runqty);
            index = gencount;
        }))
        return;
    // Lines are appended below: always reach X through its index.
    const auto x = [&]() -> datafiles::Barline& { return lines[static_cast<std::size_t>(index)]; };
    const auto d = [&](int slot) -> int32_t& { return x().dim[static_cast<std::size_t>(slot)]; };
    step([&] { x().taglen = roundrun(runlength); });
    x().comment = runtext;
    const std::string size = std::to_string(app::barsizenumber(fcnline.szgr.text()));

    if (cornerbarmode) {
        x().mark = size + "CB1";
        x().typ = "17";
        d(B) = cornerleg1;
        d(C) = cornerleg2;
    }
    // Each leg is the slope length less the clearance, while the angles come from the full panel
    // dimensions. Offset 30, height 40, width 60 and clearance 4 give slopes of 50 and legs of 46;
    // the angles add to 106.26 degrees, so H is 46 x 0.96, rounded to 44.
    if (peakbarmode) {
        step([&] {
            x().mark = size + "TEBP1";
            x().typ = "3";
            const double po = peakoffset, ph = peakheight, pw = panelwidth;
            d(B) = rounded(std::sqrt(po * po + ph * ph));
            d(C) = rounded(std::sqrt((pw - po) * (pw - po) + ph * ph));
            if (2.0 * po == pw) d(C) = d(B);
            const double a1 = std::atan(quotient(ph, po)), a2 = std::atan(quotient(ph, pw - po));
            d(C) = sublong(d(C), panelclearance);
            d(B) = sublong(d(B), panelclearance);
            d(H) = rounded(d(C) * std::sin(a1 + a2));
        });
    }
    if (templatemode) {
        step([&] {
            const datafiles::Barline& shape = templatelines.at(static_cast<std::size_t>(templateindex));
            x().typ = shape.typ;
            for (int slot : {C, D, E, H, K}) d(slot) = shape.dim[static_cast<std::size_t>(slot)];
        });
        return;
    }
    if (diagbarmode && diagbarsetting > 0) {
        step([&] {
            x().mark = size + "DB1";
            x().typ = "3";
            d(C) = d(D) = rounded(runlength / 2.0);
            d(H) = d(K) = rounded(runlength / 2.0 / 1.414);
        });
    }
    // The whole line is replaced, so quantity, size and any shape given above are dropped. A blank
    // text falls through and the line stays a bar.
    if (commentlinemode && !app::isblank(runtext)) {
        x() = datafiles::Barline{};
        x().code = "C";
        x().commentexpanded = commenttextcase(runtext);
        return;
    }
    if (polygonedgemode) {
        step([&] {
            x().mark = size + "EB1";
            // A polygonside of 100 and an input 10 of 20 give end legs of 60, middle legs of 100
            // and offsets of 71. This branch also stores polygonoffset in the engine; the other
            // one reads the value already there.
            if (octagonflag) {
                x().typ = "14";
                d(A) = d(E) = rounded((static_cast<double>(polygonside) + fcnline.dfinputs[10]) / 2);
                d(B) = d(C) = d(D) = polygonside;
                polygonoffset = rounded(polygonside * std::cos(3.14159 / 4));
                d(H) = d(K) = polygonoffset;
            } else {
                x().typ = "3";
                d(C) = d(E) = polygonleg;
                d(D) = polygonside;
                d(H) = polygonoffset;
            }
        });
    }
    if (hook48amode && runhook != 0) {
        step([&] {
            x().mark = runhookmark;
            x().typ = "48A";
            d(A) = runhook;
            d(K) = sublong(peakoffset, panelclearance);
            d(H) = sublong(peakheight, panelclearance);
            d(O) = d(H);
            d(R) = sublong(clearwidth, d(K));
            // A centred peak takes K from R, so both sides come out equal even when clearwidth is
            // not twice K. Twice an int32_t can overflow, hence the 64 bits.
            if (int64_t{2} * peakoffset == panelwidth) d(K) = d(R);
            if (horizontaledgehooks == 4) d(D) = runhook;
        });
        return;
    }
    if (hook34mode && runhook != 0) {
        step([&] {
            x().mark = runhookmark;
            x().typ = "34";
            d(B) = runhook;
            d(C) = sublong(runlength, panelclearance);
            const double a = std::atan(quotient(peakheight, clearwidth));
            d(K) = rounded(d(B) * std::sin(a));
            d(H) = rounded(d(B) * std::cos(a));
            // On a shallow slope the leg rounds to the full hook: 24 with a height of 1 over 100
            // gives 23.9988, hence 24. One is taken off to keep it shorter than B.
            if (d(H) == d(B)) d(H) = d(B) - 1;
            if (horizontaledgehooks == 4) {
                d(D) = d(B);
                d(F) = d(K);
                d(O) = d(H);
            }
        });
        return;
    }
    if (runhook != 0) {
        x().mark = runhookmark;
        x().typ = "2";
        d(A) = runhook;
        d(B) = runlength;
        if (!dowelmode) {
            bool secondhook = false;
            if (bothendshook) secondhook = true;
            else if (verticaledgemode) secondhook = verticaledgehooks == 2;
            else
                secondhook = horizontaledgehooks == 2 || horizontaledgehooks == 4 ||
                             (panelbarkind == 8 && horizontaledgehooks > 1);
            if (secondhook) d(G) = runhook;
            // The second hook is not in the tag length.
            step([&] { x().taglen = roundrun(addlong(d(A), d(B))); });
        }
    }
    if (panelmode) step([&] { splitpanelrun(index); });
}

// Turns the run into full stock pieces plus, when needed, a closing piece and separate hook
// pieces. It overwrites the engine's laplength, stocklength and split results. An overflow outside
// a step here ends the split through the caller's step.
void Fcnengine::splitpanelrun(int16_t index) {
    const auto line = [&](int16_t i) -> datafiles::Barline& { return lines[static_cast<std::size_t>(i)]; };
    const auto multiply = [&](int16_t i, int32_t factor) {
        // A product too large leaves the quantity as it was.
        step([&] { line(i).qty = mullong(line(i).qty, factor); });
    };
    // The piece copies mark, typ and hook from its source line, so it must be made before unshape
    // clears that line. Its B is one lap long.
    const auto hookpiece = [&](int16_t from, int32_t quantity) {
        appendgeneratedline(lines, gencount, fcnline, 0);
        line(gencount) = line(from);
        line(gencount).dim[B] = laplength;
        line(gencount).dim[G] = 0;
        line(gencount).qty = quantity;
        return gencount;
    };
    const auto unshape = [&](int16_t i) {
        line(i).mark = "";
        line(i).typ = "";
    };
    const bool bottomhooks = (panelbarkind == 8 && horizontaledgehooks > 0) ||
                             (panelbarkind == 16 && horizontaledgehooks > 2);
    const auto hookquantity = [&] {
        const bool both = (panelbarkind == 8 && horizontaledgehooks > 1) ||
                          (panelbarkind == 16 && horizontaledgehooks > 3);
        return both ? mullong(2, edgebarlayers) : edgebarlayers;
    };

    // The tag length can include the hook. Where the full pieces carry no hook, only the run
    // itself is split.
    int32_t splitlength = line(index).taglen;
    if (verticaledgemode || (panelbarkind == 8 && horizontaledgehooks >= 1) ||
        (panelbarkind == 16 && horizontaledgehooks >= 3))
        splitlength = runlength;
    if (!app::state().settings.opt255 || app::toquarters(line(index).taglen) > 2880) {
        app::linestocklap(line(index), laplength, stocklength);
    } else {
        // A bar of 2880 quarter inches (60 feet) or less stays whole: no lap, and a stock length
        // so large that the test below returns.
        laplength = 0;
        stocklength = 999999;
    }
    if (!(stocklength > 0 && stocklength < splitlength)) return;
    splitrunstock(splitlength, stocklength, laplength, fullbarcount, remaindercount, remainderlength, runfeet, 0, 0,
                  hookoverflow);

    if (remaindercount == 0 || remainderlength == 0) {
        multiply(index, fullbarcount);
        line(index).taglen = stocklength;
        line(index).comment = line(index).comment.text() + " (lap)";
        if (verticaledgemode) {
            hookpiece(index, mullong(verticaledgehooks, edgebarlayers));
            unshape(index);
        }
        if (bottomhooks) {
            hookpiece(index, hookquantity());
            unshape(index);
        }
        return;
    }
    // The closing line is copied before the quantities change, so both multiply the run's own
    // quantity: 10 bars in 2 full pieces and 1 closing piece become 20 and 10.
    appendgeneratedline(lines, gencount, fcnline, 0);
    const int16_t rest = gencount;
    line(rest) = line(index);
    multiply(index, fullbarcount);
    line(index).taglen = stocklength;
    if (verticaledgemode) line(index).typ = "";
    multiply(rest, remaindercount);
    if (!verticaledgemode) {
        line(rest).taglen = remainderlength;
    } else if (verticaledgehooks == 2) {
        // The closing piece is halved so that each half carries one hook, and each gets half the
        // lap: a remainder of 200 with a lap of 40 makes two of 120, which lap by 40 to cover 200
        // again.
        multiply(rest, 2);
        line(rest).dim[B] = rounded(0.5 * remainderlength + 0.5 * laplength);
        line(rest).dim[G] = 0;
    } else {
        line(rest).taglen = 0;
        line(rest).dim[B] = remainderlength;
    }
    line(rest).comment = line(index).comment.text() + " lap w/above";
    if (bottomhooks) {
        const int16_t piece = hookpiece(rest, hookquantity());
        unshape(index);
        unshape(rest);
        line(rest).taglen = remainderlength;
        if (panelbarkind == 8 && horizontaledgehooks == 1) line(rest).taglen = sublong(remainderlength, line(piece).dim[A]);
    }
}

// panelmode is engine state that addrunline reads for its rounding and for the split, so it is
// cleared on a throw too; otherwise later plain runs would be split as panel runs.
void Fcnengine::addpanelrunline() {
    if (runqty <= 0 || runlength < minbarlength) return;
    panelmode = true;
    try {
        addrunline();
    } catch (...) {
        panelmode = false;
        throw;
    }
    panelmode = false;
}

}  // namespace functioncodes
