// The footing codes: FCON, a continuous footing under a wall (continuous
// bars top and bottom, transverse bars or ties, keyway bars, dowels and
// standees), and FPAD, a spread footing with a mat top and bottom.
#include "functioncodes/members/footings.h"

#include <cmath>
#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/lengths/hooks.h"
#include "bending/weights/standardlengths.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/inputs/footinginputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/runswithlaps.h"
#include "functioncodes/inputs/structuregrade.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

// Expands the two footing codes into heading, bar, tie and standee lines. Both work group by
// group: the current line count is remembered, fcnrunswithlaps appends the pieces of a single bar,
// and the lines added since then are multiplied by the number of bars and given the function
// line's multipliers. fpadexpand is a plain function whose exceptions end the expansion, while
// expandfcon runs its calculations in separate steps that start from zero values. Shop fields and
// grade are applied at the end, when the list of lines is complete.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, H = 10, K = 11;

std::string trimmednumber(int32_t value) { return app::trimnulls(app::strnumber(value)); }

// The bar diameter of a size in the job's length unit.
double diameter(int32_t size) {
    const auto& core = app::state().core;
    return bardiameterunits(size, core.lengthimperial, core.sizeimperial);
}

// For fpadexpand, which is not an engine method and so cannot read the engine's own units member.
double inchunits() { return app::state().core.lengthimperial ? 4.0 : 25.0; }

// " @ 12"": a spacing in whole inches (millimetres in metric mode).
std::string atinches(int32_t spacing) {
    return " @" + app::strnumber(app::toinches(spacing)) + app::lengthunitsymbol();
}

datafiles::Barline& element(std::vector<datafiles::Barline>& lines, int32_t index) {
    // Checked access: a wrong index throws instead of touching memory outside the list.
    return lines.at(static_cast<std::size_t>(index));
}

// Raises the count and makes its element an empty line for the caller
// to fill, in the caller's blank element when it is the first.
datafiles::Barline& newline(std::vector<datafiles::Barline>& lines, int16_t& count) {
    // The limit is tested before anything changes, and the count rises only once the element
    // exists, so a throw leaves list and count in step. The returned reference holds only until
    // the list next grows, because growing may move the elements.
    if (count >= maxgeneratedlines) throw Generatedlinesfull{};
    const int16_t next = integerresult(int32_t{count} + 1);
    if (app::ubound(lines) < next) app::redimpreserve(lines, next);
    count = next;
    datafiles::Barline& line = element(lines, count);
    // An element already in the list is reused, so whatever it held is wiped first.
    line = datafiles::Barline{};
    return line;
}

void addheading(std::vector<datafiles::Barline>& lines, int16_t& count, const std::string& text) {
    datafiles::Barline& line = newline(lines, count);
    line.code = "C";
    line.commentexpanded = commenttextcase(text);
}

// The sign, multipliers and REQ of the function line on a line.
void takemultipliers(datafiles::Barline& line, const datafiles::Barline& fcnline) {
    line.plusminus = fcnline.plusminus;
    line.times = fcnline.times;
    line.estmult = fcnline.estmult;
    line.req = fcnline.req;
}

// A standee chair between the mats: type 1 bend type 25 (K, B, F, D, H),
// types 2 and 3 bend types 26 and 26A (B, F, D, C, E); another type takes
// the second form and no bend type.
void addstandee(std::vector<datafiles::Barline>& lines, int16_t& count, const datafiles::Barline& fcnline,
                int32_t quantity, int32_t size, int32_t type, int32_t k, int32_t b, int32_t d, int32_t h,
                int32_t spacing) {
    datafiles::Barline& line = newline(lines, count);
    takemultipliers(line, fcnline);
    line.qty = quantity;
    line.szgr = trimmednumber(size);
    line.dim[B] = line.dim[F] = b;
    line.dim[D] = d;
    // The one height passed in fills H for type 1 but both C and E for the other types, which do
    // not use k.
    if (type == 1) {
        line.dim[K] = k;
        line.dim[H] = h;
    } else {
        line.dim[C] = line.dim[E] = h;
    }
    line.typ = type == 1 ? "25" : type == 2 ? "26" : type == 3 ? "26A" : "";
    line.comment = "Standees" + atinches(spacing);
}

