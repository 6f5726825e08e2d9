/*
 * Turns a keystroke text into a list of Keystroke records in one pass from left to right, hands
 * such lists to the platform's UI, and adds small helpers around lock keys, loaded forms and a
 * Yes/No question. keystrokes() walks the text, characterkey() and namedkey() build the single
 * records, and badkeys() ends the parse by throwing at the first thing that cannot be read.
 * Nothing is kept here between calls: lock states are asked of the platform each time, and only
 * askcontinue() writes to the program-wide state.
 */
#include "app/startup/keyboard.h"

#include <cctype>

#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"

namespace app {

namespace {

using platform::Keystroke;

// Only the low byte of the platform's answer counts, so an answer of 0x0100 reads as 0.
int lockbyte(int keycode) { return platform::ui().lockkeystate(keycode) & 0xFF; }

// Does not return, which lets namedkey() end with it without a value.
[[noreturn]] void badkeys(const std::string& text) {
    throw platform::Error(platform::errInvalidCall, "Invalid procedure call: keystrokes \"" + text + "\"");
}

struct NamedKey {
    const char* name;
    int keycode;
    char character;
};

// Names must stand in capitals, since namedkey() compares them with the upper-cased input. A
// character of 0 marks a key that types nothing.
constexpr NamedKey namedkeys[] = {
    {"BACKSPACE", 8, 8}, {"BS", 8, 8},          {"BKSP", 8, 8},         {"BREAK", 3, 0},      {"CAPSLOCK", 20, 0},
    {"DELETE", 46, 0},   {"DEL", 46, 0},        {"DOWN", 40, 0},        {"END", 35, 0},       {"ENTER", 13, '\r'},
    {"ESC", 27, 27},     {"HELP", 47, 0},       {"HOME", 36, 0},        {"INSERT", 45, 0},    {"INS", 45, 0},
    {"LEFT", 37, 0},     {"NUMLOCK", 144, 0},   {"PGDN", 34, 0},        {"PGUP", 33, 0},      {"PRTSC", 44, 0},
    {"RIGHT", 39, 0},    {"SCROLLLOCK", 145, 0}, {"TAB", 9, '\t'},      {"UP", 38, 0},        {"ADD", 107, '+'},
    {"SUBTRACT", 109, '-'}, {"MULTIPLY", 106, '*'}, {"DIVIDE", 111, '/'},
};

Keystroke characterkey(char c, int held) {
    Keystroke k{platform::keycodeforchar(c), platform::shiftforchar(c) | held, c};
    if ((held & platform::vbShiftMask) && c >= 'a' && c <= 'z') k.character = static_cast<char>(c - 'a' + 'A');
    // With Ctrl or Alt held a key types nothing.
    if (held & (platform::vbCtrlMask | platform::vbAltMask)) k.character = 0;
    return k;
}

// The keystroke of the inside of a pair of braces (without its count).
Keystroke namedkey(const std::string& name, int held, const std::string& text) {
    // A single character is taken as itself before any name is looked up, so {F} is the letter and
    // not a function key.
    if (name.size() == 1) return characterkey(name[0], held);
    std::string upper = uppercase(name);
    for (const auto& n : namedkeys)
        if (upper == n.name) {
            Keystroke k{n.keycode, held, n.character};
            if (held & (platform::vbCtrlMask | platform::vbAltMask)) k.character = 0;
            return k;
        }
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
        int number = 0;
        for (size_t i = 1; i < upper.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(upper[i]))) badkeys(text);
            number = number * 10 + (upper[i] - '0');
        }
        // F12 gives vbKeyF1 + 11. F0 and F17 to F99 fall through to badkeys().
        if (number >= 1 && number <= 16) return {platform::vbKeyF1 + number - 1, held, 0};
    }
    badkeys(text);
}

}  // namespace

bool capslockon() { return lockbyte(keycapslock) != 0; }

bool numlockon() { return lockbyte(keynumlock) != 0; }

uint8_t scrolllockstate() { return static_cast<uint8_t>(lockbyte(keyscrolllock)); }

void togglecapslock() { platform::ui().togglelockkey(keycapslock); }

void togglenumlock() { platform::ui().togglelockkey(keynumlock); }

void togglescrolllock() { platform::ui().togglelockkey(keyscrolllock); }

