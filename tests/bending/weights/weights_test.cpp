// Bar-line and bar-list weights: pieces x feet x pounds per foot rounded
// once to whole pounds (published #5 weight 1.043 lb/ft); REQ and TIMES
// multiply, "-" subtracts, an unknown size weighs nothing while an
// accessory line weighs its pounds; function lines add nothing to a list.
// The truck check warns only above the limit, never at it, and never with
// no limit.
#include <gtest/gtest.h>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "bending/weights/weights.h"
#include "support/apptest.h"

namespace {

// Fields not set here keep their defaults. taglen counts 1/48 foot in these imperial jobs, so 20
// feet is stored as 960.
datafiles::Barline bar(const char* size, int32_t qty, int32_t feet) {
    datafiles::Barline line;
    line.szgr = size;
    line.qty = qty;
    line.taglen = feet * 48;
    return line;
}

class Weights : public testsupport::AppTest {
protected:
    // The material table is replaced before countmaterials, which has to count the new one.
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.currentjob.szish = "I";
        app::setunitmodes();
        app::state().core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
    }
};

TEST_F(Weights, PlainLinesWeighPiecesTimesFeetTimesPoundsPerFoot) {
    auto line = bar("#5", 10, 20);
    EXPECT_EQ(bending::lineweightplain(line), 209);  // 208.6
    line.req = 2;
    line.times = 3;
    // Rounding comes after all the factors: 208.6 x 2 x 3 = 1251.6 gives 1252, where six lines
    // rounded one by one would give 1254.
    EXPECT_EQ(bending::lineweightplain(line), 1252);  // 1251.6
    line.plusminus = "-";
    // Int goes down to the next lower whole number, so -1251.1 becomes -1252. Cutting off the
    // decimals would give -1251 and leave a subtracted line one pound short of its counterpart.
    EXPECT_EQ(bending::lineweightplain(line), -1252);  // Int(-1251.6 + 0.5)
    EXPECT_EQ(bending::lineweightplain(bar("#99", 10, 20)), 0);
    auto acc = bar("ACC", 4, 0);
    acc.acclbs = 37;
    // The 37 lb stand for the whole line and are not multiplied by the quantity of 4.
    EXPECT_EQ(bending::lineweightplain(acc), 37);
}

TEST_F(Weights, TruckWarningOnlyAboveTheLimit) {
    std::vector<datafiles::Barline> lines(1);
    lines.push_back(bar("#5", 10, 20));  // 209
    auto comment = bar("#5", 10, 20);
    comment.code = "C";
    lines.push_back(comment);  // a function line: nothing
    EXPECT_EQ(bending::barlistweight(lines, 1, 2), 209);

    // Both flags start as true, so the checks show that the function resets them even when it
    // gives no warning.
    bool cancelled = true, heavy = true;
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);  // no limit
    EXPECT_FALSE(heavy);
    app::state().settings.opt253 = 209;
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);
    EXPECT_FALSE(heavy);
    // One pound under the 209 lb of the list is enough to bring up the warning.
    app::state().settings.opt253 = 208;
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n209 lbs = 0.1 tons", "Release Too Heavy",
                    platform::vbOK);
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);
    EXPECT_TRUE(heavy);
    EXPECT_FALSE(cancelled);
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n209 lbs = 0.1 tons", "Release Too Heavy",
                    platform::vbCancel);
    // The Cancel answer comes back in cancelled, while heavy reports the weight whatever the
    // answer is.
    bending::warnreleasetooheavy(lines, cancelled, heavy, true);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(bending::truckweighttext(45000), "45,000 lbs = 22.5 tons");
}

TEST_F(Weights, TruckWarningWeighsTheGrandTotalInPounds) {
    auto& s = app::state();
    s.settings.opt253 = 45000;
    auto acc = bar("ACC", 1, 0);
    std::vector<datafiles::Barline> lines(2, acc);
    bool cancelled = true, heavy = true;
    // The first value is exactly the limit and the second is just under it. Neither may show a
    // box, and no answer is queued for one.
    for (int32_t pounds : {45000, 44999}) {
        lines[1].acclbs = pounds;
        bending::warnreleasetooheavy(lines, cancelled, heavy, true);
        EXPECT_FALSE(heavy);
        EXPECT_FALSE(cancelled);
    }
    // 45,001 / 2000 = 22.5005 still shows as 22.5 tons, so only the pounds in the message reveal
    // the excess.
    lines[1].acclbs = 45001;
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n45,001 lbs = 22.5 tons", "Release Too Heavy",
                    platform::vbCancel);
    bending::warnreleasetooheavy(lines, cancelled, heavy, true);
    EXPECT_TRUE(heavy);
    EXPECT_TRUE(cancelled);
    // The same overweight line brings no warning in estimating mode, and heavy is cleared again.
    s.core.modeestimating = true;
    bending::warnreleasetooheavy(lines, cancelled, heavy, true);
    EXPECT_FALSE(heavy);
    s.core.modeestimating = false;

    // 45,000 lb is 20,412 kg in a metric job's array, and 45,000.3 lb again.
    s.core.currentjob.lenim = "M";
    app::setunitmodes();
    // This weight passed without a warning in the imperial job above. After the way through
    // kilograms it counts as more than 45,000, though the message shows it rounded.
    lines[1].acclbs = 45000;
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n45,000 lbs = 22.5 tons", "Release Too Heavy",
                    platform::vbOK);
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);
    EXPECT_TRUE(heavy);
}