// The whole part of a / b; a division by 0 fails the statement.
double quotient(double a, double b) {
    // Dividing doubles by 0 would give infinity or NaN and carry on, so the error is thrown by
    // hand.
    if (b == 0) throw platform::Error(platform::errDivisionByZero, "Division by zero");
    // The fraction stays in the result; callers add their allowance first and round once with
    // app::clng.
    return a / b;
}

}  // namespace

// Appends the heading, the bottom mat, the top mat and the standees in that order. Nothing is
// caught here: a throw leaves the lines made so far and skips the rest, including the shop fields
// copied at the end.
void fpadexpand(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, int16_t& count) {
    Fpadparameters p = fpadparametersget(fcnline);
    const bool square = p.width == p.length;
    const int32_t sides = mullong(2, p.clearsides);
    const auto lengthtext = [](int32_t length) {
        return app::normalisefeetinches(app::trimnulls(app::lengthtotext(length)));
    };

    std::string heading = square ? app::trimnulls(lengthtext(p.width)) + " SQ "
                                 : lengthtext(p.width) + " x " + lengthtext(p.length) + " ";
    heading += "SPREAD FTG";
    if (!app::isblank(p.name)) heading += " NOTED AS " + p.name;
    addheading(lines, count, heading);

    struct Layer {
        int32_t size, spacing, hooktype, hooklength;
        // Points back into p, so a quantity changed through it would also be seen by the standee
        // width further down, which reads p.botqty.
        int32_t* qtyinput;
        const char* word;
    };
    const Layer layers[] = {
        {p.botsize, p.botspacing, p.bothooktype, p.bothooklength, &p.botqty, "Bot"},
        {p.topsize, p.topspacing, p.tophooktype, p.tophooklength, &p.topqty, "Top"},
    };
    for (const Layer& layer : layers) {
        if (layer.size <= 0) continue;
        // In a square pad both directions are alike, so one pass is made and its quantity doubled
        // below.
        for (int direction = 1; direction <= (square ? 1 : 2); ++direction) {
            // Direction 1 runs along the length, counted across the width.
            const int32_t across = direction == 1 ? p.width : p.length;
            const int32_t along = direction == 1 ? p.length : p.width;
            // Each side loses its clearance and the distance to the first bar: a width of 288 with
            // 12 and 12 leaves 288 - 2 x 24 = 240 to space the bars over.
            const int32_t span = sublong(across, mullong(2, addlong(p.clearsides, p.firstmatclear)));
            int32_t bars = fcnbarcountspacing(fcnline, span, layer.spacing, *layer.qtyinput);
            // A mat direction has at least two bars, whatever the spacing or the entered quantity
            // gives.
            if (bars < 2) bars = 2;
            const int32_t run = sublong(along, sides);
            if (run <= 0) continue;

            datafiles::Barline workline;
            workline.szgr = trimmednumber(layer.size);
            int32_t stock = 0, lap = 0;
            app::linestocklap(workline, lap, stock);
            // The text shows the bars of one direction: 7 bars in a square pad read "7 Bars EW
            // Bot", although the line's quantity counts both directions.
            std::string text = trimmednumber(bars) + (square ? " Bars EW " : " Bars ") + layer.word;
            if (layer.spacing > 0) text += " @ " + app::trimnulls(app::lengthtoprinttext(layer.spacing));
            int32_t hook = 0, angle = 0;
            if (layer.hooklength > 0) {
                hook = layer.hooklength;
                // Hook type 1 is 180 degrees, 2 is 135 and any other 90. Both ends get the same
                // hook, and without a hook length the angle stays 0.
                angle = layer.hooktype == 1 ? 180 : layer.hooktype == 2 ? 135 : 90;
            }
            // A run longer than the stock may need several lines, so the loop below covers all
            // lines added after this point, not just the last one.
            const int16_t groupstart = count;
            fcnrunswithlaps(0, 1, bars, lines, count, workline, run, stock, lap, 1, 0, hook, hook, angle, angle, text);
            for (int32_t i = groupstart + 1; i <= count; ++i) {
                datafiles::Barline& line = element(lines, i);
                takemultipliers(line, fcnline);
                // The run was laid out for one bar. With 7 bars in a square pad, a line of
                // quantity 1 becomes 14 and one of quantity 2 becomes 28.
                line.qty = mullong(mullong(line.qty, bars), square ? 2 : 1);
                line.comment = text;
            }
        }
    }

    if (p.standeesize > 0 && p.standeespacing > 0) {
        const double u = inchunits();
        // Negative entries count as not entered and are worked out below like 0.
        int32_t h = p.standeeheight > 0 ? p.standeeheight : 0;
        int32_t b = p.standeebf > 0 ? p.standeebf : 0;
        int32_t d = p.standeed > 0 ? p.standeed : 0;
        int32_t k = p.standeek;
        if (h == 0)
            h = app::clng(p.depth - p.cleartop - p.clearbot - 2 * diameter(p.topsize) - 2 * diameter(p.botsize));
        if (b == 0) {
            // The width spans one bar spacing plus 6 inches. Without an entered spacing it is
            // taken from the quantity: a width of 288 less sides of 24 with 12 bars gives 264 / 11
            // = 24, plus 24 at 4 units to the inch, so 48. With neither, b stays 0 and no standees
            // are made.
            if (p.botspacing > 0) b = app::clng(p.botspacing + 6 * u);
            else if (p.botqty > 1) b = app::clng(quotient(double(p.width) - sides, p.botqty - 1.0) + 6 * u);
        }
        if (d == 0) d = app::clng(8 * u);
        // Whole-number division: a height of 25 gives 12, and a height of 1 gives 0, which the
        // next test rejects.
        if (p.standeechoice == 1 && k == 0) k = h / 2;
        if (b > 0 && d > 0 && h > 0 && (p.standeechoice != 1 || k > 0)) {
            const int32_t spacing = p.standeespacing;
            // One spacing is taken off the clear run before counting. At least two rows are kept
            // each way, so a pad with standees has four or more; expandfcon sets no such minimum.
            int32_t standees = barcount(sublong(sublong(p.length, sides), spacing), spacing);
            if (standees < 2) standees = 2;
            const int32_t across = barcount(sublong(sublong(p.width, sides), spacing), spacing);
            standees = mullong(standees, across >= 2 ? across : 2);
            addstandee(lines, count, fcnline, standees, p.standeesize, p.standeechoice, k, b, d, h, spacing);
        }
    }

    if (count > 1) {
        for (int32_t i = 1; i <= count; ++i) {
            datafiles::Barline& line = element(lines, i);
            line.fab = fcnline.fab;
            line.relcode = fcnline.relcode;
            line.lab = fcnline.lab;
            line.ep = fcnline.ep;
        }
    }
}

