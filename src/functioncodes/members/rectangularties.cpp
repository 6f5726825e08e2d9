// Rectangular ties (RTI, RTIS), ties in combination (3RT, 3RTS), box and
// diamond ties (BDT, BDTS) and column verticals (COLV); the tie-line
// routine the structure codes share, and the tie shapes it fills in.
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/lengths/hooks.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/enginecall.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/generatedlines.h"
#include "functioncodes/engine/stocksplits.h"
#include "functioncodes/members/tieshapes.h"

namespace functioncodes {

namespace {

constexpr double pi = 3.14159;
// Indexes into a line's dim array. They are not alphabetical after G: J is 8, O 9, H 10, K 11 and
// R 12. Code that uses plain numbers, such as dim[9] or dim[12], means the same slots.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

int32_t rounded(double value) { return app::clng(value); }

bool oneof(const std::string& text, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

// The hooks of a cap line or stirrup: the standard lengths of its type.
void stirrupdims(datafiles::Barline& tie, const std::string& keyword, int32_t size, double sidew) {
    // Types other than the five handled here leave the dimensions as they were. The side length
    // plays no part, only the width.
    auto& d = tie.dim;
    // The slot number asked for is also the index of the dimension it fills: 1 for A, 7 for G, 8
    // for J.
    const auto standard = [&](int slot, bool flag) { return bending::standardlength(slot, keyword, size, flag); };
    const std::string k = app::trimnulls(keyword);
    if (k == "T9" || k == "T17") {
        d[A] = standard(1, true);
        d[B] = rounded(sidew);
        // T9 and T17 differ only in the flag for this end.
        d[G] = standard(7, k == "T17");
    } else if (k == "2") {
        d[A] = standard(1, false);
        d[B] = rounded(sidew);
        d[G] = standard(7, false);
    } else if (k == "1" || k == "T5") {
        d[A] = standard(1, false);
        d[B] = rounded(sidew);
        d[G] = standard(7, false);
        d[J] = standard(8, false);
    }
}

}  // namespace

// The size goes through its number and back to text, so the hook lookup gets plain digits whatever
// form the size was written in.
int16_t sizetiehook(const std::string& szgr, bool seismic) {
    return bending::tiehookvalue(std::to_string(app::barsizenumber(szgr)), seismic);
}

// Fills the dimensions from the hook and the two sides according to the tie's bend type, so the
// type must be set before the call. A type with no branch here keeps the dimensions it has.
void tieshapeexpand(datafiles::Barline& tie, const datafiles::Barline& fcnline, bool stirrupmode,
                    const std::string& secondtype, double hook, double sidew, double sidel, bool drilledpier,
                    double tiediameter, double gvalue) {
    // Stirrup mode goes by secondtype instead of the tie's own type, and skips all the shapes
    // below.
    if (stirrupmode) {
        stirrupdims(tie, secondtype, app::barsizenumber(fcnline.szgr.text()), sidew);
        return;
    }
    auto& d = tie.dim;
    const double h = hook, L = sidel, W = sidew;
    const std::string t = app::trimnulls(tie.typ.raw());
    // Both ends get the same hook. The second slot is G for most shapes, but J for B1, B2 and B3,
    // which need G for one of their legs.
    const auto ends = [&](int second) {
        d[A] = rounded(h);
        d[second] = rounded(h);
    };
    if (t == "T1" || t == "T2") {
        ends(G);
        d[B] = rounded(W), d[C] = rounded(L), d[D] = rounded(W), d[E] = rounded(L);
    } else if (t == "T6") {
        // The same as T1 and T2 with the two sides exchanged.
        ends(G);
        d[B] = rounded(L), d[C] = rounded(W), d[D] = rounded(L), d[E] = rounded(W);
    } else if (t == "T7" || t == "T8") {
        ends(G);
        d[B] = rounded(L), d[C] = rounded(W);
        // E, K and D are filled only when they are 0, so values already on the line survive. K has
        // to be settled before D, which is the diagonal of H and K: sides of 400 and 300 give K
        // 150 and D 427.
        if (d[E] == 0) d[E] = rounded(d[C] / 2.0);
        d[H] = rounded(L);
        if (d[K] == 0) d[K] = rounded(d[C] / 2.0);
        // The products are taken as doubles because the square of a long side can exceed 32 bits.
        if (d[D] == 0) d[D] = rounded(std::sqrt(static_cast<double>(d[H]) * d[H] + static_cast<double>(d[K]) * d[K]));
    } else if (t.size() == 2 && t[0] == 'S' && t[1] >= '1' && t[1] <= '9') {
        // Exactly two characters are accepted, so S2A does not match here and gets only its extra
        // dimension from tieextradims.
        ends(G);
        d[B] = rounded(L), d[C] = rounded(W), d[D] = rounded(L);
    } else if (t == "T4") {
        ends(G);
        // On a drilled pier both slots take the tie diameter, and the sides are ignored.
        d[H] = rounded(drilledpier ? tiediameter : L);
        d[K] = rounded(drilledpier ? tiediameter : W);
    } else if (oneof(t, {"T3", "T3A", "T3B"})) {
        // Away from a drilled pier there is no tie diameter to use, so the hoop types keep their
        // dimensions.
        if (!drilledpier) return;
        int32_t lap = 0, stock = 0;
        app::linestocklap(fcnline, lap, stock);
        d[O] = rounded(tiediameter);
        d[K] = lap;
        // T3A takes the given G value at both ends, T3B the ordinary hook, and plain T3 neither.
        if (t == "T3A") d[A] = d[G] = rounded(gvalue);
        if (t == "T3B") ends(G);
    } else if (t == "T12") {
        if (!drilledpier) return;
        // Three equal chords of the pier's circle.
        datafiles::Barline arc;
        // A scratch line of type 9 does the work: it gets the radius and a third of the
        // circumference, and its O dimension is read back as the chord. A diameter of 900 gives R
        // 450 and B 942.
        arc.szgr = fcnline.szgr;
        arc.typ = "9";
        arc.dim[R] = rounded(tiediameter / 2);
        arc.dim[B] = rounded(pi * tiediameter / 3);
        int16_t failflag = 0;
        bending::computetagandcutlengthsfor(arc, failflag, 0, 0, 0);
        d[B] = d[C] = d[D] = arc.dim[O];
        ends(G);
        d[K] = rounded(d[B] / 2.0);
    } else if (t == "T21") {
        ends(G);
        d[B] = rounded(L), d[C] = rounded(W), d[D] = rounded(d[B] / 2.0);
        // E is worked out from B and C, so those two must be filled first.
        bending::diagonalwithbendallowance(app::sizeasimperial(fcnline.szgr.text()), d[B], d[C], d[E]);
    } else if (t == "T20") {
        ends(G);
        // The split sides add up again: C and D make the full length in F, and E and J make the
        // width in B. A length of 600 gives 400, 200 and 600.
        d[B] = rounded(W), d[C] = rounded(0.667 * L), d[D] = rounded(0.333 * L), d[E] = rounded(0.667 * W);
        d[F] = rounded(L), d[J] = rounded(0.333 * W);
    } else if (t == "B1") {
        ends(J);
        // D and E split the length two to one, as G and H do the width; B and C hold the full
        // sides.
        d[B] = rounded(L), d[C] = rounded(W), d[D] = rounded(0.667 * L), d[E] = rounded(0.333 * L);
        d[F] = rounded(0.667 * L), d[G] = rounded(0.667 * W), d[H] = rounded(0.333 * W);
    } else if (t == "B2") {
        ends(J);
        d[B] = rounded(0.5 * W), d[C] = rounded(L), d[D] = rounded(W), d[E] = rounded(0.667 * L);
        d[F] = rounded(0.333 * L), d[G] = rounded(0.667 * L), d[H] = rounded(0.5 * W);
    } else if (t == "B3") {
        ends(J);
        // The quarter legs pair up: B and D add to the length, while F is half of it.
        d[B] = rounded(0.25 * L), d[C] = rounded(W), d[D] = rounded(0.75 * L), d[E] = rounded(0.25 * L);
        d[F] = rounded(0.5 * L), d[G] = rounded(L), d[H] = rounded(0.5 * W), d[K] = rounded(L);
    } else if (t == "B4") {
        ends(G);
        d[B] = rounded(0.67 * L), d[C] = rounded(W), d[D] = rounded(0.33 * L), d[E] = rounded(0.67 * L);
        d[F] = rounded(L);
    } else if (t == "B5") {
        ends(G);
        d[B] = rounded(W), d[C] = rounded(0.5 * L), d[D] = rounded(L), d[E] = rounded(0.5 * W);
    } else if (t == "T1A") {
        ends(G);
        // A closed T1 outline with the width laid once more in F.
        d[B] = rounded(W), d[C] = rounded(L), d[D] = rounded(W), d[E] = rounded(L), d[F] = rounded(W);
    } else if (t == "T28") {
        ends(G);
        d[B] = rounded(0.667 * L), d[C] = rounded(W), d[D] = rounded(0.333 * L), d[E] = rounded(L);
    }
}

// The tie's own type decides which slot is filled, while keyword and the size select the length.
// Types outside both lists get nothing.
void tieextradims(datafiles::Barline& tie, const datafiles::Barline& fcnline, const std::string& keyword) {
    const std::string t = app::trimnulls(tie.typ.raw());
    const int32_t size = app::barsizenumber(fcnline.szgr.text());
    if (oneof(t, {"S1", "S2", "S2A", "S3", "T1"}))
        tie.dim[H] = bending::standardlength(10, keyword, size, true);
    else if (oneof(t, {"S7", "S8", "S9"}))
        tie.dim[J] = bending::standardlength(8, keyword, size, false);
}

// Adds one tie line from the shared run state: quantity, sides, hook, mark, types and text must
// all be set by the caller first. A quantity of zero or less adds nothing.
void Fcnengine::tielineappend() {
    if (runqty <= 0) return;
    int16_t index = 0;
    // Without an appended line index would point at no tie, so a failed step ends the routine.
    if (!step([&] {
            appendgeneratedline(lines, gencount, fcnline, runqty);
            index = gencount;
        }))
        return;
    // Lines are appended below: always reach the tie through its index.
    const auto tie = [&]() -> datafiles::Barline& { return lines[static_cast<std::size_t>(index)]; };
    // Twice each side plus two hooks: sides 400 and 300 with a hook of 100 give 1600 before
    // rounding.
    step([&] { tie().taglen = app::roundlength(rounded(2 * tiesidel + 2 * tiesidew + 2 * tiehook)); });
    if (!app::isblank(tiemark)) tie().mark = tiemark;
    // The second bend type wins, then the chosen tie type, then T1 or T2 by the seismic flag. This
    // comes before tieshapeexpand, which reads the type off the tie.
    if (secondtypeflag)
        tie().typ = secondbendtype;
    else if (!app::isblank(tiebendtype))
        tie().typ = tiebendtype;
    else
        tie().typ = seismicflag ? "T1" : "T2";
    tie().comment = runtext;
    step([&] {
        tieshapeexpand(tie(), fcnline, secondtypeflag, secondbendtype, tiehook, tiesidew, tiesidel, drilledpierflag,
                       piertiediameter, tiegvalue);
    });
    if (!secondtypeflag) {
        step([&] { tieextradims(tie(), fcnline, tiebendtype); });
        // Comes after the expansion so that a given G value replaces the hook placed there.
        if (tiegvalue > 0) step([&] { tie().dim[G] = rounded(tiegvalue); });
    }
    // A description would hide the extra dimensions on the tag: it goes
    // on a line of its own.
    if (!app::isblank(tie().comment.raw()) && !app::state().settings.opt282 && bending::anyoffourset(tie())) {
        appendgeneratedline(lines, gencount, datafiles::Barline{}, 0);
        // gencount now points at the note while index still points at the tie, so the text can be
        // moved from one to the other.
        datafiles::Barline& note = lines[static_cast<std::size_t>(gencount)];
        note.comment = tie().comment;
        tie().comment = "";
        tie().noteonnextline = 1;
    }
}

// Works from the inputs alone and ignores the shared tie sides: 600 with a cover of 50 gives 500.
// Only the quantity and the seismic flag come from the shared state.
void Fcnengine::diamondtielineappend() {
    const auto& in = fcnline.dfinputs;
    const double sidel = in[1] - 2.0 * in[6], sidew = in[2] - 2.0 * in[6];
    const double hook = sizetiehook(fcnline.szgr.text(), seismicflag);
    if (runqty <= 0) return;
    appendgeneratedline(lines, gencount, fcnline, runqty);
    datafiles::Barline& tie = lines[static_cast<std::size_t>(gencount)];
    tie.typ = "T4";
    step([&] {
        tie.dim[A] = tie.dim[G] = rounded(hook);
        tie.dim[H] = rounded(sidel);
        tie.dim[K] = rounded(sidew);
    });
}

// Sets the shared tie state once for each shape and lets tielineappend add the line. The quantity
// is the same for every shape, because the append routines leave runqty alone.
void Fcnengine::expandrectangularties() {
    auto& in = fcnline.dfinputs;
    if (app::state().core.modeestimating && app::isblank(fcnline.typ.raw())) fcnline.typ = "L";
    const int32_t c = in[6];
    int32_t ties = 0;
    step([&] { ties = fcnbarcountspacing(fcnline, sublong(in[3], mullong(2, c)), in[4], in[5]); });
    const bool single = fcnindex == fcnrti || fcnindex == fcnrtis;
    // A side cover of 0 counts as not entered and takes the common cover in input 6.
    if (single)
        for (int k = 7; k <= 10; ++k)
            if (in[k] == 0) in[k] = c;
    seismicflag = fcnindex == fcnrtis || fcnindex == fcn3rts || fcnindex == fcnbdts;
    tiehook = sizetiehook(fcnline.szgr.text(), seismicflag);

    const double length = static_cast<double>(in[1]) - 2.0 * c, width = static_cast<double>(in[2]) - 2.0 * c;
    runqty = ties;
    // Single ties use a cover for each side: input 1 less 9 and 10, input 2 less 7 and 8. With
    // 600, 50 and 75 the side is 475.
    if (single) {
        tiesidel = static_cast<double>(in[1]) - in[9] - in[10];
        tiesidew = static_cast<double>(in[2]) - in[7] - in[8];
    } else {
        tiesidel = length;
        tiesidew = width;
    }
    tielineappend();
    // Two narrower ties cross inside the outer one. Clear sides of 600 and 300 give ties of 600 by
    // 300, 600 by 100 and 300 by 200.
    if (fcnindex == fcn3rt || fcnindex == fcn3rts) {
        tiesidel = length;
        tiesidew = width / 3;
        tielineappend();
        tiesidel = width;
        tiesidew = length / 3;
        tielineappend();
    } else if (fcnindex == fcnbdt || fcnindex == fcnbdts) {
        diamondtielineappend();
    }
}

void Fcnengine::expandcolv() {
    auto& in = fcnline.dfinputs;
    const int32_t c = in[7];
    stocklength = in[4];
    laplength = in[5];
    int32_t bars = 0;
    step([&] {
        // The clear height is split once for a single bar; the pieces are multiplied by the number
        // of bars further down.
        splitrunstock(sublong(in[1], mullong(2, c)), stocklength, laplength, fullbarcount, remaindercount,
                      remainderlength, runfeet, 0, 0, hookoverflow);
    });
    step([&] { bars = fcnbarcountspacing(fcnline, sublong(in[2], mullong(2, c)), in[3], in[6]); });
    runtext.clear();
    step([&] {
        // Ten bars of two full pieces and one remainder become 20 pieces of stock length here and
        // 10 of the remainder length below.
        runqty = mullong(bars, fullbarcount);
        runlength = stocklength;
        addrunline();
    });
    step([&] {
        runqty = mullong(bars, remaindercount);
        runlength = remainderlength;
        addrunline();
    });
}

}  // namespace functioncodes
