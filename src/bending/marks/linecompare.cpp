/*
 * Decides whether two bar lines describe the same bar, and answers related questions such as
 * whether a line is blank or holds only a note. The comparisons rest on samefields, which walks
 * the fields in a fixed order and stops at the first difference; the public functions choose which
 * fields it leaves out. The reversed T-bar test and the blank tests alter copies of a line and
 * compare those, the blank tests against a cleared line. The estimating mode in app::state()
 * widens the comparison, so the same two lines can match in one mode and differ in the other.
 */
#include "bending/marks/linecompare.h"

#include <utility>

#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/functionlines.h"

namespace bending {

namespace {

// Alike as stored, or the same text (trimmed, any case).
template <std::size_t N>
bool same(const datafiles::FixedText<N>& a, const datafiles::FixedText<N>& b) {
    // Equal bytes settle most of the work without building strings; sametext is needed only for
    // fields that differ in case or padding.
    return a.bytes == b.bytes || app::sametext(a.raw(), b.raw());
}

// Whether the bend type is the code (trimmed, any case).
bool typeis(const datafiles::FixedText<3>& type, std::string_view code) {
    return app::samecaseless(app::trimmedview(type.view()), code);
}


// 0 and 1 both mean a multiplier of one; 0 is the stored form.
float normalestmult(float estmult) { return estmult == 1.0f ? 0.0f : estmult; }
void normaliseestmult(datafiles::Barline& line) { line.estmult = normalestmult(line.estmult); }

// The comparison of the lines' fields, the F field only when withfab; the
// multipliers compare in their stored form. When stored is given, the two
// lines it names (line1 and line2 themselves) are left with their
// multipliers in that form once the comparison reaches them.
// Without withplace the structure, note and k9 fields are set aside.
bool samefields(const datafiles::Barline& line1, const datafiles::Barline& line2, std::string& message, bool withdims,
                bool withfab, std::pair<datafiles::Barline*, datafiles::Barline*> stored = {},
                bool withplace = true) {
    // Some differences, such as REQ, TIMES or quantity, return false with the message still empty,
    // so a caller must go by the result and not by the text.
    message.clear();
    const auto fail = [&message](const char* text) {
        message = text;
        return false;
    };
    if (withfab && !same(line1.fab, line2.fab)) return fail("'F' fields are different");
    if (!same(line1.lab, line2.lab)) return fail("Labor codes are different");
    if (!samecoating(line1.ep, line2.ep)) return fail("Epoxy codes are different");
    // Outside estimating mode neither field is looked at, so lines under different structures can
    // still match.
    if (app::state().core.modeestimating) {
        if (!same(line1.adde, line2.adde) || (withplace && !same(line1.structure, line2.structure))) return false;
    }
    if (line1.req != line2.req) return false;
    if (!same(line1.code, line2.code) || !same(line1.plusminus, line2.plusminus)) return false;
    if (line1.times != line2.times) return false;
    // Reached only when the fields above agree, so an earlier difference leaves both multipliers
    // untouched. Lines holding 1 and 0 both end up with 0 and count as equal here.
    if (stored.first) {
        normaliseestmult(*stored.first);
        normaliseestmult(*stored.second);
    }
    if (normalestmult(line1.estmult) != normalestmult(line2.estmult)) return false;
    // Quantity takes part, so a caller that wants to ignore it must set it to the same value in
    // both lines first, as combinelikelines does with 0.
    if (line1.qty != line2.qty) return false;
    if (!same(line1.szgr, line2.szgr)) return fail("Size/Grade are different");
    if (line1.taglen != line2.taglen) return fail("Taglengths are different");
    if (line1.cutlen != line2.cutlen) return fail("Cutlengths are different");
    // The same length typed in one line and computed in the other counts as a difference.
    if (line1.taglenentered != line2.taglenentered || line1.cutlenentered != line2.cutlenentered) return false;
    if (!same(line1.mark, line2.mark)) return fail("Marks are different");
    if (!same(line1.typ, line2.typ)) return fail("Bend Types are different");
    if (withplace && !same(line1.comment, line2.comment)) return fail("Notes are different");
    if (!same(line1.commentexpanded, line2.commentexpanded)) return false;
    if (withdims && !samebenddims(line1, line2)) return fail("Bend Dimension(s) are different");
    if (!same(line1.markexists, line2.markexists) || line1.varygroup != line2.varygroup ||
        (withplace && line1.k9 != line2.k9) ||
        !same(line1.rccode, line2.rccode) || line1.rcshoplen != line2.rcshoplen)
        return false;
    for (std::size_t i = 1; i < line1.dfinputs.size(); ++i)
        if (line1.dfinputs[i] != line2.dfinputs[i]) return false;
    // The line number, relcode, callno, calloutondrawing, cadentityhandle and functiongroup are
    // not compared; lines that differ only in these are the same.
    return true;
}

}  // namespace

// A blank code and "B" stand for the same coating, whichever side holds which; a blank against
// another code is a difference.
bool samecoating(const datafiles::FixedText<2>& a, const datafiles::FixedText<2>& b) {
    if (same(a, b)) return true;
    const bool ablank = a.isblank(), bblank = b.isblank();
    return (ablank && app::sametext(b.raw(), "B")) || (bblank && app::sametext(a.raw(), "B"));
}

// The lines are not const because their estimating multipliers may be rewritten from 1 to 0, even
// when the result is false. A caller that must keep its lines as they are passes copies.
bool comparelinefields(datafiles::Barline& line1, datafiles::Barline& line2, std::string& message, bool withdims) {
    return samefields(line1, line2, message, withdims, true, {&line1, &line2});
}

bool comparelines(datafiles::Barline& line1, datafiles::Barline& line2, std::string& message) {
    return comparelinefields(line1, line2, message, true);
}

bool samebarline(datafiles::Barline& line1, datafiles::Barline& line2) {
    std::string message;
    return comparelines(line1, line2, message);
}

bool samelineexceptfrel(const datafiles::Barline& line1, const datafiles::Barline& line2) {
    // The REL value takes no part in the comparison; the F field is left out.
    std::string message;
    return samefields(line1, line2, message, true, false);
}

bool samebarexceptplace(const datafiles::Barline& line1, const datafiles::Barline& line2) {
    std::string message;
    // The empty pair leaves both lines unmodified. Quantity, mark and lengths still have to agree.
    return samefields(line1, line2, message, true, true, {}, false);
}

bool samebenddims(const datafiles::Barline& line1, const datafiles::Barline& line2) {
    for (std::size_t i = 1; i <= 12; ++i)
        if (line1.dim[i] != line2.dim[i]) return false;
    return true;
}

// Looks at type and dimensions only; size, lengths and mark are left to the caller. A line with
// slots 1 and 7 of 10 and 20 matches one with 20 and 10 when the other ten slots agree.
bool matchesreversedbar(const datafiles::Barline& line1, const datafiles::Barline& line2) {
    if (!typeis(line1.typ, "1") && !typeis(line1.typ, "2") && !typeis(line1.typ, "T17")) return false;
    if (!same(line1.typ, line2.typ)) return false;
    // With equal ends the exchange changes nothing, so such a bar is not reported as reversed,
    // even against an identical line.
    if (line1.dim[1] == line1.dim[7]) return false;
    // line1's dimensions with A and G exchanged, without copying the line.
    for (std::size_t i = 1; i <= 12; ++i)
        if (line1.dim[i == 1 ? 7 : i == 7 ? 1 : i] != line2.dim[i]) return false;
    return true;
}

bool matchesreversedtbar(const datafiles::Barline& line1, const datafiles::Barline& line2, std::string& message) {
    // These two early returns do not touch message, which keeps whatever text the caller had in
    // it.
    if (!typeis(line1.typ, "T1") && !typeis(line1.typ, "T2")) return false;
    if (!same(line1.typ, line2.typ)) return false;
    datafiles::Barline a = line1, b = line2;
    // Everything but the dimensions is settled first, so a difference there is the one message
    // reports. The copies take any change to the multipliers.
    if (!comparelinefields(a, b, message, false)) return false;
    // Slots 2 and 3 alone decide whether there is anything to reverse; 4 and 5 are then swapped
    // along with them. Slots 2 to 5 of 10, 20, 3, 4 match 20, 10, 4, 3.
    if (line1.dim[2] == line1.dim[3]) return false;
    std::swap(a.dim[2], a.dim[3]);
    std::swap(a.dim[4], a.dim[5]);
    return comparelinefields(a, b, message, true);
}

bool islineblank(const datafiles::Barline& line) {
    // Work on a copy: the place-holding fields are set aside, and the
    // comparison may normalise the estimating multiplier.
    datafiles::Barline work = line;
    // REQ, TIMES, the multiplier and the vary group may hold values on a line that still counts as
    // blank, while a nonzero quantity does not pass. Outside estimating mode, structure text does
    // not count either.
    work.line = 0;
    work.req = 0;
    work.times = 0;
    work.estmult = 0.0f;
    work.varygroup = 0;
    datafiles::Barline cleared;
    return samebarline(work, cleared);
}

// True for a wholly blank line as well, unlike isnoteonlyline. A filled commentexpanded field is
// still compared and makes it false.
bool islineblankexceptnote(const datafiles::Barline& line) {
    datafiles::Barline work = line;
    work.comment.clear();
    return islineblank(work);
}

bool isnoteonlyline(const datafiles::Barline& line) {
    if (line.comment.isblank()) return false;
    datafiles::Barline work = line;
    work.comment.clear();
    // The F field, labor and epoxy codes may accompany the note without making the line more than
    // a note.
    work.fab.clear();
    work.lab.clear();
    work.ep.clear();
    work.relcode = 0;
    work.callno = 0;
    work.calloutondrawing = 0;
    return islineblank(work);
}

void clearbarline(datafiles::Barline& line) { line.clear(); }
void clearjobrecord(datafiles::Jobrecord& job) { job.clear(); }
void clearreleaserecord(datafiles::Releaserecord& release) { release.clear(); }

void clearlinekeepfields(datafiles::Barline& line) {
    // The copy must be taken before the clear, which wipes the fields restored below. A kept F
    // field still makes islineblank false for the cleared line.
    const datafiles::Barline kept = line;
    line.clear();
    line.structure = kept.structure;
    line.req = kept.req;
    line.times = kept.times;
    line.estmult = kept.estmult;
    line.line = kept.line;
    line.fab = kept.fab;
    line.adde = kept.adde;
    // The drawing keeps pointing at the line in the CAD edition.
    if (app::state().core.cadedition) {
        line.cadentityhandle = kept.cadentityhandle;
        line.callno = kept.callno;
        line.calloutondrawing = kept.calloutondrawing;
        line.functiongroup = kept.functiongroup;
    }
}

bool linehasbend(const datafiles::Barline& line) { return !line.typ.isblank(); }

bool linehasrecutdata(const datafiles::Barline& line) {
    // One of the three is enough, so a k9 value alone marks the line as having recut data.
    return !line.rccode.isblank() || line.rcshoplen != 0 || line.k9 != 0;
}

bool plainlinehasrecut(const datafiles::Barline& line) {
    return !functioncodes::isfunctionline(line) && linehasrecutdata(line);
}

bool anyoffourset(const datafiles::Barline& line) {
    // Slot 12, the radius of the arc rules, is left out, and negative values do not count.
    for (std::size_t i = 8; i <= 11; ++i)
        if (line.dim[i] > 0) return true;
    return false;
}

}  // namespace bending
