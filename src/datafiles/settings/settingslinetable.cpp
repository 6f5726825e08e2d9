// The settings-line table: which variable each settings line sets and how
// its value is read, with the few lines whose meaning is more than a plain
// conversion handled by the named fix-ups above the table. Lines that no
// part of the program reads have no row; they stay in the file unchanged.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/units/coatings.h"
#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/settings/settingslines.h"

namespace datafiles {

namespace {

using K = ValueKind;
using S = app::SettingsState;

// The job tracker's address when the settings name none.
constexpr const char* defaultjobtrackerurl = "https://localhost:8443/";

// Gives fix-ups the same reading as the table's Number rows. Nothing comes back only when the
// numeric reader raises a platform::Error; whether the text is wholly a number is not checked
// here.
std::optional<double> numberof(const std::string& value) {
    auto n = convertsettingsvalue(K::Number, value);
    if (!n) return std::nullopt;
    return std::get<double>(*n);
}

// Line 22: a missing label font is Courier, and the line says so from now on.
void bendlabelfontdefault(app::State& s, bool& defaultswritten) {
    auto& v = s.settings;
    // The row's Text conversion has already trimmed the value, so a line of blanks arrives as an
    // empty string. A name that is present is kept without checking that such a font exists.
    if (!v.bendlabelfontname.empty()) return;
    v.bendlabelfontname = "Courier";
    writebackdefault(v, 22, "Courier", defaultswritten);
}

// Line 23: a missing label font size is 12, written back.
void bendlabelsizedefault(app::State& s, bool& defaultswritten) {
    auto& v = s.settings;
    // Zero is the one size treated as missing. A failed conversion keeps the earlier size, which
    // is then not replaced unless it is 0.
    if (v.bendlabelfontsize != 0) return;
    v.bendlabelfontsize = 12;
    // The literal 12.0 selects the overload for numbers, which puts " 12" in the line; the leading
    // blank is trimmed off when the line is read again.
    writebackdefault(v, 23, 12.0, defaultswritten);
}

// Line 48: the detailing list's hide-weights choice is taken from the line
// only on the first reading of the run; the list changes it afterwards.
// Line 66, read later, is 0 only until that first reading has passed it.
void firsthideweights(app::State& s, bool&) {
    auto& v = s.settings;
    if (v.opt066 == 0) v.dethideweights = v.opt048;
}

// Line 66: the estimating list width is 40 to 80; anything else is 80.
void estimatingwidthrange(app::State& s, bool&) {
    auto& v = s.settings;
    // Values outside the range go to 80 and not to the nearer limit: 30 and 95 both give 80, while
    // 40 is kept. The result cannot be 0, which firsthideweights needs to tell a later reading
    // from the first.
    if (v.opt066 < 40 || v.opt066 > 80) v.opt066 = 80;
}

// Line 69: no interval means every 5 minutes, written back; -1 stays (off).
void autosavedefault(app::State& s, bool& defaultswritten) {
    auto& v = s.settings;
    // The test comes after rounding to a whole number: 0.5 rounds half to even to 0 and so becomes
    // 5 as well, while 1, 60 and -1 pass unchanged.
    if (v.autosaveminutes != 0) return;
    v.autosaveminutes = 5;
    writebackdefault(v, 69, 5.0, defaultswritten);
}

// Line 85: a leading "Y" is the releases screen's switch; the text after
// the first "G=" is its text.
void releasecellchoices(app::State& s, bool&) {
    auto& v = s.settings;
    // A copy is needed because opt085text is input and output at once: the row has put the whole
    // upper-cased value there, and the last statement replaces it with the part after "G=".
    // Upper-casing also makes "y" and "g=" count.
    const std::string value = v.opt085text;
    v.opt085 = !value.empty() && value[0] == 'Y';
    const auto at = value.find("G=");
    // In "Y G=AB CD" the mark is at 2, so the text starts at 4 and is "AB CD". Without the mark
    // the text becomes empty, even if the line said "Y".
    v.opt085text = at == std::string::npos ? std::string() : app::trimnulls(value.substr(at + 2));
}

// Line 133: a read-only mode accepted at start-up outlasts the line.
void readonlyforrun(app::State& s, bool&) {
    // Worked out anew at each interpretation. A session that was read-only through the line alone
    // ends when the line is no longer "Y"; readonlyaccepted is not changed here and goes on
    // holding the mode.
    s.core.readonlysession = s.settings.readonlysetting || s.settings.readonlyaccepted;
}

// Line 289: the alternate bend set is on for the number 2, however written.
void alternatebendset(app::State& s, bool&) {
    // The row's SwitchEquals matches just the text "2". Reading the line once more as a number
    // lets "2.0" and "02" count too, and the result replaces what the row stored.
    const auto n = numberof(settingsvalue(s.settings, 289));
    s.settings.opt289 = n && *n == 2;
}

// Line 312: the option number's two flags.
void variantflags(app::State& s, bool&) {
    // Both flags are assigned each time, so going from 101 to 102 clears the first as it sets the
    // second, and another number clears both. After a failed conversion variantcode is unchanged,
    // and so are the flags.
    s.settings.variant101 = s.settings.variantcode == 101;
    s.settings.variant102 = s.settings.variantcode == 102;
}

// Line 305: only the number before a "-" counts ("20-5" is 20).
void leadingnumberonly(app::State& s, bool&) {
    std::string value = settingsvalue(s.settings, 305);
    const auto dash = value.find('-');
    // find() gives the first dash, so "20-5-1" is cut to "20" as well; a value without a dash is
    // converted whole.
    if (dash != std::string::npos) value.erase(dash);
    // finalpass compares opt305 with 20 later on, so the cut number has to be stored by then. If
    // it does not fit 32 bits, opt305 keeps what the row left in it.
    if (auto n = convertsettingsvalue(K::Whole32, value)) s.settings.opt305 = std::get<int32_t>(*n);
}

// Line 343: the arc chord length is 3-08 to 11-00; anything else, blank
// included, is 7-04. The text form is written from the length.
void arcsplitlengthrange(app::State& s, bool&) {
    auto& v = s.settings;
    std::string text = v.arcsplitlengthtext;
    int32_t length = app::texttolengthmode(text, true);
    // The limits are in quarter inches: 3-08 is 44 inches, 44 x 4 = 176; 11-00 is 132 inches, 528;
    // 7-04 is 88 inches, 352. A length outside goes to 352 and not to the nearer limit, so 600
    // gives 352.
    if (length < 176 || length > 528) length = 352;
    v.arcsplitlength = length;
    // Rewriting the text from the length keeps the two variables in agreement, whatever form was
    // typed. Just the variable changes: the settings line is not written back.
    v.arcsplitlengthtext = app::trimnulls(app::lengthtotextmode(length, true));
}

// Line 378: local copies only make sense for a data drive other than C:.
void localcopyoffdrivec(app::State& s, bool&) {
    auto& v = s.settings;
    const std::string drive = app::uppercase(app::trimnulls(v.datadrive));
    // Can only switch the mode off: an "N" in the line stands for every drive, and with "D:" the
    // row's result is left alone. An empty drive is tested first and counts as C.
    if (drive.empty() || drive[0] == 'C') v.localcopymode = false;
}

// Line 442: the spacing fraction is 0 to 1; blank or above 1 is one half,
// below 0 is 0.
void spacingfractionrange(app::State& s, bool&) {
    auto& v = s.settings;
    double fraction = 0.5;
    // The text is tested and not the number, so that a typed 0 remains 0 while an empty line
    // becomes 0.5.
    if (!strippedsettingsvalue(v, 442).empty()) {
        const double x = numberof(settingsvalue(v, 442)).value_or(0.5);
        if (x < 0) {
            fraction = 0;
        } else if (x <= 1) {
            // Both ends belong to the range: 0, 0.25 and 1 are kept, -3 has become 0 above, and
            // 1.5 reaches no branch and leaves 0.5.
            fraction = x;
        }
    }
    v.qtycalcspacingfraction = fraction;
}

// Line 468: once the SQL mirror was in use in this run it stays in use, so
// that data written to it is not read back from stale files.
void mirrorstayson(app::State& s, bool&) {
    auto& v = s.settings;
    // Takes in the fresh value from the line before it is copied back below. With "EDBUSING" read
    // once the flag is true, and a later reading without it gives true or false, so true.
    v.edbinuseinrun = v.edbinuseinrun || v.edbinuse;
    v.edbinuse = v.edbinuseinrun;
}

// Line 470: with the mirror in use and no file copy written, job master
// changes must be serialised through the modify permission.
void mirrorneedspermission(app::State& s, bool&) {
    auto& v = s.settings;
    if (v.edbinuse && !v.edbonetimecreate && !v.edbdualwrite) v.multiuserradazudiv = true;
}

// Line 480: after a failed login the job tracker stays off for the run.
// While it is on, lines 481 to 483 give its address: line 481, else lines
// 482 and 483 joined (a long address runs over two lines), else ours.
void jobtrackerlogin(app::State& s, bool&) {
    auto& v = s.settings;
    // The row reads the switch from the line again at each interpretation, so a failed login has
    // to clear it again each time.
    if (v.jtmloginfailed) v.jtmusing = false;
    if (!v.jtmusing) return;
    std::string url = strippedsettingsvalue(v, 481);
    if (url.empty()) url = strippedsettingsvalue(v, 482) + strippedsettingsvalue(v, 483);
    if (url.empty()) url = defaultjobtrackerurl;
    v.jtmbaseurl = url;
}

// Line 567: the number may carry "L"s ("L12" is 12).
void numberwithoutl(app::State& s, bool&) {
    // For "L12" the row's own strict conversion fails and stores nothing, so the value comes from
    // here; for "12" both give the same. Upper-casing lets a small "l" count.
    std::string value = app::uppercase(settingsvalue(s.settings, 567));
    // Takes out each L wherever it stands, so "1L2" is 12 too.
    std::erase(value, 'L');
    // Strict reading refuses what is still no number, such as "A12" or nothing at all, and opt567
    // then keeps its value.
    if (auto n = convertsettingsvalue(K::StrictWhole32, value)) s.settings.opt567 = std::get<int32_t>(*n);
}

// Line 602: only the drive letter counts, and only a drive that is there.
void ziplocaldrive(app::State& s, bool&) {
    auto& v = s.settings;
    if (v.ziplocalfolder.empty()) return;
    // The first character alone is used, so "E", "E:" and "E:\WORK" all give "E:"; the row has
    // upper-cased it already.
    const std::string drive = v.ziplocalfolder.substr(0, 1) + ":";
    // A drive that is not available gives the same empty text as a blank line. The row reads the
    // line again at each interpretation, so a drive connected since then is accepted.
    v.ziplocalfolder = app::driveavailable(drive) ? drive : std::string();
}

// Packs red into the lowest byte, green into the next and blue into the third: 80, 80, 80 gives 80
// + 20480 + 5242880 = 5263440. The largest result is 16777215 and none is negative, so -1 stays
// free for its own meaning.
int32_t colourvalue(double red, double green, double blue) {
    auto part = [](double x) {
        // Rounded first and limited to 0 to 255 after, which keeps one part from spilling into the
        // next: 254.5 gives 254, 300 gives 255 and -5 gives 0.
        x = app::roundhalfeven(x);
        return static_cast<int32_t>(x < 0 ? 0 : x > 255 ? 255 : x);
    };
    return part(red) + 256 * part(green) + 65536 * part(blue);
}

// Removes the first "<key><digit>" and returns the digit, 0 when absent.
int32_t takeshade(std::string& value, const std::string& key) {
    const auto at = value.find(key);
    if (at == std::string::npos) return 0;
    const auto digit = at + key.size();
    // The length is checked before the character is read, as the key may end the text. One digit
    // is taken, so a shade is 0 to 9.
    if (digit < value.size() && value[digit] >= '0' && value[digit] <= '9') {
        const int32_t shade = value[digit] - '0';
        // In "JF3 RED" the key is at 0 and the digit at 2; three characters go, " RED" stays and 3
        // is returned.
        value.erase(at, key.size() + 1);
        return shade;
    }
    // A key without a digit is taken out all the same, so that it does not end up in the colour
    // text; it gives 0, like "JF0".
    value.erase(at, key.size());
    return 0;
}

// Line 613: the keywords J-1, R-1, JF<n> and RF<n> switch off or shade the
// job master and releases highlights; what is left is the active cell's
// colour: none for grey 80,80,80, -1, "r,g,b" or a colour name.
void activecellandhighlights(app::State& s, bool&) {
    auto& v = s.settings;
    std::string value = v.opt613;
    // Each search has to come before its removal. The keywords go first, as the "-1" in "J-1"
    // would otherwise be mixed with the colour.
    v.jobhighlightoff = value.find("J-1") != std::string::npos;
    app::replacetextref(value, "J-1", "");
    v.relhighlightoff = value.find("R-1") != std::string::npos;
    app::replacetextref(value, "R-1", "");
    v.jobhighlightshade = takeshade(value, "JF");
    v.relhighlightshade = takeshade(value, "RF");
    // Traced for "J-1 JF2 255,0,0": the off flag is set, the shade is 2, and after trimming
    // "255,0,0" is left, which gives 255.
    value = app::trimnulls(value);

    // Used for the test alone: "255, 0, 0" becomes "25500", which is numeric, while value keeps
    // its commas for csvfield.
    std::string digits = value;
    std::erase(digits, ',');
    std::erase(digits, ' ');
    if (value.empty()) {
        v.activecellcolour = colourvalue(80, 80, 80);
    } else if (value == "-1") {
        // Has to be tested before the numeric branch, which would take "-1" for a red part and
        // limit it to 0.
        v.activecellcolour = -1;
    } else if (app::isnumeric(app::Variant(digits))) {
        v.activecellcolour = colourvalue(app::val(app::csvfield(value, 1)),
                                         app::val(app::csvfield(value, 2)),
                                         app::val(app::csvfield(value, 3)));
    } else {
        v.activecellcolour = app::colorfromname(value);
    }
}

}  // namespace

const std::vector<SettingsLine>& settingslinetable() {
    // Lines 1, 2, 3, 518 and 519 (drives, keywords, the data-drive offer) are
    // the interpretation's own. Lines 481 to 483 are read by line 480's
    // fix-up, only while the job tracker is in use.
    static const std::vector<SettingsLine> table = {
        {1, K::Special, {}},
        {2, K::Special, {}},
        {3, K::Special, {}},
        {4, K::Character, &S::fractionhalf},
        {5, K::Character, &S::fractionquarter},
        {6, K::Character, &S::fractionthreequarter},
        {7, K::Whole16, &S::coatingoption},
        {8, K::Text, &S::opt008},
        {9, K::Text, &S::opt009},
        {10, K::SwitchNotY, &S::opt010},
        {11, K::Number, &S::opt011},
        {12, K::Number, &S::opt012},
        {13, K::Number, &S::detfontsize},
        {14, K::SwitchNotN, &S::markstartswithsize},
        {15, K::SwitchNotN, &S::wholeinchrounding},
        {16, K::SwitchNotN, &S::opt016},
        {18, K::SwitchY, &S::opt018},
        {20, K::Whole16, &S::opt020},
        {21, K::SwitchY, &S::unionrule},
        {22, K::Text, &S::bendlabelfontname, nullptr, bendlabelfontdefault},
        {23, K::Number, &S::bendlabelfontsize, nullptr, bendlabelsizedefault},
        {26, K::Text, &S::detfontname},
        {27, K::Single, &S::opt027},
        {28, K::Whole16, &S::opt028},
        {29, K::SwitchY, &S::verticaldims},
        {30, K::SwitchY, &S::opt030},
        {32, K::SwitchY, &S::detlandscape},
        {32, K::SwitchEquals, &S::detcutsheet, "C"},
        {32, K::SwitchEquals, &S::det11x17, "11X17"},
        {32, K::SwitchEquals, &S::det85x14, "85X14"},
        {33, K::Text, &S::barlistfontname},
        {34, K::Number, &S::barlistfontsize},
        {35, K::SwitchNotN, &S::opt035},
        {36, K::SwitchNotN, &S::opt036},
        {37, K::Whole16, &S::opt037},
        {38, K::Text, &S::opt038},
        {39, K::SwitchY, &S::opt039},
        {41, K::SwitchY, &S::smoothbardiameters},
        {42, K::SwitchY, &S::snapinchtofoot},
        {43, K::SwitchY, &S::dropquarterinches},
        {44, K::SwitchY, &S::opt044},
        {45, K::Text, &S::opt045},
        {46, K::Text, &S::opt046},
        {47, K::SwitchY, &S::opt047},
        {48, K::SwitchY, &S::opt048, nullptr, firsthideweights},
        {50, K::Whole16, &S::opt050},
        {51, K::SwitchY, &S::opt051},
        {52, K::SwitchY, &S::opt052},
        {54, K::SwitchY, &S::opt054},
        {55, K::SwitchY, &S::opt055},
        {56, K::SwitchY, &S::opt056},
        {66, K::Whole16, &S::opt066, nullptr, estimatingwidthrange},
        {67, K::Number, &S::scrappercent},
        {68, K::SwitchNotN, &S::opt068},
        {69, K::Whole16, &S::autosaveminutes, nullptr, autosavedefault},
        {70, K::SwitchNotN, &S::opt070},
        {71, K::SwitchY, &S::opt071},
        {72, K::SwitchY, &S::contractorfirst},
        {73, K::SwitchY, &S::multiuserradazudiv},
        {74, K::SwitchY, &S::clearlocksrequested},
        {77, K::SwitchY, &S::opt077},
        {78, K::SwitchY, &S::opt078},
        {79, K::SwitchNotN, &S::opt079},
        {85, K::TextUpper, &S::opt085text, nullptr, releasecellchoices},
        {86, K::SwitchY, &S::releasenamejob3},
        {87, K::Text, &S::opt087},
        {91, K::Whole16, &S::opt091},
        {101, K::SwitchY, &S::opt101},
        {102, K::Text, &S::barlistextratexts1},
        {103, K::Text, &S::barlistextratexts2},
        {104, K::Text, &S::barlistextratexts3},
        {105, K::Text, &S::barlistextratexts4},
        {106, K::Text, &S::barlistextratexts5},
        {107, K::Text, &S::barlistextratexts6},
        {108, K::Text, &S::barlistextratexts7},
        {109, K::Text, &S::barlistextratexts8},
        {110, K::Text, &S::barlistextratexts9},
        {111, K::TextUpper, &S::barlistextracodes1},
        {112, K::TextUpper, &S::barlistextracodes2},
        {113, K::TextUpper, &S::barlistextracodes3},
        {114, K::TextUpper, &S::barlistextracodes4},
        {115, K::TextUpper, &S::barlistextracodes5},
        {116, K::TextUpper, &S::barlistextracodes6},
        {117, K::TextUpper, &S::barlistextracodes7},
        {118, K::TextUpper, &S::barlistextracodes8},
        {119, K::TextUpper, &S::barlistextracodes9},
        {120, K::SwitchNotN, &S::opt120},
        {121, K::SwitchY, &S::opt121},
        {123, K::SwitchNotN, &S::opt123},
        {125, K::Whole16, &S::opt125},
        {126, K::SwitchNotN, &S::opt126},
        {127, K::SwitchNotN, &S::opt127},
        {128, K::SwitchY, &S::opt128},
        {129, K::SwitchY, &S::opt129},
        {130, K::SwitchY, &S::opt130},
        {131, K::SwitchY, &S::opt131},
        {132, K::SwitchY, &S::opt132},
        {133, K::SwitchY, &S::readonlysetting, nullptr, readonlyforrun},
        {134, K::SwitchY, &S::opt134},
        {135, K::Text, &S::finishsound},
        {136, K::SwitchY, &S::opt136},
        {137, K::SwitchY, &S::zerofeetdash},
        {138, K::SwitchY, &S::opt138},
        {139, K::SwitchY, &S::opt139},
        {140, K::Number, &S::opt140},
        {141, K::SwitchY, &S::opt141},
        {142, K::SwitchY, &S::opt142},
        {143, K::SwitchY, &S::opt143},
        {144, K::SwitchY, &S::opt144},
        {145, K::SwitchY, &S::opt145},
        {147, K::SwitchY, &S::opt147},
        {148, K::SwitchY, &S::opt148},
        {150, K::SwitchY, &S::opt150},
        {151, K::Whole16, &S::opt151},
        {152, K::SwitchY, &S::opt152},
        {153, K::SwitchY, &S::opt153},
        {154, K::SwitchY, &S::opt154},
        {155, K::Text, &S::opt155},
        {156, K::SwitchY, &S::opt156},
        {157, K::SwitchY, &S::opt157},
        {158, K::SwitchY, &S::decimalfeet},
        {161, K::SwitchY, &S::opt161},
        {162, K::SwitchY, &S::opt162},
        {163, K::Text, &S::opt163},
        {165, K::SwitchY, &S::opt165},
        {168, K::SwitchNotN, &S::printpreview},
        {169, K::Text, &S::opt169},
        {170, K::Number, &S::opt170},
        {171, K::Number, &S::opt171},
        {173, K::SwitchNotN, &S::opt173},
        {174, K::Whole16, &S::opt174},
        {175, K::Whole16, &S::opt175},
        {176, K::SwitchY, &S::opt176},
        {180, K::SwitchY, &S::plusasdecimal},
        {181, K::SwitchY, &S::opt181},
        {182, K::SwitchNotN, &S::opt182},
        {183, K::Number, &S::opt183},
        {185, K::SwitchNotN, &S::opt185},
        {186, K::SwitchNotN, &S::opt186},
        {189, K::SwitchNotN, &S::opt189},
        {191, K::SwitchY, &S::opt191},
        {192, K::SwitchNotN, &S::opt192},
        {194, K::Text, &S::opt194},
        {195, K::Number, &S::opt195},
        {196, K::Number, &S::opt196},
        {197, K::SwitchNotN, &S::opt197},
        {198, K::Text, &S::detlisttexts1},
        {199, K::Text, &S::detlisttexts2},
        {200, K::Text, &S::detlisttexts3},
        {201, K::Text, &S::detlisttexts4},
        {205, K::Text, &S::opt205},
        {207, K::SwitchY, &S::opt207},
        {210, K::SwitchNotN, &S::opt210},
        {211, K::SwitchY, &S::opt211},
        {212, K::SwitchY, &S::opt212},
        {231, K::SwitchY, &S::opt231},
        {232, K::SwitchY, &S::opt232},
        {235, K::SwitchY, &S::opt235},
        {236, K::SwitchNotN, &S::opt236},
        {237, K::SwitchEquals, &S::opt237, "N"},
        {240, K::Text, &S::opt240},
        {241, K::Text, &S::opt241},
        {242, K::Whole32, &S::opt242},
        {243, K::SwitchY, &S::releasenamejob5},
        {244, K::SwitchY, &S::opt244},
        {246, K::SwitchY, &S::opt246},
        {248, K::Whole32, &S::detlistspacing},
        {249, K::Number, &S::opt249},
        {250, K::SwitchY, &S::opt250},
        {251, K::SwitchY, &S::opt251},
        {252, K::SwitchY, &S::opt252},
        {253, K::Whole32, &S::opt253},
        {255, K::SwitchY, &S::opt255},
        {256, K::SwitchY, &S::opt256},
        {257, K::SwitchY, &S::opt257},
        {258, K::SwitchY, &S::opt258},
        {259, K::SwitchY, &S::opt259},
        {260, K::SwitchY, &S::opt260},
        {261, K::Character, &S::opt261},
        {262, K::Character, &S::opt262},
        {263, K::Character, &S::opt263},
        {266, K::SwitchY, &S::opt266},
        {267, K::SwitchY, &S::decimalfeetquarters},
        {269, K::Whole16, &S::opt269},
        {270, K::SwitchY, &S::opt270},
        {271, K::SwitchY, &S::opt271},
        {272, K::TextUpper, &S::opt272},
        {277, K::SwitchY, &S::opt277},
        {281, K::SwitchY, &S::opt281},
        {282, K::SwitchNotN, &S::opt282},
        {285, K::SwitchY, &S::opt285},
        {286, K::TextUpper, &S::opt286},
        {287, K::SwitchY, &S::opt287},
        {288, K::Whole32, &S::opt288},
        {289, K::SwitchEquals, &S::opt289, "2", alternatebendset},
        {290, K::SwitchY, &S::opt290},
        {293, K::SwitchY, &S::opt293},
        {295, K::SwitchY, &S::opt295},
        {296, K::SwitchY, &S::opt296},
        {297, K::TextUpper, &S::alertsound},
        {298, K::SwitchY, &S::opt298},
        {299, K::SwitchY, &S::opt299},
        {300, K::Whole16, &S::opt300},
        {302, K::SwitchY, &S::opt302},
        {304, K::SwitchY, &S::releasenamejob4},
        {305, K::Whole32, &S::opt305, nullptr, leadingnumberonly},
        {306, K::Text, &S::wordprogram},
        {307, K::TextUpper, &S::dimorder},
        {308, K::SwitchY, &S::opt308},
        {311, K::SwitchY, &S::opt311},
        {312, K::Whole32, &S::variantcode, nullptr, variantflags},
        {313, K::SwitchY, &S::colourprint},
        {315, K::Number, &S::opt315},
        {317, K::TextUpper, &S::opt317},
        {318, K::Number, &S::opt318},
        {327, K::SwitchY, &S::opt327},
        {328, K::SwitchY, &S::opt328},
        {329, K::TextUpper, &S::opt329},
        {330, K::SwitchY, &S::opt330},
        {331, K::Whole32, &S::opt331},
        {333, K::SwitchY, &S::opt333},
        {335, K::SwitchY, &S::opt335},
        {336, K::Whole32, &S::opt336},
        {337, K::SwitchY, &S::opt337},
        {338, K::SwitchY, &S::opt338},
        {340, K::SwitchY, &S::opt340},
        {342, K::Number, &S::opt342},
        {343, K::Text, &S::arcsplitlengthtext, nullptr, arcsplitlengthrange},
        {345, K::TextUpper, &S::colournames1},
        {346, K::TextUpper, &S::colournames2},
        {347, K::TextUpper, &S::colournames3},
        {348, K::TextUpper, &S::colournames4},
        {349, K::TextUpper, &S::colournames5},
        {350, K::TextUpper, &S::colournames6},
        {351, K::TextUpper, &S::colournames7},
        {352, K::TextUpper, &S::colournames8},
        {353, K::TextUpper, &S::colournames9},
        {354, K::TextUpper, &S::colournames10},
        {355, K::SwitchY, &S::opt355},
        {356, K::SwitchY, &S::opt356},
        {357, K::SwitchY, &S::opt357},
        {358, K::SwitchY, &S::opt358},
        {359, K::SwitchY, &S::opt359},
        {360, K::SwitchY, &S::opt360},
        {361, K::SwitchY, &S::opt361},
        {362, K::SwitchY, &S::opt362},
        {363, K::SwitchY, &S::opt363},
        {364, K::SwitchY, &S::opt364},
        {367, K::SwitchY, &S::opt367},
        {376, K::SwitchY, &S::opt376},
        {377, K::SwitchY, &S::opt377},
        {378, K::SwitchNotN, &S::localcopymode, nullptr, localcopyoffdrivec},
        {379, K::SwitchY, &S::opt379},
        {380, K::SwitchY, &S::opt380},
        {381, K::SwitchY, &S::opt381},
        {383, K::SwitchY, &S::opt383},
        {384, K::SwitchY, &S::hardmetrichashlabel},
        {386, K::Text, &S::opt386},
        {387, K::SwitchNotN, &S::opt387},
        {388, K::Whole32, &S::opt388},
        {389, K::SwitchNotN, &S::opt389},
        {391, K::SwitchY, &S::opt391},
        {392, K::SwitchY, &S::opt392},
        {393, K::Whole32, &S::opt393},
        {394, K::Number, &S::opt394},
        {395, K::SwitchY, &S::opt395},
        {396, K::Whole32, &S::opt396},
        {397, K::SwitchY, &S::opt397},
        {398, K::SwitchY, &S::opt398},
        {403, K::Whole16, &S::opt403},
        {404, K::SwitchY, &S::opt404},
        {405, K::SwitchY, &S::opt405},
        {407, K::SwitchNotN, &S::opt407},
        {410, K::SwitchY, &S::opt410},
        {413, K::SwitchY, &S::opt413},
        {414, K::SwitchY, &S::opt414},
        {415, K::SwitchY, &S::opt415},
        {437, K::SwitchY, &S::opt437},
        {438, K::SwitchY, &S::opt438},
        {439, K::SwitchY, &S::opt439},
        {440, K::SwitchY, &S::opt440},
        {442, K::Number, &S::qtycalcspacingfraction, nullptr, spacingfractionrange},
        {443, K::SwitchY, &S::opt443},
        {449, K::Whole32, &S::opt449},
        {450, K::SwitchY, &S::opt450},
        {451, K::SwitchY, &S::opt451},
        {456, K::SwitchY, &S::opt456},
        {457, K::SwitchY, &S::opt457},
        {459, K::SwitchY, &S::opt459},
        {460, K::Whole32, &S::opt460},
        {461, K::SwitchY, &S::opt461},
        {462, K::SwitchY, &S::opt462},
        {463, K::SwitchY, &S::opt463},
        {464, K::Whole32, &S::opt464},
        {466, K::Number, &S::divisionaddend},
        {468, K::SwitchEquals, &S::edbinuse, "EDBUSING", mirrorstayson},
        {469, K::SwitchEquals, &S::edbonetimecreate, "XEDBONETIMECREATE"},
        {470, K::SwitchEquals, &S::edbdualwrite, "EDBDUALWRITEMODE", mirrorneedspermission},
        {471, K::SwitchEquals, &S::edbreadflatfiles, "EDBREADFROMFLATFILES"},
        {480, K::SwitchFirst10, &S::jtmusing, "JTMUSING", jobtrackerlogin},
        {490, K::Text, &S::opt490},
        {500, K::SwitchY, &S::opt500},
        {501, K::SwitchY, &S::opt501},
        {504, K::SwitchY, &S::opt504},
        {505, K::SwitchY, &S::automarkfunctions},
        {507, K::SwitchY, &S::opt507},
        {508, K::SwitchY, &S::opt508},
        {509, K::SwitchY, &S::opt509},
        {510, K::SwitchY, &S::opt510},
        {511, K::SwitchY, &S::opt511},
        {512, K::SwitchY, &S::opt512},
        {515, K::SwitchY, &S::opt515},
        {517, K::SwitchY, &S::opt517},
        {518, K::Special, {}},
        {519, K::Special, {}},
        {520, K::SwitchY, &S::opt520},
        {521, K::SwitchY, &S::opt521},
        {522, K::SwitchY, &S::opt522},
        {525, K::SwitchY, &S::opt525},
        {526, K::SwitchY, &S::opt526},
        {527, K::Whole32, &S::opt527},
        {528, K::SwitchY, &S::opt528},
        {529, K::SwitchY, &S::opt529},
        {530, K::SwitchY, &S::opt530},
        {531, K::SwitchY, &S::forceradazudivbackups},
        {533, K::SwitchY, &S::opt533},
        {534, K::SwitchY, &S::opt534},
        {535, K::SwitchY, &S::opt535},
        {538, K::SwitchNotN, &S::opt538},
        {539, K::SwitchY, &S::opt539},
        {540, K::Whole32, &S::opt540},
        {542, K::SwitchY, &S::opt542},
        {544, K::SwitchY, &S::opt544},
        {545, K::SwitchY, &S::opt545},
        {546, K::SwitchY, &S::opt546},
        {547, K::Number, &S::opt547},
        {548, K::SwitchY, &S::printinchfractions},
        {549, K::SwitchY, &S::opt549},
        {550, K::SwitchY, &S::opt550},
        {551, K::TextUpper, &S::opt551},
        {554, K::TextUpper, &S::opt554},
        {556, K::SwitchY, &S::opt556},
        {558, K::SwitchY, &S::opt558},
        {559, K::SwitchY, &S::opt559},
        {560, K::TextUpper, &S::opt560},
        {561, K::Whole32, &S::opt561},
        {563, K::SwitchY, &S::opt563},
        {564, K::SwitchY, &S::opt564},
        {565, K::SwitchNotN, &S::opt565},
        {566, K::StrictWhole32, &S::jobscreenlines},
        {567, K::StrictWhole32, &S::opt567, nullptr, numberwithoutl},
        {568, K::SwitchY, &S::opt568},
        {569, K::SwitchY, &S::opt569},
        {572, K::SwitchY, &S::opt572},
        {573, K::SwitchY, &S::opt573},
        {574, K::SwitchY, &S::opt574},
        {575, K::SwitchY, &S::opt575},
        {576, K::SwitchY, &S::opt576},
        {577, K::TextUpper, &S::opt577},
        {578, K::SwitchY, &S::opt578},
        {579, K::TextUpper, &S::opt579},
        {580, K::TextUpper, &S::opt580},
        {581, K::SwitchY, &S::opt581},
        {585, K::SwitchNotN, &S::opt585},
        {587, K::SwitchY, &S::tagchoicesinnote9},
        {590, K::SwitchY, &S::opt590},
        {591, K::SwitchY, &S::opt591},
        {592, K::Text, &S::opt592},
        {593, K::Number, &S::opt593},
        {595, K::SwitchY, &S::opt595},
        {596, K::SwitchY, &S::opt596},
        {597, K::SwitchY, &S::whitegrid},
        {597, K::SwitchEquals, &S::gridcolorchoice, "B"},
        {599, K::SwitchY, &S::opt599},
        {600, K::SwitchY, &S::opt600},
        {601, K::SwitchY, &S::zipmode},
        {602, K::TextUpper, &S::ziplocalfolder, nullptr, ziplocaldrive},
        {605, K::SwitchNotN, &S::opt605},
        {606, K::SwitchEquals, &S::opt606, "N"},
        {607, K::SwitchY, &S::opt607},
        {608, K::SwitchY, &S::opt608},
        {609, K::TextUpper, &S::opt609},
        {610, K::SwitchY, &S::opt610},
        {612, K::SwitchY, &S::opt612},
        {613, K::TextUpper, &S::opt613, nullptr, activecellandhighlights},
        {614, K::Whole32, &S::opt614},
        {616, K::Text, &S::opt616},
        {617, K::SwitchEquals, &S::opt617, "N"},
    };
    // The static lives until the program ends, so callers may hold the reference and need no copy.
    return table;
}

}  // namespace datafiles
