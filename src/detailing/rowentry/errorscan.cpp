// The whole-list checks of the misc menu. The error and adjustment scan
// repeats, line by line, the checks of row entry and of leaving a line and
// offers their corrections, then checks what needs the whole list:
// duplicate marks, the F field marking and the multipliers of function
// groups. The recompute of bent lines recomputes the lengths of every bent
// line of a built-in bend type, keeping typed ones.
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/arcs/arcsplitting.h"
#include "bending/catalogue/bendgroups.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/lengths/linelengths.h"
#include "bending/marks/markchecks.h"
#include "bending/marks/matchingmarks.h"
#include "bending/validation/validation.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/onexit.h"
#include "functioncodes/engine/functiongroups.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

namespace {

using platform::skipfailure;

// Walks the bar list and reports or corrects what does not fit together. The scan first runs
// errorandadjustmentcheck on one line after another, then looks at marks, F fields and function
// groups across the list, so these later checks see the lines as corrected. The caller's
// cancelscan flag is set in the line check and read by the scan after each line. Steps run inside
// skipfailure, so that one that fails does not keep the following ones from running. The recompute
// of bent lines is separate and asks nothing.
const std::string crlf = "\r\n";
// Index in dim of the dimension that the warnings call O, used both as width and as overall
// length.
constexpr std::size_t dimO = 9;
// 7-04: the widest bent bar of the four wide shapes, in quarter inches.
constexpr int32_t widestbent = 352;

// Informs only: there is no Cancel here, so a warning never ends the scan.
void linewarning(int32_t line, const std::string& text) {
    app::soundalert();
    platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation,
                     "Line " + app::strnumber(line) + " WARNING!");
}

}  // namespace

// Both counts are added to what the caller passes in, so they have to start at 0. Bent lines of a
// type that bendtypeindex does not know are neither counted nor changed.
void CADfrmBarlst::massageallbentlines(int16_t& bentlines, int16_t& lengthenteredlines) {
    auto& lines = barlist();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        skipfailure([&] {
            datafiles::Barline& line = lines[i];
            if (!bending::linehasbend(line) || !bending::bendtypeindex(line.typ.raw())) return;
            ++bentlines;
            // A line with both lengths typed counts once.
            if (line.taglenentered || line.cutlenentered) ++lengthenteredlines;
            // Only lengths that were not typed are cleared, so that an old computed value is not
            // carried into the new computation.
            if (!line.taglenentered) line.taglen = 0;
            if (!line.cutlenentered) line.cutlen = 0;
            int16_t failflag = 0;
            bending::computetagandcutlengths(line, failflag, 0, 0);
        });
    }
    skipfailure([&] { showpageforline(topline()); });
}

