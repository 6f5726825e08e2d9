/*
 * Builds the starting material table from three constant bar lists and writes it to disk if no
 * material file exists yet. Each list row passes through one record builder, which receives the
 * weight already in pounds per foot, and a running index places the records one after another from
 * entry 1. The file writer then encodes the entries in that same order, so the order of the loops
 * fixes each bar's position in the file.
 */
#include "app/units/defaultmaterials.h"

#include <cstdio>
#include <string>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/units/materials.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"

namespace app {

namespace {

struct Standardbar {
    const char* name;     // short name, as typed in the size/grade column
    double weight;        // lb/ft (imperial) or kg/m (metric)
    double diameter;      // inches (imperial) or millimetres (metric)
};

// ASTM A615/A706 deformed bars.
constexpr Standardbar imperialbars[] = {
    {"#3", 0.376, 0.375},  {"#4", 0.668, 0.500},  {"#5", 1.043, 0.625},   {"#6", 1.502, 0.750},
    {"#7", 2.044, 0.875},  {"#8", 2.670, 1.000},  {"#9", 3.400, 1.128},   {"#10", 4.303, 1.270},
    {"#11", 5.313, 1.410}, {"#14", 7.650, 1.693}, {"#18", 13.600, 2.257}};

// The same bars in ASTM A615M soft-metric designations.
constexpr Standardbar softmetricbars[] = {
    {"10", 0.560, 9.5},  {"13", 0.994, 12.7}, {"16", 1.552, 15.9},  {"19", 2.235, 19.1},
    {"22", 3.042, 22.2}, {"25", 3.973, 25.4}, {"29", 5.060, 28.7},  {"32", 6.404, 32.3},
    {"36", 7.907, 35.8}, {"43", 11.38, 43.0}, {"57", 20.24, 57.3}};

// CSA G30.18 metric bars.
constexpr Standardbar hardmetricbars[] = {
    {"10", 0.785, 11.3}, {"15", 1.570, 16.0}, {"20", 2.355, 19.5},  {"25", 3.925, 25.2},
    {"30", 5.495, 29.9}, {"35", 7.850, 35.7}, {"45", 11.775, 43.7}, {"55", 19.625, 56.4}};

std::string fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The weight comes in separately because bar.weight may be kg/m. sizetext is the printed size and
// may differ from bar.name, the name that lookups match: hard metric "15" prints as "15M GR400W".
Materialrecord rebar(const Standardbar& bar, const char* mode, const std::string& sizetext,
                     const std::string& grade, double lbsperft, const std::string& diameter) {
    Materialrecord m = blankmaterial();
    m.category = "R";
    m.ish = mode;
    m.mat6 = bar.name;
    m.mat12 = sizetext + " " + grade;
    m.wtfactor = "L";
    m.lbsperunit = lbsperft;
    m.priceunits = "W";
    m.Millcerttoprint = sizetext + " " + grade + " DIA " + diameter;
    m.mathashcode = materialhashcode(bar.name);
    return m;
}

}  // namespace

std::vector<Materialrecord> defaultmaterialtable() {
    std::vector<Materialrecord> table;
    redim(table, materialentries);
    int32_t i = 0;
    // The index is raised before each store, so the first bar lands in entry 1 and element 0 stays
    // unused.
    for (const Standardbar& bar : imperialbars)
        table[++i] = rebar(bar, "I", bar.name, "GR60", bar.weight, fixed(bar.diameter, 3) + " IN");
    // Soft metric 16 weighs 1.552 kg/m, stored as about 1.043 lb/ft.
    for (const Standardbar& bar : softmetricbars)
        table[++i] = rebar(bar, "S", bar.name, "GR420", bar.weight * lbsperftperkgperm,
                           fixed(bar.diameter, 1) + " MM");
    // Names repeat across the series: "10" is here, in soft metric and among the bare imperial
    // names. The mode letter tells them apart when findmaterial is asked to require the job's size
    // mode; otherwise the lowest entry wins.
    for (const Standardbar& bar : hardmetricbars)
        table[++i] = rebar(bar, "H", std::string(bar.name) + "M", "GR400W",
                           bar.weight * lbsperftperkgperm, fixed(bar.diameter, 1) + " MM");
    Materialrecord acc = blankmaterial();
    acc.category = "A";
    acc.mat6 = "ACC";
    acc.mathashcode = materialhashcode("ACC");
    table[++i] = acc;
    // Function lines generate bare sizes ("5"): the same bars under those names.
    for (const Standardbar& bar : imperialbars) {
        // Skipping the first character drops the "#", and the pointer stays valid because it
        // points into the same string literal. The printed texts still use bar.name, so "5" is
        // described as "#5 GR60".
        const Standardbar bare{bar.name + 1, bar.weight, bar.diameter};
        table[++i] = rebar(bare, "I", bar.name, "GR60", bar.weight, fixed(bar.diameter, 3) + " IN");
    }
    return table;
}

bool writedefaultmaterialfile() {
    const std::string path = materialfilepath();
    if (installedfileexists(path)) return false;
    const std::vector<Materialrecord> table = defaultmaterialtable();
    std::string bytes;
    // Goes up to the table's upper bound, so the entries after the last default are written too.
    for (int32_t i = 1; i <= ubound(table); ++i) bytes += table[i].encode();
    makefolder(platform::splitlastname(path).folder);
    platform::writewholefile(path, bytes);
    return true;
}

}  // namespace app
