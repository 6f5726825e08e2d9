/*
 * Looks up the guidelines of a function code in a text manual, shows them through the report file
 * and the big viewer, and can write a default manual itself. One section table serves both
 * directions: fcnmanualsection cuts lines out by a row's start and end texts, and defaultfcnmanual
 * lays down its headings from the same rows. showfcnmanual goes on without section text when the
 * manual is missing or cannot be read, and hands its settings to the viewer through the shared
 * printing state.
 */
#include "tools/macros/fcnmanual.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfilebig.h"

namespace tools {

using platform::skipfailure;

namespace {

// Shared by the reader and the writer of the manual. A changed marker would no longer find the
// sections of manuals already on disk, since writedefaultfcnmanual leaves an existing manual
// alone.
constexpr std::string_view marker = "ZORVA 97 >>";
constexpr std::size_t mostlines = 500;

struct Code {
    const char* name;
    int16_t number;
};

struct Section {
    const char* start;
    const char* end;
    std::initializer_list<Code> codes;
};

namespace f = functioncodes;

// Each row ends at the text the next row starts with, so a row put in between also needs the end
// of the row before it changed. The last row ends at ESTIMATING, the heading defaultfcnmanual
// closes with.
const Section sections[] = {
    {"6.10", "6.12", {{"LINE", f::fcnlinecode}, {"GRID", f::fcngrid}}},
    {"6.12", "6.13", {{"GRIX", f::fcngrix}, {"VARY", f::fcnvary}}},
    {"6.13", "6.14", {{"DNUT", f::fcndnut}, {"CIRC", f::fcncirc}}},
    {"6.14", "6.16", {{"RADI", f::fcnradi}, {"SPRL", f::fcnsprl}}},
    {"6.16", "6.18", {{"MESH", f::fcnmesh}, {"COLV", f::fcncolv}}},
    {"6.18",
     "6.20",
     {{"RTI", f::fcnrti},
      {"RTIS", f::fcnrtis},
      {"CTI", f::fcncti},
      {"CTIS", f::fcnctis},
      {"3RT", f::fcn3rt},
      {"3RTS", f::fcn3rts},
      {"BDT", f::fcnbdt},
      {"BDTS", f::fcnbdts}}},
    {"6.20", "6.22", {{"MLEN", f::fcnmlen}, {"OCTA", f::fcnocta}, {"HEXA", f::fcnhexa}}},
    {"6.22", "6.24", {{"CMUV", f::fcncmuv}, {"MACR", f::fcnmacr}, {"C", f::fcncomment}}},
    {"6.24", "6.25", {{"RANG", f::fcnrang}}},
    {"6.25", "6.41", {{"ELLI", f::fcnelli}}},
    {"6.41", "6.45", {{"PANL", f::fcnpanl}}},
    {"6.45", "6.50", {{"BEAM", f::fcnbeam}}},
    {"6.50", "6.60", {{"DRPR", f::fcndrpr}}},
    {"6.60", "6.70", {{"COLM", f::fcncolm}}},
    {"6.70", "6.75", {{"FCON", f::fcnfcon}}},
    {"6.75", "6.80", {{"STIF", f::fcnstif}}},
    {"6.80", "ESTIMATING", {{"FPAD", f::fcnfpad}}},
};

// The result points into the static table, so it stays valid; nullptr means that no row lists the
// code.
const Section* sectionof(const std::string& code) {
    for (const Section& s : sections)
        for (const Code& c : s.codes)
            if (code == c.name) return &s;
    return nullptr;
}

// Case-blind "contains".
bool holds(const std::string& line, std::string_view text) {
    return app::uppercase(line).find(app::uppercase(std::string(text))) != std::string::npos;
}

}  // namespace

std::string fcnmanualfile() {
    return app::state().settings.programdrive + "\\ZORVA97\\SYSTEM\\MISC\\Z97MANUA.TXT";
}

std::vector<std::string> fcnmanualsection(const std::string& code) {
    std::vector<std::string> lines;
    const Section* section = sectionof(app::trimnulls(code));
    if (!section) return lines;
    const std::string text = app::readtextfile(fcnmanualfile());
    std::size_t at = 0;
    bool started = false;
    // Takes LF and CR LF line ends alike; a last line without a line end runs to the end of the
    // text.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!started) {
            // A heading needs both texts on one line, so a section number in running text starts
            // nothing. The heading itself is kept as the first line of the result.
            if (!(holds(line, marker) && holds(line, section->start))) continue;
            started = true;
        } else if (holds(line, section->end)) {
            break;
        }
        if (lines.size() < mostlines) lines.push_back(app::rtrimnulls(line));
    }
    if (lines.size() > 1)
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void showfcnmanual(const std::string& code, platform::Form& /*screen*/) {
    const std::string trimmed = app::trimnulls(code);
    const std::string title = "*****************  " + trimmed +
                              ": Guidelines from the ZORVA 97 Manual for Function Code " + trimmed +
                              " *****************";
    std::vector<std::string> lines;
    // Without a manual, or after a failed read, lines stays empty and the report holds the title
    // alone.
    if (!app::fileexists(fcnmanualfile())) skipfailure([] { app::soundalert(); });
    else skipfailure([&] { lines = fcnmanualsection(trimmed); });

    std::string report = title + "\r\n\r\n";
    for (const std::string& line : lines) report += line + "\r\n";
    report += "\r\n";
    // The viewer is opened on this same report file, so going on after a failed write would show
    // whatever it held before.
    if (!skipfailure([&] { app::writereportfile(report); })) {
        platform::msgbox("The guidelines could not be written to the report file " +
                             app::state().settings.reportfile + ".",
                         platform::vbExclamation, title);
        return;
    }

    app::PrintingState& v = app::state().printing;
    v.viewflag1 = true;
    skipfailure([&] { v.viewvalue3 = 0.9 * platform::ui().screenwidth(); });
    v.viewvalue1 = 0;
    v.viewvalue2 = 0;
    v.viewflag2 = true;
    v.viewflag3 = true;
    v.viewtitle = title;
    v.viewfilename = app::state().settings.reportfile;
    v.viewcolwidth = 105;
    v.viewwidth1 = 0;
    v.viewwidth2 = 0;
    // A failure is skipped so that the resets below run in either case; title and file name keep
    // their values.
    skipfailure([] { printing::showviewfilebig(); });
    v.viewcolwidth = 0;
    v.viewflag1 = false;
    v.viewvalue3 = 0;
    v.viewvalue1 = 0;
    v.viewvalue2 = 0;
    v.viewflag2 = false;
    v.viewflag3 = false;
}

