// The CAD preference table: which CAD setting each preference line fills,
// the form its value is read in and the range it is held to, with the few
// lines whose meaning is more than that handled by the named rules above
// the table. Lines without a row (1, 9, 18, 21, 23, 25, 33 to 35, 68 to 70
// and 140 on) are not interpreted; they stay in the file as they are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/units/coatings.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "cad/preferences/cadsetup.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr const char* defaultdrawingfolder = "C:\\ZORVA97\\DATA\\CADDWGS\\";

// How the text of a value is read. A Yswitch is on only for Y and an Nswitch is off only for N, so
// a blank line turns the first off and the second on. Special rows skip store and leave everything
// to their rule.
enum class Form { Yswitch, Nswitch, Single, Double, Long, Integer, Text, Uppertext, Character, Firstletter, Special };

// A number outside the line's range takes the fallback.
enum class Range {
    // The number is taken as it is, but one its type cannot hold still becomes the fallback, which
    // is 0 in the rows that give none.
    none,
    zero,               // exactly 0
    notpositive,        // 0 or less
    below,              // below low
    outside,            // below low or above high
    notpositiveorabove  // 0 or less, or above high
};

using C = Cadsettings;
using A = app::CadState;

using Target = std::variant<std::monostate, bool C::*, float C::*, double C::*, int16_t C::*, int32_t C::*,
                            std::string C::*, bool A::*, float A::*, int32_t A::*>;

using Rule = void (*)(Cadsettings& c, app::CadState& a);

// One line of the file and where its value goes. The target points at a member of Cadsettings or
// of CadState, so one table can fill fields of many types in both. The table's braces fill these
// fields by position, so a new field belongs at the end.
struct Prefline {
    int line;
    Form form;
    // Empty braces give monostate, which store passes over; the Special rows use it.
    Target target;
    Range range = Range::none;
    // Read only by the tests that need them: below ignores high, and notpositiveorabove ignores
    // low. The fallback itself is not held to the range.
    double low = 0, high = 0, fallback = 0;
    Rule rule = nullptr;
};

// The number at the start of a value, blanks skipped.
double numberof(const std::string& value) { return app::val(value); }

// Both ends are allowed. Infinity and NaN fail, so a number that passes can be cast to the type
// whose limits were given.
bool fits(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// True means the fallback is taken. The ends of a range belong to it: for 2 to 10, both 2 and 10
// are kept.
bool outofrange(const Prefline& row, double v) {
    switch (row.range) {
        case Range::none: return false;
        case Range::zero: return v == 0;
        case Range::notpositive: return v <= 0;
        case Range::below: return v < row.low;
        case Range::outside: return v < row.low || v > row.high;
        case Range::notpositiveorabove: return v <= 0 || v > row.high;
    }
    return false;
}

// The number of the value as its row stores it: rounded half to even for
// whole numbers; a number its type cannot hold, or one outside the range,
// gives the fallback.
double rowsnumber(const Prefline& row, const std::string& value) {
    double v = numberof(value);
    if (row.form == Form::Long || row.form == Form::Integer) {
        v = app::roundhalfeven(v);
        const double limit = row.form == Form::Long ? 2147483647.0 : 32767.0;
        // The lowest whole number lies one below the negated limit, -32768 for Integer. Without
        // this test the cast in store would be undefined for larger numbers.
        if (!fits(v, -limit - 1, limit)) return row.fallback;
    } else if (row.form == Form::Single) {
        // Just under the largest float, so the cast in store cannot overflow.
        if (!fits(v, -3.4e38, 3.4e38)) return row.fallback;
    } else if (!std::isfinite(v)) {
        return row.fallback;
    }
    return outofrange(row, v) ? row.fallback : v;
}

// Fills the one field a row points at. std::visit calls the lambda with the real type of the
// member pointer, and the type of the field picks the branch: switch, text or number. Nothing
// checks that form and target agree, so a Text form on a numeric field would still be read as a
// number.
void store(const Prefline& row, const std::string& raw, Cadsettings& c, app::CadState& a) {
    const std::string stripped = app::trimnulls(raw);
    const std::string upper = app::uppercase(stripped);
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_same_v<M, std::monostate>) {
                // Applies the pointer to whichever of the two structs it belongs to. It yields a
                // reference, so the assignments below change the setting itself.
                auto& field = [&]() -> auto& {
                    if constexpr (std::is_same_v<M, bool C::*> || std::is_same_v<M, float C::*> ||
                                  std::is_same_v<M, double C::*> || std::is_same_v<M, int16_t C::*> ||
                                  std::is_same_v<M, int32_t C::*> || std::is_same_v<M, std::string C::*>)
                        return c.*member;
                    else
                        return a.*member;
                }();
                using F = std::remove_reference_t<decltype(field)>;
                if constexpr (std::is_same_v<F, bool>) {
                    // The whole trimmed value is compared, in capitals: "y" counts as Y, but "YES"
                    // leaves a Yswitch off and "NO" leaves an Nswitch on.
                    field = row.form == Form::Nswitch ? upper != "N" : upper == "Y";
                } else if constexpr (std::is_same_v<F, std::string>) {
                    if (row.form == Form::Character) {
                        const double code = app::roundhalfeven(numberof(raw));
                        // Turns a typed character code into a string of exactly one byte: "65"
                        // gives A, while "256" or "-1" gives NUL, which fractionglyphs takes as no
                        // character.
                        field = std::string(1, fits(code, 0, 255) ? static_cast<char>(static_cast<int>(code)) : '\0');
                    } else if (row.form == Form::Firstletter) {
                        field = app::leftchars(upper, 1);
                    } else {
                        field = row.form == Form::Uppertext ? upper : stripped;
                    }
                } else {
                    field = static_cast<F>(rowsnumber(row, raw));
                }
            }
        },
        row.target);
}

