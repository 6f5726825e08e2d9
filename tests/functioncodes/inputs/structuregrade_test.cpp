// A structure's grade given to its generated lines: the forms of a graded
// short name tried in order, the G-less retry, the grade 40 fallback and
// the search by printed grade, over a small material table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materialrecord.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/inputs/structuregrade.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// One material row for a test. The name goes to mat6, the long name to mat12 and the printed grade
// to Taggradetoprint, and the remaining fields are copied from the last default bar.
struct Entry {
    const char* name;
    const char* longname;
    const char* printedgrade;
};

class StructureGrade : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }

    // The default bars, then the entries given, each a #5 bar.
    void table(const std::vector<Entry>& entries) {
        // The table is rebuilt from the defaults on each call, so a case does not see the entries
        // of the case before it.
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        // A copy, not a reference: push_back below may move the table's storage, which would leave
        // a reference to its last element dangling.
        const app::Materialrecord bar = core.materialtable[static_cast<std::size_t>(app::ubound(core.materialtable))];
        for (const Entry& e : entries) {
            app::Materialrecord m = bar;
            m.mat6 = e.name;
            m.mat12 = e.longname;
            m.Taggradetoprint = e.printedgrade;
            core.materialtable.push_back(m);
        }
        // The count is the table's upper bound, not its size, since element 0 is included in
        // size(). The hash codes are set last, once the new names are in place.
        core.materialcount = app::ubound(core.materialtable);
        app::setmaterialhashcodes();
    }

    static std::vector<std::string> sizes(const std::vector<Barline>& lines) {
        std::vector<std::string> out;
        // Starts at 1 because element 0 is a placeholder, so a vector holding just that element
        // gives an empty result.
        for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(app::trimnulls(lines[i].szgr.raw()));
        return out;
    }
};

// For size 5 and grade 60, the rows drop the winning name step by step: 560 beats 5G60, which
// beats 5GR60, and 5A60 beats 5-60. The later rows leave the direct forms without a match, and the
// last two expect the size to stay "5".
TEST_F(StructureGrade, FirstMatchingFormOrThePrintedGrade) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* grade;
        const char* size;
    } cases[] = {
        {"size and grade", {{"5-60", "", ""}, {"5A60", "", ""}, {"560", "", ""}}, "60", "560"},
        {"G form", {{"5-60", "", ""}, {"5G60", "", ""}, {"5GR60", "", ""}}, "60", "5G60"},
        {"GR form", {{"5-60", "", ""}, {"5GR60", "", ""}}, "60", "5GR60"},
        {"A before dash", {{"5-60", "", ""}, {"5A60", "", ""}}, "60", "5A60"},
        {"dash form", {{"5-60", "", ""}}, "60", "5-60"},
        {"blanks and case", {{"5A60", "", ""}}, " g60 ", "5A60"},
        {"G grade tried whole first", {{"5G60", "", ""}, {"5-60", "", ""}}, "G60", "5G60"},
        {"G grade retried without G", {{"5-60", "", ""}}, "G60", "5-60"},
        {"printed grade", {{"#5X", "", "75"}}, "75", "#5X"},
        {"grade 40 as G", {{"5G", "#5 GRADE 40", ""}}, "40", "5G"},
        {"grade 40 by its printed grade", {{"5G", "#5 GRADE 40", ""}, {"#5Y", "", "40"}}, "40", "#5Y"},
        {"nothing known", {{"#5X", "", "75"}}, "80", "5"},
        {"blank grade", {{"5", "", ""}, {"5-60", "", ""}}, "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table(c.entries);
        std::vector<Barline> lines(2);
        lines[1] = BarlineBuilder().qty(4).size("5").taglen(480);
        functioncodes::applystructuregrade(c.grade, lines);
        EXPECT_EQ(sizes(lines), std::vector<std::string>{c.size});
    }
}

// Every line is looked at: a line given its size by the printed grade does
// not stop the later lines from taking the grade.
TEST_F(StructureGrade, EveryMaterialLineTakesTheGrade) {
    // Size 5 has no name that fits grade 75, so it falls through to the printed grade of #5X,
    // while size 4 matches 4-75 by the dash form. Both routes therefore run within one call.
    table({{"#5X", "", "75"}, {"4-75", "", ""}});
    std::vector<Barline> lines(7);
    lines[1] = BarlineBuilder().qty(4).size("5").taglen(480);
    lines[2] = BarlineBuilder().qty(6).size("5").taglen(240);
    lines[3] = BarlineBuilder().qty(2).size("4").taglen(240);
    lines[4] = BarlineBuilder().code("C").qty(0).size("5");           // a comment line
    lines[5] = BarlineBuilder().qty(0).size("5").taglen(240);         // no pieces
    lines[6] = BarlineBuilder().qty(3).size("").taglen(240);          // no size
    functioncodes::applystructuregrade("75", lines);
    // The last three lines keep the size they came with: the comment line, the line without pieces
    // and the line without a size.
    EXPECT_EQ(sizes(lines), (std::vector<std::string>{"#5X", "#5X", "4-75", "5", "5", ""}));

    // With nothing but the placeholder there is no line to grade, and the vector must keep its
    // length.
    std::vector<Barline> none(1);
    functioncodes::applystructuregrade("75", none);
    EXPECT_EQ(none.size(), 1u);
}

}  // namespace