TEST_F(Weights, SilentTotalIsTheShortText) {
    std::vector<datafiles::Barline> lines(1);
    for (int i = 0; i < 6; ++i) lines.push_back(bar("#5", 10, 20));
    std::string text;
    bending::totalweightdialog(true, lines, text, "");
    // Six lines of 209 lb, rounded one by one, give 1,254, not the 1,252 of a single rounding.
    EXPECT_EQ(text, "1,254 lbs");
    // This leaves the filler and one bar line.
    lines.resize(2);
    bending::totalweightdialog(true, lines, text, "");
    // The smaller weight comes padded with blanks on both sides, and callers receive them as part
    // of the text.
    EXPECT_EQ(text, "  209 lbs ");
}

}  // namespace

namespace {

// A suite of its own name that reuses the unit and material setup of Weights unchanged.
class LineWeights : public Weights {};

TEST_F(LineWeights, FunctionLinesAndTheCodeField) {
    auto fcn = bar("#5", 10, 20);
    fcn.code = "line";
    EXPECT_EQ(bending::lineweight(fcn), 0);  // detailing: a function line weighs nothing
    // lineweight changes the line it is given: the code is put into capitals in the caller's own
    // object.
    EXPECT_EQ(fcn.code.text(), "LINE");
    auto plain = bar("#5", 10, 20);
    plain.code = "NONE";
    // The order of these checks matters. lineweightplain leaves the code "NONE" as it is, while
    // lineweight blanks it, so the plain weight has to be taken first.
    EXPECT_EQ(bending::lineweightplain(plain), 209);
    EXPECT_EQ(plain.code.text(), "NONE");
    EXPECT_EQ(bending::lineweight(plain), 209);
    EXPECT_EQ(plain.code.text(), "");
}

TEST_F(LineWeights, WasteBySizeAndCoating) {
    auto& s = app::state();
    // With both flags set the table counts as already read, so the percentages entered below are
    // the ones in use.
    s.core.markuppersizeloaded = true;
    s.core.markuppersizeread = true;
    // The first index is the bar size. The second is 1 for uncoated and 2 for coated bars.
    s.core.markuppersize[5][1] = 5;
    s.core.markuppersize[5][2] = 8;
    s.core.markuppersize[6][1] = 4;  // coated column 0: the uncoated one serves
    const auto plain5 = bar("#5", 10, 20);  // 209 lb
    auto epoxy5 = plain5;
    epoxy5.ep = "E";
    auto epoxy6 = bar("#6", 10, 20);  // 300 lb
    epoxy6.ep = "E";
    const auto plain7 = bar("#7", 10, 20);  // 409 lb
    // A percentage for the size wins over the general one, and #7, which has none, falls back to 3
    // percent. A general value of 0, 100 or below 0 switches waste off altogether, even for #5
    // with its own 5 percent.
    struct Case {
        double scrap;
        datafiles::Barline line;
        double factor;
    } cases[] = {
        {3, plain5, 1.05}, {3, epoxy5, 1.08}, {3, plain7, 1.03}, {3, epoxy6, 1.04},
        {0, plain5, 1.0},  {100, plain5, 1.0}, {-2, plain7, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scrap << " " << c.line.szgr.text() << c.line.ep.text());
        s.settings.scrappercent = c.scrap;
        // The factor is applied to the whole pounds and the result is not rounded again: 209 x
        // 1.05 = 219.45.
        EXPECT_DOUBLE_EQ(bending::lineweightwithwaste(c.line), bending::lineweightplain(c.line) * c.factor);
    }
    // An epoxy release coats every line.
    s.settings.scrappercent = 3;
    s.core.currentrelease.Matcode = "E";
    // The line itself has no coating, so the 8 percent can only come from the release.
    EXPECT_DOUBLE_EQ(bending::lineweightwithwaste(plain5), 209 * 1.08);
}

TEST_F(LineWeights, BentClass) {
    // The class depends on type and size together: type 1 gives 2 at #3 but 1 at #4. Type 9 at #3
    // moves from 1 to 2 only with estimating mode and opt367 both on. A blank type, STR and DT all
    // give 0.
    struct Case {
        const char* type;
        const char* size;
        bool estimating, option367;
        int want;
    } cases[] = {
        {"1", "#3", false, false, 2}, {"1", "#4", false, false, 1}, {"T1", "#6", false, false, 2},
        {"9", "#3", false, false, 1}, {"9", "#3", true, true, 2},   {"9", "#3", true, false, 1},
        {"DT", "#6", false, false, 0}, {"", "#6", false, false, 0}, {"3A", "#8", false, false, 2},
        {"26B", "#8", false, false, 2}, {"37", "#8", false, false, 1}, {"STR", "#8", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.size);
        // Both switches are set anew for every case, so none carries over from the row before.
        app::state().core.modeestimating = c.estimating;
        app::state().settings.opt367 = c.option367;
        auto line = bar(c.size, 1, 10);
        line.typ = c.type;
        EXPECT_EQ(bending::bentclass(line), c.want);
    }
}

}  // namespace
