/*
 * Reworks a bar's bend string, held as fixed 11-character records, into the string drawn for a
 * view. preparedrawingstring runs the steps: roundbends splits bends under 180 degrees into two
 * turns, allowfor180turns shortens legs at reversals, unfoldandsemicircles opens out larger turns
 * and end hooks, and adjustlegfordiameter corrects one leg by a given amount. Each step edits the
 * caller's string in place and reads what the step before it left, so their order matters. Legs
 * are numbered from 1, and an insertion shifts the numbers of the legs after it.
 */
#include "cad/bars/drawingstring.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/weights/standardlengths.h"
#include "cad/preferences/cadsettings.h"
#include "functioncodes/inputs/structuresizes.h"
#include "geometry/geometrystrings.h"

namespace cad {

namespace {

constexpr double pi = 3.14159;
// The letter sits at offset 0, the length at 1 to 5, the turn at 6 to 8, the flag at 9 and "@" at
// 10. The readers and setters below have these offsets written in, so a change of layout must
// reach them all.
constexpr std::size_t recordsize = 11;

// Whole numbers round halves to the even neighbour.
int32_t roundeven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

std::string uppertype(const datafiles::Barline& line) {
    std::string t = line.typ.text();
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// The leading number of a field, as far as it reads as one.
int32_t fieldnumber(const std::string& s, std::size_t at, std::size_t width) {
    // substr throws for a start beyond the end, so a field the string does not reach reads as 0.
    if (at >= s.size()) return 0;
    const std::string f = s.substr(at, width);
    int32_t v = 0;
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ') ++i;
    for (; i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])); ++i) v = v * 10 + (f[i] - '0');
    return v;
}

// Letter B, 300 mm, turn 90 and flag 2 give "B003000902@".
std::string record(char letter, int32_t length, int32_t turn, char flag) {
    return std::string(1, letter) + recordfield(length, 5) + recordfield(turn, 3) + flag + "@";
}

// Testing i first keeps zero and negative numbers away from the unsigned cast. The whole record
// must fit, and the setters below do nothing when it does not.
bool holdsrecord(const std::string& s, int32_t i) {
    return i >= 1 && static_cast<std::size_t>(i) * recordsize <= s.size();
}

void setlength(std::string& s, int32_t i, int32_t length) {
    if (holdsrecord(s, i)) s.replace((i - 1) * recordsize + 1, 5, recordfield(length, 5));
}

void setturn(std::string& s, int32_t i, int32_t turn) {
    if (holdsrecord(s, i)) s.replace((i - 1) * recordsize + 6, 3, recordfield(turn, 3));
}

bool imperialjob() { return app::state().core.lengthimperial; }

// Letter sets of the diameter correction.
struct Letterset {
    std::string_view letters;
    std::vector<std::string_view> types;
};
// The first set that lists a type decides its letters. "*" is the literal letter of an arc leg
// here, not a wildcard.
const std::vector<Letterset>& lettersets() {
    static const std::vector<Letterset> sets = {
        {"B", {"1", "2", "8", "18", "24", "T5", "T9", "T9A", "T17", "72B", "72C", "T5A"}},
        {"D", {"3",  "4",   "4A",  "4B",  "4C",  "5",   "5A",  "6",   "6A", "6F", "6D", "6E", "7",
               "7A", "7B",  "7C",  "7D",  "11",  "13",  "13A", "13B", "13C", "14X", "22", "22A", "23",
               "23A", "27", "45A", "41",  "42",  "43",  "82",  "82A", "S27", "T48", "S4B"}},
        {"C", {"12", "12A", "12C", "14", "16",  "17",  "20",  "21", "47",  "5B",  "S1",  "S2",  "S2A", "S2B",
               "S2C", "S3", "S3B", "S4", "S7", "S7A", "S7B", "S8", "S9", "T7C", "T12", "T13", "T14"}},
        {"C", {"B17"}},
        {"F", {"T7D"}},
        {"BCDE", {"S5", "S6", "T1", "T2", "T6", "T8", "T21", "T54"}},
        {"BCD", {"S10", "T11"}},
        {"BCDEF", {"T1A"}},
        {"BCE", {"T7", "T7B", "T7G"}},
        {"CD", {"T10", "T30", "S5A"}},
        {"CDE", {"T19"}},
        {"DE", {"T31"}},
        {"BC", {"T32", "48A", "48B", "48C"}},
        {"BDE", {"T33"}},
        {"BEG", {"T88", "T87", "T89", "T92"}},
        {"BEO", {"T91"}},
        {"CE", {"46B", "46C"}},
        {"*", {"T3", "T3A", "T3B", "T3G", "T3H", "9A", "9B", "9M", "9E", "9G", "9H", "10", "37", "37A", "37B", "37C",
               "S11", "S12", "S16"}},
    };
    return sets;
}

}  // namespace

