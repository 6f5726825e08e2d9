/*
 * Decides which view a bar is drawn in and supplies what that view needs. The question's prompt
 * and title are built from the bend type and plan length, and the title is needed again when the
 * answer is read, since it decides whether plan views are accepted. A plan view gets its own leg
 * string from the line's dimensions, while a section view gets the direction of its first leg from
 * a table of rules by bend type. A bar that is recorded and reused takes its stored view without a
 * question.
 */
#include "cad/bars/barviews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/lengths/bendextents.h"
#include "cad/bars/drawingstring.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "geometry/geometrystrings.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr const char* crlf = "\r\n";
constexpr const char* sectiontitle = "Draw bar in SECTION VIEW or 3D?";
constexpr const char* plantitle = "Draw bar in SECTION VIEW or PLAN VIEW or 3D?";
constexpr const char* threedline = "3D VIEW, enter either * or 3";
constexpr const char* plusline = "PLAN VIEW, showing first hook as +, enter either + or 1";
constexpr const char* minusline = "PLAN VIEW, showing first hook as -, enter either - or 2";
constexpr const char* plan3dline = "For a PLAN VIEW for this 3D bar, enter 1";

std::string upper(const std::string& t) { return app::uppercase(std::string(app::trimmedview(t))); }

bool hastype2(const std::string& t) { return typeoneof(t, {"2A", "2B", "2D", "2E"}); }

// What a start-angle row reads of the string.
struct Legs {
    // Set from the string's first letter; at most one is true, and an empty string leaves both
    // false.
    bool afirst = false, bfirst = false;
    // Some rows test this before they read a later turn. A leg takes 11 characters (letter, five
    // for the length, three for the turn, flag and "@"), so more than 43 means four legs and more
    // than 32 means three.
    std::size_t length = 0;
    // Borrowed from startangle's argument, so a Legs must not outlive that call.
    const std::string* s = nullptr;
    double turn(int32_t k) const { return drawingturn(*s, k); }
};
using Rule = std::function<std::optional<double>(const Legs&)>;
// A rule that returns no value leaves the angle from earlier rows standing, which is not the same
// as returning 0.
struct Row {
    std::vector<std::string_view> types;
    Rule rule;
};

Rule always(double v) {
    return [v](const Legs&) { return std::optional<double>(v); };
}
// Has no say on strings that start otherwise, so an earlier row's angle or the default 0 remains.
Rule whena(double v) {
    return [v](const Legs& l) { return l.afirst ? std::optional<double>(v) : std::nullopt; };
}
// Gives an angle in both cases and so overrides earlier rows for the type, unlike whena.
Rule aelse(double a, double other) {
    return [a, other](const Legs& l) { return std::optional<double>(l.afirst ? a : other); };
}
Rule belse(double b, double other) {
    return [b, other](const Legs& l) { return std::optional<double>(l.bfirst ? b : other); };
}
Rule by(std::function<double(const Legs&)> f) {
    return [f](const Legs& l) { return std::optional<double>(f(l)); };
}
Rule whenaby(std::function<double(const Legs&)> f) {
    return [f](const Legs& l) { return l.afirst ? std::optional<double>(f(l)) : std::nullopt; };
}