std::vector<Keystroke> keystrokes(const std::string& text) {
    std::vector<Keystroke> out;
    int held = 0;                 // modifiers waiting for their key
    std::vector<int> groups;      // modifiers of the open parentheses
    // Nested groups add up: in "+(a^(b))" the a gets Shift and the b gets Shift and Ctrl.
    auto groupheld = [&] {
        int g = 0;
        for (int m : groups) g |= m;
        return g;
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '+' || c == '^' || c == '%') {
            held |= c == '+' ? platform::vbShiftMask : c == '^' ? platform::vbCtrlMask : platform::vbAltMask;
            ++i;
            continue;
        }
        if (c == '(') {
            // The waiting modifiers now belong to the group. A plain parenthesis pushes 0, so each
            // closing one has its own entry to remove.
            groups.push_back(held);
            held = 0;
            ++i;
            continue;
        }
        if (c == ')') {
            // A modifier still waiting here has no key to act on, as in "(a+)".
            if (groups.empty() || held) badkeys(text);
            groups.pop_back();
            ++i;
            continue;
        }
        // Clearing held right after this limits a modifier to one key: "+ab" shifts the a only.
        const int modifiers = held | groupheld();
        held = 0;
        if (c == '}') badkeys(text);
        if (c == '~') {
            const bool typesnothing = modifiers & (platform::vbCtrlMask | platform::vbAltMask);
            out.push_back({platform::vbKeyReturn, modifiers, typesnothing ? '\0' : '\r'});
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(characterkey(c, modifiers));
            ++i;
            continue;
        }
        // A closing brace right after the opening one is the brace itself.
        size_t close = text.find('}', i + 2);
        if (close == std::string::npos) badkeys(text);
        // At least one character long, because the search for the closing brace began at i + 2:
        // "{}}" gives "}".
        std::string inside = text.substr(i + 1, close - i - 1);
        int count = 1;
        // Starting at 1 keeps a leading blank as the key itself, so "{ }" is one space and "{  3}"
        // is three.
        size_t blank = inside.find(' ', 1);
        if (blank != std::string::npos) {
            std::string digits = inside.substr(blank + 1);
            inside = inside.substr(0, blank);
            // Five digits keep the count at 99999 or less, well within an int. A count of 0 is
            // accepted and adds no keystroke.
            if (digits.empty() || digits.size() > 5) badkeys(text);
            count = 0;
            for (char d : digits) {
                if (!std::isdigit(static_cast<unsigned char>(d))) badkeys(text);
                count = count * 10 + (d - '0');
            }
        }
        Keystroke k = namedkey(inside, modifiers, text);
        for (int n = 0; n < count; ++n) out.push_back(k);
        i = close + 1;
    }
    // Rejects a text that ends with a modifier or an open parenthesis, such as "a+" or "(a".
    if (held || !groups.empty()) badkeys(text);
    return out;
}

void sendkeyskeeplocks(const std::string& keys, bool wait) {
    std::vector<Keystroke> strokes = keystrokes(keys);
    // Read after parsing, so a text that throws leaves nothing to restore.
    const bool num = numlockon();
    const bool caps = capslockon();
    const bool scroll = scrolllockstate() != 0;
    platform::ui().sendkeys(strokes, wait);
    if (numlockon() != num) togglenumlock();
    if (capslockon() != caps) togglecapslock();
    if ((scrolllockstate() != 0) != scroll) togglescrolllock();
}

void printscreenkeys(int16_t& activewindow) {
    // The image is taken where the key presses were; events run in between
    // as they did while the keys went down and up.
    platform::ui().copyscreenimage(activewindow != 0);
    platform::doevents();
    platform::doevents();
}

// Both fragments are tried on one form before the next, so an earlier form matching first wins
// over a later one matching second.
std::string findappwindow(const std::string& first, const std::string& second) {
    for (platform::Form* form : platform::loadedforms()) {
        if (!form || !form->loaded() || !form->visible()) continue;
        const std::string& title = form->caption();
        if (title.empty() || title.rfind("VBBubble", 0) == 0) continue;
        if (title.find(second) != std::string::npos || title.find(first) != std::string::npos)
            return trimnulls(title);
    }
    return "";
}

bool isgridmovekey(int16_t keycode) {
    switch (keycode) {
        case 13: case 33: case 34: case 35: case 36: case 38: case 40: case 45: case 46: return true;
        default: return false;
    }
}

// With a blank action the message drops its "proceed with" part. Any answer other than Yes is
// stored as false, replacing the previous one.
bool askcontinue(const std::string& action) {
    const std::string crlf = "\r\n";
    std::string message = isblank(action) ? "Do you want to continue ?" + crlf + crlf + "Click YES below to proceed:"
                                          : "Do you want to continue ?" + crlf + crlf + crlf +
                                                "Click YES below to proceed with:" + crlf + crlf + action;
    int answer = platform::msgbox(message, platform::vbYesNo + platform::vbQuestion, action);
    state().core.continueanswer = answer == platform::vbYes;
    return state().core.continueanswer;
}

}  // namespace app
