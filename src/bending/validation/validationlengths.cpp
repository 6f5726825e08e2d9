/*
 * Compares a bar line's lengths and quantity with what its shape and the settings allow, and
 * reports on the Validation passed in. The first two rules tell by their return value whether
 * validation stops; the other two report through the Validation alone. Estimating mode turns all
 * four off. The switches for quantity, tag length and spirals live in the application state, so an
 * answer given on one line holds for the lines checked after it.
 */
#include "bending/validation/validationlengths.h"

#include <cstdlib>
#include <string>

#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendroutines.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"
#include "datafiles/settings/smallsettings.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

const std::string crlf = "\r\n";

bool estimating() { return app::state().core.modeestimating; }

// A line with a size that is not a function line.
bool sizedbar(const Validation& v) {
    return !functioncodes::isfunctionline(v.line) && !app::isblank(v.line.szgr.raw());
}

// The run-long switch-off question; true on Yes.
bool switchoff(const std::string& title, const std::string& what) {
    return platform::msgbox("For the duration of this ZORVA 97 session (until you exit ZORVA 97):" + crlf + crlf +
                                "Do you want to Turn OFF checking of lines with " + what + "?",
                            platform::vbYesNo | platform::vbDefaultButton2, title) == platform::vbYes;
}

}  // namespace

// Recomputes both lengths on a copy whose entered flags are cleared, then compares them with the
// line's own. Without checklengths, a line with neither length typed is passed over. The tolerance
// is two inches in the line's unit, 8 quarter inches or 50.8 mm: a tag length of 110 against a
// computed 100 warns, 108 does not.
bool lengtherrorrule(Validation& v, bool checklengths) {
    if (estimating() || !linehasbend(v.line) || !bendtypeindex(v.keytype())) return false;
    if (!checklengths && !v.line.taglenentered && !v.line.cutlenentered) return false;
    datafiles::Barline copy = v.line;
    copy.taglenentered = 0;
    copy.cutlenentered = 0;
    int16_t failflag = 0;
    platform::skipfailure([&] { computetagandcutlengthsfor(copy, failflag, 0, 0, 0); });
    const double tolerance = v.metric() ? 50.8 : 8.0;
    // Bit 1 stands for the tag length and bit 2 for the cut length, so 3, the default case, means
    // both. The CAD edition leaves the cut length out.
    int code = 0;
    if (std::abs(static_cast<double>(copy.taglen) - v.line.taglen) > tolerance) code = 1;
    if (!app::state().core.cadedition && std::abs(static_cast<double>(copy.cutlen) - v.line.cutlen) > tolerance)
        code += 2;
    switch (code) {
        case 0: return false;
        case 1: v.warn("Warning: Tag Length appears to be in error. Please check!"); break;
        case 2: v.warn("Warning: Cut Length appears to be in error. Please check!"); break;
        default: v.warn("Warning: Tag Length and Cut Length appear to be in error. Please check!"); break;
    }
    return true;
}

bool zeroquantityrule(Validation& v) {
    if (estimating() || !sizedbar(v) || v.line.taglen <= 0 || v.line.qty != 0) return false;
    bool& off = app::state().bending.validationswitches.zeroquantitywarningsoff;
    // The result is set before the switch is looked at: switching off silences the boxes, but the
    // line still gets -1 and validation still ends.
    v.result = -1;
    if (v.showmessages && !off) {
        v.showbox("Warning: Quantity is empty!", v.title());
        if (switchoff("Quantity is Zero", "Zero Quantity")) off = true;
    }
    return true;
}

void zerotaglengthrule(Validation& v) {
    if (estimating() || !sizedbar(v) || v.line.taglen > 0) return;
    bool& off = app::state().settings.opt606;  // the run's zero-tag-length switch
    v.result = -1;
    if (v.showmessages && !off) {
        v.showbox("Warning: Tag Length is empty!", v.title());
        if (switchoff("Tag Length is Zero", "zero Tag Length")) off = true;
    }
}

void spiralorlongbarrule(Validation& v) {
    if (estimating()) return;
    const std::string type = v.keytype();
    if (type == "T99" || type == "SP" || type == "SPS") {
        auto& switches = app::state().bending.validationswitches;
        // The result is assigned either way, and the returns of this branch keep spiral types out
        // of the longest-bar check.
        v.result = spiralturnsimplausible(v.line.dim) ? -1 : 0;
        if (!v.result || !v.showmessages || switches.spiralwarningsoff) return;
        v.showbox("Warning: Bad Spiral line. Please check dimensions!", v.title());
        if (!switches.spiralquestionasked) {
            const std::string title = datafiles::programtitle();
            const int answer = platform::msgbox("For the duration of this " + title + " session (until you exit " +
                                                    title + "):" + crlf + crlf +
                                                    "Do you want to Turn OFF checking of Spiral Turns ?",
                                                platform::vbYesNo | platform::vbDefaultButton2, "Spiral Turns ?");
            if (answer == platform::vbYes) switches.spiralwarningsoff = true;
            // Set on either answer, so the question comes once per run; after No the warning box
            // goes on appearing without it.
            switches.spiralquestionasked = true;
        }
        return;
    }
    const auto& settings = app::state().settings;
    const int32_t length = v.metric() ? app::mmtoquarters(v.line.taglen) : v.line.taglen;
    const double longest = settings.opt183;
    const bool fortyfeet = settings.opt156;
    // A positive opt183 is a limit in feet and replaces the fixed limits below. Lengths are in
    // quarter inches here, 48 to the foot, so a limit of 45 allows 2160.
    if (longest > 0) {
        if (length > longest * 48) v.warn("Warning: Tag length is over" + app::strnumber(app::fix(longest)) + " feet!");
        return;
    }
    // 60 feet (2880) applies when opt183 is zero and 40 feet (1920) when opt156 is on; with both,
    // the lower limit decides and names the warning.
    const bool over = (longest == 0 && length > 2880) || (fortyfeet && length > 1920);
    if (over) v.warn(fortyfeet ? "Warning: Tag length is over 40 feet!" : "Warning: Tag length is over 60 feet!");
}

}  // namespace bending
