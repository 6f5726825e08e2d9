/*
 * Reads a bundling file of one value a line into two number tables indexed by bar size, and works
 * out and writes the table a fresh installation starts with. Loading goes in two steps: the lines
 * become texts by row and field, then each row is mapped to its size and its fields are split into
 * pairs. Reader and writer rely on the same order, row by row and field by field, so a change to
 * one must be made in the other.
 */
#include "datafiles/jobfiles/bundling.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"
#include "platform/files/textcodec.h"

namespace datafiles {

namespace {

// A whole number read from a line; one out of range counts as 0.
int32_t wholenumber(const std::string& text) {
    try {
        return app::clng(app::val(text));
    } catch (const platform::Error&) {
        return 0;
    }
}

// Nominal weight in pounds per foot of the bar of a size number.
double barweight(int32_t size) {
    switch (size) {
        case 2: return 0.167;
        case 3: return 0.376;
        case 4: return 0.668;
        case 5: return 1.043;
        case 6: return 1.502;
        case 7: return 2.044;
        case 8: return 2.670;
        case 9: return 3.400;
        case 10: return 4.303;
        case 11: return 5.313;
        case 14: return 7.650;
        case 18: return 13.600;
        default: {
            // A round steel bar (490 lb per cubic foot) of size/8 in.
            const double inches = size / 8.0;
            // Size 12 is 1.5 in. across: 490 * pi / 4 * 2.25 / 144 is about 6.01 lb per foot. The
            // 144 turns square inches into square feet.
            return 490.0 * std::numbers::pi / 4.0 * inches * inches / 144.0;
        }
    }
}

constexpr int32_t bundlepounds = 4000;
constexpr int32_t stockfeet = 60;

}  // namespace

std::string bundlingfolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\BUNDLING\\"; }

int32_t bundlingrowsize(int row) {
    if (row <= 10) return row + 1;
    if (row == 11) return 14;
    if (row == 12) return 18;
    return row + 6;
}

void readbundlingfile(const std::string& name, Bundlingtexts& texts) {
    const std::string folder = bundlingfolder();
    // A folder that cannot be made is no error here: the file test below then finds nothing and
    // the texts stay as they were.
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
    } catch (const platform::Error&) {
    }
    const std::string path = folder + name;
    if (app::isblank(name) || !app::fileexists(path)) return;
    texts = Bundlingtexts{};
    std::vector<std::string> lines;
    try {
        // Never written back here, so a short or long file harms nothing.
        lines = platform::splitlines(readtablefile(path, maxlinefilebytes));
        notereadable(path);
    } catch (const platform::Error& e) {
        noteunreadablefile(path, "bundling file", e);
        return;
    }
    std::size_t next = 0;
    for (int row = 1; row <= bundlingrows; ++row)
        for (int field = 1; field <= bundlingfields; ++field) {
            // Lines are dealt out in file order, so index 18 is row 2, field 1. A short file ends
            // the filling here.
            if (next >= lines.size()) return;
            texts[row][field] = lines[next++];
        }
}

void loadbundling(const std::string& name, Bundlingpairs& bundlingpairs,
                  Stocklengthpairs& stocklengthpairs) {
    bundlingpairs = Bundlingpairs{};
    stocklengthpairs = Stocklengthpairs{};
    Bundlingtexts texts{};
    readbundlingfile(name, texts);
    for (int row = 1; row <= bundlingrows; ++row) {
        const int32_t size = bundlingrowsize(row);
        // Rows 25 to 30 stand for sizes 31 to 36, past the last index of both tables.
        if (size > 30) continue;
        for (int field = 1; field <= bundlingfields; ++field) {
            const std::string& text = texts[row][field];
            const int member = field % 2 == 1 ? 1 : 2;
            if (field <= 8) {
                // Whole-number division brings both fields of a pair to one index: fields 7 and 8
                // give 8 / 2 and 9 / 2, both 4.
                bundlingpairs[size][member][(field + 1) / 2] = wholenumber(text);
            } else if (member == 1) {
                // Counted again from field 9: fields 9 and 10 give 1, fields 17 and 18 give 5.
                stocklengthpairs[size][1][(field - 7) / 2] = wholenumber(text);
            } else {
                std::string length = text;
                stocklengthpairs[size][2][(field - 7) / 2] = app::texttolengthmode(length, true);
            }
        }
    }
}

Bundlingtexts defaultbundlingtexts() {
    Bundlingtexts texts{};
    for (int row = 1; row <= bundlingrows; ++row) {
        const double barpounds = stockfeet * barweight(bundlingrowsize(row));
        // Size 5: 60 * 1.043 is 62.58 lb a bar, and 4000 / 62.58 is 63.9, so 63 pieces. Size 2
        // would give 399 and is held to 100.
        int32_t pieces = static_cast<int32_t>(std::floor(bundlepounds / barpounds));
        pieces = pieces < 1 ? 1 : pieces > 100 ? 100 : pieces;
        for (int pair = 1; pair <= 4; ++pair) {
            texts[row][2 * pair - 1] = std::to_string(pieces);
            texts[row][2 * pair] = std::to_string(bundlepounds);
        }
        texts[row][9] = std::to_string(pieces);
        // A foot has 48 quarter inches, so 60 ft is passed as 2880. Fields 11 to 18 stay empty.
        texts[row][10] = app::lengthtotextmode(stockfeet * 48, true);
    }
    return texts;
}

bool writedefaultbundling() {
    const std::string folder = bundlingfolder();
    const std::string path = folder + "default";
    if (app::installedfileexists(path)) return false;
    app::makefolder(folder);
    const Bundlingtexts texts = defaultbundlingtexts();
    std::vector<std::string> lines;
    // Empty fields are written as lines too; without them the later values would move up and be
    // read into the wrong fields.
    for (int row = 1; row <= bundlingrows; ++row)
        for (int field = 1; field <= bundlingfields; ++field) lines.push_back(texts[row][field]);
    writelinefile(path, lines);
    return true;
}

}  // namespace datafiles
