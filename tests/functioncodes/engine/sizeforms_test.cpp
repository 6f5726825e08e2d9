// Every function code that takes the line's bar size reads it in each form
// the job's size mode allows ("#5" as the Sz/Gr column shows it, "5", a
// grade name), in an imperial and a metric job: the lines it generates are
// of that size, written as typed lines are, and weigh as their material.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/functionlines.h"
#include "support/barlinebuilder.h"
#include "support/structurecodetest.h"

namespace {

using datafiles::Barline;

struct Sample {
    const char* code;
    std::vector<std::pair<int, int32_t>> inputs;
};

// Inputs that give each code a few bars (quarter inches or millimetres).
const std::vector<Sample>& samples() {
    static const std::vector<Sample> all{
        {"LINE", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}}},
        {"GRID", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}}},
        {"GRIX", {{1, 960}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}, {11, 48}, {12, 2880}, {13, 120}}},
        {"VARY", {{1, 480}, {2, 960}, {3, 480}, {4, 48}, {5, 2880}, {6, 120}}},
        {"DNUT", {{1, 480}, {2, 960}, {3, 48}, {4, 2880}, {5, 120}}},
        {"ELLI", {{1, 480}, {2, 240}, {3, 480}, {4, 48}, {5, 2880}, {6, 120}}},
        {"CIRC", {{1, 960}, {2, 48}, {3, 2880}, {4, 120}}},
        {"RADI", {{1, 960}, {2, 48}, {3, 2880}, {4, 120}}},
        {"SPRL", {{1, 96}, {2, 480}, {3, 24}, {5, 2880}}},
        {"CTI", {{1, 96}, {2, 480}, {3, 48}}},
        {"RTI", {{1, 96}, {2, 48}, {3, 480}, {4, 48}}},
        {"3RT", {{1, 96}, {2, 48}, {3, 480}, {4, 48}}},
        {"BDT", {{1, 96}, {2, 48}, {3, 480}, {4, 48}}},
        {"COLV", {{1, 480}, {2, 480}, {3, 48}, {4, 2880}, {5, 120}}},
        {"MLEN", {{1, 480}, {2, 48}, {4, 240}, {5, 240}}},
        {"CMUV", {{1, 480}, {2, 12}, {3, 480}, {4, 48}, {6, 240}, {7, 120}}},
        {"OCTA", {{1, 480}, {3, 12}, {4, 48}, {5, 2880}, {6, 120}, {7, 1}}},
        {"HEXA", {{1, 480}, {3, 12}, {4, 48}, {5, 2880}, {6, 120}, {7, 1}}},
    };
    return all;
}

class SizeForms : public testsupport::StructureCodeTest {
protected:
    void SetUp() override {
        StructureCodeTest::SetUp();
        app::countmaterials();
    }
    static void mode(char size) {
        app::state().core.currentjob.szish = std::string(1, size);
        app::setunitmodes();
        app::state().core.lengthimperial = true;
    }
    // The generated bar lines of the sample with the size typed.
    static std::vector<Barline> bars(const Sample& s, const std::string& size) {
        Barline fcnline = testsupport::BarlineBuilder().code(s.code).qty(2).size(size);
        for (auto [k, v] : s.inputs) fcnline.dfinputs[static_cast<std::size_t>(k)] = v;
        std::vector<Barline> found;
        for (const Barline& l : expand(fcnline))
            if (!l.szgr.isblank() && !functioncodes::isfunctionline(l) && !functioncodes::iscommentline(l))
                found.push_back(l);
        return found;
    }
};

TEST_F(SizeForms, EachCodeReadsTheSizeInEveryForm) {
    struct Job {
        char mode;
        std::vector<std::string> forms;  // the first is the table's own name
    };
    for (const Job& job : {Job{'I', {"#5", "5"}}, Job{'S', {"16"}}, Job{'H', {"15"}}}) {
        mode(job.mode);
        for (const Sample& s : samples()) {
            std::vector<double> weights;
            for (const std::string& form : job.forms) {
                SCOPED_TRACE(std::string(1, job.mode) + " " + s.code + " " + form);
                const std::vector<Barline> lines = bars(s, form);
                EXPECT_FALSE(lines.empty());
                double total = 0;
                for (const Barline& l : lines) {
                    const std::string size = l.szgr.text();
                    // The line's own size, or another the code worked out,
                    // written as the table names it.
                    EXPECT_GT(app::findsize(size), 0) << size;
                    EXPECT_NE(app::barsizenumber(size), 0) << size;
                    if (app::barsizenumber(size) == app::barsizenumber(job.forms[0])) {
                        EXPECT_EQ(size, job.forms[0]);
                    }
                    const double w = bending::lineweight(l);
                    EXPECT_GT(w, 0) << size;
                    total += w;
                }
                weights.push_back(total);
            }
            if (weights.size() == 2) {
                EXPECT_DOUBLE_EQ(weights[0], weights[1]) << s.code;
            }
        }
    }
}

// A grade name stays on the lines of its size; another size the code works
// out takes the table's plain name.
TEST_F(SizeForms, AGradeNameStaysOnItsLines) {
    mode('I');
    app::state().core.materialtable[60] = app::state().core.materialtable[3];
    app::state().core.materialtable[60].mat6 = "#5GR75";
    app::state().core.materialtable[60].mathashcode = app::materialhashcode("#5GR75");
    app::countmaterials();
    Barline grix = testsupport::BarlineBuilder().code("GRIX").size("#5GR75");
    for (auto [k, v] : samples()[2].inputs) grix.dfinputs[static_cast<std::size_t>(k)] = v;
    grix.dfinputs[10] = 6;
    std::vector<std::string> sizes;
    for (const Barline& l : expand(grix))
        if (!l.szgr.isblank()) sizes.push_back(l.szgr.text());
    ASSERT_FALSE(sizes.empty());
    for (const std::string& size : sizes) EXPECT_TRUE(size == "#5GR75" || size == "#6") << size;
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "#6"), sizes.end());
}

}  // namespace