// Order matters: a type may stand in several rows, and the last rule to give a value wins. S4
// first gets 0, then 270 from the later row for strings that do not start with "A", so 0 remains
// only for those that do. S2 has no general row: 270 or 135 comes from two rows that exclude each
// other. Moving a general row below a conditional one for the same type would cancel the
// conditional one.
const std::vector<Row>& startrows() {
    static const std::vector<Row> rows = {
        {{"T7G"}, always(-135)},
        {{"S9U"}, always(-180)},
        {{"S9S"}, by([](const Legs& l) { return (180 - l.turn(1)) * 2; })},
        {{"T93"}, always(225)},
        {{"S34"}, always(-90)},
        {{"S33", "RLY"}, always(90)},
        {{"S9L"}, always(135)},
        {{"S4E", "T5B", "S9N", "S5C"}, always(-180)},
        {{"74C"}, always(-90)},
        {{"74E"}, always(-180)},
        {{"T50", "S9P", "T91"}, always(180)},
        {{"S28"}, aelse(45, 180)},
        {{"S29"}, aelse(0, 180)},
        {{"T3M", "T3N", "T7F"}, always(180)},
        {{"T7E"}, always(45)},
        {{"T90"}, always(135)},
        {{"T3L"}, by([](const Legs& l) { return 180 - l.turn(1); })},
        {{"T3P"}, always(45)},
        {{"9G"}, by([](const Legs& l) { return l.turn(3) * 0.5; })},
        {{"9H"}, by([](const Legs& l) { return l.afirst ? -90 - l.turn(3) * 0.5 : l.turn(3) * 0.5; })},
        {{"9C", "9D"}, by([](const Legs& l) { return l.afirst ? -(l.turn(3) * 0.5) : l.turn(3) * 0.5; })},
        {{"B14", "B17", "9B"}, always(90)},
        {{"T27"}, always(135)},
        {{"T51", "T63"}, whena(-90)},
        {{"T9B", "T56", "T57"}, always(-45)},
        {{"T66", "T67"}, always(-90)},
        {{"T47"}, by([](const Legs& l) { return l.turn(4) - l.turn(3) + 180; })},
        {{"T58"}, by([](const Legs& l) { return l.turn(4) - l.turn(3); })},
        {{"S26"}, always(-180)},
        {{"S24", "S25"}, by([](const Legs& l) { return l.turn(2) - l.turn(1); })},
        {{"T43"}, always(45)},
        {{"T45"}, always(-90)},
        {{"T41", "T64"}, whena(180)},
        {{"24A", "T37"}, whena(270)},
        {{"S21"},
         [](const Legs& l) { return l.length > 43 ? std::optional<double>(45 - l.turn(3) * 0.5) : std::nullopt; }},
        {{"T3H"},
         [](const Legs& l) { return l.length > 43 ? std::optional<double>(90 - l.turn(4) * 0.5) : std::nullopt; }},
        {{"T29"}, [](const Legs& l) { return l.length > 32 ? std::optional<double>(l.turn(3)) : std::nullopt; }},
        {{"46B"}, whenaby([](const Legs& l) { return l.turn(1) - 90; })},
        {{"46C"}, whenaby([](const Legs& l) { return l.turn(1) - 90; })},
        {{"6D", "6E"}, aelse(90, 0)},
        {{"4A"}, whenaby([](const Legs& l) { return l.turn(1); })},
        {{"1", "1A", "1B"}, whena(180)},
        {{"2"}, always(270)},
        {{"3"}, whena(180)},
        {{"4"}, whena(90)},
        {{"5"}, whena(180)},
        {{"6"}, whena(90)},
        {{"H14"}, whenaby([](const Legs& l) { return 180 - l.turn(2); })},
        {{"H12", "H16", "H13"}, whenaby([](const Legs& l) { return 90 - l.turn(3); })},
        {{"7D"}, always(180)},
        {{"7", "7A", "7B"}, by([](const Legs& l) { return l.afirst ? 180 - l.turn(3) : -l.turn(1); })},
        {{"7C"}, by([](const Legs& l) { return l.afirst ? 225 - l.turn(2) : -l.turn(1); })},
        {{"S30", "S22"}, by([](const Legs& l) { return 180 - l.turn(2); })},
        {{"8"}, whena(270)},
        {{"9", "19", "33", "36", "S4", "S12"}, always(0)},
        {{"10"}, always(90)},
        {{"11", "21"}, aelse(90, 270)},
        {{"12"}, aelse(270, 90)},
        {{"14"}, aelse(270, 335)},
        {{"16"}, aelse(180, 90)},
        {{"17", "20"}, belse(270, 0)},
        {{"18", "22", "22A"}, aelse(180, 0)},
        {{"23A"}, whena(-90)},
        {{"23", "27"}, whena(90)},
        {{"24"}, whena(180)},
        {{"35", "35A", "35B"}, aelse(180, 90)},
        {{"S4D", "S5A", "S7", "S7A", "S7B", "S8", "S9"}, always(90)},
        {{"S5", "S6", "S16", "T5", "T5A"}, always(180)},
        {{"S10", "S11"}, always(270)},
        {{"T10"}, aelse(90, 270)},
        {{"48C"}, by([](const Legs& l) { return -l.turn(1); })},
        {{"T11"}, aelse(180, 90)},
        {{"5A"}, always(180)},
        {{"5B"}, whenaby([](const Legs& l) { return 180 - l.turn(3); })},
        {{"6A", "6F"}, always(90)},
        {{"42", "43"}, belse(180, 270)},
        {{"45", "46"}, belse(0, 270)},
        {{"47"}, aelse(270, 90)},
        {{"48"}, always(90)},
        {{"S4A"}, aelse(90, 0)},
        {{"S4B", "S4C"}, aelse(180, 0)},
        {{"3C", "3D", "3E"}, aelse(90, 0)},
        {{"3F"}, aelse(-90, 0)},
        {{"3A", "15", "3B"}, aelse(180, 0)},
        {{"S27", "T7D", "T7A"}, whena(180)},
        {{"12A", "T18"}, aelse(270, 90)},
        {{"T19"}, aelse(0, 180)},
        {{"T20"}, always(180)},
        {{"T21"}, always(90)},
        {{"T54"}, always(135)},
        {{"71"}, belse(0, 270)},
        {{"72B", "72C", "45A"}, whena(270)},
        {{"72", "72A"}, belse(0, 90)},
        {{"4B"}, aelse(270, 0)},
        {{"4C"}, by([](const Legs& l) { return l.afirst ? -l.turn(1) : 0; })},
        {{"T99", "SP"}, always(90)},
        {{"T92", "T89"}, always(-135)},
        {{"T1A"}, always(315)},
        {{"13C"}, always(180)},
        {{"S31"}, whenaby([](const Legs& l) { return l.turn(1) + 90; })},
        {{"13B"}, always(270)},
        {{"13", "13A"}, by([](const Legs& l) { return 360 - l.turn(2); })},
        {{"S9F"}, [](const Legs& l) { return l.afirst ? std::nullopt : std::optional<double>(270); }},
        {{"S9J"}, [](const Legs& l) { return l.afirst ? std::nullopt : std::optional<double>(90 - l.turn(1)); }},
        // Strings that do not start with "A".
        {{"T12"}, [](const Legs& l) { return l.afirst ? std::nullopt : std::optional<double>(360 - l.turn(1)); }},
        {{"S1", "S2", "S2A", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"},
         [](const Legs& l) { return l.afirst ? std::nullopt : std::optional<double>(270); }},
        // Strings that start with "A".
        {{"S1", "B7", "T1", "T28", "B1", "B3", "B4", "B11"}, whena(45)},
        {{"S3B"}, whenaby([](const Legs& l) { return 270 - l.turn(1); })},
        {{"S2B", "S2C"}, whenaby([](const Legs& l) { return l.turn(1) - 90; })},
        {{"S2", "S2A", "S3", "B5", "T35", "T55", "B12", "B19", "T4", "B2", "S9B"}, whena(135)},
        {{"B6", "48B"}, whena(-90)},
        {{"B8", "B9", "T9", "T9A", "T17", "12B"}, whena(225)},
        {{"T39", "T38"}, whena(270)},
        {{"T40", "B10", "B13", "B16"}, whena(-45)},
        {{"T59", "T33"}, whena(315)},
        {{"T60"}, whena(0)},
        {{"S5", "S6", "T34", "T36", "S9D", "T6", "T7", "T8", "20A", "S9E", "S9H"}, whena(180)},
        {{"B18", "T2", "B5A", "B15", "B2A", "T23", "T24", "48A", "12C", "S9G"}, whena(90)},
        {{"T13", "T12"}, whenaby([](const Legs& l) { return 360 - (l.turn(1) + l.turn(2)); })},
        {{"T22"}, whenaby([](const Legs& l) { return 180 - (l.turn(1) - l.turn(2)); })},
        {{"S9C"}, whenaby([](const Legs& l) { return 180 - l.turn(1); })},
    };
    return rows;
}

// A dimension of the line in millimetres, cut to a whole number.
int32_t dimmm(const datafiles::Barline& line, int32_t slot) {
    // Imperial dimensions are held in quarter inches: 10 is 2.5 inches or 63.5 mm, cut to 63.
    // Metric ones pass through unchanged.
    const double v = app::state().core.lengthimperial ? line.dim[slot] * 25.4 / 4.0 : line.dim[slot];
    return static_cast<int32_t>(std::floor(v));
}

}  // namespace

