// The values a function line's coded cells allow, and the usage note of a
// MACR line's macro.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

const std::string crlf = "\r\n";

// Compares exactly, so the text must already be upper-cased and trimmed.
bool isin(const std::string& text, std::initializer_list<const char*> allowed) {
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return text == a; });
}

void showinvalid(const std::string& text, const std::string& title) {
    platform::msgbox(text, platform::vbOKOnly | platform::vbCritical, title);
}

// The totals are 3 plus the adjustment, -3 giving 0 and 3 giving 6; the range listed has to match
// the test in checkfcninputcell.
std::string extraturnsmessage(const std::string& typed) {
    return typed + " is an Invalid Additional Extra Turns Adjustment value!" + crlf + crlf +
           "Please note that the SPRL function has already added 3 extra turns automatically." + crlf + crlf +
           "Allowable SPRL Additional Extra Turns Adjustment values you can enter are:" + crlf +
           "-3 or -2 or -1 or Empty (zero) or 1 or 2 or 3" + crlf + crlf +
           "Entering the above adjustment values will result in these respective total extra turns: 0 1 2 3 4 5 6" +
           crlf + crlf + crlf + "Please backspace and re-enter the Additional Extra Turns Adjustment value";
}

std::string sectormessage(const std::string& typed, const std::string& code) {
    return typed + " is an Invalid Circular Sector Degree value!" + crlf + "Please backspace and re-enter this value" +
           crlf + crlf + "Allowable " + code + " circular sector degree values are:" + crlf +
           "Empty (zero) --OR-- 5 thru 359";
}

// Keep this list in step with the codes tested in checkfcninputcell, which are the same eleven.
std::string tietypemessage(const std::string& typed) {
    return typed + " is an Invalid Column tie type." + crlf + crlf + "Allowable COLM tie types are:" + crlf + crlf +
           "T1    T2    T20    T21    B1    B2    B3   B4   B5   T1A   T28";
}

}  // namespace

