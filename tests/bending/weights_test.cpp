// Bar-line and bar-list weights: pieces x feet x pounds per foot rounded
// once to whole pounds (published #5 weight 1.043 lb/ft); REQ and TIMES
// multiply, "-" subtracts, an unknown size weighs nothing while an
// accessory line weighs its pounds; function lines add nothing to a list.
// The truck check warns only above the limit, never at it, and never with
// no limit.
#include <gtest/gtest.h>

#include "app/defaultmaterials.h"
#include "app/materials.h"
#include "app/state.h"
#include "app/barsizes.h"
#include "bending/weights.h"
#include "support/apptest.h"

namespace {

datafiles::Barline bar(const char* size, int32_t qty, int32_t feet) {
    datafiles::Barline line;
    line.szgr = size;
    line.qty = qty;
    line.taglen = feet * 48;
    return line;
}

class Weights : public testsupport::AppTest {
protected:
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
    EXPECT_EQ(bending::lineweightplain(line), 1252);  // 1251.6
    line.plusminus = "-";
    EXPECT_EQ(bending::lineweightplain(line), -1252);  // Int(-1251.6 + 0.5)
    EXPECT_EQ(bending::lineweightplain(bar("#99", 10, 20)), 0);
    auto acc = bar("ACC", 4, 0);
    acc.acclbs = 37;
    EXPECT_EQ(bending::lineweightplain(acc), 37);
}

TEST_F(Weights, TruckWarningOnlyAboveTheLimit) {
    std::vector<datafiles::Barline> lines(1);
    lines.push_back(bar("#5", 10, 20));  // 209
    auto comment = bar("#5", 10, 20);
    comment.code = "C";
    lines.push_back(comment);  // a function line: nothing
    EXPECT_EQ(bending::barlistweight(lines, 1, 2), 209);

    bool cancelled = true, heavy = true;
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);  // no limit
    EXPECT_FALSE(heavy);
    app::state().settings.opt253 = 209;
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);
    EXPECT_FALSE(heavy);
    app::state().settings.opt253 = 208;
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n209 lbs = 0.1 tons", "Release Too Heavy",
                    platform::vbOK);
    bending::warnreleasetooheavy(lines, cancelled, heavy, false);
    EXPECT_TRUE(heavy);
    EXPECT_FALSE(cancelled);
    ui.expectmsgbox("Warning: Release exceeds truck weight: \r\n\r\n209 lbs = 0.1 tons", "Release Too Heavy",
                    platform::vbCancel);
    bending::warnreleasetooheavy(lines, cancelled, heavy, true);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(bending::truckweighttext(45000), "45,000 lbs = 22.5 tons");
}

TEST_F(Weights, SilentTotalIsTheShortText) {
    std::vector<datafiles::Barline> lines(1);
    for (int i = 0; i < 6; ++i) lines.push_back(bar("#5", 10, 20));
    std::string text;
    bending::totalweightdialog(true, lines, text, "");
    EXPECT_EQ(text, "1,254 lbs");
    lines.resize(2);
    bending::totalweightdialog(true, lines, text, "");
    EXPECT_EQ(text, "  209 lbs ");
}

}  // namespace
