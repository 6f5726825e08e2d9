// Splitting high arc bars and shipping flat type 9 arcs straight: the
// height limit (equal is not over), the questions with their exact texts,
// the lap question and its stored answer, the piece count (pieces past half
// a circle refused, a hoop lapped at every joint), the quantity multiplied,
// metric lines converted both ways, the DNUT replacement's refusals, and
// the radius and tag-length minimums by bar size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "bending/arcs/arcsolvers.h"
#include "bending/arcs/arcsplitting.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"

namespace {

constexpr int B = 2, G = 7, O = 9, H = 10, K = 11, R = 12;

class ArcSplitting : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.settings.arcsplitlength = 352;
        const int16_t row = app::sizetableindex(5);
        s.datafiles.stocklaptable[row][1] = 960;  // 20 ft stock
        s.datafiles.stocklaptable[row][2] = 120;  // 2 ft 6 in lap
    }
    // A #5 type 9 arc of arc length b and radius r, its chord and rise solved.
    static datafiles::Barline arc(int32_t b, int32_t r, int32_t qty = 4) {
        datafiles::Barline line;
        line.szgr = "#5";
        line.typ = "9";
        line.qty = qty;
        line.dim[B] = b;
        line.dim[R] = r;
        bending::solvearclengths(line.dim[B], line.dim[R], line.dim[O], line.dim[H]);
        line.taglen = b;
        return line;
    }
    static datafiles::Barline hoop(int32_t diameter) {
        datafiles::Barline line;
        line.szgr = "#5";
        line.typ = "T3";
        line.qty = 2;
        line.dim[O] = diameter;
        line.taglen = 1257;
        return line;
    }
    struct Call {
        int16_t ask = -1;
        int32_t lap = -1;
        int16_t dnut = 0;
        int16_t generated = 0;
        std::vector<datafiles::Barline> lines;
        void split(datafiles::Barline& line, const std::string& prefix = "LINE 5: ") {
            bending::splitarcbar(line, ask, lap, prefix, dnut, generated, lines);
        }
    };
};

// 2000 quarters on a radius of 1000 rises 460; halves rise 122, thirds 55.
TEST_F(ArcSplitting, QuantityOfFourInThreePiecesIsTwelve) {
    auto line = arc(2000, 1000);
    app::state().settings.arcsplitlength = 100;
    Call call;
    call.ask = 0;
    call.lap = 0;
    call.split(line);
    EXPECT_EQ(line.qty, 12);
    EXPECT_EQ(line.typ.text(), "9");
    EXPECT_EQ(line.dim[B], 667);
    EXPECT_EQ(line.dim[R], 1000);
    EXPECT_EQ(line.taglen, 667);
    EXPECT_LE(line.dim[H], 100);
    EXPECT_GT(line.dim[H], 0);
    EXPECT_EQ(call.lap, 0);
}

TEST_F(ArcSplitting, HeightEqualToTheLimitIsNotOffered) {
    auto line = arc(2000, 1000);
    const int32_t height = line.dim[H];
    app::state().settings.arcsplitlength = height;
    Call call;
    call.split(line);  // no question: the script is empty
    EXPECT_EQ(line.qty, 4);

    app::state().settings.arcsplitlength = height - 1;
    ui.expectmsgbox("LINE 5: Type 9 - Do you want to split this arc bar?",
                    "Arc Height H = " + app::lengthtotextmode(height, true), platform::vbNo);
    call.split(line);
    EXPECT_EQ(line.qty, 4);
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbDefaultButton2);
}

TEST_F(ArcSplitting, LapQuestionAnswerIsUsedAndStored) {
    auto line = arc(2000, 1000);
    app::state().settings.arcsplitlength = 100;
    ui.expectmsgbox("LINE 5: Type 9 - Do you want to split this arc bar?",
                    "Arc Height H = " + app::lengthtotextmode(line.dim[H], true), platform::vbYes);
    ui.expectinputbox("Lap Length for Splitting Arc Bar Size #5", "Arc Bar", " 2-06");
    Call call;
    call.split(line);
    EXPECT_EQ(call.lap, 120);
    // Three pieces: (2000 + 2 x 120) / 3 = 746.67.
    EXPECT_EQ(line.dim[B], 747);
    EXPECT_EQ(line.qty, 12);
    EXPECT_EQ(ui.shown().back().answer, " 2-06");
}