// The title does more than head the box: viewanswer compares it with sectiontitle to decide
// whether plan answers count. It is therefore set on every path and must reach viewanswer
// unaltered.
void viewquestion(const std::string& bendtype, bool threedtype, int32_t planlength, bool threed, std::string& prompt,
                  std::string& title) {
    const std::string t = upper(bendtype);
    std::vector<std::string> lines;
    bool enterline = true;
    lines.push_back(threed ? "3D VIEW, press ENTER or click OKAY" : "SECTION VIEW, press ENTER or click OKAY");
    if (planlength > 0) {
        // Types 2A, 2B, 2D and 2E keep the + and - choices because planviewstring has a different
        // string for each; other three-dimensional types are offered a single plan view.
        if (threedtype && !hastype2(t)) {
            lines.push_back(plan3dline);
        } else {
            lines.push_back(plusline);
            lines.push_back(minusline);
        }
        lines.push_back(threedline);
        title = plantitle;
    } else if (threedtype) {
        // The message starts again: no line of three breaks.
        lines = {threedline};
        enterline = false;
        if (hastype2(t)) {
            lines.push_back(plusline);
            lines.push_back(minusline);
            title = plantitle;
        } else {
            lines.push_back(plan3dline);
            title = "Draw bar in 3D or PLAN VIEW?";
        }
    } else {
        lines.push_back(threedline);
        title = sectiontitle;
    }
    prompt.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        prompt += lines[i] + crlf + crlf + (i == 0 && enterline ? crlf : "");
}

