/*
 * Checks the hooks of bent bars against a table of types, reports missing bend dimensions, and
 * offers to lengthen the A and G hooks when the J height is above standard. hookrule looks up the
 * type's row and hookproblem words the warning, which is advice and leaves the result at 0.
 * jhookstep is the one step here that writes dimensions, and it sets changed when it does. Two
 * answers outlive a single run because they are kept in the application state: the switch that
 * turns short-hook warnings off and the last J hook choice.
 */
#include "bending/validation/validationhooks.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/dimensions/missingdims.h"
#include "bending/weights/standardlengths.h"
#include "datafiles/settings/smallsettings.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace bending {

namespace {

using namespace dimslot;

const std::string crlf = "\r\n";

bool applies(const Validation& v) { return !app::state().core.modeestimating && linehasbend(v.line); }

// Tells when a zero hook counts as missing. With neither, no hook is required, but one that is
// given is still held to the standard length.
enum class Needs { both, atleastone, neither };

struct Hookrow {
    // A list split over two literals needs a blank at the join, or the last name of one and the
    // first of the next would merge into a single name that is never found.
    std::string_view types;  // blank-separated, exact
    // Dimension slots; a type with one hook repeats its slot in both fields.
    int first, second;
    Needs needs;
};

// The hook slots of each bend type; the first row naming the type applies.
constexpr Hookrow hookrows[] = {
    {"B17", A, J, Needs::both},
    {"T1 T1A T1B T2 T3A T3B T3C T3E T3F T3K T3L T3P T3G T3H T3J T4 T4A T6 T7B T7G T8 T12 T13 T14 T18 T26 T28 "
     "T35 T36 T59 T60 T47 B4 B5 B5A B13 B14 T91 T57 T56 T67 T66 B19",
     A, G, Needs::both},
    {"S1 S2 S2A S2B S2C S3 S3B S4 S5 S6 S7 S7A S7B S8 S9 S9A S9B S9D S12 S20 S21 S9K S9L S9M", A, G,
     Needs::atleastone},
    {"T38 T39 T40 T43 T45 T46 T52 T50 T87 T88 T89 T92 B7 B8 B9 B10 G N 111 112 DTH GT GP S16", A, A, Needs::both},
    {"P AA AP", B, B, Needs::both},
    {"W", C, C, Needs::both},
    {"B11 B16", A, H, Needs::both},
    {"B12", A, K, Needs::both},
    {"44", A, A, Needs::neither},
    {"S9E", A, R, Needs::neither},
    {"S4A S4B S4C S9F S9G S9R S9J T37 S9P S9S S9Q", A, G, Needs::neither},
    {"3 3A 3B 3C 3F 3D 4 4A 4B 5 5A 5B 6 6A 6F 7 7A 7B 7C 7D 14X 15 23 23A 24A 27 39 41 4C", A, G, Needs::neither},
    {"1 1A 1B 2 2A 2B 6B 6C 8 9B 9E 9G 9H 9C 9D 9L 10A 24 37A 37B 37C 80 80A", A, G, Needs::atleastone},
    {"2D 2E 18", A, C, Needs::atleastone},
    {"6D 6E 11 12 12A 12B 12C 16 20A 32 35 35A 35B 40 47 49 72B 72C H12 H16 H13 H14", A, A, Needs::neither},
    {"13 13A", G, G, Needs::neither},
    {"20", B, D, Needs::atleastone},
    {"48A 48B", A, D, Needs::neither},
    {"74B", B, E, Needs::neither},
    {"82 82A", B, F, Needs::atleastone},
    {"B1 B2 B3 B6", A, J, Needs::neither},
    {"B2A", A, O, Needs::both},
};

bool listed(std::string_view list, const std::string& type) {
    std::size_t start = 0;
    // Compares whole names, so S9 does not match inside S9A. The last name has no blank after it:
    // its end becomes the list's size, and start then passes the size and ends the loop.
    while (start <= list.size()) {
        std::size_t end = list.find(' ', start);
        if (end == std::string_view::npos) end = list.size();
        if (list.substr(start, end - start) == type) return true;
        start = end + 1;
    }
    return false;
}

const Hookrow* hookrowof(const std::string& type) {
    for (const Hookrow& row : hookrows)
        if (listed(row.types, type)) return &row;
    // A type in no row has no hook rule, and hookrule leaves such a line alone.
    return nullptr;
}

// The hook warning's text, or "" when the hooks are in order.
std::string hookproblem(const Validation& v, const Hookrow& row, const std::string& type) {
    const int32_t d1 = v.dim(row.first), d2 = v.dim(row.second);
    const std::string l1 = dimletter(row.first), l2 = dimletter(row.second);
    // Only zero counts as missing. This is decided before the lengths, because a zero hook is not
    // called short below.
    const bool missing = (row.needs == Needs::both && (d1 == 0 || d2 == 0)) ||
                         (row.needs == Needs::atleastone && d1 == 0 && d2 == 0);
    if (missing) {
        // A type with one hook slot names it once.
        if (row.first == row.second)
            return "Warning: Type " + type + ", Missing Hook Dimension. " + l1 + " is missing!";
        if (d1 == 0 && d2 == 0)
            return "Warning: Type " + type + ", Missing Hook Dimensions. " + l1 + " and " + l2 + " are missing!";
        // Reached when both hooks are needed and just one is zero; the text names both letters
        // without saying which.
        return "Warning: Type " + type + ", Missing Hook Dimension. " + l1 + " or " + l2 + " is missing!";
    }
    const int16_t size = app::barsizenumber(v.line.szgr.raw());
    // The standard depends on the slot, the bend type and the bar size, so the two hooks of one
    // bar can have different limits.
    const int32_t s1 = standardlength(row.first, type, size, false);
    const int32_t s2 = standardlength(row.second, type, size, false);
    // With a standard of 24, a hook of 20 is short and 24 is in order; 0 is skipped as a hook the
    // bar does not have.
    const bool short1 = d1 > 0 && d1 < s1, short2 = d2 > 0 && d2 < s2;
    const std::string tail = crlf + "less than the standard hook length!";
    // The slot test keeps a type with one hook from being reported as A and A; it falls through to
    // the single-hook text.
    if (short1 && short2 && row.first != row.second)
        return "Warning: Type " + type + ", Hook Dimensions " + l1 + " and " + l2 + " are" + tail;
    if (short1) return "Warning: Type " + type + ", Hook Dimension " + l1 + " is" + tail;
    if (short2) return "Warning: Type " + type + ", Hook Dimension " + l2 + " is" + tail;
    return "";
}

}  // namespace