std::string defaultfcnmanual() {
    const std::string crlf = "\r\n";
    std::string text = "ZORVA 97 MANUAL: GUIDELINES FOR THE FUNCTION CODES" + crlf + crlf;
    for (const Section& s : sections) {
        std::string names;
        for (const Code& c : s.codes) names += std::string(names.empty() ? "" : ", ") + c.name;
        // fcnmanualsection finds a section by this marker and number on one line, and the same
        // line ends the section above it.
        text += std::string(marker) + " " + s.start + "  " + names + crlf + crlf;
        for (const Code& c : s.codes) {
            const std::string entry = app::trimnulls(functioncodes::functioncodetext(c.number));
            text += std::string(c.name) + (entry.empty() ? "" : "  (" + entry + ")") + crlf;
            int16_t count = 0;
            std::vector<int16_t> types;
            std::vector<std::string> labels;
            functioncodes::zgridfcnsetupprompts(c.number, count, types, labels);
            // The last position is the closing question, never an input.
            int16_t shown = 0;
            // Only labels that are shown get a number: Size:, - and Spacing: come out as 1. Size
            // and 2. Spacing. The test against labels.size() covers a list shorter than count.
            for (int16_t p = 1; p < count && static_cast<std::size_t>(p) < labels.size(); ++p) {
                std::string label = app::trimnulls(labels[static_cast<std::size_t>(p)]);
                while (!label.empty() && label.back() == ':') label = app::trimnulls(label.substr(0, label.size() - 1));
                if (label.empty() || label == "-") continue;
                text += "    " + std::to_string(++shown) + ". " + label + crlf;
            }
            if (shown == 0) text += "    (no inputs)" + crlf;
            text += crlf;
        }
    }
    text += std::string(marker) + " ESTIMATING" + crlf;
    return text;
}

void writedefaultfcnmanual() {
    const std::string path = fcnmanualfile();
    if (app::installedfileexists(path)) return;
    app::makefolder(app::state().settings.programdrive + "\\ZORVA97\\SYSTEM\\MISC");
    platform::writewholefile(path, defaultfcnmanual());
}

}  // namespace tools