// Expects cancelscan to be false on entry, since it is never reset here: if it came in true the
// scan would end after the first line.
void CADfrmBarlst::errorandadjustmentscan(bool& cancelscan) {
    auto& settings = app::state().settings;
    // Every zero tag length is reported during the scan.
    const bool zerotaglengthsoff = settings.opt606;
    settings.opt606 = false;
    // Runs on each way out, including the early return after a cancel, so the user's setting is
    // not left switched off. The page is shown again because the checks may have changed lines on
    // it.
    Onexit restore([&] {
        settings.opt606 = zerotaglengthsoff;
        showpageforline(topline());
    });
    auto& lines = barlist();

    for (int32_t i = 1; i <= lastline(); ++i) {
        // Stays false if the test itself fails, and the line is then passed over.
        bool check = false;
        skipfailure([&] {
            const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            check = app::linematerialindex(line) || app::sametext(line.code.raw(), "FPAD");
        });
        if (check) skipfailure([&] { errorandadjustmentcheck(i, cancelscan); });
        // A cancel also skips the checks of the whole list below.
        if (cancelscan) return;
    }

    skipfailure([&] { bending::checkduplicatemarks(lines, 1, lastline(), true); });

    skipfailure([&] {
        int32_t marked = 0, unmarked = 0;
        for (int32_t i = 1; i <= lastline(); ++i) {
            const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            if (!bending::ismaterialline(line)) continue;
            (tools::isffieldempty(line) ? unmarked : marked) += 1;
        }
        // With no marked line the message is left out, since a list that does not use the F field
        // needs no count. With 12 marked and 88 unmarked lines both numbers are shown, so that
        // forgotten lines stand out.
        if (marked == 0) return;
        using tools::ffieldcaption;
        platform::msgbox(
            ffieldcaption("File Scan has found F fields marked with characters") + crlf + crlf + crlf +
                ffieldcaption("Valid (production) barlines with F field MARKED with characters         =") +
                app::strnumber(marked) + crlf + crlf +
                ffieldcaption("Valid (production) barlines with F field NOT MARKED with characters =") +
                app::strnumber(unmarked) + crlf + crlf,
            platform::vbOKOnly, ffieldcaption("File Scan F field results"));
    });

    // Function groups whose multipliers did not reach their generated lines.
    for (int32_t i = 1; i <= lastline(); ++i) {
        skipfailure([&] {
            // Works on a copy of the function line, while the lines derived from it are read in
            // place.
            const datafiles::Barline fcn = lines[static_cast<std::size_t>(i)];
            if (!functioncodes::isfunctionline(fcn) || functioncodes::iscommentline(fcn)) return;
            // Multipliers of 0 or 1 leave nothing that the derived lines would have to show.
            if (fcn.times <= 1 && fcn.req <= 1) return;
            int32_t first = i, last = i;
            bool found = false;
            functioncodes::functiongroupptrsidentify(lines, first, last, found);
            if (!found) return;
            for (int32_t k = i + 1; k <= last; ++k) {
                const datafiles::Barline& derived = lines[static_cast<std::size_t>(k)];
                if (functioncodes::iscommentline(derived)) continue;
                // Either field is enough. A function with Times 3 and a derived line with Times 1
                // is reported, even if Required agrees; a derived value of 0 counts as below 2
                // too.
                if ((fcn.times > 1 && derived.times < 2) || (fcn.req > 1 && derived.req < 2)) {
                    platform::msgbox("File Scan has found a Function Code on line" + app::strnumber(i) + " with " +
                                         crlf + crlf + "a Required or Times value greater than 1, but" + crlf +
                                         crlf + "line(s) derived from this function (e.g. line" +
                                         app::strnumber(k) + ")" + crlf + crlf +
                                         "have a Required or Times value equal to 1" + crlf + crlf,
                                     platform::vbOKOnly + platform::vbExclamation,
                                     "File Scan warning - please check lines" + app::strnumber(i) + " thru" +
                                         app::strnumber(last));
                    // One message for each group: it names the first such line and the range of
                    // the whole group.
                    break;
                }
            }
            // The group's own lines are no function lines: go on after it.
            if (last > i) i = last;
        });
    }
}

