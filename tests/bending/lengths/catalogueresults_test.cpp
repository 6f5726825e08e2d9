// Every bend type the program knows, completed and totalled over the sizes
// #3 to #18 in an imperial job and the soft-metric sizes in a metric one,
// with four sets of dimensions: the completed dimensions, tag and cut
// lengths, bend count, bend class, pounds and feet must stay exactly what
// they were when the table in fixtures/catalogue/results.txt was written.
// Any change to how a length, deduction or weight is worked out shows here
// as the types and dimensions it changes.
//
// To write the table afresh (only after a change meant to alter results):
// ZORVA_WRITE_CATALOGUE_RESULTS=1 build/tests/test_bending
//     --gtest_filter='CatalogueResults.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "bending/catalogue/bendcount.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/lengths/cutlength.h"
#include "bending/lengths/linelengths.h"
#include "bending/sequences/sequencerules.h"
#include "bending/weights/linetotals.h"
#include "bending/dimensions/dimruletexts.h"
#include "support/apptest.h"
#include "support/pinnedrows.h"

namespace {

const std::string tablepath = std::string(FIXTURES_DIR) + "/catalogue/results.txt";

// Every listed code, every number that may name a built-in type, and every
// code of the sequence rules.
std::vector<std::string> allcodes() {
    const std::set<std::string> codes = dimruletesting::ruletablecodes();
    return {codes.begin(), codes.end()};
}

struct Dimset {
    const char* name;
    std::vector<std::pair<int, int32_t>> dims;  // slot, quarter inches
};

// Slots 1-12 are A B C D E F G J O H K R.
const Dimset dimsets[] = {
    {"all", {{1, 40}, {2, 96}, {3, 72}, {4, 120}, {5, 56}, {6, 88}, {7, 36},
             {8, 24}, {9, 480}, {10, 30}, {11, 42}, {12, 60}}},
    {"legs", {{1, 48}, {2, 144}, {3, 60}, {4, 144}, {5, 48}, {6, 100}, {7, 48}}},
    {"sparse", {{2, 300}, {4, 80}}},
    {"cranks", {{1, 40}, {2, 48}, {4, 48}, {6, 48}, {7, 40}, {8, 24}, {9, 528}, {10, 12}, {11, 12}}},
};

struct Mode {
    const char* name;
    const char* sizeletter;
    const char* lengthletter;
    std::vector<std::string> sizes;
    double scale;  // dimension units per quarter inch
};

const Mode modes[] = {
    {"I", "I", "I", {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"}, 1.0},
    {"M", "S", "M", {"10", "13", "16", "19", "22", "25", "29", "32", "36", "43", "57"}, 6.35},
};

uint64_t mix(uint64_t hash, int64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t mixdouble(uint64_t hash, double value) {
    int64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return mix(hash, bits);
}

class CatalogueResults : public testsupport::AppTest {
protected:
    void setmode(const Mode& mode) {
        auto& s = app::state();
        s.core.currentjob.szish = mode.sizeletter;
        s.core.currentjob.lenim = mode.lengthletter;
        app::setunitmodes();
        s.core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
    }

    // One row of the table: the code, mode and dimension set, the #5 (or
    // 16) results in words for a reader, and a hash of every size's results.
    std::string row(const std::string& code, const Mode& mode, const Dimset& set) {
        const bool imperial = !app::state().core.lengthmetric;
        uint64_t hash = 14695981039346656037ull;
        std::string shown;
        for (const std::string& size : mode.sizes) {
            datafiles::Barline line;
            line.line = 1;
            line.qty = 3;
            line.szgr = size;
            line.mark = "M1";
            line.typ = code;
            for (const auto& [slot, value] : set.dims)
                line.dim[slot] = static_cast<int32_t>(value * mode.scale + 0.5);
            int16_t fail = 0;
            bending::computetagandcutlengthsfor(line, fail, 0, 0, 0);
            const double pounds = bending::linetotals(line, imperial);
            const double feet = bending::linetotalfeet(line, imperial);

            bending::Dimvalues dims{};
            for (int slot = 1; slot <= 12; ++slot) dims[slot] = line.dim[slot];
            int32_t tag = line.taglen, bends = 0;
            int16_t bendclass = 0;
            const int16_t sizenumber = app::barsizenumber(size);
            const double cut = bending::bentbarcutlength(line.typ.raw(), sizenumber, dims, tag, bendclass, bends);

            hash = mix(hash, fail);
            hash = mix(hash, line.taglen);
            hash = mix(hash, line.cutlen);
            for (int slot = 1; slot <= 12; ++slot) hash = mix(hash, line.dim[slot]);
            for (char c : line.typ.raw()) hash = mix(hash, c);
            hash = mixdouble(hash, pounds);
            hash = mixdouble(hash, feet);
            hash = mixdouble(hash, cut);
            hash = mix(hash, tag);
            hash = mix(hash, bends);
            hash = mix(hash, bendclass);
            if (size == mode.sizes[2]) {
                char text[160];
                std::snprintf(text, sizeof text, "tag %d cut %d bends %d class %d lbs %.0f ft %.4f", line.taglen,
                              line.cutlen, bends, bendclass, pounds, feet);
                shown = text;
            }
        }
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        return code + " " + mode.name + " " + set.name + ": " + shown + " | " + hex;
    }
};

TEST_F(CatalogueResults, EveryTypeSizeAndDimensionSetGivesWhatItGave) {
    std::vector<std::string> rows;
    for (const Mode& mode : modes) {
        setmode(mode);
        for (const std::string& code : allcodes())
            for (const Dimset& set : dimsets) rows.push_back(row(code, mode, set));
    }

    expectpinnedrows(tablepath, rows, "ZORVA_WRITE_CATALOGUE_RESULTS");
}

}  // namespace