// An unrecognised or empty answer falls back to 0, section view. Under the section-only title "+",
// "-", "1" and "2" also give 0, while "*" and "3" are accepted under any title.
int32_t viewanswer(const std::string& answer, const std::string& title) {
    const std::string a = upper(app::trimnulls(answer));
    int32_t view = 0;
    if (title != sectiontitle) {
        if (a == "+" || a == "1") view = 1;
        if (a == "-" || a == "2") view = 2;
    }
    if (a == "*" || a == "3") view = 3;
    return view;
}

Barview choosebarview(const datafiles::Barline& line, bool ask, bool record, bool reuse) {
    Barview v;
    if (!ask || !cadsettings().cadopt136) return v;
    // Worked out before the stored view is looked up, so a reused bar still gets its plan length
    // and hook flags.
    v.planlength = bending::bendextents(line, v.firsthook, v.secondhook);
    if (record && reuse) {
        v.view = drawnitem(line.callno).drawnview;
        return v;
    }
    const bool threed = app::state().detailing.threedview;
    std::string prompt, title;
    viewquestion(line.typ.text(), geometry::bendtype3dtest(upper(line.typ.text()), geometry::currentgeometryoptions()),
                 v.planlength, threed, prompt, title);
    // The box opens with "3" when the 3D setting is on, so plain Enter gives 3D as the prompt
    // says; otherwise it opens empty, which viewanswer reads as section view.
    v.view = viewanswer(platform::inputbox(prompt, title, threed ? "3" : ""), title);
    return v;
}