// lines and gencount are passed by reference, so what was added before a failure is kept.
// Generatedlinesfull has a handler of its own beside the one for standard exceptions.
void Fcnengine::expandfpad() {
    try {
        fpadexpand(fcnline, lines, gencount);
    } catch (const std::exception&) {
        // A failure ends the mats; the lines so far still take the grade.
    } catch (const Generatedlinesfull&) {
    }
    step([&] { applystructuregrade(app::numbertocode(fcnline.dfinputs[34]), lines); });
}

// Results start at 0 and are set inside steps, and each group tests its values before adding
// lines. A value that could not be worked out therefore leaves its group out instead of producing
// a wrong bar. The local lambdas share workline and groupstart, so one group must be finished
// before the next is started.
void Fcnengine::expandfcon() {
    Fconparameters p;
    step([&] { p = fconparametersget(fcnline); });
    const bool estimating = app::state().core.modeestimating;
    const double u = unitsperinch;
    int32_t sides = 0, footingrun = 0, widthrun = 0, wallrun = 0;
    step([&] { sides = mullong(2, p.clearsides); });
    step([&] { footingrun = sublong(p.footinglength, sides); });
    step([&] { widthrun = sublong(p.width, sides); });
    // Dowels are counted along the wall, whose length is entered apart from the footing's.
    step([&] { wallrun = sublong(p.walllength, sides); });

    if (!app::isblank(p.footingid)) {
        if (estimating) {
            const std::string description = "CONT FTG " + p.footingid;
            const std::string comment = fcnline.comment.text();
            // When estimating, the name goes into the function line's own comment instead of a
            // heading. It replaces a blank comment or a CONT FTG text that lacks this name; other
            // wording entered by the user is kept.
            if (app::isblank(comment) ||
                (comment.find("CONT FTG") != std::string::npos && comment.find(description) == std::string::npos))
                fcnline.comment = description;
        } else {
            step([&] { addheading(lines, gencount, "CONTINUOUS FTG NOTED AS " + p.footingid); });
        }
    }

    const bool tiesasked = p.tietype == 1 || p.tietype == 2;
    if (tiesasked) {
        // The tie size and spacing are not in this list because they serve two purposes: ties when
        // these are asked for, top transverse bars otherwise.
        int32_t* const ignored[] = {&p.standeesize,   &p.standeespacing, &p.standeechoice,
                                    &p.standeek,      &p.standeeheight,  &p.standeebf,
                                    &p.standeed,      &p.bottranssize,   &p.bottransspacing};
        // Summed in 64 bits, since nine 32-bit entries could overflow a 32-bit total.
        int64_t sum = 0;
        for (const int32_t* value : ignored) sum += *value;
        if (sum != 0) {
            platform::msgbox("FCON: You have indicated you want to use TIES, instead of Transverse Bars and "
                             "Standees.\r\n\r\nHowever, you have input values for bottom transverse bars and "
                             "standees.\r\n\r\nThese values for bottom transverse bars and for standees are being "
                             "ignored!",
                             platform::vbCritical, "FCON function warning:");
            // Clearing the entries also affects later sums: the bottom transverse bar would
            // otherwise still be taken off the dowel length.
            for (int32_t* value : ignored) *value = 0;
        }
    }

    datafiles::Barline workline;
    int16_t groupstart = 0;
    // Copies the function line's sign, multipliers and REQ into the group's
    // lines and multiplies their quantities by the group's count.
    const auto finishgroup = [&](int32_t count) {
        for (int32_t i = groupstart + 1; i <= gencount; ++i) {
            datafiles::Barline& line = element(lines, i);
            takemultipliers(line, fcnline);
            step([&] { line.qty = mullong(line.qty, count); });
        }
    };
    // Must come before fcnrunswithlaps, because finishgroup treats every line after groupstart as
    // part of the group. The work line is emptied so that nothing from the previous group carries
    // over.
    const auto startgroup = [&](int32_t size) {
        workline = datafiles::Barline{};
        workline.szgr = trimmednumber(size);
        groupstart = gencount;
    };
    // Bars along the footing in stock lengths, the last piece rounded up
    // to the piece rounding and joined to the line before when they match.
    const auto continuousbars = [&](int32_t count, int32_t size, int32_t stock, int32_t lap, const std::string& word) {
        if (size <= 0 || footingrun <= 0) return;
        startgroup(size);
        int32_t stocklen = 0, laplen = 0;
        step([&] { app::linestocklap(workline, laplen, stocklen); });
        // Entered lap and stock win over the values found by size, but only when above 0.
        if (lap > 0) laplen = lap;
        if (stock > 0) stocklen = stock;
        // "Cont" alone means that one stock piece covers the run. A run of 1416 with a stock of
        // 2880 reads "Bot Cont"; a run equal to the stock or longer, or a stock of 0, reads "Bot
        // Cont Stk".
        const std::string text = word + (stocklen > 0 && footingrun < stocklen ? " Cont" : " Cont Stk");
        step([&] {
            fcnrunswithlaps(runkindfcon, 1, count, lines, gencount, workline, footingrun, stocklen, laplen, 1, 0, 0,
                            0, 90, 90, text);
        });
        // Has to happen before finishgroup, while the quantities are still those of one bar. With
        // a rounding of 12, a last piece of 474 becomes 480.
        if (p.pieceoffround > 0 && gencount > groupstart) {
            step([&] {
                datafiles::Barline& last = element(lines, gencount);
                if (last.taglen % p.pieceoffround != 0) last.taglen = roundupmultiple(last.taglen, p.pieceoffround);
                // At least two lines are needed so that a piece never joins the group before it.
                // If both lines are 480 long with quantity 1, one line of 2 remains, and
                // finishgroup turns it into 8 for 4 bars.
                if (gencount - groupstart >= 2 && last.taglen == element(lines, gencount - 1).taglen) {
                    datafiles::Barline& before = element(lines, gencount - 1);
                    before.qty = addlong(before.qty, last.qty);
                    gencount -= 1;
                    app::redimpreserve(lines, gencount);
                }
            });
        }
        finishgroup(count);
    };
    // Bars across the footing, one bar each.
    const auto transversebars = [&](int32_t size, int32_t spacing, const std::string& word) {
        if (size <= 0 || widthrun <= 0) return;
        startgroup(size);
        int32_t count = 0;
        // Counted along the footing, while each bar is as long as the clear width.
        step([&] { count = barcount(footingrun, spacing); });
        if (count <= 0) return;
        std::string text;
        step([&] { text = word + atinches(spacing); });
        step([&] {
            fcnrunswithlaps(runkindfcon, 1, count, lines, gencount, workline, widthrun, 0, 0, 1, 0, 0, 0, 90, 90, text);
        });
        finishgroup(count);
    };

    continuousbars(p.botqty, p.botsize, p.botstock, p.botlap, "Bot");
    continuousbars(p.topqty, p.topsize, p.topstock, p.toplap, "Top");

    if (tiesasked && p.tiespacing > 0 && p.tiesize > 0) {
        if (widthrun > 0) {
            // The tie size has to stand in the function line while the ties are made, so the whole
            // line is saved here and put back afterwards.
            const datafiles::Barline kept = fcnline;
            fcnline.szgr = trimmednumber(p.tiesize);
            runqty = 0;
            step([&] { runqty = barcount(footingrun, p.tiespacing); });
            step([&] { tiesidel = double(p.depth) - p.cleartop - p.clearbot; });
            tiesidew = widthrun;
            // Set before the hook is looked up, because tiehookvalue takes this flag; tie type 1
            // is the seismic one.
            seismicflag = p.tietype == 1;
            step([&] { tiehook = bending::tiehookvalue(fcnline.szgr.text(), seismicflag); });
            step([&] { runtext = "Ties" + atinches(p.tiespacing); });
            step([&] { tielineappend(); });
            fcnline = kept;
        }
    } else {
        // Also reached when ties were asked for without a size or spacing, or when another type
        // was entered. With type 0 the standee section further down is open again; when ties were
        // asked for with both, the type stays and keeps standees out.
        p.tietype = 0;
        transversebars(p.bottranssize, p.bottransspacing, "Bot trv");
        transversebars(p.tiesize, p.tiespacing, "Top trv");
    }

    continuousbars(p.keywayqty, p.keywaysize, p.keywaystock, p.keywaylap, "Key");

    // faces multiplies the quantity but not the count in the text: 20 dowels on 2 faces read "20
    // ef" and give a quantity of 40. The bend type is written last, over whatever the run put
    // there.
    const auto dowelgroup = [&](int32_t size, int32_t spacing, int32_t length, int32_t starthook, int32_t endhook,
                                int32_t startangle, int32_t endangle, const std::string& word, int32_t faces,
                                const std::string& bendtype) {
        if (length <= 0) return;
        startgroup(size);
        int32_t count = 0;
        step([&] { count = barcount(wallrun, spacing); });
        if (count <= 0) return;
        std::string text;
        step([&] {
            text = word + atinches(spacing);
            if (faces == 2) text += app::strnumber(count) + " ef";
        });
        step([&] {
            fcnrunswithlaps(runkindfcon, 1, count, lines, gencount, workline, length, 0, 0, 1, 0, starthook, endhook,
                            startangle, endangle, text);
        });
        // Starts at the count of one face, so the group still has a quantity if the multiplication
        // fails.
        int32_t each = count;
        step([&] { each = mullong(count, faces); });
        finishgroup(each);
        for (int32_t i = groupstart + 1; i <= gencount; ++i) element(lines, i).typ = bendtype;
    };

    if (p.keywaydowelsize > 0 && p.keywaydowelspacing > 0) {
        int32_t length = 0, hook = 0;
        step([&] {
            // The tie size is either the tie or the top transverse bar, so this takes off the top
            // bar and whatever crosses it.
            const double allowance = diameter(p.topsize) + diameter(p.tiesize);
            length = app::clng(double(p.depth) + p.keywaydepth - p.clearbot - p.cleartop - allowance);
        });
        step([&] { hook = bending::standardlength(1, "2", p.keywaydowelsize, true); });
        dowelgroup(p.keywaydowelsize, p.keywaydowelspacing, length, hook, 0, 90, 90, "Key Dwls", 1, "2");
    }

    if (p.dowelsize > 0 && p.dowelspacing > 0) {
        int32_t length = 0;
        step([&] {
            // The bottom bars the dowel stands on are taken off only when this setting is on, and
            // never from an entered length, which is used as it is.
            double allowance = app::state().settings.opt538 ? diameter(p.botsize) + diameter(p.bottranssize) : 0;
            double dowel = 0;
            if (p.dowelboverride > 0) {
                dowel = p.dowelboverride;
                allowance = 0;
            } else if (p.style == 1 && p.topslabelev > p.topfootingelev) {
                // For style 1 with the slab above the footing, the dowel rises by the difference
                // of the two levels, less clearance at both ends.
                dowel = double(p.depth) - p.clearbot - p.cleartop + (double(p.topslabelev) - p.topfootingelev);
            } else {
                // The dowel leaves the footing at the top, so only the bottom clearance comes off:
                // a depth of 72, a clearance of 12 and a projection of 120 give 180.
                dowel = double(p.depth) - p.clearbot + p.dowelproject;
            }
            length = app::clng(dowel - allowance);
        });
        // A first hook of exactly 1 with no second hook marks a straight dowel, which gets angle 0
        // and an empty bend type. Otherwise bend type 1 means 180 degrees and the rest 90.
        const bool straight = p.dowelhooka == 1 && p.dowelhookg == 0;
        const int32_t angle = straight ? 0 : p.dowelbendtype == 1 ? 180 : 90;
        dowelgroup(p.dowelsize, p.dowelspacing, length, p.dowelhooka, p.dowelhookg, angle, angle, "Dwls",
                   p.dowelfaces, straight ? "" : trimmednumber(p.dowelbendtype));
    }

    if (p.tietype == 0 && p.standeesize > 0 && p.standeespacing > 0) {
        const int32_t type = p.standeechoice;
        int32_t h = p.standeeheight > 0 ? p.standeeheight : 0;
        int32_t b = p.standeebf > 0 ? p.standeebf : 0;
        int32_t d = p.standeed > 0 ? p.standeed : 0;
        int32_t k = p.standeek;
        if (h == 0) {
            step([&] {
                // Only one diameter per layer comes off here, unlike the pad's two per mat. Type 1
                // also loses the bottom continuous bar. A type outside 1 to 3 gets no height of
                // its own and so needs an entered one.
                double height = double(p.depth) - p.cleartop - p.clearbot - diameter(p.topsize) -
                                diameter(p.tiesize) - diameter(p.bottranssize);
                if (type == 1) height -= diameter(p.botsize);
                if (type >= 1 && type <= 3) h = app::clng(height);
            });
        }
        if (b == 0) {
            // With one bottom bar there is nothing to divide by: no B.
            step([&] {
                // Type 1 spans the bottom transverse spacing, types 2 and 3 the spacing of the
                // continuous bars, each plus 6 inches. A clear width of 120 with 6 bars gives 120
                // / 5 = 24, plus 24 at 4 units to the inch, so 48.
                if (type == 1) b = app::clng(p.bottransspacing + 6 * u);
                else if (type == 2 || type == 3)
                    b = app::clng(quotient(double(widthrun), p.botqty - 1.0) + 6 * u);
            });
        }
        if (d == 0) d = app::clng(8 * u);
        if (type == 1 && k == 0) k = h / 2;
        if (b > 0 && d > 0 && h > 0 && (type != 1 || k > 0)) {
            step([&] {
                int32_t standees = barcount(sublong(footingrun, p.standeespacing), p.standeespacing);
                if (standees <= 0) return;
                const int32_t across = barcount(sublong(widthrun, p.standeespacing), p.standeespacing);
                // A footing too narrow for a count across still keeps one row along its length.
                if (across > 0) standees = mullong(standees, across);
                addstandee(lines, gencount, fcnline, standees, p.standeesize, type, k, b, d, h, p.standeespacing);
            });
        }
    }

    if (cad::cadsettings().cadopt096) {
        step([&] {
            const std::string prefix = app::trimnulls(app::lengthtotext(p.footinglength)) + ", ";
            if (gencount > 1 && !estimating && iscommentline(element(lines, 1))) {
                datafiles::Barline& first = element(lines, 1);
                first.commentexpanded = commenttextcase(app::replacetext(prefix, ",", "") +
                                                        app::trimnulls(first.commentexpanded.raw()));
            } else {
                addlengthprefix(prefix);
            }
        });
    }

    if (gencount > 1) {
        for (int32_t i = 1; i <= gencount; ++i) {
            datafiles::Barline& line = element(lines, i);
            line.fab = fcnline.fab;
            line.relcode = fcnline.relcode;
            line.lab = fcnline.lab;
            line.ep = fcnline.ep;
        }
    }
    // Comes after the last group so that the grade reaches the standees and dowels as well.
    step([&] { applystructuregrade(app::numbertocode(fcnline.dfinputs[48]), lines); });
}

}  // namespace functioncodes
