// Bar list extremes: which line is the longest (O, else the largest
// dimension, an FB bar's or a straight bar's tag length; spirals left out;
// the first of equals), the texts in each unit choice, the widest bent bar
// and the highest arc, and the length mode left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/state/state.h"
#include "bending/lengths/barlistextremes.h"
#include "support/apptest.h"

namespace {

class Extremes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.settings.arcsplitlength = 352;
    }
    static datafiles::Barline line(const std::string& size, const std::string& type, int32_t tag,
                                   const std::string& mark = "") {
        datafiles::Barline l;
        l.szgr = size;
        l.typ = type;
        l.taglen = tag;
        l.mark = mark;
        return l;
    }
    static std::vector<datafiles::Barline> list(std::vector<datafiles::Barline> lines) {
        lines.insert(lines.begin(), datafiles::Barline{});  // element 0 unused
        return lines;
    }
};

TEST_F(Extremes, LongestLineByItsLongBarLength) {
    auto bentwitho = line("#6", "17", 100);
    bentwitho.dim[9] = 500;  // O counts even when another dimension is larger
    bentwitho.dim[1] = 900;
    auto bentnoo = line("#7", "17", 100);
    bentnoo.dim[3] = 700;  // no O: the largest dimension
    auto fb = line("#8", "FB", 650);  // FB with no dimensions: its tag length
    auto spiral = line("#4", "SP", 9000);
    auto straight = line("#5", "", 700);

    EXPECT_EQ(bending::longestbar(list({bentwitho, straight, bentnoo, spiral}), "J1", false),
              "Longest bar is:  size #5, Straight, " + app::lengthtotext(700));
    EXPECT_EQ(bending::longestbar(list({bentnoo, straight}), "J1", false),
              "Longest bar is:  size #7, type 17 , " + app::lengthtotext(700));  // first of equals
    EXPECT_EQ(bending::longestbar(list({fb, bentwitho}), "J1", false),
              "Longest bar is:  size #8, type FB , " + app::lengthtotext(650));
    EXPECT_EQ(bending::longestbar(list({bentwitho}), "J1", false),
              "Longest bar is:  size #6, type 17 , " + app::lengthtotext(500));
}

TEST_F(Extremes, EmptyAndSpiralOnlyListsHaveNoNote) {
    app::state().settings.opt207 = true;  // not even the weights note
    const auto spirals = list({line("#4", "SP", 900), line("#4", "SPS", 900), line("#4", "spr", 900),
                               line("#4", "T99", 900)});
    for (const auto& lines : {list({}), spirals}) {
        EXPECT_EQ(bending::longestbar(lines, "J1", false), "");
        EXPECT_EQ(bending::longbarcheck(lines, true, true, "J1", false), "");
    }
}

TEST_F(Extremes, LongBarCheckInTheUnitsAsked) {
    auto& core = app::state().core;
    const auto lines = list({line("#5", "", 480)});
    // One "#", whether the size is named with it or bare.
    EXPECT_EQ(bending::longbarcheck(lines, true, true, "J1", false), "Long bar is:  size #5, Str, 10-00");
    EXPECT_EQ(bending::longbarcheck(list({line("5", "", 480)}), true, true, "J1", false),
              "Long bar is:  size #5, Str, 10-00");
    EXPECT_EQ(bending::longbarcheck(lines, false, false, "J1", false),
              "Long bar is:  size 16 mm, Str, " + app::trimnulls(app::lengthtotextmode(app::quarterstomm(480), false)) +
                  " mm");
    EXPECT_TRUE(core.lengthimperial);
    EXPECT_FALSE(core.lengthmetric);

    // A metric job: imperial lengths convert and carry no unit.
    core.lengthimperial = false;
    core.lengthmetric = true;
    core.sizeimperial = false;
    core.sizesoftmetric = true;
    const auto metric = list({line("16", "", 3048)});
    EXPECT_EQ(bending::longbarcheck(metric, true, true, "J1", false),
              "Long bar is:  size #5, Str, " + app::trimnulls(app::lengthtotextmode(app::mmtoquarters(3048), true)));
    EXPECT_EQ(bending::longbarcheck(metric, false, false, "J1", false),
              "Long bar is:  size 16 mm, Str, " + app::trimnulls(app::lengthtotext(3048)) + " mm");
    EXPECT_FALSE(core.lengthimperial);
    EXPECT_TRUE(core.lengthmetric);
}

