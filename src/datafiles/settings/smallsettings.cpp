/*
 * Loads and saves short line-based text files and answers small questions from the shared
 * application state. Reads and writes go through app::retryfilestep, and both readers return early
 * when their file is missing. The per-computer reader puts its results in app::state().datafiles,
 * while the calculator pair passes values through a Scalecalcparms that the caller owns. Writer
 * and reader of that pair agree only by line position, so a change of order in one must be made in
 * the other.
 */
#include "datafiles/settings/smallsettings.h"

#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

constexpr int parmsoslines = 200;
constexpr std::size_t parmsoswidth = 100;

// Characters first..last (from 1) of a held line.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
    // Needs first from 1 to the line's length plus 1, as substr throws beyond that; readparmsos
    // meets this by padding each line to 100 characters.
    return line.substr(first - 1, last - first + 1);
}

}  // namespace

std::string parmsospath() { return "c:\\ZORVA97\\system\\parmsOS.txt"; }

void readparmsos(int16_t& lastline) {
    const std::string path = parmsospath();
    if (!app::fileexists(path)) return;
    const std::string bytes = app::retryfilestep([&] { return platform::readwholefile(path); });
    const std::vector<std::string> read = platform::splitlines(bytes);

    // One extra element lets the index equal the line number in the file; element 0 stays unused.
    std::vector<std::string> lines(parmsoslines + 1);
    for (int n = 1; n <= parmsoslines; ++n) {
        std::string held(parmsoswidth, ' ');
        if (static_cast<std::size_t>(n) <= read.size()) {
            const std::string& line = read[n - 1];
            // Longer lines are cut at 100 characters and shorter ones keep their trailing spaces,
            // so columns 41 to 46 exist even for an empty or absent line.
            held.replace(0, std::min(line.size(), parmsoswidth), line, 0, parmsoswidth);
            if (!app::isblank(line)) lastline = static_cast<int16_t>(n);
        }
        lines[n] = held;
    }

    auto& s = app::state();
    // Assigned on every read, so a file without the "Y" switches the set off again unless one of
    // the two variants holds.
    s.datafiles.altsizeset = app::uppercase(app::trimnulls(columns(lines[31], 41, 41))) == "Y" ||
                             s.settings.variant101 || s.settings.variant102;
    auto& list = s.datafiles.altsizelist;
    list.assign(13, std::string());
    for (int k = 1; k <= 12; ++k) list[k] = app::uppercase(app::trimnulls(columns(lines[31 + k], 41, 46)));
}

// No separator is added here, so systemfolder must already end with a backslash.
std::string scalecalcparmspath() { return app::state().settings.systemfolder + "parmscalecalc.TXT"; }

bool writescalecalcparms(const Scalecalcparms& p) {
    auto flag = [](bool on) { return std::string(on ? "T" : "F"); };
    const std::string text = platform::joinlines({p.paperwidth, p.paperlength, p.sidemargin, p.topmargin,
                                                  p.titleblockwidth, p.nominalscale, p.scalefactor,
                                                  flag(p.portrait), flag(p.landscape), flag(p.ignoremargins),
                                                  flag(p.titleblockside), flag(p.titleblocktop)});
    const std::string path = scalecalcparmspath();
    try {
        app::retryfilestep([&] { platform::writewholefile(path, text); });
        return true;
    } catch (const platform::Error& e) {
        platform::msgbox("The plot-scale calculator settings could not be saved in " + path + "\r\n\r\n" +
                             e.what(),
                         platform::vbExclamation, programtitle());
        return false;
    }
}

void readscalecalcparms(Scalecalcparms& p) {
    const std::string path = scalecalcparmspath();
    if (!app::fileexists(path)) return;
    std::vector<std::string> lines;
    try {
        lines = platform::splitlines(app::retryfilestep([&] { return platform::readwholefile(path); }));
    } catch (const platform::Error&) {
        return;  // unreadable: the calculator keeps its fields
    }
    // A short file (never written by the program) sets what it holds.
    std::string* texts[] = {&p.paperwidth,      &p.paperlength,  &p.sidemargin, &p.topmargin,
                            &p.titleblockwidth, &p.nominalscale, &p.scalefactor};
    bool* flags[] = {&p.portrait, &p.landscape, &p.ignoremargins, &p.titleblockside, &p.titleblocktop};
    for (std::size_t i = 0; i < lines.size() && i < 12; ++i) {
        // Indexes 0 to 6 are texts and 7 to 11 are flags; i = 9, the tenth line, sets flags[2],
        // which is ignoremargins.
        if (i < 7)
            *texts[i] = lines[i];
        else if (lines[i] == "T")
            *flags[i - 7] = true;
    }
}

std::string stocklapdatafolder() {
    const std::string folder = app::state().settings.datadrive + "\\ZORVA97\\DATA\\STOCKLAP";
    if (!app::folderexists(folder)) app::makefolder(folder);
    return folder;
}

bool isrsrelease(const std::string& text) {
    if (!app::state().settings.opt572) return false;
    const std::string name = app::uppercase(app::trimnulls(text));
    // The length test comes first because size() - 3 is unsigned and would wrap on a shorter name.
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "RS_") == 0;
}

bool isestimatefile(const std::string& text) { return app::uppercase(app::trimnulls(text)) == "EST"; }

std::string programtitle() { return app::state().core.cadedition ? "DorozAZU" : "ZORVA 97"; }

}  // namespace datafiles