void hookrule(Validation& v) {
    if (!applies(v)) return;
    const std::string type = v.keytype();
    const Hookrow* row = hookrowof(type);
    if (!row) return;
    const std::string problem = hookproblem(v, *row, type);
    if (problem.empty()) return;
    // A reference, so that a Yes below reaches the settings and holds for the lines checked later.
    bool& off = app::state().settings.opt617;  // the run's short-hook switch
    v.result = -1;
    if (v.showmessages && !off) {
        v.showbox(problem, v.title());
        const std::string title = datafiles::programtitle();
        // No is the default button, so pressing Enter by habit leaves the checking on.
        const int answer = platform::msgbox("For the duration of this " + title + " session (until you exit " + title +
                                                "):" + crlf + crlf +
                                                "Do you want to Turn OFF checking of lines with a Short Hook Length?",
                                            platform::vbYesNo | platform::vbDefaultButton2, "Short Hook Length");
        if (answer == platform::vbYes) off = true;
    }
    // A hook warning is advice: it never makes the line invalid.
    v.result = 0;
}

// Only shows a box: the result stays as it was and the check goes on.
void missingdimensionnotice(Validation& v) {
    if (!applies(v)) return;
    if (!bendshapedims(v.line)) return;
    // Silent like every other box of the check when messages are off.
    if (!v.showmessages) return;
    app::soundalert();
    platform::msgbox("There is a MISSING BEND DIMENSION in this bent bar line!", platform::vbCritical | platform::vbOKOnly,
                     "Bent Bar Entry - Line # " + app::strnumber(v.line.line) + "     Bend Type=" +
                         app::trimnulls(v.line.typ.raw()));
}