// Line 4: a folder without a drive is the standard one; a data drive
// chosen at start-up for this run replaces the folder's drive (the user is
// told the first time in the run); the folder is made when missing.
void drawingfolder(Cadsettings& c, app::CadState&) {
    std::string folder = app::uppercase(app::trimnulls(cadprefvalue(4)));
    // The colon is the only sign of a drive, so a network path without one is replaced too.
    if (folder.find(':') == std::string::npos) folder = defaultdrawingfolder;
    const std::string drive = app::uppercase(app::trimnulls(app::state().settings.archivedrive));
    // Compares only the first two characters of the folder, its drive letter and colon.
    if (!drive.empty() && app::uppercase(app::trimnulls(folder.substr(0, 2))) != drive) {
        folder = drive.substr(0, 2) + folder.substr(std::min<std::size_t>(2, folder.size()));
        if (!c.drivechangeshown) {
            // Set before the message, so a message that fails is not tried again each time the
            // preferences are interpreted.
            c.drivechangeshown = true;
            platform::skipfailure([] { app::soundfinished(); });
            platform::skipfailure([&] {
                platform::msgbox("For the duration of this DorozAZU session,\r\n\r\nthe Cad Drawing path\r\n\r\n"
                                 "is temporarily changed to " +
                                     folder,
                                 platform::vbOKOnly, "CAD DRAWING PATH DRIVE CHANGED TO " + drive);
            });
        }
    }
    // Stored before the folder is made, so the setting holds even when making it fails.
    c.caddrawingfolder = folder;
    platform::skipfailure([&] {
        if (!app::folderexists(folder)) app::makefolder(folder);
    });
}

// Line 24: only "Y" is AutoCAD; anything else, blank included, IntelliCAD.
void cadprogram(Cadsettings&, app::CadState& a) { a.intellicad = app::uppercase(cadprefvalue(24)) != "Y"; }

