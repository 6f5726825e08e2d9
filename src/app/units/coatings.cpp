/*
 * Classifies coating codes and turns colour names, numbers and characters into one another. A code
 * is trimmed and upper-cased first, then matched against a class table, or against name rules in
 * which a later match overrides an earlier one. Mark suffixes and the release check build on those
 * results, comparing each line with the current or given release. The colour routines place the
 * custom colours from the settings after the built-in tag colours by number, but search them first
 * by name. Nothing here changes the shared state.
 */
#include "app/units/coatings.h"

#include <algorithm>

#include "app/language/arrays.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"

namespace app {

namespace {

// The table is read both ways: from any of the codes to the number, and from the number to the one
// code written back. Class 6 has no codes to read, so it serves only the way back.
struct CoatingClass {
    int16_t number;
    std::vector<std::string> codes;  // the codes of linecoatingindex, in order
    const char* code;                // what coatingcode writes
};

const std::vector<CoatingClass>& coatingclasses() {
    static const std::vector<CoatingClass> classes = {
        {2, {"", "BL", "B"}, "  "},
        {3, {"EP", "E", "7", "1", "10"}, "EP"},
        {4, {"GA", "G"}, "GA"},
        {5, {"SS"}, "SS"},
        {6, {}, "BL"},
        {7, {"WE", "W"}, "WE"},
        {8, {"EW"}, "EW"},
        {9, {"GW"}, "GW"},
        {10, {"MA", "M"}, "MA"},
        {11, {"FX", "F4", "F2"}, "FX"},
        {12, {"FR"}, "FR"},
    };
    return classes;
}

// The code stripped and upper-cased.
std::string normalcode(const std::string& code) { return uppercase(trimnulls(code)); }

bool beginswith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool endswith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// k must be 1 to 10, as it is not checked here. Callers keep to that range.
const std::string& customcolour(int k) {
    const SettingsState& s = state().settings;
    const std::string* lines[] = {&s.colournames1, &s.colournames2, &s.colournames3,
                                  &s.colournames4, &s.colournames5, &s.colournames6,
                                  &s.colournames7, &s.colournames8, &s.colournames9,
                                  &s.colournames10};
    return *lines[k - 1];
}

// A colour component of a custom colour line, kept within 0 to 255.
int32_t component(const std::string& line, int16_t field) {
    // Clamping comes before the cast, so an entry of 300 counts as 255 and a negative one as 0. A
    // component above 255 would spill into the next colour of the combined value.
    return static_cast<int32_t>(std::clamp(roundhalfeven(val(csvfield(line, field))), 0.0, 255.0));
}

int32_t rgb(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

}  // namespace

int16_t linecoatingindex(const datafiles::Barline& line) {
    // Only two characters count, so "EPX" is read as "EP". The second trim turns a cut such as "E
    // " back into "E", which the table holds; a blank code becomes the empty one and gives class
    // 2.
    const std::string code = trimnulls(leftchars(normalcode(line.ep.raw()), 2));
    for (const CoatingClass& c : coatingclasses())
        if (std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end()) return c.number;
    return 0;
}

int16_t coatingindex(const datafiles::Barline& line) {
    const std::string code = normalcode(line.ep.raw());
    // G is tested first and only in first place, while E, 1 or 7 counts anywhere in the code. In
    // this plain reading "WE" and "EW" are therefore 3, and "SS" is 2.
    int16_t plain = 2;
    if (leftchars(code, 1) == "G")
        plain = 4;
    else if (code.find_first_of("E17") != std::string::npos)
        plain = 3;
    if (!state().printing.reportmodeflag3) return plain;
    // The detailed list refines the plain class and does not replace it: "10" is not listed and
    // keeps its plain 3.
    const std::string two = leftchars(code, 2);
    struct Detailed {
        const char* code;
        int16_t number;
    };
    static constexpr Detailed detailed[] = {
        {"EP", 3}, {"E", 3},  {"7", 3},  {"1", 3},   {"GA", 4},  {"G", 4},   {"SS", 5},
        {"BL", 2}, {"WE", 7}, {"W", 7},  {"EW", 8},  {"GW", 9},  {"MA", 10}, {"M", 10},
        {"FX", 11}, {"F2", 11}, {"F4", 11}, {"FR", 12}};
    for (const Detailed& d : detailed)
        if (two == d.code) return d.number;
    return plain;
}

std::string coatingcode(int16_t coatingclass) {
    for (const CoatingClass& c : coatingclasses())
        if (c.number == coatingclass) return c.code;
    return "  ";
}

bool isvalidcoatingcode(const std::string& code) {
    // A temporary line lets the code go through the same table as real lines. Known classes start
    // at 2, so anything above 1 is valid.
    datafiles::Barline line;
    line.ep = code;
    return linecoatingindex(line) > 1;
}

bool isepoxy(const std::string& code) {
    const std::string c = normalcode(code);
    // The whole code must match, unlike in linecoatingindex, which looks at two characters only:
    // "EPX" is not epoxy here.
    return c == "E" || c == "EP" || c == "1" || c == "10" || c == "7";
}

std::string coatingname(const std::string& code) {
    const std::string c = normalcode(code);
    const std::string one = leftchars(c, 1);
    const std::string two = leftchars(c, 2);
    const int16_t option = state().settings.coatingoption;
    std::string name = code;
    // Every rule is tried in turn: the last that matches gives the name.
    if (one == "B") name = "BLACK";
    if (one == "G") name = "GALVANIZED";
    if (one == "1") name = "10 MIL EPOXY";
    if (one == "7") name = "7 MIL EPOXY";
    if (one == "P") name = "PRE-BENT EPOXY";
    if (one == "E") name = option == 1 ? "EPOXY" : "EPOXY COATED";
    if (one == "F") name = "FORM SAVER";
    if (one == "W") name = "WELDABLE";
    // The two-character rules must stay below the one-letter ones to override them. "F2" is first
    // named FORM SAVER and then MMF2, and "EP" replaces the name that E gave it.
    if (two == "PB") name = "PRE-BENT EPOXY";
    if (two == "EP") name = option == 10 ? "GREEN EPOXY" : "EPOXY";
    if (two == "FS") name = "FORM SAVER";
    if (two == "GA") name = "GALVANIZED";
    if (two == "SS") name = "STAINLESS";
    if (two == "FX") name = "MMFX";
    if (two == "F2") name = "MMF2";
    if (two == "F4") name = "MMF4";
    if (two == "FR") name = "FRP";
    return name;
}

std::string coatingdescription(const std::string& mark, const datafiles::Barline& line) {
    const std::string r = state().core.currentrelease.Matcode.text();
    const std::string releasename = uppercase(coatingname(r));
    // On an epoxy or pre-bent release no suffix is added, whatever the line's own code.
    if (isepoxy(r) || releasename.find("PRE-BENT") != std::string::npos) return mark;
    const std::string c = normalcode(line.ep.raw());
    std::string suffix;
    std::string unless;
    // No exception is needed for this suffix, since the plain epoxy releases have already
    // returned. The release name is tested too, so a release such as "EW", whose name contains
    // EPOXY, also leads here.
    if (beginswith(c, "E") || releasename.find("EPOXY") != std::string::npos) {
        suffix = "E";
    } else if (beginswith(c, "G")) {
        suffix = "G", unless = "GA";
    } else if (beginswith(c, "SS")) {
        suffix = "S", unless = "SS";
    } else if (beginswith(c, "W")) {
        suffix = "W", unless = "W";
    } else if (beginswith(c, "FX")) {
        suffix = "F", unless = "FX";
    } else if (beginswith(c, "F2")) {
        suffix = "F2", unless = "F2";
    } else if (beginswith(c, "F4")) {
        suffix = "F4", unless = "F4";
    } else if (beginswith(c, "FR")) {
        suffix = "FR", unless = "FR";
    } else {
        return mark;
    }
    // A line coated like its release needs no letter: a "GA" line on a "GA" release keeps its
    // mark.
    if (!unless.empty() && sametext(r, unless)) return mark;
    const std::string stripped = trimnulls(mark);
    // Keeps the suffix from being added twice, so "A12G" on a galvanized line stays as it is.
    if (endswith(stripped, suffix)) return mark;
    return stripped + suffix;
}

bool linesmatchrelease(const datafiles::Releaserecord& release,
                       const std::vector<datafiles::Barline>& lines) {
    if (release.Matcode.isblank() || release.grade.isblank()) return false;
    // Carries the release code through linecoatingindex, so that classes are compared and not
    // spellings: "E" on a line agrees with "EP" on the release.
    datafiles::Barline releaseline;
    releaseline.ep = release.Matcode.raw();
    const int16_t releaseclass = linecoatingindex(releaseline);
    for (int32_t i = 1; i <= ubound(lines); ++i) {
        const datafiles::Barline& line = lines[i];
        // A line with a blank coating agrees with any release coating, but its grade is still
        // checked.
        if (!line.ep.isblank() && linecoatingindex(line) != releaseclass) return false;
        if (!sametext(gradename(sizedescription2(line.szgr.raw())), release.grade.raw())) return false;
    }
    return true;
}

std::string linecolor(int32_t n) {
    static const char* const builtin[] = {"Black", "Blue", "Red", "Green", "Purple", "Orange", "Yellow"};
    if (n >= 1 && n <= 7) return builtin[n - 1];
    if (n >= 8 && n <= 17) return csvfield(customcolour(n - 7), 1);
    return " ";
}

std::string colornameindextext(const std::string& name) {
    // Number 0 comes first: its single blank matches a blank name and ends the search with empty
    // text, before a custom line without a name could match. When a name occurs twice, the lowest
    // number wins.
    for (int32_t n = 0; n <= 17; ++n) {
        if (sametext(linecolor(n), name)) return n == 0 ? std::string() : std::to_string(n);
    }
    return "";
}

std::string colorindexchar(int32_t n) {
    if (n < 1) return "";
    if (n <= 10) return std::string(1, static_cast<char>('0' + n - 1));
    // 11 gives 65, the letter A, and 17 gives G. Past 201 the code would exceed one byte, and the
    // result is empty.
    const int32_t code = 65 + n - 11;
    return code <= 255 ? std::string(1, static_cast<char>(code)) : std::string();
}

std::string colorcharindextext(const std::string& code) {
    if (isblank(code)) return "0";
    const std::string c = trimnulls(code);
    // Read as unsigned so that characters above 127 do not turn negative and miss the test below.
    // Case is kept because it carries the number: "A" is 11, while "a" is 43.
    const int first = static_cast<unsigned char>(c[0]);
    if (first >= 65) return std::to_string(first - 54);
    return numbertext(val(c) + 1);
}

int32_t colorcode(const std::string& word) {
    struct Builtin {
        const char* name;
        int32_t red, green, blue;
    };
    static constexpr Builtin colours[] = {
        {"GREEN", 50, 155, 100}, {"PURPLE", 80, 0, 255},   {"BLUE", 50, 100, 225},
        {"ORANGE", 155, 50, 0},  {"YELLOW", 255, 255, 80}, {"BROWN", 138, 0, 0},
        {"RED", 255, 0, 35},     {"BLACK", 0, 0, 0},       {"WHITE", 255, 255, 255}};
    const std::string w = uppercase(trimnulls(word));
    for (const Builtin& b : colours)
        if (w == b.name) return rgb(b.red, b.green, b.blue);
    return 0;
}

int32_t colorfromname(const std::string& name) {
    const std::string n = uppercase(trimnulls(name));
    // Custom lines are searched before the built-in words, so a custom line named RED changes the
    // value of that word. Lines without a name are passed over, which leaves a blank name to
    // colorcode and its 0.
    for (int k = 1; k <= 10; ++k) {
        const std::string& line = customcolour(k);
        const std::string colour = csvfield(line, 1);
        if (!isblank(colour) && sametext(colour, n))
            return rgb(component(line, 2), component(line, 3), component(line, 4));
    }
    return colorcode(name);
}

int32_t printcolorfromname(const std::string& name) {
    return colorfromname(state().settings.opt563 ? "BLACK" : name);
}

}  // namespace app
