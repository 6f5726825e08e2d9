#include "bending/catalogue/pinsizes.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "datafiles/records/damagedfiles.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"

namespace bending {

namespace {

constexpr const char* pinsizesname = "PINSIZES.TXT";
constexpr const char* pin90name = "PINSIZ90.TXT";
constexpr int16_t lastsize = 18;
constexpr int16_t lastclass = 3;

// The sizes a standard-set file holds, in its order.
constexpr std::array<int16_t, 12> standardfilesizes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};

bool instandardfile(int16_t size) {
    for (int16_t s : standardfilesizes)
        if (s == size) return true;
    return false;
}

// The fields of a free-format list: a number ends at a blank, a comma or a
// line end; one comma after it is its separator, so "1,2,\r\n3" is three
// fields and "1,,3" holds an empty field between. Blank lines hold none.
std::vector<std::string> listfields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto isspace = [](char c) { return c == ' ' || c == '\t'; };
    auto isend = [](char c) { return c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && (isspace(text[i]) || isend(text[i]))) ++i;
        if (i >= n) break;
        if (text[i] == ',') {
            fields.emplace_back();
            ++i;
            continue;
        }
        std::string field;
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            const std::size_t stop = close == std::string::npos ? n : close;
            field = text.substr(i + 1, stop - i - 1);
            i = close == std::string::npos ? n : close + 1;
        } else {
            while (i < n && !isspace(text[i]) && !isend(text[i]) && text[i] != ',') field += text[i++];
        }
        while (i < n && isspace(text[i])) ++i;
        if (i < n && text[i] == ',') ++i;
        fields.push_back(std::move(field));
    }
    return fields;
}

// Reads one file's fields into its table, class by class, size by size.
void readtable(const std::string& name, const std::function<void(int16_t, int16_t, double)>& store) {
    const std::string path = bendingfolder() + name;
    if (!app::fileexists(path)) return;
    std::string bytes;
    try {
        bytes = datafiles::readtablefile(path, datafiles::maxlinefilebytes);
        datafiles::notereadable(path);
    } catch (const platform::Error& e) {
        // Still unreadable: as if missing, and told once.
        datafiles::noteunreadablefile(path, "pin sizes file", e);
        return;
    }
    const std::vector<std::string> fields = listfields(bytes);
    const bool alternate = app::state().datafiles.altsizeset;
    std::size_t next = 0;
    for (int16_t cls = 1; cls <= lastclass; ++cls) {
        for (int16_t size = 1; size <= lastsize; ++size) {
            if (!alternate && !instandardfile(size)) continue;
            if (next >= fields.size()) return;
            const double value = app::val(fields[next++]);
            store(size, cls, std::isfinite(value) ? value : 0.0);
        }
    }
}

// Built-in 90-degree deductions (inches) of sizes 0 to 18, classes 1 and 2.
constexpr std::array<std::array<float, 2>, 19> builtin90 = {{
    {0.0f, 0.0f},  // 0
    {0.0f, 0.0f},  // 1
    {1.5f, 0.7f},  // 2
    {1.5f, 0.9f},  // 3
    {1.5f, 1.2f},  // 4
    {1.8f, 1.7f},  // 5
    {2.2f, 2.1f},  // 6
    {2.5f, 2.5f},  // 7
    {2.8f, 2.8f},  // 8
    {3.8f, 2.8f},  // 9
    {4.4f, 2.8f},  // 10
    {4.8f, 2.8f},  // 11
    {4.8f, 2.8f},  // 12
    {0.0f, 0.0f},  // 13
    {6.7f, 2.8f},  // 14
    {0.0f, 0.0f},  // 15
    {0.0f, 0.0f},  // 16
    {0.0f, 0.0f},  // 17
    {8.9f, 2.8f},  // 18
}};

