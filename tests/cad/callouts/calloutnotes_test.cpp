// Lengths in a note rewritten in the other unit system: inch values and
// feet-inch lengths of imperial jobs as millimetres, spacings and laps of
// metric jobs as feet and inches.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "cad/callouts/text/calloutnotes.h"
#include "calloutjob.h"

namespace {

using CalloutNotes = testsupport::CalloutJob;

struct Case {
    const char* in;
    std::string out;
};

TEST_F(CalloutNotes, NotesStayWithoutOtherUnits) {
    EXPECT_EQ(cad::convertnotesmaybe(false, "  LAP 12\"  "), "  LAP 12\"  ");
    EXPECT_EQ(cad::convertnotesmaybe(true, "   "), "   ");
    EXPECT_EQ(cad::convertnotesmaybe(true, ""), "");
    EXPECT_EQ(cad::convertnotesmaybe(true, "  AT WALL  "), "AT WALL");
}

TEST_F(CalloutNotes, ImperialNotesInMillimetres) {
    const Case cases[] = {
        {"12\" CLR", "305m CLR"},
        {"LAP 12\" EA", "LAP305m EA"},
        {"TIE 25-072 @ 12", "TIE 7810m @ 12"},
        {"25-072", "7810"},
        {"25-07%%\xBD EF", "7810m EF"},
        {"25-07\xBD", "7810"},
        {"#5 AT WALL", "#5 AT WALL"},
        {"2-4 LAYERS", "711m LAYERS"},
        {"A-B", "A-B"},
        {"\"12", "\"12"},
    };
    for (const auto& c : cases) EXPECT_EQ(cad::convertnotesmaybe(true, c.in), c.out) << c.in;
    app::state().settings.hardmetrichashlabel = true;
    EXPECT_EQ(cad::convertnotesmaybe(true, "12\" CLR"), "#305 CLR");
}

TEST_F(CalloutNotes, MetricNotesInFeetAndInches) {
    job('S', 'M');
    const Case cases[] = {
        {"@300 EW @450", "@1-00 EW @1-06"},
        {"@5 EW", "@5 EW"},
        {"LAP 600", "LAP 2-00"},
        {"lap 600", "lap 2-00"},
        {"AT WALL 600", "AT WALL 600"},
        {"@ 300", "@ 1-00"},
        {"LAP 600 @300", "LAP 2-00 @1-00"},
    };
    for (const auto& c : cases) EXPECT_EQ(cad::convertnotesmaybe(true, c.in), c.out) << c.in;
}

TEST_F(CalloutNotes, EveryPassStopsAfter21Rounds) {
    job('S', 'M');
    std::string note, expected;
    for (int i = 0; i < 25; ++i) {
        note += "@300 ";
        expected += i < 21 ? "@1-00 " : "@300 ";
    }
    expected.pop_back();
    EXPECT_EQ(cad::convertnotesmaybe(true, note), expected);

    job('I', 'I');
    note.clear();
    expected.clear();
    // Each value takes the blank before it along (as in "LAP305m").
    for (int i = 0; i < 25; ++i) {
        note += "1\" ";
        expected += i < 21 ? "25m" : " 1\"";
    }
    EXPECT_EQ(cad::convertnotesmaybe(true, note), expected);
    // Dashes that are no length never end the pass early nor loop for ever.
    EXPECT_EQ(cad::convertnotesmaybe(true, std::string(60, '-')), std::string(60, '-'));
}

TEST_F(CalloutNotes, FindersGivePositionsAndValues) {
    const auto inch = cad::findinchvalue("LAP 12\" EA", 0);
    EXPECT_EQ(inch.first, 4);
    EXPECT_EQ(inch.last, 7);
    EXPECT_EQ(inch.value, 12);
    EXPECT_EQ(cad::findinchvalue("LAP 12\" EA", 8).first, 0);
    EXPECT_EQ(cad::findinchvalue("AB\" 12\"", 0).first, 0);  // only the first inch mark counts

    const auto feet = cad::findfeetinchvalue("TIE 25-072 @ 12", 0);
    EXPECT_EQ(feet.first, 5);
    EXPECT_EQ(feet.last, 11);
    EXPECT_EQ(feet.value, 1230);
    EXPECT_EQ(cad::findfeetinchvalue("TIE 25-072 @ 12", 10).first, 0);

    job('S', 'M');
    const auto mm = cad::findmmvalue("X LAP 600 @300", 0);
    EXPECT_EQ(mm.first, 7);
    EXPECT_EQ(mm.last, 9);
    EXPECT_EQ(mm.value, 600);
    EXPECT_EQ(cad::findmmvalue("X LAP 600 @300", 9).value, 300);
    EXPECT_EQ(cad::findmmvalue("@5", 0).first, 0);
}

}  // namespace
