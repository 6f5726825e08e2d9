// The settings interpretation: settings lines into settings variables.
#include <exception>

#include "app/startup/filesearch.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/dimensions/dimletters.h"
#include "datafiles/settings/settings.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

// The 40 characters before the value are the prompt, which leaves 100 - 40 = 60 for the value;
// entry 0 of the lines stands unused, so line n is entry n.
constexpr std::size_t linewidth = 100;
constexpr std::size_t valuecolumn = 40;  // column 41, from 0
constexpr int linecount = 800;
const std::string crlf = "\r\n";

// Rows for these lines wait for a second walk of the table, so their fix-ups run after the other
// rows have been applied.
bool jobtrackerline(int line) { return line >= 480 && line <= 492; }

// Missing lines are 100 blanks.
void ensurelines(app::SettingsState& s) {
    // Only adds missing entries at the end; a line that is there but shorter than 100 stays short,
    // and the readers allow for that.
    if (s.parmslines.size() < linecount + 1) s.parmslines.resize(linecount + 1, std::string(linewidth, ' '));
}

// Runs one step; a failing step leaves what it had not done yet and the
// interpretation goes on.
template <class Step>
void step(Step&& f) {
    // Something thrown that does not derive from std::exception is not caught here and ends the
    // whole interpretation.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Stores the value only when target and value both hold exactly T, with no conversion between
// number types, so a row whose kind and target disagree stores nothing.
template <class T>
bool assignas(const SettingsTarget& target, const SettingsValue& value, app::SettingsState& s) {
    auto member = std::get_if<T app::SettingsState::*>(&target);
    auto v = std::get_if<T>(&value);
    if (!member || !v) return false;
    s.**member = *v;
    return true;
}

std::string nameofprogram() { return app::state().core.cadedition ? "DorozAZU" : "ZORVA 97"; }

// The offer of another data drive for the run (settings line 518): asked
// once; a drive chosen then is applied again by every later interpretation.
void datadriveoverride(app::SettingsState& s) {
    if (!s.browsedatadrive) return;
    if (s.datadriveasked) {
        if (s.datadrivechanged) s.datadrive = s.datadrivechosen;
        return;
    }
    // Set before the question, so that a No counts as an answer too and the question does not
    // return at the next interpretation.
    s.datadriveasked = true;
    if (platform::msgbox("Browse for DATA DRIVE?", platform::vbYesNo + platform::vbDefaultButton2,
                         "Browse for DATA DRIVE") != platform::vbYes)
        return;
    s.datadrivebrowsefolder = s.browsedatadrivestart;
    for (;;) {
        const std::string folder = app::filesearchfolder(
            "Browse for DATA DRIVE", app::leftchars(s.datadrivebrowsefolder, 2),
            s.datadrivebrowsefolder + "\\ZORVA97\\", "ZORVA97");
        if (!app::isblank(folder) && app::folderexists(folder)) {
            s.datadrivebrowsefolder = app::trimnulls(folder);
            s.datadrivechosen = app::uppercase(app::leftchars(s.datadrivebrowsefolder, 2));
            const bool differs = !app::sametext(app::trimnulls(s.datadrivechosen), app::trimnulls(s.datadrive));
            // A drive is accepted when it differs from the present one and holds the data folder;
            // otherwise the loop falls through to the retry question.
            if (differs && app::folderexists(s.datadrivechosen + "\\ZORVA97\\DATA\\")) {
                s.datadrive = s.datadrivechosen;
                s.datadrivechanged = true;
                app::soundfinished();
                s.archivedrive = s.datadrive;
                platform::msgbox("For the duration of this " + nameofprogram() + " session," + crlf + crlf +
                                     "the DATA DRIVE is changed to " + s.datadrive,
                                 platform::vbOKOnly, "DATA DRIVE is " + s.datadrive);
                return;
            }
        }
        const bool usual = app::sametext(app::trimnulls(s.datadrivechosen), app::trimnulls(s.datadrive));
        app::soundalert();
        const std::string text = s.datadrivechosen + (usual ? " is your usual DATA DRIVE" : " is an INVALID DATA DRIVE");
        // Another round needs a Yes and then askagain() as well; because of the short circuit
        // askagain() is not called after a No.
        if (platform::msgbox(text + crlf + crlf + "Try Again?", platform::vbYesNo + platform::vbCritical, text) !=
                platform::vbYes ||
            !platform::askagain()) {
            platform::msgbox("DATA DRIVE reverts to the usual drive, namely " + s.datadrive, platform::vbOKOnly,
                             "DATA DRIVE is " + s.datadrive);
            return;
        }
    }
}

void keywords(app::SettingsState& s) {
    const std::string value = app::uppercase(strippedsettingsvalue(s, 3));
    s.eraseduplicates = value == "ERASEDUPLICATES";
    s.rebuilddatabase = value.find("REBUILDDATABASE") != std::string::npos;
    s.rebuilddatabasenocopy = value == "REBUILDDATABASENOCOPY";
    s.debugedb = value.find("DEBUGEDB") != std::string::npos;
    s.debugtrace = value == "DEBUGTRACE";
    s.debugjtm = value == "DEBUGJTM";
    s.validfilecopy = value == "VALIDDATANDDETCOPYTOFOLDER";
}

// Corrects values once all rows are in, since some corrections join several lines. Each group is
// its own step, so a failure in one leaves the others to run.
void finalpass(app::SettingsState& s, bool& defaultswritten) {
    step([&] {
        if (s.jobscreenlines < 25) s.jobscreenlines = 25;
        if (s.jobscreenlines > 50) s.jobscreenlines = 50;
    });
    step([&] {
        s.opt305is20 = s.opt305 == 20;
        s.jobtallyavailable = s.coatingoption == 4 && app::fileexists("c:\\zorva97\\jobtally.exe");
    });
    step([&] { s.dimorderok = bending::isvaliddimorder(s.dimorder); });
    step([&] {
        if (!s.opt281) s.verticaldims = true;
    });
    step([&] {
        if (s.detlistspacing2 == 0) s.detlistspacing2 = 24;
        if (s.detlistspacing == 0) s.detlistspacing = 30;
    });
    step([&] {
        // Reduces the value to a drive: "d:\temp" becomes "D:". A blank stays blank.
        if (!app::isblank(s.opt205)) s.opt205 = app::uppercase(app::leftchars(s.opt205, 1)) + ":";
    });
    step([&] {
        if (s.opt195 == 0) s.opt195 = 3;
        if (s.opt196 == 0) s.opt196 = 1;
    });
    step([&] {
        // Below 1 rather than equal to 0, so negative numbers are raised to 1 as well.
        if (s.opt174 < 1) s.opt174 = 1;
        if (s.opt175 < 1) s.opt175 = 1;
        if (s.opt403 < 1) s.opt403 = 1;
    });
    step([&] {
        if (s.opt170 == 0) s.opt170 = 0.75;
        if (s.opt171 == 0) s.opt171 = 0.75;
    });
    step([&] {
        if (s.opt125 == 0) s.opt125 = 22;
    });
    // The bar list printout's style starts from the setting again.
    step([&] { app::state().printing.barliststyle = s.opt028 == 0 ? 1 : s.opt028; });
    step([&] {
        if (app::isblank(s.barlistfontname)) {
            s.barlistfontname = "Courier";
            writebackdefault(s, 33, s.barlistfontname, defaultswritten);
        }
        if (s.barlistfontsize == 0) {
            s.barlistfontsize = 9.75;
            writebackdefault(s, 34, s.barlistfontsize, defaultswritten);
        }
    });
    // Valid indexes are 0 to 12 and 0 to 100; whatever the scratch held is cleared at each
    // interpretation.
    step([&] { s.weightscratch.assign(13, std::vector<double>(101, 0.0)); });
}

}  // namespace