// Checks one line in a fixed order: the size of the mark, then validation, then the offers that
// may change the line, and last the warnings, which only read the copy t. An index outside the
// list does nothing.
void CADfrmBarlst::errorandadjustmentcheck(int32_t index, bool& cancelscan) {
    auto& lines = barlist();
    if (index < 1 || index > lastline()) return;
    const auto& s = app::state();
    // Fetched anew at each use, so that no reference to the line is kept across calls that may
    // change the list.
    auto here = [&]() -> datafiles::Barline& { return lines[static_cast<std::size_t>(index)]; };

    skipfailure([&] {
        if (app::markmatchessize(here())) return;
        const int answer = platform::msgbox("WARNING: Mark does Not Match the Size on Line" +
                                                app::strnumber(index) + "!!",
                                            platform::vbOKCancel + platform::vbExclamation, "");
        // Only sets the flag. The remaining checks of this line still run, and the scan stops
        // after them.
        if (answer == platform::vbCancel) cancelscan = true;
    });
    skipfailure([&] {
        int16_t lineno = static_cast<int16_t>(index), show = -1, result = 0, changed = 0;
        // Comes before the copy t is taken, so whatever this changes in the line is seen by the
        // later checks.
        bending::barlinevalidationcheck(here(), lineno, show, result, -1, -1, changed);
    });
    // The later checks look at the line as it was before the offers below.
    const datafiles::Barline t = here();

    skipfailure([&] {
        const datafiles::Barline& b = here();
        // A straight bar with a cut length of 0 is not reported; only one that is filled in and
        // differs from the tag length is.
        if (!bending::linehasbend(b) && b.cutlen > 0 && b.cutlen != b.taglen)
            linewarning(index, "Straight bar line with Cutlength not equal to the Taglength!!");
    });
    skipfailure([&] {
        const std::string prefix = "LINE" + app::strnumber(index) + " -- ";
        skipfailure([&] {
            // Type 9 lines are left out of this offer when setting opt450 is on. The inner
            // skipfailure lets the arc check below run even if this one fails.
            if (!(app::trimnulls(here().typ.raw()) == "9" && s.settings.opt450))
                bending::type9straight(here(), -1, prefix);
        });
        // A hoop is split with laps only: the line itself changes, no lines
        // are made to insert.
        int32_t lap = -1;
        int16_t generated = 0;
        std::vector<datafiles::Barline> pieces(1);
        bending::splitarcbar(here(), -1, lap, prefix, 0, generated, pieces);
    });

    // Taken from the copy, so a line that one of the offers has just changed is still judged by
    // its former shape.
    const bool bent = bending::linehasbend(t);
    const std::string mark = app::trimnulls(t.mark.raw());
    const std::string type = app::trimnulls(t.typ.raw());
    skipfailure([&] {
        if (bent && mark.empty()) linewarning(index, "Bent Line with No Mark!!");
    });
    skipfailure([&] {
        if (app::sametext(mark, "Changeme"))
            linewarning(index, "Changeme: Line" + app::strnumber(index) + " needs Mark to be changed!!");
    });
    skipfailure([&] {
        // A bent line with quantity 0 is accepted if another line with the same mark is found; the
        // search gives 0 when there is none.
        if (bent && !mark.empty() && t.qty == 0 && bending::findnextmatchingmark(t.mark.raw(), index, lines, 1) == 0)
            linewarning(index, "Mark " + mark + " with quantity = 0 does Not Have a Matching Line !!");
    });
    skipfailure([&] {
        const std::string key = app::uppercase(type);
        if (key != "10" && key != "S11" && key != "S12" && key != "S16") return;
        // The limit is in quarter inches (88 inches times 4 is 352), so metric widths are
        // converted before comparing. The message shows the dimension in its own units.
        const int32_t width = s.core.lengthmetric ? app::mmtoquarters(t.dim[dimO]) : t.dim[dimO];
        if (width > widestbent)
            linewarning(index, "Type " + type + ", Mark " + mark + " May be too wide, width = " +
                                   app::lengthtotext(t.dim[dimO]));
    });
    skipfailure([&] {
        // A tag length of 0 is left out, as there is nothing to compare with.
        if (bent && t.taglen > 0 && t.dim[dimO] > t.taglen)
            linewarning(index, "Overall length (O) is greater than the Tag Length !!");
    });
    skipfailure([&] {
        if (s.core.modeestimating || !bent || !bending::bendtypeindex(t.typ.raw())) return;
        // A bend type can have up to five right triangles, each naming the dimensions that hold
        // its hypotenuse and legs. Numbers outside 1 to 12 mean there is no such triangle, and
        // they must be skipped before they are used as indexes into dim.
        for (int32_t item = 1; item <= 5; ++item) {
            const bending::Triangle part = bending::bendtypeparts(t.typ.raw(), item);
            if (part.hyp < 1 || part.hyp > 12 || part.leg1 < 1 || part.leg1 > 12 || part.leg2 < 1 || part.leg2 > 12)
                continue;
            // Without a hypotenuse the triangle is not in use on this line. With a hypotenuse of
            // 100 and legs of 70 and 0 the warning comes.
            if (t.dim[static_cast<std::size_t>(part.hyp)] <= 0) continue;
            if (t.dim[static_cast<std::size_t>(part.leg1)] <= 0 || t.dim[static_cast<std::size_t>(part.leg2)] <= 0) {
                linewarning(index, "Warning: Right Triangle has a zero leg !!");
                // One warning is enough for a line, even if several of its triangles lack a leg.
                return;
            }
        }
    });
}

}  // namespace detailing