TEST_F(ArcSplitting, CancelledLapLeavesTheCompletedLine) {
    auto line = arc(2000, 1000);
    line.dim[O] = 5;  // a wrong chord the recompute keeps: all four were given
    app::state().settings.arcsplitlength = 100;
    ui.expectmsgbox("Type 9 - Do you want to split this arc bar?",
                    "Arc Height H = " + app::lengthtotextmode(line.dim[H], true), platform::vbYes);
    ui.expectinputbox("Lap Length for Splitting Arc Bar Size #5", "Arc Bar", "");
    Call call;
    const auto before = line;
    call.split(line, "");
    EXPECT_EQ(line.qty, before.qty);
    EXPECT_EQ(line.dim[B], before.dim[B]);
    EXPECT_EQ(call.lap, -1);
}

TEST_F(ArcSplitting, HoopIsLappedAtEveryJoint) {
    // pi x 400 = 1257; with no lap two half circles of 628 (at most 628.3).
    auto line = hoop(400);
    Call call;
    call.ask = 0;
    call.lap = 0;
    call.split(line);
    EXPECT_EQ(line.typ.text(), "9");
    EXPECT_EQ(line.qty, 4);
    EXPECT_EQ(line.dim[B], 628);
    EXPECT_EQ(line.dim[R], 200);
    EXPECT_EQ(line.dim[K], 0);
    EXPECT_EQ(line.dim[G], 0);

    // A lap of 40: two pieces of (1257 + 80) / 2 = 668 pass half a circle,
    // so three of (1257 + 120) / 3 = 459.
    line = hoop(400);
    line.dim[K] = 40;
    call.lap = 40;
    call.split(line);
    EXPECT_EQ(line.qty, 6);
    EXPECT_EQ(line.dim[B], 459);
    EXPECT_EQ(line.dim[K], 0);
}

TEST_F(ArcSplitting, MetricLineComesBackInMillimetres) {
    auto& s = app::state();
    s.core.lengthimperial = false;
    s.core.lengthmetric = true;
    s.settings.arcsplitlength = 100;  // quarter inches in both modes
    auto line = arc(app::quarterstomm(2000), app::quarterstomm(1000));
    Call call;
    call.ask = 0;
    call.lap = 0;
    call.split(line);
    EXPECT_EQ(line.qty, 12);
    EXPECT_EQ(line.dim[B], app::quarterstomm(667));
    EXPECT_EQ(line.dim[R], app::quarterstomm(1000));
    EXPECT_EQ(line.taglen, app::quarterstomm(667));
}

TEST_F(ArcSplitting, NoPieceCountFitsLeavesTheLineWhole) {
    // A lap longer than half the circle: every piece stays over half of it.
    auto line = arc(2000, 1000);
    app::state().settings.arcsplitlength = 100;
    Call call;
    call.ask = 0;
    call.lap = 4000;
    call.split(line);
    EXPECT_EQ(line.qty, 4);
    EXPECT_EQ(line.dim[B], 2000);
}

TEST_F(ArcSplitting, DnutAnswersThatChangeNothing) {
    const std::string prompt = "\r\nsplit T3 line?";
    const std::string title = "Enter Stock, Lap length (separate with comma)";
    for (const char* answer : {"", "20-0", ",2-06", "20-0,", "2-0,20-0", "20-0,0"}) {
        auto line = hoop(400);  // 1257 round, longer than the 960 stock
        ui.expectinputbox(prompt, title, answer);
        Call call;
        call.ask = 0;
        call.dnut = -1;
        call.split(line);
        EXPECT_EQ(call.generated, 0) << answer;
        EXPECT_EQ(line.typ.text(), "T3") << answer;
        EXPECT_EQ(line.qty, 2) << answer;
        EXPECT_EQ(ui.shown().back().text, prompt);
    }
    EXPECT_EQ(ui.shown().front().answer, "");
}

