/*
 * Moves pricing tables between text files and memory: unit prices into a table the caller owns,
 * pricing parameters and markups into the shared core state. initunitpricing loads a file and,
 * when no row names a material, can fill in the names and pass the table to readunitpricing, which
 * writes it. Both size the table by the current material count, so the material table has to be
 * loaded first. Platform errors while reading or writing are caught here and do not reach the
 * caller.
 */
#include "app/units/unitpricing.h"

#include "app/startup/files.h"
#include "app/units/materials.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/linefiles.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

// A negative material count is taken as no rows.
int32_t pricerows() { return state().core.materialcount < 0 ? 0 : state().core.materialcount; }

// The number at the start of a text, rounded to a whole number.
double wholevalue(const std::string& text) { return roundhalfeven(val(text)); }

}  // namespace

std::string unitpricingfolder() { return state().settings.datadrive + "\\ZORVA97\\DATA\\UNITPRIC\\"; }

void initunitpricing(const std::string& name, Unitprices& prices) {
    const std::string file = datafiles::filenameonly(name);
    const std::string folder = unitpricingfolder();
    // Failing to make the folder is no error: the file test below then finds nothing and prices
    // stay as they were.
    try {
        if (!folderexists(folder)) makefolder(folder);
    } catch (const platform::Error&) {
    }
    const std::string path = folder + file;
    if (isblank(file) || !fileexists(path)) return;

    std::vector<std::string> lines;
    try {
        const std::string bytes = datafiles::readtablefile(path, datafiles::maxlinefilebytes);
        datafiles::notereadable(path);
        // A cut-off or binary file is kept before the initialisation below
        // or a later save writes over it.
        const std::string problem = datafiles::linefileproblem(bytes, 0, 0);
        if (!problem.empty()) datafiles::keepdamagedfile(path, "unit pricing file", problem);
        lines = platform::splitlines(bytes);
    } catch (const platform::Error& e) {
        // Left as it was: readunitpricing does not write over it.
        datafiles::noteunreadablefile(path, "unit pricing file", e);
        return;
    }
    const int32_t rows = pricerows();
    prices.assign(static_cast<std::size_t>(rows) + 1, std::vector<std::string>(unitpricingvalues + 1));
    std::size_t next = 0;
    for (int32_t r = 1; r <= rows && next < lines.size(); ++r)
        for (int v = 1; v <= unitpricingvalues && next < lines.size(); ++v) prices[r][v] = lines[next++];

    // A single named row is enough for the file to count as filled.
    for (int32_t r = 1; r <= rows; ++r)
        if (!isblank(prices[r][1])) return;
    // Without a material table there is nothing to fill the file with, and
    // writing would empty it.
    if (rows == 0) return;

    const std::string jobmode = state().core.currentjob.szish.text();
    std::string mode = isblank(jobmode) ? std::string("I") : jobmode;
    if (platform::msgbox(file + ": File is empty; Initialize it with Size/Gr Short Names",
                         platform::vbYesNo, "Unit Pricing File Initialization") != platform::vbYes)
        return;
    mode = platform::inputbox("Enter Size Mode: I or S or H", "Initializing Unit Pricing File", mode);

    const auto& table = state().core.materialtable;
    const int32_t last = lastmaterialindex();
    int32_t r = 0;
    // r moves only when a name is taken, so skipped materials leave no gap: if material 2 has no
    // short name, material 3 can fill row 2. A blank mode, or a material without one, always
    // matches.
    for (int32_t i = 1; i <= last && r < rows; ++i) {
        const Materialrecord& m = table[i];
        if (m.mat6.isblank()) continue;
        if (isblank(mode) || m.ish.isblank() || sametext(m.ish.raw(), mode)) prices[++r][1] = m.mat6.text();
    }
    // The result is not looked at; the names stay in prices even when the write fails.
    readunitpricing(file, prices);
}

bool readunitpricing(const std::string& name, const Unitprices& prices) {
    if (state().core.readonlysession || isblank(name)) return false;
    std::vector<std::string> lines;
    const int32_t rows = pricerows();
    for (int32_t r = 1; r <= rows; ++r)
        for (int v = 1; v <= unitpricingvalues; ++v) {
            // prices may be smaller than the material table. A missing value is written as a blank
            // line, because each row must take exactly 20 lines for the rows after it to be read
            // back in place.
            const bool held = static_cast<std::size_t>(r) < prices.size() &&
                              static_cast<std::size_t>(v) < prices[r].size();
            lines.push_back(held ? prices[r][v] : std::string());
        }
    try {
        const std::string folder = unitpricingfolder();
        // A file that could not be read in this run is left as it was.
        if (datafiles::wasunreadable(folder + name)) return false;
        if (!folderexists(folder)) makefolder(folder);
        datafiles::writelinefile(folder + name, lines);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

std::string pricingparmfolder() {
    const SettingsState& s = state().settings;
    return s.opt504 ? s.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\PRICPARM\\" : s.systemfolder;
}

void readpricingparms() {
    CoreState& core = state().core;
    core.pricingparms = {};
    const std::string path = pricingparmfolder() + "pricparm.TXT";
    // Without this file the pointer file is not read either, and pricingpointer keeps its value.
    if (!fileexists(path)) return;
    try {
        const std::vector<std::string> lines = datafiles::readlinefile(path);
        std::size_t next = 0;
        for (int r = 1; r <= 100 && next < lines.size(); ++r)
            for (int v = 1; v <= 3 && next < lines.size(); ++v) core.pricingparms[r][v] = lines[next++];
    } catch (const platform::Error&) {
    }
    const std::string pointer = state().settings.systemfolder + "ppptr.TXT";
    try {
        if (fileexists(pointer)) {
            const std::vector<std::string> lines = datafiles::readlinefile(pointer);
            if (!lines.empty()) {
                const double p = wholevalue(lines[0]);
                core.pricingpointer = p >= 1 && p <= 3 ? static_cast<int16_t>(p) : 1;
            }
        }
    } catch (const platform::Error&) {
    }
    // Covers a pointer file that is missing, empty or unreadable, when the value held before may
    // be out of range.
    if (core.pricingpointer <= 0 || core.pricingpointer > 3) core.pricingpointer = 1;
}

void readmarkuppersize() {
    CoreState& core = state().core;
    if (core.markuppersizeread) return;
    // Set before any reading, so a missing or failing file is not tried again in this run.
    core.markuppersizeread = true;
    const std::string path = state().settings.miscfolder + "markuppersize.txt";
    if (!fileexists(path)) return;
    // Set once the file is found, even if reading it then fails.
    core.markuppersizeloaded = true;
    std::vector<std::string> lines;
    try {
        lines = datafiles::readlinefile(path);
    } catch (const platform::Error&) {
        return;
    }
    for (const std::string& line : lines) {
        const std::size_t first = line.find(',');
        if (first == std::string::npos) continue;
        // The size is the number before the first comma: "5,2.5,4" puts 2.5 and 4 into row 5. For
        // a repeated size the later line wins, but without a second comma the earlier row[2]
        // stays.
        const double size = wholevalue(line);
        if (!(size >= 1 && size <= 20)) continue;
        auto& row = core.markuppersize[static_cast<std::size_t>(size)];
        const std::string rest = line.substr(first + 1);
        row[1] = val(rest);
        const std::size_t second = rest.find(',');
        if (second != std::string::npos) row[2] = val(rest.substr(second + 1));
    }
}

}  // namespace app
