#include "app/units/materialslist.h"

#include "app/startup/files.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"

namespace app {

namespace {

using Row = std::vector<std::string>;

Row emptyrow() { return Row(sizetablecolumns + 1); }

// The size mode in force is the one the table was built for.
bool samesizemode(int16_t mode) {
    const CoreState& core = state().core;
    return (mode == 1 && core.sizeimperial) || (mode == 2 && core.sizesoftmetric) ||
           (mode == 3 && core.sizehardmetric);
}

// Field n of the split line without its quotes; "" past the last field.
std::string field(const std::vector<std::string>& parts, int16_t count, int n) {
    return n <= count ? stripquotes(parts[n]) : std::string();
}

// The rows of the materials list file; none when it is not set, missing,
// unreadable or has no line with a name and a description.
std::vector<Row> rowsfromfile() {
    std::vector<Row> rows(1);
    const SettingsState& s = state().settings;
    const std::string path = trimnulls(s.opt163);
    if (path.empty() || !fileexists(path)) return rows;
    std::vector<std::string> lines;
    try {
        lines = datafiles::readlinefile(path);
    } catch (const platform::Error&) {
        return rows;
    }
    std::vector<std::string> parts(splitcommafields + 1);
    for (const std::string& line : lines) {
        int16_t count = 0;
        splitcomma(line, parts, count);
        const std::string name = field(parts, count, 1);
        const std::string description = field(parts, count, 2);
        if (isblank(name) || isblank(description)) continue;
        Row row = emptyrow();
        row[1] = name;
        row[2] = description;
        // Line 211 wins over line 212 when both are on.
        if (s.opt211) {
            for (int c = 3; c <= 8; ++c) row[c] = field(parts, count, c + 2);
            row[9] = field(parts, count, 4);
        } else if (s.opt212) {
            for (int c = 3; c <= 8; ++c) row[c] = field(parts, count, c + 4);
            row[9] = field(parts, count, 5);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The mesh and accessory entries of the size mode in force (a mode is
// switched on from settings line 240 when none is), from row 1; one empty
// row when there are none.
void buildfrommaterials() {
    CoreState& core = state().core;
    if (!core.sizeimperial && !core.sizesoftmetric && !core.sizehardmetric) {
        const std::string mode = trimnulls(state().settings.opt240);
        if (mode == "S") core.sizesoftmetric = true;
        else if (mode == "H") core.sizehardmetric = true;
        else core.sizeimperial = true;
    }
    core.sizetablefrommaterials = true;
    if (core.sizeimperial) core.sizetablesizemode = 1;
    if (core.sizesoftmetric) core.sizetablesizemode = 2;
    if (core.sizehardmetric) core.sizetablesizemode = 3;

    std::vector<Row> rows{Row(), emptyrow()};
    std::size_t n = 0;
    const int32_t last = lastmaterialindex();
    for (int32_t i = 1; i <= last; ++i) {
        const Materialrecord& m = core.materialtable[i];
        if (m.mat6.isblank()) continue;
        if (!sametext(m.category.raw(), "M") && !sametext(m.category.raw(), "A")) continue;
        const std::string ish = m.ish.text();
        const bool inmode = ish.empty() || (ish == "I" && core.sizeimperial) ||
                            (ish == "S" && core.sizesoftmetric) || (ish == "H" && core.sizehardmetric);
        if (!inmode || sametext(m.mat6.raw(), "ACC")) continue;
        if (++n >= rows.size()) rows.push_back(emptyrow());
        rows[n][1] = m.mat6.raw();
        rows[n][2] = m.mat12.raw();
    }
    core.sizetable = std::move(rows);
}

}  // namespace

void loadsizetablefile() {
    CoreState& core = state().core;
    if (core.sizetableloaded && (!core.sizetablefrommaterials || samesizemode(core.sizetablesizemode)))
        return;
    core.sizetableloaded = true;
    std::vector<Row> rows = rowsfromfile();
    if (rows.size() > 1) {
        core.sizetable = std::move(rows);
        core.sizetablefrommaterials = false;
        return;
    }
    buildfrommaterials();
}

int16_t findmateriallistname(const std::string& text) {
    loadsizetablefile();
    if (isblank(state().settings.opt163)) return 0;
    const auto& table = state().core.sizetable;
    for (std::size_t r = 1; r < table.size() && r <= 32767; ++r) {
        if (table[r].size() > 1 && sametext(table[r][1], text)) return static_cast<int16_t>(r);
    }
    return 0;
}

void splitcomma(const std::string& text, std::vector<std::string>& parts, int16_t& count) {
    count = 0;
    if (parts.size() < static_cast<std::size_t>(splitcommafields) + 1) parts.resize(splitcommafields + 1);
    std::string rest = text;
    while (count < splitcommafields && !isblank(rest)) {
        const std::size_t comma = rest.find(',');
        std::string piece;
        if (comma == std::string::npos) {
            piece = rest;
            rest.clear();
        } else if (comma == 0) {
            // An empty field ends the split.
            rest.clear();
            continue;
        } else {
            piece = rest.substr(0, comma);
            rest = rest.substr(comma + 1);
        }
        if (!isblank(piece)) parts[++count] = piece;
    }
}

std::string stripquotes(const std::string& text) {
    if (text.size() >= 3 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace app