namespace {

std::string printed(int32_t length) { return app::trimnulls(app::lengthtoprinttext(length)); }

// aA and aG are the increases still needed. One of zero or less means that hook is absent or long
// enough, and its sentence is left out; jhookstep makes sure at least one is positive.
std::string jhookprompt(const Validation& v, int32_t aA, int32_t aG) {
    std::string text = v.title() + crlf + crlf + crlf + "The J hook height is longer than standard. Therefore:" + crlf + crlf;
    if (aA > 0)
        text += "The A hook should be increased by " + printed(aA) + " to " + printed(v.dim(A) + aA) + crlf + crlf;
    if (aG > 0)
        text += "The G hook should be increased by " + printed(aG) + " to " + printed(v.dim(G) + aG) + crlf + crlf;
    text += crlf + "1 = Increase hook length for the: ";
    if (aA > 0) text += "A hook";
    if (aA > 0 && aG > 0) text += " and ";
    if (aG > 0) text += "G hook ";
    text += crlf + crlf + "2 = Take no action. I'll handle this myself." + crlf + crlf +
            "3 = No action AND Quit showing this message." + crlf + crlf + "Enter the hook length you want below," +
            crlf + "<OR>" + crlf + "Enter your choice 1-3 below." + crlf + crlf;
    return text;
}

// A typed hook length: inches when it ends with an inch mark, in the job's
// unit either way; 0 when it cannot be read.
int32_t typedhooklength(const std::string& answer) {
    int32_t length = 0;
    platform::skipfailure([&] {
        // The answer must not be empty, which the caller ensures by sending only two or more
        // characters. An answer of 7.5" is read as 30 quarter inches and then put into the job's
        // unit.
        if (answer.back() == '"') {
            const double inches = app::val(answer.substr(0, answer.size() - 1));
            length = app::quarterstojobunits(app::clng(inches * 4));
        } else {
            std::string text = answer;
            length = app::texttolength(text);
        }
    });
    return length;
}

}  // namespace

bool jhookstep(Validation& v, int16_t& changed) {
    if (!applies(v)) return false;
    const std::string type = v.keytype();
    static constexpr std::string_view jtypes = "1 3 5 5A 11 12 12A";
    // Needs a J height and at least one hook to lengthen, and applies only to the listed types.
    if (!(v.dim(J) > 0 && (v.dim(A) > 0 || v.dim(G) > 0) && listed(jtypes, type))) return false;

    // Kept in the application state, so choice 3 on one line also stops the question for lines
    // checked later.
    int32_t& choice = app::state().bending.validationswitches.jhookchoice;
    const int16_t size = app::barsizenumber(v.line.szgr.raw());
    // The standards are those of type 1 for each listed type, and the A standard serves the G hook
    // as well.
    const int32_t sJ = standardlength(J, "1", size, false);
    const int32_t sA = standardlength(A, "1", size, false);
    if (v.dim(J) <= sJ || choice == 3) return true;
    // Forgets the answer given for an earlier line; only 3 gets past this point, through the
    // return above.
    choice = 0;
    // The excess height times 1.57, rounded to the nearest unit: J=30 against a standard of 24
    // gives 9.42, so 9.
    const auto inc = static_cast<int32_t>(std::floor((v.dim(J) - sJ) * 1.57 + 0.5));
    // What the hook lacks to reach the standard plus that increase. With a standard of 32, an
    // increase of 9 and A=36 this is 5, which brings A to 41; a hook of 41 or more needs nothing.
    const int32_t aA = v.dim(A) > 0 ? sA + inc - v.dim(A) : 0;
    const int32_t aG = v.dim(G) > 0 ? sA + inc - v.dim(G) : 0;
    if (aA <= 0 && aG <= 0) return true;

    const std::string prompt = jhookprompt(v, aA, aG);
    auto& dims = v.line.dim;
    for (;;) {
        const std::string answer = app::trimnulls(platform::inputbox(prompt, "Increase Hook length choice.", ""));
        // The number of characters tells a length from a choice: 12 or 8" is a length, while a
        // lone 8 is read as a choice and asked again.
        if (answer.size() >= 2) {
            const int32_t length = typedhooklength(answer);
            // A typed length may not shorten a hook that needs lengthening. This also refuses the
            // 0 of an unreadable answer, since such a hook is above zero.
            if ((aA <= 0 || length >= dims[A]) && (aG <= 0 || length >= dims[G])) {
                app::beep();
                // The one typed length goes to each hook that needs it; a hook that is long enough
                // keeps its own.
                if (aA > 0) dims[A] = length;
                if (aG > 0) dims[G] = length;
                // The tag and cut lengths are not recomputed here, so this flag is how the caller
                // learns that the hooks were altered.
                changed = -1;
                return true;
            }
            app::soundalert();
            continue;
        }
        // An empty answer or Cancel leaves the hooks to the user, as choice
        // 2 does, rather than asking without end.
        choice = answer.empty() ? 2 : static_cast<int32_t>(app::roundhalfeven(app::val(answer)));
        if (choice == 1) {
            app::beep();
            // Adds the increases shown in the prompt, so each hook ends at the standard plus the
            // increase for the J height.
            if (aA > 0) dims[A] += aA;
            if (aG > 0) dims[G] += aG;
            changed = -1;
        }
        // Any other single character, such as 7 or a letter that reads as 0, sounds the alert and
        // asks again.
        if (choice >= 1 && choice <= 3) return true;
        app::soundalert();
    }
}

}  // namespace bending