// Each leg is a record of letter, length in millimetres, three-digit turn, flag and "@". The turn
// is made after the leg, so the last leg ends in "0000@". A turn of 270 with flag 1 equals 90 the
// other way, which is how views 1 and 2 mirror each other.
std::string planviewstring(const datafiles::Barline& line, int32_t view, int32_t planlength) {
    const std::string t = upper(line.typ.text());
    const bool first = view == 1;
    const std::string lp = recordfield(planlength, 5);
    const auto dim = [&](int32_t slot) { return recordfield(dimmm(line, slot), 5); };
    const auto pick = [first](const char* one, const char* two) { return std::string(first ? one : two); };
    // Slot numbers in line.dim, which do not follow the alphabet to the end: J is 8, O 9, H 10 and
    // K 11.
    enum { A = 1, B, C, D, E, F, G, J, O, H, K };
    if (t == "2A") return "B" + lp + pick("2701@", "0901@") + "A" + dim(A) + "0000@";
    if (t == "2B") return "B" + lp + pick("0901@", "2701@") + "A" + dim(A) + "0000@";
    // The two turns add up to 360 in either view, so the last leg runs parallel to the first; the
    // view only changes the side it lies on.
    if (t == "2D")
        return "B" + lp + pick("2701@", "0901@") + "C" + dim(C) + pick("0901@", "2701@") + "D" + dim(D) + "0000@";
    if (t == "2E")
        return "B" + lp + pick("0901@", "2701@") + "C" + dim(C) + pick("2701@", "0901@") + "D" + dim(D) + "0000@";
    // 270 then 90 leaves the last leg in the first one's direction, whereas the two turns of 270
    // for 26A make 540 and send it back the opposite way.
    if (t == "26" || t == "26B" || t == "74A") return "B" + dim(B) + "2701@D" + lp + "0901@F" + dim(F) + "0000@";
    if (t == "26A") return "B" + dim(B) + "2701@D" + lp + "2701@F" + dim(F) + "0000@";
    if (t == "6B") return "B" + dim(A) + "2701@D" + lp + "2701@G" + dim(G) + "0000@";
    if (t == "6C") return "B" + dim(A) + "0901@D" + lp + "0901@G" + dim(G) + "0000@";
    if (t == "25") {
        int32_t a = 0;
        // The slope comes from H over half of K, a ratio, so the unit of the dimensions does not
        // matter. H 100 and K 200 give 45 degrees and a = 135. With K at 0 the division is skipped
        // and a stays 0.
        if (line.dim[K] > 0)
            a = static_cast<int32_t>(std::floor(std::atan(line.dim[H] / (line.dim[K] * 0.5)) * 180 / 3.14159)) + 90;
        // With a = 135 the turns are 135 and 45 one way, then 45 and 135 back, so they cancel and
        // the last leg runs in the first one's direction.
        return "B" + dim(B) + recordfield(a, 3) + "1@C" + dim(C) + recordfield(180 - a, 3) + "1@D" + dim(D) +
               recordfield(180 - a, 3) + "2@E" + dim(E) + recordfield(a, 3) + "2@F" + dim(F) + "0000@";
    }
    return std::string();
}

double startangle(const std::string& bendtype, const std::string& s) {
    const std::string t = upper(bendtype);
    Legs legs;
    const std::string first = upper(s.substr(0, 1));
    legs.afirst = first == "A";
    legs.bfirst = first == "B";
    legs.length = s.size();
    legs.s = &s;
    double angle = 0;
    // The rows are tried to the end without stopping at a match, because later rows refine earlier
    // ones; a type that no rule answers keeps 0.
    for (const Row& row : startrows())
        if (typeoneof(t, row.types))
            if (const auto v = row.rule(legs)) angle = *v;
    return angle;
}

}  // namespace cad