bool typeoneof(std::string_view type, const std::vector<std::string_view>& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::string recordfield(int32_t value, int width) {
    if (value < 0) value = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    std::string s = buf;
    return s.size() > static_cast<std::size_t>(width) ? s.substr(s.size() - width) : s;
}

// A cut-off last record of six or more characters still counts: 30 characters give 3 although only
// two records are whole. Loops over this count therefore test holdsrecord before they edit.
int32_t drawinglegcount(const std::string& s) { return roundeven(static_cast<double>(s.size()) / 11.0); }

char drawinglegletter(const std::string& s, int32_t i) {
    const std::size_t at = static_cast<std::size_t>(i - 1) * recordsize;
    return i >= 1 && at < s.size() ? s[at] : ' ';
}
int32_t drawinglength(const std::string& s, int32_t i) {
    return i >= 1 ? fieldnumber(s, (i - 1) * recordsize + 1, 5) : 0;
}
int32_t drawingturn(const std::string& s, int32_t i) {
    return i >= 1 ? fieldnumber(s, (i - 1) * recordsize + 6, 3) : 0;
}
char drawingflag(const std::string& s, int32_t i) {
    const std::size_t at = static_cast<std::size_t>(i - 1) * recordsize + 9;
    return i >= 1 && at < s.size() ? s[at] : ' ';
}

int32_t hookjdimension(const datafiles::Barline& line) {
    const std::string t = uppertype(line);
    if (typeoneof(t, {"1",   "1A",  "1B", "3",  "5",  "5A", "5B",  "7",  "7A",  "7B", "11", "12", "12A", "T48", "18",
                  "21",  "22",  "22A", "24", "47", "S7", "S7A", "S7B", "S8", "S9", "T5", "T5A", "T9A", "T15",
                  "T19"}))
        return line.dim[8];
    return 0;
}

int32_t benddiameter(const datafiles::Barline& line) {
    const bool imperial = imperialjob();
    int32_t d = bending::standardlength(8, uppertype(line), app::barsizenumber(line.szgr.raw()), false);
    // Imperial values are in quarter inches: 16 becomes 101.6 and rounds to 102 mm. Converting
    // first lets the limits below work in millimetres for both systems.
    if (imperial) d = roundeven(d * 25.4 / 4.0);
    if (d < 25) d = 100;
    int32_t j = hookjdimension(line);
    if (j > 0) {
        if (imperial) j = roundeven(j * 25.4 / 4.0);
        if (j >= 25 && j <= 900)
            d = j;
        else
            app::soundalert();
    }
    return d;
}

int32_t bardiametermm(const datafiles::Barline& line) {
    return roundeven(functioncodes::lengthtocadunits(app::barsizenumber(line.szgr.raw()), false,
                                                     app::state().core.sizeimperial));
}

bool has180turn(const std::string& s) {
    // The closing "@" ties the match to the turn and flag fields, so a length that contains 180
    // cannot match.
    return s.find("1800@") != std::string::npos || s.find("1801@") != std::string::npos ||
           s.find("1802@") != std::string::npos;
}

void roundbends(std::string& s, const datafiles::Barline& line) {
    const int32_t n = drawinglegcount(s);
    const int32_t bar = bardiametermm(line);
    std::string out;
    for (int32_t i = 1; i <= n; ++i) {
        if (!holdsrecord(s, i)) {
            out += s.substr(std::min(s.size(), static_cast<std::size_t>(i - 1) * recordsize));
            break;
        }
        const std::string leg = s.substr((i - 1) * recordsize, recordsize);
        const int32_t a = drawingturn(s, i);
        // These legs pass through unchanged, except that leg already carries any shortening the
        // bend before it wrote into s.
        if (a == 0 || a == 180 || a > 180 || leg[0] == '*') {
            out += leg;
            continue;
        }
        const double r = (benddiameter(line) - bar) / 2.0;
        const double h = a / 2.0;
        double chord = 0, height = 0;
        bending::arcfromlengthradius(2 * pi * r * a / 360.0, r, chord, height);
        // For a 90-degree bend with diameter 100 and a 12 mm bar, r is 44 and the chord of about
        // 62.2 becomes 62. The allowance is then 31 / cos 45 = 43.8, cut to 43, and each
        // neighbouring leg loses 43 mm.
        const int32_t c = static_cast<int32_t>(std::floor(chord));
        int32_t t = std::abs(static_cast<int32_t>(std::floor((c * 0.5) / std::cos(h * pi / 180.0))));
        if (a == 135) t = roundeven(2.5 * bar);
        // The two turns must add up to the whole bend, so the chord takes the remainder: 45
        // degrees splits into 22 on the leg and 23 on the chord, stored as 523.
        const int32_t half = static_cast<int32_t>(std::floor(h));
        out += record(leg[0], std::max(0, drawinglength(s, i) - t), half, leg[9]);
        out += record('X', c, a - half + 500, leg[9]);
        // The next leg is shortened in s, not in out, because the next pass reads it from there.
        if (holdsrecord(s, i + 1)) setlength(s, i + 1, drawinglength(s, i + 1) - t);
    }
    s = out;
}

void allowfor180turns(std::string& s, const datafiles::Barline& line) {
    const int32_t n = drawinglegcount(s);
    for (int32_t i = 1; i <= n; ++i) {
        if (!holdsrecord(s, i) || drawingturn(s, i) != 180 || drawinglegletter(s, i) == '*') continue;
        const int32_t d = roundeven(benddiameter(line) * 0.5);
        // A reversal on the first leg is a starting hook when more legs follow or the letter is A,
        // so the leg after it gives up the length. Otherwise the turning leg itself does.
        const int32_t which = (i == 1 && (n > 2 || s[0] == 'A')) ? i + 1 : i;
        if (holdsrecord(s, which)) setlength(s, which, drawinglength(s, which) - d);
    }
}

void unfoldandsemicircles(std::string& s, const datafiles::Barline& line) {
    const bool t3h = uppertype(line) == "T3H";
    // Takes off a quarter circle of diameter d: 300 mm with d = 100 loses 78.5 and gives 221. A
    // leg used up entirely is kept at 50 mm so that it can still be drawn.
    const auto shortened = [](int32_t l, int32_t d) {
        const int32_t m = roundeven(l - d * 0.5 * pi / 2.0);
        return m <= 0 ? 50 : m;
    };
    for (;;) {
        const int32_t n = drawinglegcount(s);
        bool restart = false;
        for (int32_t i = 1; i <= n; ++i) {
            if (!holdsrecord(s, i)) continue;
            const char letter = drawinglegletter(s, i);
            if (letter == '*') continue;
            const int32_t a = drawingturn(s, i);
            const char flag = drawingflag(s, i);
            // The chords of rounded bends (5xx) and the semicircles (990)
            // made before carry codes above 360 too: they are no over-bends.
            if (a > 360 && a != 990 && letter != 'X') {
                // A turn of 450 becomes 180 followed by a return leg turning 270, so the total is
                // kept. With a 12 mm bar a 300 mm leg returns as 318 mm.
                const int32_t l = drawinglength(s, i);
                const std::string back = record(letter, bardiametermm(line) + 6 + l, a - 180, flag);
                setturn(s, i, 180);
                s.insert(static_cast<std::size_t>(i) * recordsize, back);
                continue;
            }
            if (a != 180) continue;
            if (i == 1 && (n > 2 || s[0] == 'A')) {
                const int32_t d = benddiameter(line);
                const std::string two =
                    record(letter, shortened(drawinglength(s, 1), d), 90, flag) + record(letter, d, 990, flag);
                s.replace(0, recordsize, two);
                // The string has grown by a record, so the count is taken afresh. Leg 1 now turns
                // 90 and leg 2 carries 990, so this branch cannot fire again.
                restart = true;
                break;
            }
            if (i == n - 1 || (t3h && i >= n - 1)) {
                const int32_t d = benddiameter(line);
                // Counted again because unfolding earlier in this pass may have added records
                // after n was read.
                const int32_t last = drawinglegcount(s);
                const int32_t m = shortened(drawinglength(s, last), d);
                setturn(s, i, 90);
                s.insert(static_cast<std::size_t>(i) * recordsize, record(letter, d, 990, flag));
                // The semicircle inserted above moved the last leg up by one.
                setlength(s, last + 1, m);
                return;
            }
        }
        if (!restart) return;
    }
}

void adjustlegfordiameter(std::string& s, const std::string& bendtype, double amount) {
    const std::string type = app::uppercase(std::string(app::trimmedview(bendtype)));
    if (type.empty() || app::isblank(s) || amount <= 0) return;
    // Leg lengths in the string are millimetres, so an imperial amount of 0.5 inch becomes 13.
    if (imperialjob()) amount = std::floor(amount * 25.4 + 0.5);
    std::string_view letters;
    for (const Letterset& set : lettersets())
        if (typeoneof(type, set.types)) {
            letters = set.letters;
            break;
        }
    if (letters.empty()) return;
    const int32_t n = static_cast<int32_t>(s.size() / recordsize);
    // The order of legs in the string decides, not the order of letters in the set. With letters
    // BCDE and amount 50, a B leg of 40 is passed over and a following C leg of 300 becomes 250.
    for (int32_t i = 1; i <= n; ++i) {
        if (letters.find(drawinglegletter(s, i)) == std::string_view::npos) continue;
        const int32_t l = drawinglength(s, i);
        if (l <= amount) continue;
        setlength(s, i, roundeven(type == "B17" ? l + amount : l - amount));
        return;
    }
}

void preparedrawingstring(std::string& s, const datafiles::Barline& line, int32_t view, double amount) {
    const std::string type = uppertype(line);
    const bool solid = geometry::bendtype3dtest(type, geometry::currentgeometryoptions()) && (view == 0 || view == 3);
    if (solid) return;
    if (view == 0 || (view == 3 && has180turn(s))) {
        // Rounding must come first, since the 90-degree turns that unfolding creates beside a
        // semicircle would otherwise be rounded too. The allowance must also precede unfolding,
        // which replaces the 180 codes it looks for.
        if (view == 3 || cadsettings().cadopt101) roundbends(s, line);
        allowfor180turns(s, line);
        unfoldandsemicircles(s, line);
    }
    if (view != 1 && view != 2) adjustlegfordiameter(s, type, amount);
}

}  // namespace cad