// Default pin sizes. ACI 318 gives minimum inside bend diameters as
// multiples of the nominal bar diameter: standard hooks 6 db for #3 to #8,
// 8 db for #9 to #11, 10 db for #14 and #18; stirrups and ties 4 db for #3
// to #5, 6 db for #6 to #8. Larger stirrups and ties bend as standard
// hooks. The #2 plain bar takes the multiples of the smallest deformed
// bars. Nominal diameters (ASTM A615) in thousandths of an inch.
struct Defaultpin {
    int16_t size;
    int32_t diameter;  // thousandths of an inch
    int32_t hook;      // multiple for class 1
    int32_t tie;       // multiple for class 2
};
constexpr std::array<Defaultpin, 12> defaultpins = {{
    {2, 250, 6, 4},
    {3, 375, 6, 4},
    {4, 500, 6, 4},
    {5, 625, 6, 4},
    {6, 750, 6, 6},
    {7, 875, 6, 6},
    {8, 1000, 6, 6},
    {9, 1128, 8, 8},
    {10, 1270, 8, 8},
    {11, 1410, 8, 8},
    {14, 1693, 10, 10},
    {18, 2257, 10, 10},
}};

// A minimum diameter in quarter inches, rounded up so that the pin is never
// below the minimum.
int32_t quartersatleast(int32_t multiple, int32_t thousandths) {
    const int32_t q = multiple * thousandths * 4;
    return (q + 999) / 1000;
}

}  // namespace

std::string bendingfolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\BENDING\\"; }

void pinsizesfile() {
    auto& b = app::state().bending;
    b.pindiameters = {};
    b.bend90deductions = {};
    readtable(pinsizesname, [&](int16_t size, int16_t cls, double value) {
        const double whole = app::roundhalfeven(value);
        b.pindiameters[size][cls] = (whole >= -32768.0 && whole <= 32767.0) ? static_cast<int16_t>(whole) : 0;
    });
    readtable(pin90name, [&](int16_t size, int16_t cls, double value) {
        b.bend90deductions[size][cls] = std::fabs(value) <= 3.4e38 ? static_cast<float>(value) : 0.0f;
    });
}

std::optional<double> pindiameter(int16_t size, int16_t bendclass) {
    if (size < 1 || size > lastsize) return std::nullopt;
    const bool alternate = app::state().datafiles.altsizeset;
    double diameter = alternate ? 50.0 : 3.0;
    if (bendclass < 1 || bendclass > lastclass) return diameter;
    const auto& table = app::state().bending.pindiameters;
    int16_t entry = table[size][bendclass];
    for (int16_t s = size; entry == 0 && s >= 1; --s) entry = table[s][bendclass];
    for (int16_t s = size; entry == 0 && s <= lastsize; ++s) entry = table[s][bendclass];
    if (entry > 0) diameter = alternate ? entry : entry / 4.0;
    return diameter;
}

double bend90deduction(int16_t size, int16_t bendclass) {
    if (size < 0 || size > lastsize || bendclass < 0 || bendclass > lastclass) return 0.0;
    const auto& table = app::state().bending.bend90deductions;
    if (app::state().datafiles.altsizeset) return table[size][bendclass];
    float value = table[size == 12 ? 11 : size][bendclass];
    if (value == 0.0f && (bendclass == 1 || bendclass == 2)) value = builtin90[size][bendclass - 1];
    return value;
}

double sizeallowance(double size, bool doubled) {
    if (!std::isfinite(size) || std::fabs(size) > 1e6) return 0.0;
    double allowance = 0.0;
    switch (static_cast<int32_t>(app::roundhalfeven(size))) {
        case 4: allowance = -1.18; break;
        case 5: allowance = -1.73; break;
        case 6: allowance = -1.93; break;
        case 7: allowance = -2.2; break;
        case 8: allowance = -2.48; break;
        case 9: allowance = -2.87; break;
        case 10: allowance = -3.07; break;
        case 11: allowance = -2.99; break;
        default: break;
    }
    return doubled ? allowance * 2 : allowance;
}

std::string defaultpinsizesbytes() {
    std::vector<std::string> lines;
    for (int cls = 1; cls <= lastclass; ++cls) {
        std::string line;
        for (const Defaultpin& pin : defaultpins) {
            // Class 3 is never looked up: left "not given".
            const int32_t quarters =
                cls == 1 ? quartersatleast(pin.hook, pin.diameter) : cls == 2 ? quartersatleast(pin.tie, pin.diameter) : 0;
            if (!line.empty()) line += ",";
            line += std::to_string(quarters);
        }
        lines.push_back(line);
    }
    return platform::joinlines(lines);
}

bool writedefaultpinsizes() {
    const std::string path = bendingfolder() + pinsizesname;
    if (app::installedfileexists(path)) return false;
    app::makefolder(platform::splitlastname(path).folder);
    platform::writewholefile(path, defaultpinsizesbytes());
    return true;
}

}  // namespace bending