bool interpretedapart(int line) { return line == 1 || line == 2 || line == 3 || line == 518 || line == 519; }

std::string settingsvalue(const app::SettingsState& s, int line) {
    if (line < 1 || static_cast<std::size_t>(line) >= s.parmslines.size()) return "";
    const std::string& text = s.parmslines[line];
    return text.size() > valuecolumn ? text.substr(valuecolumn) : "";
}

std::string strippedsettingsvalue(const app::SettingsState& s, int line) {
    return app::trimnulls(settingsvalue(s, line));
}

std::optional<SettingsValue> convertsettingsvalue(ValueKind kind, const std::string& value, const char* equals) {
    const std::string stripped = app::trimnulls(value);
    const std::string upper = app::uppercase(stripped);
    const std::string wanted = equals ? app::uppercase(equals) : std::string();
    try {
        switch (kind) {
        case ValueKind::SwitchY:
            return SettingsValue(upper == "Y");
        case ValueKind::SwitchNotN:
            return SettingsValue(upper != "N");
        case ValueKind::SwitchNotY:
            return SettingsValue(upper != "Y");
        case ValueKind::SwitchEquals:
            return SettingsValue(equals != nullptr && upper == wanted);
        case ValueKind::SwitchFirst10:
            // Cut first and trimmed after: "JTMUSING  AB" gives "JTMUSING  ", then "JTMUSING", a
            // match, while "JTMUSINGAB" is ten characters and no match.
            return SettingsValue(equals != nullptr && app::trimnulls(app::leftchars(upper, 10)) == wanted);
        case ValueKind::Number:
            return SettingsValue(app::val(stripped));
        case ValueKind::Single:
            return SettingsValue(app::csng(app::val(stripped)));
        case ValueKind::Whole16:
            return SettingsValue(app::cint(app::val(stripped)));
        case ValueKind::Whole32:
            return SettingsValue(app::clng(app::val(stripped)));
        case ValueKind::StrictWhole32:
            if (app::isblank(stripped) || !app::isnumeric(app::Variant(stripped))) return std::nullopt;
            // The floor is taken before the conversion, so 30.7 gives 30, where Whole32 would give
            // 31, and -2.5 gives -3.
            return SettingsValue(app::clng(app::vbint(app::val(stripped))));
        case ValueKind::Character: {
            // Two limits apply: a number beyond 16 bits throws in cint and ends in the catch
            // below, and one such as 300 is refused by the range test.
            const int16_t code = app::cint(app::val(stripped));
            if (code < 0 || code > 255) return std::nullopt;
            return SettingsValue(std::string(1, static_cast<char>(static_cast<unsigned char>(code))));
        }
        case ValueKind::Text:
            return SettingsValue(stripped);
        case ValueKind::TextUpper:
            return SettingsValue(upper);
        case ValueKind::Special:
            return std::nullopt;
        }
    } catch (const platform::Error&) {
        // Out of range for its integer: the variable keeps its value.
    }
    return std::nullopt;
}

