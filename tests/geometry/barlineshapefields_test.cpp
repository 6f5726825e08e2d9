// A bar line turned into the shape field array and its picture labels.
#include "geometry/barlineshapefields.h"

#include <gtest/gtest.h>

#include <string>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/materials.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using app::state;
using geometry::Picturelabels;
using geometry::Shapefields;
using testsupport::BarlineBuilder;

// Fixture with a single known rebar size, #5. The field array and both label arrays live as long
// as the test, so a second fill works on what the first one left behind.
class BarlineShapeFields : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "C:";
        bending::buildsmoothbarnames();
        // Records are used from 1. Only #5 is entered, which is why a line of size "XYZ" counts as
        // having no rebar size.
        app::redim(state().core.materialtable, 1500);
        app::Materialrecord& rebar = state().core.materialtable[1];
        rebar.category = "R";
        rebar.mat6 = "#5";
        // The record is built by hand, so its hash code has to be set to match the size text.
        rebar.mathashcode = app::materialhashcode("#5");
        app::countmaterials();
        mode('I');
    }
    // The job's letters take effect through setunitmodes, so a test that changes another letter
    // afterwards has to call it again.
    static void mode(char size) {
        state().core.currentjob.szish = std::string(1, size);
        app::setunitmodes();
    }

    // Fills from the line's own dimensions, target 1 unless given.
    std::string fill(const datafiles::Barline& line, bool imperial = true, int16_t target = 1) {
        // The conversion takes its dimensions from this array, so it is loaded from the line
        // first. Target 1 builds the first label array and 0 the second.
        bending::dimstoarray(line, lengths, true);
        std::string type;
        geometry::barlinetoshapefields(imperial, target, "", lengths, line, fields, type, first, second);
        return type;
    }

    testsupport::TempRoot root;
    bending::Dimvalues lengths{};
    Shapefields fields;
    Picturelabels first, second;
};

// An imperial length is seven characters: feet, two digits of inches, then the quarters, blank
// when there are none. 1230 is 25 feet (1200) and 30 quarters, 7 2/4", hence "  25072"; 48 is "
// 100 ".
TEST_F(BarlineShapeFields, TypeAndDimensionTexts) {
    struct Case {
        const char* what;
        datafiles::Barline line;
        bool opt328;
        std::string type;
        std::string a;  // field 15
    };
    const Case cases[] = {
        {"bent rebar keeps its type as stored", BarlineBuilder().size("#5").type("2").dim('A', 1230), false,
         "2  ", "  25072"},
        {"no rebar size is straight", BarlineBuilder().size("XYZ").type("17").dim('A', 48), false, "STR",
         "   100 "},
        {"straight bar shows its tag length", BarlineBuilder().size("#5").taglen(960).dim('A', 48), true, "STR",
         "  2000 "},
        {"tag length only under line 328", BarlineBuilder().size("#5").taglen(960).dim('A', 48), false, "STR",
         "   100 "},
        {"a zero length is blank", BarlineBuilder().size("#5").type("T1"), false, "T1 ", "       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().settings.opt328 = c.opt328;
        EXPECT_EQ(fill(c.line), c.type);
        EXPECT_EQ(fields.field(14), c.type);
        EXPECT_EQ(fields.field(15), c.a);
        EXPECT_EQ(first[1], c.a);
        EXPECT_EQ(first[12], app::trimnulls(c.type));
        EXPECT_EQ(lengths[1], c.opt328 ? 960 : c.line.dim[1]);
    }
}

TEST_F(BarlineShapeFields, MetricTexts) {
    mode('H');
    state().core.currentjob.lenim = "M";
    app::setunitmodes();
    // Metric texts are not padded, and a zero length gives an empty text where the imperial one
    // gives seven blanks.
    fill(BarlineBuilder().size("#5").type("2").dim('A', 1200), false);
    EXPECT_EQ(fields.field(15), "1200");
    EXPECT_EQ(fields.field(16), "");
    // With this set the same 1200 is written as 1.200.
    state().datafiles.altsizeset = true;
    fill(BarlineBuilder().size("#5").type("2").dim('A', 1200), false);
    EXPECT_EQ(fields.field(15), "1.200");
    EXPECT_EQ(fields.field(16), "");
}

// The code holds two dimension numbers, the first times 100 plus the second: 305 marks the third
// and fifth, and 1200 only the twelfth. A positive code marks FB and a negative one CR.
TEST_F(BarlineShapeFields, FieldBendAndCriticalMarks) {
    struct Case {
        int16_t code;
        std::string marks;  // the mark at fields 15 to 26, "." for none
    };
    const Case cases[] = {
        {305, "..FB.FB......."}, {-102, "CRCR.........."}, {1200, "...........FB"}, {0, "............"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // All twelve dimensions are one foot, so each text is the same seven characters and
        // whatever follows them is the mark.
        const datafiles::Barline line = BarlineBuilder().size("#5").type("2").dims({48, 48, 48, 48, 48, 48, 48,
                                                                                    48, 48, 48, 48, 48}).fbcrcode(c.code);
        fill(line);
        std::string marks;
        for (int f = 15; f <= 26; ++f) {
            const std::string& text = fields.field(f);
            const std::string tail = text.size() > 7 ? text.substr(7) : "";
            marks += tail.empty() ? "." : tail;
            EXPECT_EQ(text.substr(0, 7), "   100 ");
        }
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(BarlineShapeFields, PictureLabelsAreMadeAfresh) {
    // R is the twelfth dimension of the line but label 0 of the picture; A to K take labels 1 to
    // 11 and the type label 12.
    fill(BarlineBuilder().size("#5").type("T1").dims({48, 96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 144}));
    const Picturelabels firstbar = first;
    EXPECT_EQ(firstbar[0], "   300 ");  // R
    EXPECT_EQ(firstbar[2], "   200 ");
    // Planted in the array that target 1 does not build, to show that a fill for the first bar
    // empties the second one too.
    second[5] = "left over";
    fill(BarlineBuilder().size("#5").type("2").dim('A', 48));
    EXPECT_EQ(first[0], "       ");
    EXPECT_EQ(first[2], "       ");
    EXPECT_EQ(first[12], "2");
    EXPECT_EQ(second, Picturelabels{});

    // Target 0 builds the second array and leaves the first as it was.
    const std::string extra = "extra";
    std::string type;
    const datafiles::Barline other = BarlineBuilder().size("#5").type("T1").dims({48, 96});
    bending::dimstoarray(other, lengths, true);
    // Called directly because fill passes an empty extra text; here the text has to arrive in
    // label 13 of the second array.
    geometry::barlinetoshapefields(true, 0, extra, lengths, other, fields, type, first, second);
    EXPECT_EQ(first[12], "2");
    EXPECT_EQ(second[12], "T1");
    EXPECT_EQ(second[2], "   200 ");
    EXPECT_EQ(second[13], "extra");
    EXPECT_EQ(second[14], "");
}

}  // namespace