TEST_F(Extremes, WidestBentBarAndHighestArc) {
    auto& core = app::state().core;
    auto straight = list({line("#5", "", 480)});
    EXPECT_EQ(bending::widestbentbar(straight, false), "");

    // A height on a line without a bend: an arc height with no width.
    auto arcline = line("#5", "", 0, "A1");
    arcline.dim[10] = 200;
    auto arcs = list({arcline});
    const std::string arctext = "Largest h (arc):  size #5  Straight  " + app::lengthtotext(200);
    EXPECT_EQ(bending::widestbentbar(arcs, false), arctext);

    auto bent = line("#6", "2", 0, "B7");
    bent.dim[1] = 120;
    bent.dim[2] = 12;  // width 8 (12 / 1.414)
    auto both = list({arcline, bent});
    EXPECT_EQ(bending::widestbentbar(both, false),
              arctext + "   Widest Bent Bar:  Mark=B7   type=2     Width=" + app::lengthtotext(8));

    // A U bar of type 17 with legs of 2-06 and a base of 3-00 lies tilted:
    // its width is the legs over 1.414, 1-09 1/4 (the width written in the
    // program's length text, quarter digit last).
    auto ubar = line("#5", "17", 0, "5A1");
    ubar.dim[2] = 120;
    ubar.dim[3] = 144;
    ubar.dim[4] = 120;
    auto ubars = list({ubar});
    EXPECT_EQ(bending::widestbentbar(ubars, false),
              "Widest Bent Bar:  Mark=5A1   type=17    Width=" + app::lengthtotext(85));
    EXPECT_EQ(app::trimnulls(app::lengthtotext(85)), "1-091");

    core.lengthimperial = false;
    core.lengthmetric = true;
    // In a metric job the height has its imperial text beside it and the
    // width (quarter inches from the width routine) is written in mm.
    auto metricarc = line("16", "9", 0, "A1");
    metricarc.dim[10] = 1000;
    auto metric = list({metricarc});
    EXPECT_EQ(bending::widestbentbar(metric, true),
              "Largest h (arc):  size 5  type 9    " + app::lengthtotext(1000) + "mm  (" +
                  app::trimnulls(app::lengthtotextmode(157, true)) + ")   Widest Bent Bar:  Mark=A1   type=9  " +
                  "   Width=" + app::lengthtotext(app::quarterstomm(157)));
    EXPECT_TRUE(core.lengthmetric);
    EXPECT_FALSE(core.lengthimperial);
}

TEST_F(Extremes, WidestBentBarReadWithoutChangingTheLinesTellsTheSame) {
    // A printout reads its lines as they stand, types in small letters
    // among them: the note is the one the routine that capitalises them
    // gives, and the lines keep their letters.
    auto small = line("#6", "t1", 0, "B7");
    small.dim[1] = 120;
    small.dim[2] = 40;
    small.dim[3] = 60;
    auto capital = line("#5", "17", 0, "5A1");
    capital.dim[2] = 60;
    capital.dim[3] = 72;
    capital.dim[4] = 60;
    for (const auto& lines : {list({small, capital}), list({capital, small}), list({small})}) {
        const std::vector<datafiles::Barline> given = lines;
        std::vector<datafiles::Barline> capitalised = lines;
        const std::string expected = bending::widestbentbar(capitalised, false);
        EXPECT_EQ(bending::widestbentbar(given, false), expected);
        for (std::size_t i = 1; i < given.size(); ++i) EXPECT_EQ(given[i].typ.raw(), lines[i].typ.raw());
    }
    EXPECT_NE(bending::widestbentbar(std::vector<datafiles::Barline>(list({small})), false).find("type=T1"),
              std::string::npos);
}

}  // namespace