// Finds which prompt the cell at col, row answers for the line's code, then runs the one branch
// for that code and prompt. Depending on the branch, a bad entry is cleared or cut and a shorthand
// rewritten; a cell without a branch stays as typed.
void checkfcninputcell(std::string& text, const datafiles::Barline& line, int col, int row) {
    std::string code = app::uppercase(app::trimnulls(line.code.raw()));
    int16_t zcode = 0;
    {
        // The lookup works on a copy, so code stays as it is for the comparisons below.
        std::string lookup = code;
        findfunctioncode(lookup, zcode);
    }
    const int p = fcninputprompt(isstructureorrang(zcode), col, row);
    if (p < 1) return;
    // Prompt numbers repeat between codes, so a rule matches only on both: prompt 30 is tested
    // differently for BEAM, COLM and DRPR.
    auto at = [&](const char* c, std::initializer_list<int> prompts) {
        return code == c && std::find(prompts.begin(), prompts.end(), p) != prompts.end();
    };

    // Tests run on t; text changes only where a branch writes it, so an accepted "3b" keeps its
    // small letter.
    std::string t = app::uppercase(app::trimnulls(text));
    auto blank = [&] { return app::isblank(t); };
    auto refuse = [&] {
        app::soundalert();
        text.clear();
    };
    // The rule of a cell that takes a few values: blank or one of them.
    auto allow = [&](std::initializer_list<const char*> allowed) {
        if (!blank() && !isin(t, allowed)) refuse();
    };
    // 0 means nothing in these cells.
    auto zerotoblank = [&] {
        if (t != "0") return;
        // Both are cleared: with t still "0" the allow that follows would sound the alert.
        t.clear();
        text.clear();
    };
    auto dropleading = [&](char c) {
        if (t.empty() || t[0] != c) return false;
        // The tested copy and the cell change together, so "T4" is both tested and kept as "4".
        t = app::trimnulls(t.substr(1));
        text = t;
        return true;
    };

    if (at("SPRL", {7}) || at("RADI", {9}) || at("DNUT", {7})) {
        const double v = app::val(t);
        const bool sprl = code == "SPRL";
        // Blank passes, as do -3 to 3 for SPRL and 5 up to but not including 360 for the other
        // two.
        if (blank() || (sprl ? v >= -3 && v <= 3 : v >= 5 && v < 360)) return;
        app::soundalert();
        if (sprl) showinvalid(extraturnsmessage(t), "Invalid Additional Extra Turns Adjustment value!");
        else showinvalid(sectormessage(t, code), "Invalid Circular Sector Degree value.");
        text.clear();
    } else if (at("COLM", {34})) {
        // The tie type the line holds passes untested.
        if (textcodestonumber(t) == line.dfinputs[34]) return;
        // Stored in upper case: "t1a" becomes "T1A".
        text = t;
        if (blank() || isin(t, {"T1", "T2", "T20", "T21", "B1", "B2", "B3", "T1A", "T28", "B4", "B5"})) return;
        app::soundalert();
        showinvalid(tietypemessage(t), "Invalid Column Tie Bend Type");
        text.clear();
    } else if (at("BEAM", {48})) {
        dropleading('S');
        const double v = app::val(t);
        // The cell takes the number's text, so "S5" ends as "5"; 0 or 10 is refused.
        if (!blank() && v >= 1 && v <= 9) text = app::numbertext(v);
        else refuse();
    } else if (at("BEAM", {47})) {
        dropleading('T');
        allow({"1", "4", "6", "7", "8"});
    } else if (at("BEAM", {46})) {
        allow({"1", "2", "3", "4", "5"});
    } else if (at("BEAM", {30})) {
        // Spaces are not counted: "AB 12" has four characters and passes.
        if (app::replacetext(t, " ", "").size() > 4) refuse();
    } else if (at("COLM", {30})) {
        allow({"90", "91"});
    } else if (at("DRPR", {53})) {
        allow({"3B", "3C", "12", "99", "3A", "1", "2", "4", "3"});
    } else if (at("DRPR", {16, 18, 28, 30, 40, 42})) {
        zerotoblank();
        allow({"181", "180", "91", "90"});
    } else if (at("DRPR", {61, 63})) {
        zerotoblank();
        allow({"180", "90"});
    } else if (at("DRPR", {12, 24, 36}) || at("CIRC", {10})) {
        zerotoblank();
        allow({"1"});
    } else if (at("DRPR", {54}) || at("CMUV", {8, 17})) {
        zerotoblank();
        allow({"1", "2"});
    } else if (at("OCTA", {12})) {
        // An entry of 14 is taken as 1; t changes as well, or allow would refuse it.
        if (t == "14") text = t = "1";
        allow({"1"});
    } else if (at("MLEN", {12})) {
        allow({"3", "2"});
    } else if (at("PANL", {25})) {
        zerotoblank();
        allow({"1", "2", "3"});
    } else if (at("CIRC", {8})) {
        zerotoblank();
        allow({"2"});
    } else if (at("RANG", {20, 22, 24}) || at("CMUV", {10}) || at("GRIX", {15}) || at("CIRC", {7}) ||
               at("VARY", {11}) || at("GRID", {11}) || at("LINE", {10})) {
        // The hook kinds.
        zerotoblank();
        allow({"1", "2"});
    } else if (at("FCON", {16})) {
        if (!t.empty() && t[0] == 'T') {
            // A leading T only earns a beep and is removed: "T2" becomes "2", while "T3" is then
            // cleared.
            app::beep();
            dropleading('T');
        }
        allow({"1", "2"});
    } else if (at("FPAD", {28}) || at("FCON", {43})) {
        // Turns 25, 26 and 26A into the answers 1 to 3; t is upper-cased, so "26a" also becomes
        // "3".
        if (t == "25") text = t = "1";
        else if (t == "26") text = t = "2";
        else if (t == "26A") text = t = "3";
        allow({"1", "2", "3"});
    } else if (at("FPAD", {1})) {
        // Taken from text rather than t to keep the typed case. Too long a name is cut, not
        // cleared: "Footing" becomes "Foot".
        const std::string name = app::trimnulls(text);
        if (name.size() <= 4) return;
        app::soundalert();
        text = name.substr(0, 4);
    }
}

// Acts only for a MACR line while the cell at column 5, row 1 is current, and zeroes keycode
// before the note opens; elsewhere keycode is left as it came.
void macronote(platform::Grid& grid, const datafiles::Barline& line, int& keycode) {
    if (app::uppercase(app::trimnulls(line.code.raw())) != "MACR") return;
    if (grid.activeCol() != 5 || grid.activeRow() != 1) return;
    keycode = 0;
    // The current cell stays in column 4 afterwards, the column the macro's id is read from.
    grid.setCol(4);
    const std::string id = app::trimnulls(grid.GetText(4, 1));
    platform::msgbox(macrousagenote(line, id), platform::vbOKOnly, "Formula and Usage Note for Macro ID = " + id);
}

}  // namespace functioncodes