bool applysettingsline(app::SettingsState& s, const SettingsLine& row) {
    const auto value = convertsettingsvalue(row.kind, settingsvalue(s, row.line), row.equals);
    if (!value) return false;
    // The chain stops at the first type that fits; a row without a target fits none and gives
    // false.
    return assignas<bool>(row.target, *value, s) || assignas<double>(row.target, *value, s) ||
           assignas<float>(row.target, *value, s) || assignas<int16_t>(row.target, *value, s) ||
           assignas<int32_t>(row.target, *value, s) || assignas<std::string>(row.target, *value, s);
}

void writebackdefault(app::SettingsState& s, int line, const std::string& text, bool& defaultswritten) {
    if (line < 1 || line > linecount) return;
    // Must come before the reference is taken, as growing the vector can move its strings.
    ensurelines(s);
    std::string& target = s.parmslines[line];
    // replace() throws when the string is shorter than its start position, so the line is brought
    // to 100 characters first.
    target.resize(linewidth, ' ');
    // The whole value is replaced: what stood after a shorter default would
    // otherwise join it ("0.0" with 5 over it would read 50).
    target.replace(valuecolumn, linewidth - valuecolumn,
                   app::leftchars(text, static_cast<int32_t>(linewidth - valuecolumn)));
    // The text is usually shorter than the 60 it replaces: "Courier" leaves 47 characters, filled
    // up to 100 again.
    target.resize(linewidth, ' ');
    defaultswritten = true;
}

void writebackdefault(app::SettingsState& s, int line, double number, bool& defaultswritten) {
    writebackdefault(s, line, app::strnumber(number), defaultswritten);
}

// Examples: "C:\" becomes "C:" for the program drive but stays for the data drive, "" becomes
// "C:", "D" and "DX" become "D:", and longer text is returned as it came.
std::string normalisedrive(const std::string& value, bool programdrive) {
    if (programdrive && value.size() == 3 && app::sametext(value.substr(0, 2), "C:")) return "C:";
    if (value.empty()) return "C:";
    if (value.size() == 1) return value + ":";
    if (value.size() == 2 && value[1] != ':') return value.substr(0, 1) + ":";
    return value;
}

void interpretparms(bool& defaultswritten) { interpretparms(settingslinetable(), defaultswritten); }

// The order carries meaning: drives first, then the offer that may replace the data drive, then
// folders built on the program drive, then the rows, whose fix-ups may read datadrive.
void interpretparms(const std::vector<SettingsLine>& table, bool& defaultswritten) {
    app::State& state = app::state();
    app::SettingsState& s = state.settings;
    ensurelines(s);

    step([&] {
        s.programdrive = normalisedrive(strippedsettingsvalue(s, 1), true);
        s.datadrive = normalisedrive(strippedsettingsvalue(s, 2), false);
    });
    step([&] {
        s.browsedatadrive = app::uppercase(strippedsettingsvalue(s, 518)) == "Y";
        s.browsedatadrivestart = strippedsettingsvalue(s, 519);
    });
    step([&] { datadriveoverride(s); });
    step([&] {
        s.systemfolder = s.programdrive + "\\ZORVA97\\SYSTEM\\";
        s.miscfolder = s.systemfolder + "misc\\";
        s.calloutfolder = s.programdrive + "\\ZORVA97\\SYSTEM\\ACAD\\";
        s.reportfile = s.miscfolder + "TEMP.TXT";
    });

    auto apply = [&](const SettingsLine& row) {
        // Conversion and fix-up are separate steps so that the fix-up runs even when the
        // conversion throws.
        step([&] {
            if (row.kind != ValueKind::Special) applysettingsline(s, row);
        });
        if (row.fixup) step([&] { row.fixup(state, defaultswritten); });
    };
    // The table's order is kept, because some fix-ups depend on which lines have been read
    // already.
    for (const SettingsLine& row : table) {
        if (!interpretedapart(row.line) && !jobtrackerline(row.line)) apply(row);
    }
    for (const SettingsLine& row : table) {
        if (jobtrackerline(row.line)) apply(row);
    }
    step([&] { keywords(s); });

    finalpass(s, defaultswritten);
}

}  // namespace datafiles