// Line 39: a width factor already in use (set by the text size question)
// outlasts the line; one out of its range falls back to 1.
void widthfactor(Cadsettings& c, app::CadState&) {
    // Reads the line only while no usable factor is set: with 0.8 in use, a line changed to 1.2
    // has no effect in this run.
    if (c.cadopt039 <= 0.1f) c.cadopt039 = static_cast<float>(numberof(cadprefvalue(39)));
    // The negated test also catches NaN, which a plain comparison with 0.1 would let through.
    if (!(c.cadopt039 > 0.1f) || c.cadopt039 > 3.0f) c.cadopt039 = 1.0f;
}

// Line 102: "Y" in column 41 widens the screen; the number from column 42
// is its margin, never above 0.
void widenscreen(Cadsettings&, app::CadState& a) {
    const auto& lines = app::state().cad.parmscadlines;
    // The raw line is needed because the trimmed value no longer tells which column a character
    // stood in.
    const std::string line = lines.size() > 102 ? lines[102] : std::string();
    a.screenwiden = app::leftchars(app::uppercase(cadprefvalue(102)), 1) == "Y";
    // Index 41 is column 42, just after the letter: "Y-120" gives a margin of -120, and "Y50"
    // gives 0 by the next line.
    double margin = line.size() > 41 ? numberof(line.substr(41)) : 0.0;
    if (!std::isfinite(margin) || margin > 0) margin = 0;
    a.screenwidenmargin = margin;
}

// Packs the three parts with red in the lowest byte, as Windows colours are: 255,128,0 gives 255 +
// 256 * 128 = 33023.
int32_t colourvalue(double red, double green, double blue) {
    auto part = [](double x) {
        x = app::roundhalfeven(x);
        // Holds each part to 0 to 255. Written as !(x > 0) so that NaN becomes 0 like the negative
        // numbers and never reaches the cast.
        return static_cast<int32_t>(!(x > 0) ? 0 : x > 255 ? 255 : x);
    };
    return part(red) + 256 * part(green) + 65536 * part(blue);
}

// Lines 111 and 131: "r,g,b" or a colour word; anything else 0.
int32_t colourline(int line) {
    const std::string value = app::uppercase(cadprefvalue(line));
    if (value.empty()) return 0;
    std::string digits = value;
    std::erase(digits, ',');
    // The commas are taken out just for this test: "255,128,0" passes as 2551280, while a colour
    // word, or a number without a comma, goes on to colorcode.
    if (value.find(',') != std::string::npos && app::isnumeric(app::Variant(digits))) {
        auto field = [&](int16_t n) { return numberof(app::csvfield(value, n)); };
        return colourvalue(field(1), field(2), field(3));
    }
    return app::colorcode(value);
}

// A rule is not told its line number, so each colour line has a small rule of its own.
void linenumbercolours(Cadsettings& c, app::CadState&) { c.cadopt111 = colourline(111); }
void commentcolours(Cadsettings& c, app::CadState&) { c.cadopt131 = colourline(131); }

// Line 119 is read only while line 117 is on.
void markform(Cadsettings& c, app::CadState&) {
    // Uses what row 117 has just stored, so that row must stay ahead of row 119 in the table.
    c.cadopt119 = c.cadopt117 ? app::leftchars(app::uppercase(cadprefvalue(119)), 1) : "N";
}

// Line 135: a percentage, the "%" sign allowed.
void widthpercent(Cadsettings& c, app::CadState&) {
    std::string value = cadprefvalue(135);
    std::erase(value, '%');
    const double v = numberof(value);
    // Kept as a percentage: "85%" is stored as 85, not 0.85.
    c.cadopt135 = std::isfinite(v) ? v : 0.0;
}

using F = Form;
using R = Range;

