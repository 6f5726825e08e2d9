// The bar-line validation: the order of its checks, the warning form (alert
// and an exclamation box titled "Line N WARNING!"; silent with messages
// off, the result still set), the size and footing-pad checks, the rebar
// guard, the per-type dimension rules, the right triangles and arcs judged
// against silent recomputed copies, and the opposite-side and offset rules.
// The line itself is never changed by these rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/defaultmaterials.h"
#include "app/materials.h"
#include "app/state.h"
#include "app/barsizes.h"
#include "bending/linelengths.h"
#include "bending/validation.h"
#include "bending/validationdims.h"
#include "bending/validationtriangles.h"
#include "platform/ui.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
const std::string title = "Line 12 WARNING!";

class Validation : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.currentjob.szish = "I";
        app::setunitmodes();
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        const auto last = static_cast<std::size_t>(app::lastmaterialindex());
        core.materialtable[last + 1].category = "M";
        core.materialtable[last + 1].mat6 = "6X6W2.9";
        app::countmaterials();
    }
    // A rebar line of the type, with quantity and tag length.
    static BarlineBuilder bar(const char* type) { return BarlineBuilder().qty(2).size("#5").taglen(480).type(type); }
    // Runs the check; returns the result flag.
    bool check(datafiles::Barline line, bool messages = true) {
        const datafiles::Barline before = line;
        int16_t lineno = 12, show = messages ? -1 : 0, result = 0, changed = 0;
        bending::barlinevalidationcheck(line, lineno, show, result, 0, 0, changed);
        EXPECT_EQ(changed, 0);
        EXPECT_TRUE(line == before) << "the line was changed";
        return result != 0;
    }
    void expectwarning(const std::string& prompt, const std::string& boxtitle = title) {
        ui.expectmsgbox(prompt, boxtitle, platform::vbOK);
    }
};

TEST_F(Validation, SizeChecksFireEvenSilentlyAndOnlyForCountedLinesWithLength) {
    expectwarning("Warning: Size is empty!");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48)));
    EXPECT_TRUE(check(BarlineBuilder().qty(2).taglen(48), false));  // no box, still invalid

    expectwarning("Warning:  Size not found in Materials file!" + crlf + crlf + "Size: ZZ9");
    EXPECT_TRUE(check(BarlineBuilder().qty(2).size("ZZ9").taglen(48)));

    // No pieces or no length: the size checks are skipped, the rebar guard ends it.
    EXPECT_FALSE(check(BarlineBuilder().qty(0).size("ZZ9").taglen(48)));
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("ZZ9")));
    // Not rebar (mesh): the guard ends the check before the straight-bar rule.
    EXPECT_FALSE(check(BarlineBuilder().qty(2).size("6X6W2.9").cutlen(40)));
    EXPECT_FALSE(check(BarlineBuilder().qty(2).cutlen(40)));
}

TEST_F(Validation, FootingPadClearances) {
    struct Case {
        int32_t top, sides, bottom, topqty, topspacing;
        const char* prompt;  // "" passes
    };
    const char* zero = "Warning: FPAD clearance(s) are zero. Please check clearances!";
    const char* large = "Warning: FPAD clearance(s) seem too large. Please check clearances!";
    const std::vector<Case> cases = {
        {12, 12, 12, 0, 0, ""},     {24, 24, 24, 0, 0, ""},  {25, 12, 12, 0, 0, large}, {12, 25, 12, 0, 0, large},
        {12, 12, 25, 0, 0, large},  {0, 12, 12, 0, 0, ""},   {0, 12, 12, 3, 0, zero},  {0, 12, 12, 0, 48, zero},
        {12, 0, 12, 0, 0, zero},    {12, 12, 0, 0, 0, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " " << c.sides << " " << c.bottom);
        const datafiles::Barline line = BarlineBuilder()
                                            .code("FPAD")
                                            .dfinput(20, c.top)
                                            .dfinput(21, c.sides)
                                            .dfinput(22, c.bottom)
                                            .dfinput(7, c.topqty)
                                            .dfinput(12, c.topspacing);
        if (*c.prompt) expectwarning(c.prompt);
        EXPECT_EQ(check(line), *c.prompt != 0);
        ui.verify();
    }
    // Bar listing mode does not check footing pads.
    app::state().core.modebarlisting = true;
    EXPECT_FALSE(check(BarlineBuilder().code("FPAD").dfinput(20, 99).dfinput(21, 99).dfinput(22, 99)));
}

}  // namespace
