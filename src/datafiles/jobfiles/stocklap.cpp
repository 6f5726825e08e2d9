#include "datafiles/jobfiles/stocklap.h"

#include <cmath>
#include <vector>

#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"

namespace datafiles {

namespace {

// Rows 14 to 21 are millimetres; the lengths are read and written in the
// row's own units whatever the job's length mode, which is left alone.
bool imperialrow(int row) { return row <= stocklapimperialrows; }

int32_t cellvalue(const std::string& line, int row) {
    std::string text = line;
    return app::texttolengthmode(text, imperialrow(row));
}

std::string celltext(int32_t value, int row) { return app::lengthtotextmode(value, imperialrow(row)); }

std::string stocklap3path() { return app::state().settings.systemfolder + "Stockla3.TXT"; }

// The table from the file's lines; cells after the last line stay 0.
Stocklaptable tablefromlines(const std::vector<std::string>& lines, std::size_t first) {
    Stocklaptable table{};
    std::size_t next = first;
    for (int row = 1; row <= stocklaprows; ++row) {
        for (int column = 1; column <= 2; ++column) {
            if (next >= lines.size()) return table;
            table[row][column] = cellvalue(lines[next++], row);
        }
    }
    return table;
}

void appendlines(const Stocklaptable& table, std::vector<std::string>& lines) {
    for (int row = 1; row <= stocklaprows; ++row)
        for (int column = 1; column <= 2; ++column) lines.push_back(celltext(table[row][column], row));
}

// The lines of a stock-and-lap file holding at most maxlines; a file that
// cannot be read is told once and left alone (platform::Error goes on to
// the caller), a damaged one is kept before anything is written over it.
std::vector<std::string> readtablelines(const std::string& path, std::size_t maxlines) {
    std::string bytes;
    try {
        bytes = readtablefile(path, maxlinefilebytes);
        notereadable(path);
    } catch (const platform::Error& e) {
        noteunreadablefile(path, "stock and lap file", e);
        throw;
    }
    const std::string problem = linefileproblem(bytes, 0, maxlines);
    if (!problem.empty()) keepdamagedfile(path, "stock and lap file", problem);
    return platform::splitlines(bytes);
}

bool writelines(const std::string& path, const std::vector<std::string>& lines) {
    // A file that could not be read in this run is left as it was.
    if (wasunreadable(path)) return false;
    try {
        writelinefile(path, lines);
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

struct Bar {
    double diameter;  // inches (imperial rows) or millimetres (metric rows)
    bool small;       // takes the small-bar size factor
};

// Nominal diameters of the table's rows.
constexpr Bar bars[stocklaprows] = {
    {0.250, true},  {0.375, true},  {0.500, true},  {0.625, true},  {0.750, true},   // #2 - #6
    {0.875, false}, {1.000, false}, {1.128, false}, {1.270, false}, {1.410, false},  // #7 - #11
    {1.500, false}, {1.693, false}, {2.257, false},                                  // #12 #14 #18
    {11.3, true},   {16.0, true},   {19.5, true},   {25.2, false},  {29.9, false},   // 10M - 30M
    {35.7, false},  {43.7, false},  {56.4, false}};                                  // 35M - 55M

// Up to the next whole step; a hair above a whole step from rounding in
// the arithmetic does not count.
int32_t roundup(double value, double step) {
    return static_cast<int32_t>(std::ceil(value / step - 1e-9) * step);
}

}  // namespace

std::string stocklapfolder(const std::string& jobnumber) {
    const std::string job = app::trimnulls(jobnumber);
    if (job.empty()) return std::string();
    const std::string folder = app::state().settings.datadrive + "\\ZORVA97\\DATA\\STOCKLAP";
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
    } catch (const platform::Error&) {
    }
    const std::size_t cut = job.find_last_of("\\:");
    const std::string name = cut == std::string::npos ? job : job.substr(cut + 1);
    // A job number ending in a separator names no file.
    if (name.empty()) return std::string();
    return folder + "\\" + name;
}

std::string defaultstocklappath() { return app::state().settings.systemfolder + "Stocklap.TXT"; }

void readstocklap(int16_t companyindex, const std::string& jobnumber) {
    Stocklaptable& table = app::state().datafiles.stocklaptable;
    const Stocklaptable before = table;
    table = Stocklaptable{};

    std::string path = stocklapfolder(jobnumber);
    if (path.empty() || !app::fileexists(path)) {
        path = defaultstocklappath();
        if (companyindex != 0) {
            const std::string company =
                app::state().settings.systemfolder + "Stocklap.c" + std::to_string(companyindex);
            if (app::fileexists(company)) path = company;
        }
    }
    if (!app::fileexists(path)) return;
    try {
        table = tablefromlines(readtablelines(path, stocklaprows * 2), 0);
    } catch (const platform::Error&) {
        table = before;
    }
}

void readdefaultstocklap() { readstocklap(0, ""); }

void readjobstocklap(const Jobrecord& job) { readstocklap(job.companyindex, job.Jobnumber.text()); }

void readstocklap3() {
    Stocklapsets& sets = app::state().datafiles.stocklapsets;
    sets = Stocklapsets{};
    const std::string path = stocklap3path();
    if (app::fileexists(path)) {
        std::vector<std::string> lines;
        try {
            lines = readtablelines(path, 3 * stocklaprows * 2);
        } catch (const platform::Error&) {
        }
        for (int set = 1; set <= 3; ++set) {
            const std::size_t first = static_cast<std::size_t>(set - 1) * stocklaprows * 2;
            const Stocklaptable table = tablefromlines(lines, first);
            for (int row = 1; row <= stocklaprows; ++row)
                for (int column = 1; column <= 2; ++column) sets[row][column][set] = table[row][column];
        }
        return;
    }
    // Each set starts as the default table; the active table stays the
    // open job's.
    Stocklaptable& active = app::state().datafiles.stocklaptable;
    const Stocklaptable kept = active;
    readdefaultstocklap();
    const Stocklaptable defaults = active;
    active = kept;
    for (int row = 1; row <= stocklaprows; ++row)
        for (int column = 1; column <= 2; ++column)
            for (int set = 1; set <= 3; ++set) sets[row][column][set] = defaults[row][column];
}

bool writestocklap(const std::string& path) {
    const std::string target = app::isblank(path) ? defaultstocklappath() : path;
    std::vector<std::string> lines;
    appendlines(app::state().datafiles.stocklaptable, lines);
    return writelines(target, lines);
}

bool writestocklap3() {
    const Stocklapsets& sets = app::state().datafiles.stocklapsets;
    std::vector<std::string> lines;
    for (int set = 1; set <= 3; ++set) {
        Stocklaptable table{};
        for (int row = 1; row <= stocklaprows; ++row)
            for (int column = 1; column <= 2; ++column) table[row][column] = sets[row][column][set];
        appendlines(table, lines);
    }
    return writelines(stocklap3path(), lines);
}

double developmentlengthinches(double diameterinches, bool smallbar, double fy, double fc) {
    const double divisor = smallbar ? 25.0 : 20.0;
    const double ld = fy / (divisor * std::sqrt(fc)) * diameterinches;
    return ld < 12.0 ? 12.0 : ld;
}

double classblaplengthinches(double diameterinches, bool smallbar, double fy, double fc) {
    const double lap = 1.3 * developmentlengthinches(diameterinches, smallbar, fy, fc);
    return lap < 12.0 ? 12.0 : lap;
}

Stocklaptable defaultstocklaptable() {
    Stocklaptable table{};
    for (int row = 1; row <= stocklaprows; ++row) {
        const Bar& bar = bars[row - 1];
        if (imperialrow(row)) {
            table[row][1] = 60 * 48;  // 60 ft
            table[row][2] = 4 * roundup(classblaplengthinches(bar.diameter, bar.small), 1.0);
        } else {
            table[row][1] = 18000;  // 18 m
            const double lapmm = classblaplengthinches(bar.diameter / 25.4, bar.small) * 25.4;
            table[row][2] = roundup(lapmm, 10.0);
        }
    }
    return table;
}

bool writedefaultstocklap() {
    const std::string path = defaultstocklappath();
    if (app::installedfileexists(path)) return false;
    app::makefolder(platform::splitlastname(path).folder);
    std::vector<std::string> lines;
    appendlines(defaultstocklaptable(), lines);
    writelinefile(path, lines);
    return true;
}

}  // namespace datafiles