// Built once, at the first call, and shared from then on. Rows are worked in the order written,
// which matters where a rule reads a setting filled by an earlier row.
const std::vector<Prefline>& preftable() {
    static const std::vector<Prefline> table = {
        {2, F::Yswitch, &C::cadopt002},
        {3, F::Single, &C::cadopt003, R::notpositiveorabove, 0, 10, 2},
        {4, F::Special, {}, R::none, 0, 0, 0, drawingfolder},
        {5, F::Nswitch, &C::cadopt005},
        {6, F::Character, &C::cadopt006},
        {7, F::Character, &C::cadopt007},
        {8, F::Character, &C::cadopt008},
        {10, F::Nswitch, &C::cadopt010},
        {11, F::Yswitch, &C::cadopt011},
        {12, F::Yswitch, &A::reqcolumn},
        {13, F::Integer, &C::cadopt013},
        {14, F::Long, &C::cadopt014, R::notpositive, 0, 0, 1},
        {15, F::Long, &C::cadopt015, R::notpositive, 0, 0, 1},
        {16, F::Long, &C::cadopt016},
        {17, F::Long, &C::cadopt017},
        {19, F::Text, &C::cadtextstyle},
        {20, F::Text, &C::cadfontfile},
        {22, F::Integer, &C::cadopt022, R::zero, 0, 0, 4},
        {24, F::Special, {}, R::none, 0, 0, 0, cadprogram},
        {26, F::Integer, &C::cadopt026, R::zero, 0, 0, 1},
        {27, F::Yswitch, &C::cadopt027},
        {28, F::Integer, &C::cadopt028, R::zero, 0, 0, 10},
        {29, F::Single, &A::cadopt029, R::zero, 0, 0, 12},
        {30, F::Yswitch, &C::cadopt030},
        {31, F::Double, &C::cadopt031, R::zero, 0, 0, 12},
        {32, F::Double, &C::cadopt032, R::zero, 0, 0, 2},
        {36, F::Yswitch, &C::cadopt036},
        {37, F::Long, &A::popuppagesize, R::outside, 2, 10, 5},
        {38, F::Yswitch, &C::cadopt038},
        {39, F::Special, {}, R::none, 0, 0, 0, widthfactor},
        {40, F::Long, &C::cadopt040, R::notpositive, 0, 0, 999999},
        {41, F::Nswitch, &C::cadopt041},
        {42, F::Nswitch, &C::cadopt042},
        {43, F::Single, &C::cadopt043},
        {44, F::Yswitch, &C::cadopt044},
        {45, F::Yswitch, &C::cadopt045},
        {46, F::Yswitch, &C::cadopt046},
        {47, F::Yswitch, &C::cadopt047},
        {48, F::Double, &C::cadopt048, R::notpositiveorabove, 0, 1, 1},
        {49, F::Double, &C::cadopt049, R::below, 1, 0, 1},
        {50, F::Text, &C::cadopt050},
        {51, F::Yswitch, &C::cadopt051},
        {52, F::Nswitch, &C::cadopt052},
        {53, F::Text, &C::cadopt053},
        {54, F::Text, &C::cadopt054},
        {55, F::Yswitch, &C::cadopt055},
        {56, F::Yswitch, &C::cadopt056},
        {57, F::Yswitch, &C::cadopt057},
        {58, F::Yswitch, &C::cadopt058},
        {59, F::Yswitch, &C::cadopt059},
        {60, F::Yswitch, &C::cadopt060},
        {61, F::Yswitch, &C::cadopt061},
        {62, F::Yswitch, &C::cadopt062},
        {63, F::Double, &C::cadopt063},
        {64, F::Yswitch, &C::cadopt064},
        {65, F::Yswitch, &C::cadopt065},
        {66, F::Yswitch, &C::cadopt066},
        {67, F::Yswitch, &C::cadopt067},
        {71, F::Nswitch, &C::cadopt071},
        {72, F::Double, &C::cadopt072, R::notpositive, 0, 0, 0.5},
        {73, F::Yswitch, &C::cadopt073},
        {74, F::Double, &C::cadopt074},
        {75, F::Yswitch, &C::cadopt075},
        {76, F::Nswitch, &C::cadopt076},
        {77, F::Nswitch, &C::cadopt077},
        {78, F::Yswitch, &C::cadopt078},
        {79, F::Long, &C::cadopt079},
        {80, F::Long, &C::cadopt080},
        {81, F::Long, &C::cadopt081},
        {82, F::Yswitch, &C::cadopt082},
        {83, F::Yswitch, &C::cadopt083},
        {84, F::Yswitch, &C::cadopt084},
        {85, F::Yswitch, &C::cadopt085},
        {86, F::Yswitch, &C::cadopt086},
        {87, F::Yswitch, &C::cadopt087},
        {88, F::Double, &C::cadopt088},
        {89, F::Long, &C::cadopt089},
        {90, F::Long, &C::cadopt090},
        {91, F::Text, &C::cadopt091},
        {92, F::Yswitch, &A::askreadonly},
        {93, F::Yswitch, &C::cadopt093},
        {94, F::Yswitch, &A::relfieldoption},
        {95, F::Yswitch, &C::cadopt095},
        {96, F::Yswitch, &C::cadopt096},
        {97, F::Yswitch, &C::cadopt097},
        {98, F::Yswitch, &C::cadopt098},
        {99, F::Double, &C::cadopt099},
        {100, F::Double, &C::cadopt100},
        {101, F::Yswitch, &C::cadopt101},
        {102, F::Special, {}, R::none, 0, 0, 0, widenscreen},
        {103, F::Yswitch, &C::cadopt103},
        {104, F::Long, &A::mainpagesize, R::outside, 25, 50, 25},
        {105, F::Double, &C::cadopt105},
        {106, F::Yswitch, &C::cadopt106},
        {107, F::Yswitch, &C::cadopt107},
        {108, F::Yswitch, &C::cadopt108},
        {109, F::Yswitch, &C::cadopt109},
        {110, F::Yswitch, &C::cadopt110},
        {111, F::Special, {}, R::none, 0, 0, 0, linenumbercolours},
        {112, F::Yswitch, &C::cadopt112},
        {113, F::Yswitch, &C::cadopt113},
        {114, F::Yswitch, &C::cadopt114},
        {115, F::Yswitch, &C::cadopt115},
        {116, F::Nswitch, &C::cadopt116},
        {117, F::Nswitch, &C::cadopt117},
        {118, F::Yswitch, &C::cadopt118},
        {119, F::Special, {}, R::none, 0, 0, 0, markform},
        {120, F::Yswitch, &C::cadopt120},
        {121, F::Nswitch, &C::cadopt121},
        {122, F::Yswitch, &C::cadopt122},
        {123, F::Text, &C::cadopt123},
        {124, F::Text, &C::cadopt124},
        {125, F::Text, &C::cadopt125},
        {126, F::Firstletter, &C::cadopt126},
        {127, F::Yswitch, &C::cadopt127},
        {128, F::Yswitch, &C::cadopt128},
        {129, F::Yswitch, &C::cadopt129},
        {130, F::Nswitch, &C::cadopt130},
        {131, F::Special, {}, R::none, 0, 0, 0, commentcolours},
        {132, F::Yswitch, &C::cadopt132},
        {133, F::Nswitch, &C::cadopt133},
        {134, F::Yswitch, &A::hidecutlen},
        {135, F::Special, {}, R::none, 0, 0, 0, widthpercent},
        {136, F::Nswitch, &C::cadopt136},
        {137, F::Yswitch, &C::cadopt137},
        {138, F::Yswitch, &C::cadopt138},
        {139, F::Yswitch, &A::cadopt139},
    };
    return table;
}

}  // namespace

// Walks the table from top to bottom and fills the settings from the loaded lines. It runs again
// after each load, so a rule can meet values left by the round before, as widthfactor does with
// its factor and drawingfolder with its message flag. When no lines are loaded every value reads
// as blank and the switches take their blank meaning.
void interpretcadprefs() {
    auto& c = cadsettings();
    auto& a = app::state().cad;
    for (const Prefline& row : preftable()) {
        // One line's trouble never stops the others.
        platform::skipfailure([&] {
            // Special rows have no target; their rule fetches the line for itself.
            if (row.form != Form::Special) store(row, cadprefvalue(row.line), c, a);
            if (row.rule) row.rule(c, a);
        });
    }
    // Comes after the loop, when every row has been tried, so any setting it reads is from this
    // round.
    setentitytypecodes();
}

}  // namespace cad