TEST_F(ArcSplitting, DnutOffersTheStockAndLapAndReplacesOnlyByRealLines) {
    auto line = hoop(400);
    ui.expectinputbox("\r\nsplit T3 line?", "Enter Stock, Lap length (separate with comma)", "20-0,2-06");
    Call call;
    call.ask = 0;
    call.dnut = -1;
    call.split(line);
    // The hoop becomes the rings of a DNUT of its radius, twice over: a
    // comment, a 20-foot large arc and the closing arc with its lap.
    EXPECT_EQ(call.generated, -1);
    ASSERT_EQ(call.lines.size(), 4u);
    EXPECT_EQ(call.lines[1].code.text(), "C");
    EXPECT_EQ(call.lines[1].commentexpanded.text(), "place arc bars to make a circle, lap 30\"");
    EXPECT_EQ(call.lines[1].qty, 0);
    struct Arc {
        const char* typ;
        int32_t b, o, r;
    } arcs[] = {{"37", 960, 400, 200}, {"9", 537, -1, 200}};  // -1: the recompute's own
    for (int i = 0; i < 2; ++i) {
        const datafiles::Barline& got = call.lines[static_cast<std::size_t>(i + 2)];
        EXPECT_EQ(got.typ.text(), arcs[i].typ) << i;
        EXPECT_EQ(got.dim[B], arcs[i].b) << i;
        if (arcs[i].o >= 0) {
            EXPECT_EQ(got.dim[O], arcs[i].o) << i;
        }
        EXPECT_EQ(got.dim[R], arcs[i].r) << i;
        EXPECT_EQ(got.qty, 2) << i;
    }
    // The question showed the stock and lap of the size as its default.
    // (The scripted answer stands in for the user's edit of it.)
}

TEST_F(ArcSplitting, TypeNineShipsStraightFromItsSizesMinimums) {
    auto flat = [] {
        datafiles::Barline line;
        line.szgr = "#5";
        line.typ = "9";
        line.dim[B] = 480;
        line.dim[R] = 15 * 48;
        line.dim[H] = 4;
        line.taglen = 10 * 48;
        line.cutlen = 470;
        return line;
    };
    auto line = flat();
    ui.expectmsgbox("LINE 5 -- Do you want this Type 9 bar to ship as a straight bar?",
                    "Type 9 Bar Can Ship Straight", platform::vbYes);
    const int16_t ask = -1, silent = 0;
    bending::type9straight(line, ask, "LINE 5 -- ");
    EXPECT_TRUE(line.typ.isblank());
    EXPECT_EQ(line.taglen, 480);
    EXPECT_EQ(line.cutlen, 0);
    EXPECT_EQ(line.dim[R], 0);
    EXPECT_EQ(line.dim[B], 0);
    EXPECT_EQ(ui.shown().back().style, platform::vbYesNo + platform::vbDefaultButton1);

    line = flat();
    line.dim[R] -= 1;  // a quarter inch under 15 ft
    bending::type9straight(line, ask, "");
    EXPECT_EQ(line.typ.text(), "9");

    line = flat();
    ui.expectmsgbox("Do you want this Type 9 bar to ship as a straight bar?", "Type 9 Bar Can Ship Straight",
                    platform::vbNo);
    bending::type9straight(line, ask, "");
    EXPECT_EQ(line.typ.text(), "9");

    line = flat();
    bending::type9straight(line, silent, "");
    EXPECT_TRUE(line.typ.isblank());

    line = flat();
    line.szgr = "#12";  // no row: 500 ft of both
    line.dim[R] = 499 * 48;
    line.taglen = 500 * 48;
    bending::type9straight(line, silent, "");
    EXPECT_EQ(line.typ.text(), "9");
    line.dim[R] = 500 * 48;
    bending::type9straight(line, silent, "");
    EXPECT_TRUE(line.typ.isblank());
}

}  // namespace
