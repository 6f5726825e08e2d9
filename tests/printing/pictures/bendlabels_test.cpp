// The texts around a printed bend picture: the bend label table (382 rows
// in their order, rows chosen by the alternate picture set and by the R
// dimension at each build, the erase row of 35 at every call), coupler
// descriptions, and the placement: dimension texts at their grid places in
// the font the scale asks for, legs of blank dimensions erased from the
// bands, the "TYPE" caption in the first free place, keyword notes, spiral
// turn counts and the letter legend; groups that read wrong are skipped,
// the print flag off prints nothing and layout-only leaves the surface alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendlabels.h"
#include "printing/pictures/dotpictures.h"
#include "printing/core/fvsp.h"
#include "printing/pictures/labeltable.h"
#include "support/apptest.h"

namespace {

using platform::PrintCommand;

// Picture labels of a bend type with dimensions by letter, in the
// seven-character shape form ("   206 " is 2 feet 6 inches).
geometry::Picturelabels labelsof(const std::string& type, std::vector<std::pair<char, std::string>> dims = {}) {
    // Slots follow the order of the letter string: R is 0, A is 1, G is 7 and J is 11, with the
    // bend type in slot 12. A letter outside the string would index far beyond the array, so pass
    // only those twelve.
    geometry::Picturelabels labels{};
    labels[12] = type;
    const std::string letters = "RABCDEFGHKOJ";
    for (const auto& [letter, text] : dims) labels[letters.find(letter)] = text;
    return labels;
}

// Most tests place labels around a picture whose origin is (1440, 1440) and whose bands are fully
// dotted, then check the printed texts and which dots were cleared. At scale 1 a grid column is
// 144 twips and a row 160, and column c starts at 1440 + (c - 2) * 144. A new StartDoc between
// cases drops the texts of the case before, which textof needs because it wants exactly one match.
class BendLabels : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.bendlabelfontname = "Arial";
        app::state().settings.bendlabelfontsize = 9;
        // Makes the labels bold at full size too; the font test turns it off to see the scale's
        // own effect.
        app::state().settings.opt259 = true;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    std::vector<PrintCommand> texts() { return surface().texts(1); }
    // The one text printed that reads so (after trailing blanks).
    PrintCommand textof(const std::string& wanted) {
        PrintCommand found;
        int count = 0;
        for (const PrintCommand& c : texts())
            if (app::rtrimnulls(c.text) == wanted) found = c, ++count;
        // Not fatal: with no match an empty command goes back and the caller's position checks
        // fail as well. Calling textof without using its result is therefore a check that the text
        // was printed once.
        EXPECT_EQ(count, 1) << wanted;
        return found;
    }
    // An own picture at (1440, 1440), every column of every band dotted.
    void placeown(geometry::Picturelabels& labels, double scale = 1, int16_t print = -1, int16_t layout = 0) {
        // Dots are filled afresh for each call, so erasures never add up over several placements.
        bands = full();
        std::string letters;
        printing::placebendlabels(labels, true, bands, 1440, 1440, 0, {}, letters, scale, print, layout);
    }
    static printing::Dotpicture full() {
        printing::Dotpicture p = printing::emptydotpicture();
        // Bands count from 1, so index 0 keeps what the empty picture has there. All bits are set
        // so that any cleared character shows.
        for (int band = 1; band <= 10; ++band) p[band].assign(160, '\xFF');
        return p;
    }
    // Columns from..to (1-based) of the band are all NUL, or all untouched.
    bool erased(int band, int from, int to) const {
        // The bounds are inclusive and count from 1: columns 1 to 72 become substr(0, 72).
        return bands[band].substr(from - 1, to - from + 1) == std::string(to - from + 1, '\0');
    }
    bool untouched(int band, int from, int to) const {
        return bands[band].substr(from - 1, to - from + 1) == std::string(to - from + 1, '\xFF');
    }
    // The tables must have been built before. An unknown code gives row 0, which exists but is no
    // code's row, so a misspelt code shows up as wrong text and not as a crash.
    const std::string& labelrow(const std::string& code) {
        return app::state().printing.labelrows[printing::findlabelrow(code)];
    }
    const std::string& eraserow(const std::string& code) {
        return app::state().printing.eraserows[printing::findlabelrow(code)];
    }

    printing::Dotpicture bands;
};

TEST_F(BendLabels, CouplerDescriptions) {
    // Leading blanks and lower case do not matter, as " mt" shows. Codes that are no coupler, or
    // have no description, give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {" mt", "TERMINATOR BOTH ENDS"}, {"DTT", "TERMINATOR BOTH ENDS"}, {"tr2\0", "THREADED"},
        {"DTS", "TERM EE"},          {"GT", "TERMINATOR"},     {"AA", "STANDARD COUPLER"},
        {"DPB", "POSITION COUPLER"}, {"NCB", "NATIONAL COARSE THREAD"},
        {"NLT", "NATIONAL COARSE 1 END ONLY"}, {"LKY", "TERMINATOR TO LK"}, {"LKZ", "TERMINATOR TO LK9"},
        {"RLY", "SA FEMALE"},        {"LK9", ""},               {"RL", ""}, {"", ""}, {"4", ""},
    };
    for (const auto& [code, description] : cases) EXPECT_EQ(printing::couplerdescription(code), description) << code;
}

TEST_F(BendLabels, TableHoldsEveryCodeOnceInItsRowWithRow57Blank) {
    printing::buildlabeltables(false);
    const app::PrintingState& p = app::state().printing;
    EXPECT_EQ(p.labelrowcount, 382);
    EXPECT_EQ(p.labelrowsbuilt, 1);
    // One more than the row count, because rows are numbered from 1 and index 0 is spare.
    ASSERT_EQ(p.labelrows.size(), 383u);
    ASSERT_EQ(p.eraserows.size(), 383u);
    EXPECT_TRUE(app::isblank(p.labelrows[57]));
    EXPECT_TRUE(app::isblank(p.eraserows[57]));
    std::set<std::string> codes;
    for (int k = 1; k <= 382; ++k) {
        EXPECT_EQ(p.labelrows[k].size(), 160u) << k;
        EXPECT_EQ(p.eraserows[k].size(), 160u) << k;
        // Row 57 carries no code, so it takes no part in the check for duplicates.
        if (k == 57) continue;
        // The code is the first three characters of a row. insert() reports false for one already
        // seen, and a second row with the same code could not be told apart by a lookup.
        EXPECT_TRUE(codes.insert(app::trimnulls(p.labelrows[k].substr(0, 3))).second) << k;
    }
    EXPECT_EQ(printing::findlabelrow("4"), 1);
    EXPECT_EQ(printing::findlabelrow("T7G"), 382);
    EXPECT_EQ(printing::findlabelrow("SP"), 58);
    // 0 is the answer for a code without a row.
    EXPECT_EQ(printing::findlabelrow("STR"), 0);
    EXPECT_EQ(printing::findlabelrow("t20"), 0);
    // After the code come groups of seven characters: slot, row, column and a placement letter.
    // "010104S" puts slot 1 (A) on row 1 starting at column 4; "080828E" lets slot 8 (H) end at
    // column 28 of row 8.
    EXPECT_EQ(app::rtrimnulls(labelrow("80")), " 80010104S020208S030320S070703S080828E100814E000518E");
    // Erase groups are ten digits and a dash: slot, first band, first unit, last band, last unit.
    // "0201010312-" clears bands 1 to 3 up to unit 12 when B is blank; a unit is six characters,
    // so that is character 72.
    EXPECT_EQ(app::rtrimnulls(eraserow("80")), "0101010303-0201010312-0704011007-");
    // A code without places of its own holds the code alone and erases nothing.
    EXPECT_EQ(app::rtrimnulls(labelrow("5A")), " 5A");
    EXPECT_TRUE(app::isblank(eraserow("5A")));
}

TEST_F(BendLabels, RowsFollowTheAlternateSetAndTheRDimensionAtEachBuild) {
    struct Case {
        const char* code;
        bool alternate, rblank;
        const char* labels;  // start of the label row
        const char* erase;
    };
    const Case cases[] = {
        {"35", true, false, " 35010911S020407E030209S040413E050716E", "0108011013-0706181028-0710011028-"},
        {"35", false, false, " 35010911S020407E030209S040413E050717E",
         "0108011013-0201011007-0301011011-1108201028-0503131020-"},
        {"36", true, false, " 36010710E", "0101011013-0301171028-"},
        {"36", false, false, " 36010507S", "0101011011-"},
        {"T11", true, false, "T11070105E", "0701010110-0103060610-"},
        {"46", false, false, " 46020215E", "0201010228-0301211028-0505011013-0605010609-0408131028-"},
        {"S4B", false, false, "S4B010404S", "0601231028-0605220728-"},
        {"S4B", false, true, "S4B010404S", ""},
        {"15", false, true, " 15010701S", "0105011003-0705251028-"},
        {"3C", false, false, " 3C010701U", "0104010401-0104011002-0106011003-0704251028-0705241028-0201011003-"
                                           "0201010404-0601221028-0602210328-"},
    };
    for (const Case& c : cases) {
        // The setting has to be in place before the build, which picks the rows by it.
        app::state().settings.opt289 = c.alternate;
        printing::buildlabeltables(c.rblank);
        // Only as much of the row as the case lists is compared; the erase row below is compared
        // whole.
        EXPECT_EQ(labelrow(c.code).substr(0, std::string(c.labels).size()), c.labels) << c.code;
        EXPECT_EQ(app::rtrimnulls(eraserow(c.code)), c.erase) << c.code << c.alternate << c.rblank;
    }
}

TEST_F(BendLabels, AlternateSetChangesTheEraseRowOf35AtOnceAndTheRestAtTheNextBuild) {
    geometry::Picturelabels labels = labelsof("80");
    placeown(labels);
    app::state().settings.opt289 = true;
    // Placement rewrites the dimension texts in the labels, so each call gets a freshly made set.
    labels = labelsof("80");
    placeown(labels);
    // Row 35 now has the alternate erase groups while its label row and all of row 36 are still
    // those of the first build.
    EXPECT_EQ(app::rtrimnulls(eraserow("35")), "0108011013-0706181028-0710011028-");
    EXPECT_EQ(labelrow("35").substr(0, 38), " 35010911S020407E030209S040413E050717E");
    EXPECT_EQ(app::rtrimnulls(eraserow("36")), "0101011011-");

    // Unlike the type 80 placements before it, this one with R given builds the tables again, and
    // the setting reaches the remaining rows.
    labels = labelsof("3A", {{'R', "   100 "}});
    placeown(labels);
    EXPECT_EQ(labelrow("35").substr(0, 38), " 35010911S020407E030209S040413E050716E");
    EXPECT_EQ(app::rtrimnulls(eraserow("36")), "0101011013-0301171028-");
}

TEST_F(BendLabels, DimensionTextsGoToTheirGridPlacesAndBlankLegsAreErased) {
    geometry::Picturelabels labels = labelsof("80", {{'A', "   206 "}, {'G', "   100 "}});
    placeown(labels);
    // The shape form is turned into feet and inches in the caller's labels, not just on paper.
    EXPECT_EQ(labels[1], "2-6");
    EXPECT_EQ(labels[7], "1-0");

    const PrintCommand a = textof("2-6");
    // A's group is row 1, column 4: 1440 + (4 - 2) * 144 = 1728 across and 1440 + 160 = 1600 down.
    // G, on row 7 at column 3, follows the same rule.
    EXPECT_DOUBLE_EQ(a.x1, 1728);
    EXPECT_DOUBLE_EQ(a.y1, 1600);
    EXPECT_EQ(a.font, (platform::PrintFont{"Arial", 9, true, false, false}));
    const PrintCommand g = textof("1-0");
    EXPECT_DOUBLE_EQ(g.x1, 1584);
    EXPECT_DOUBLE_EQ(g.y1, 2560);

    // B blank: its groups clear characters 1 to 72 of bands 1 to 3; A and G
    // are given, so their legs stay.
    for (int band = 1; band <= 3; ++band) {
        EXPECT_TRUE(erased(band, 1, 72)) << band;
        EXPECT_TRUE(untouched(band, 73, 160)) << band;
    }
    for (int band = 4; band <= 10; ++band) EXPECT_TRUE(untouched(band, 1, 160)) << band;
    // Erasing overwrites characters with NUL and must not shorten a band.
    for (int band = 1; band <= 10; ++band) EXPECT_EQ(bands[band].size(), 160u);
}

TEST_F(BendLabels, PlacementLettersShiftTheTextAndEndAlignedTextsStopAtColumnOne) {
    // Type 4: A ends at column 6 of row 3, B starts at column 8 of row 1
    // a third of a row up (R), F ends at column 26 a third of a row up (D).
    geometry::Picturelabels labels =
        labelsof("4", {{'A', " 10011 "}, {'B', "   206 "}, {'F', "  12 0 "}});
    // Half scale halves the grid steps but leaves the origin alone.
    placeown(labels, 0.5);
    EXPECT_EQ(labels[1], "100-11");
    const PrintCommand a = textof("100-11");
    // Six characters ending at column 6 begin at column 1, one scaled step left of the origin:
    // 1440 - 72 = 1368.
    EXPECT_DOUBLE_EQ(a.x1, 1440 - 144 * 0.5);
    EXPECT_DOUBLE_EQ(a.y1, 1440 + 3 * 160 * 0.5);
    const PrintCommand b = textof("2-6");
    EXPECT_DOUBLE_EQ(b.x1, 1440 + 6 * 144 * 0.5);
    EXPECT_NEAR(b.y1, 1440 + (1 - 1.0 / 3) * 160 * 0.5, 1e-9);
    const PrintCommand f = textof("12-0");
    // Four characters ending at column 26 begin at column 23, which is 21 steps from the origin:
    // 1440 + 21 * 72 = 2952.
    EXPECT_DOUBLE_EQ(f.x1, 1440 + (26 - 4 + 1 - 2) * 144 * 0.5);
    EXPECT_NEAR(f.y1, 1440 + (1 - 1.0 / 3) * 160 * 0.5, 1e-9);
}

TEST_F(BendLabels, FontFollowsTheScale) {
    struct Case {
        double scale;
        platform::PrintFont font;
    };
    // Up to 0.6 the size is 6, at 0.9 it is 8, and just above that the size from the settings
    // applies.
    const Case cases[] = {
        {0.25, {"Arial", 6, true}},
        {0.6, {"Arial", 6, true}},
        {0.9, {"Arial", 8, true}},
        {0.91, {"Arial", 9, true}},
    };
    app::state().settings.opt259 = false;
    for (const Case& c : cases) {
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof("80", {{'A', "   206 "}});
        placeown(labels, c.scale);
        const PrintCommand a = textof("2-6");
        EXPECT_EQ(a.font.size, c.font.size) << c.scale;
        // With the setting off, bold is left to the scale: small labels up to 0.9 are bold, larger
        // ones are not.
        EXPECT_EQ(a.font.bold, c.scale <= 0.9) << c.scale;
    }
}

TEST_F(BendLabels, CaptionTakesTheFirstFreePlace) {
    struct Case {
        const char* type;
        std::vector<std::pair<char, std::string>> dims;
        int line, column;
    };
    const Case cases[] = {
        {"ZZ9", {}, 1, 1},                  // no table row: the caption alone
        {"4", {}, 1, 1},                    // line 1 free
        {"4", {{'B', "  10 0 "}}, 10, 1},   // B's text fills line 1 from column 8
        {"46", {}, 10, 1},                  // never on line 1
    };
    for (const Case& c : cases) {
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof(c.type, c.dims);
        placeown(labels);
        const PrintCommand caption = textof("TYPE " + std::string(c.type));
        EXPECT_DOUBLE_EQ(caption.x1, 1440 + (c.column - 2) * 144) << c.type;
        EXPECT_DOUBLE_EQ(caption.y1, 1440 + c.line * 160 - (c.line == 1 ? 108 : 0)) << c.type;
        EXPECT_EQ(caption.font.size, 9);
        // A type without a row erases nothing.
        if (std::string(c.type) == "ZZ9") {
            for (int band = 1; band <= 10; ++band) EXPECT_TRUE(untouched(band, 1, 160));
        }
    }

    // Small pictures: 7.2-point caption a row-gap up on the upper lines.
    surface().StartDoc();
    geometry::Picturelabels labels = labelsof("ZZ9");
    placeown(labels, 0.5);
    const PrintCommand small = textof("TYPE ZZ9");
    EXPECT_DOUBLE_EQ(small.x1, 1440 - 144 * 0.5);
    EXPECT_DOUBLE_EQ(small.y1, 1440 + 160 * 0.5 - 144 - 108);
    // 7.2 has no exact binary value, so the sizes are compared in float precision.
    EXPECT_FLOAT_EQ(static_cast<float>(small.font.size), 7.2f);

    // No caption with settings line 302, nor when the details carry the dimensions.
    for (int which = 0; which < 2; ++which) {
        // Each pass turns one switch on and the other off, to show that either alone suppresses
        // the caption.
        app::state().settings.opt302 = which == 0;
        app::state().printing.detbendpictures = which == 1 ? -1 : 0;
        surface().StartDoc();
        labels = labelsof("ZZ9");
        placeown(labels);
        EXPECT_TRUE(texts().empty()) << which;
    }
}

TEST_F(BendLabels, StraightBarOnItsOwnPicturePlacesNothing) {
    geometry::Picturelabels labels = labelsof("STR", {{'A', "  20 0 "}});
    placeown(labels);
    // Not even the caption appears, although a code without a table row normally gets one, as ZZ9
    // does. The dimension text is still put into feet and inches.
    EXPECT_TRUE(texts().empty());
    for (int band = 1; band <= 10; ++band) EXPECT_TRUE(untouched(band, 1, 160));
    EXPECT_EQ(labels[1], "20-0");
}

TEST_F(BendLabels, CouplerNotesAndTheirKeywordsArePrinted) {
    struct Case {
        const char* type;
        const char* note;
        int line, column;
    };
    const Case cases[] = {
        {"MT", "TERMINATOR BOTH ENDS", 1, 10},
        {"DTS", "TERM EE", 4, 23},
        {"GP", "POSITION", 2, 2},
        {"DA", "STANDARD", 1, 15},
        {"26C", "HOOKS OUT OF PLANE", 10, 10},
    };
    for (const Case& c : cases) {
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof(c.type);
        placeown(labels);
        // textof compares the whole text, so POSITION and STANDARD have to be printed without the
        // word COUPLER that the full description carries.
        const PrintCommand note = textof(c.note);
        EXPECT_DOUBLE_EQ(note.x1, 1440 + (c.column - 2) * 144) << c.type;
        EXPECT_DOUBLE_EQ(note.y1, 1440 + c.line * 160) << c.type;
    }
}

TEST_F(BendLabels, SpiralTurnsAndTexts) {
    // SP: the turn count of D loses its zero inches and says TURNS.
    geometry::Picturelabels labels = labelsof("SP", {{'D', "   500 "}});
    placeown(labels);
    textof("5 TURNS");

    // SPR: three lines of turn counts under the caption's line (1 here).
    surface().StartDoc();
    labels = labelsof("SPR", {{'A', "   206 "}, {'D', "  12 0 "}});
    placeown(labels);
    // Only the feet count as turns: A's 2-6 gives 2 and D's 12-0 gives 12, while blank dimensions
    // read 0.
    const PrintCommand first = textof("X TRN BOT= 2    TURNS TOP= 0");
    EXPECT_DOUBLE_EQ(first.x1, 1440 + 12 * 144);
    // The lines are 144 twips apart whatever the grid row is: the first is at 1240 and the third
    // at 1528.
    EXPECT_DOUBLE_EQ(first.y1, 1440 + (1 - 3.5) * 144 + 160);
    EXPECT_EQ(first.font, (platform::PrintFont{"Arial", 7, true}));
    textof("TURNS BOT= 0   X TRN TOP= 0");
    const PrintCommand third = textof("TURNS MID=12");
    EXPECT_DOUBLE_EQ(third.y1, 1440 + (3 - 3.5) * 144 + 160);

    surface().StartDoc();
    // This setting moves the block ten columns right and two lines down; the third line goes from
    // (3168, 1528) to (4608, 1816).
    app::state().settings.opt377 = true;
    labels = labelsof("SPR");
    placeown(labels);
    const PrintCommand moved = textof("TURNS MID=0");
    EXPECT_DOUBLE_EQ(moved.x1, 1440 + 22 * 144);
    EXPECT_DOUBLE_EQ(moved.y1, 1440 + 1.5 * 144 + 160);
}

TEST_F(BendLabels, GenericPictureGetsItsCaptionAndTheLegendWhenAsked) {
    geometry::Picturelabels labels = labelsof("4", {{'A', "   206 "}, {'C', "   100 "}});
    printing::Dotpicture box = full();
    std::string letters;
    printing::placebendlabels(labels, false, box, 1440, 1440, 0, {}, letters, 1, -1, 0);
    // With the own-picture flag false the grid places do not apply: A and C are given but not
    // printed, and the dots stay as they are.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(app::rtrimnulls(texts()[0].text), "TYPE 4");
    EXPECT_EQ(box, full());

    surface().StartDoc();
    app::state().settings.opt559 = true;
    labels = labelsof("4", {{'A', "   206 "}, {'C', "   100 "}});
    printing::placebendlabels(labels, false, box, 1440, 1440, 0, {}, letters, 1, -1, 0);
    // The letters are an output here: those of the dimensions that are not blank, in order.
    EXPECT_EQ(letters, "AC");
    const PrintCommand c = textof("C= 1-0");
    EXPECT_DOUBLE_EQ(c.x1, 1440 - 144 + 1584);
    // Legend lines go by place in the list, not by letter: C is second of two and so takes step 3,
    // as the first entry takes step 2. The generic picture's legend is also raised by 172.8.
    EXPECT_DOUBLE_EQ(c.y1, 1440 + 3 * 240 - 36 - 172.8);
    textof("A= 2-6");
}

TEST_F(BendLabels, CustomTypesPlaceTheirShapeCodesOrALegendOfTheirLetters) {
    datafiles::Shapemasterrecord entry;
    entry.bendcode = "X1";
    // A custom shape code has the letter, a two-digit row, a two-digit column and the placement
    // letter: row 3, column 5 gives 1872 across and 1920 down.
    entry.shapecodes6[1] = "A0305S";
    geometry::Picturelabels labels = labelsof("X1", {{'A', "   206 "}});
    printing::Dotpicture none = printing::emptydotpicture();
    std::string letters = "ab";
    printing::placebendlabels(labels, false, none, 1440, 1440, -1, entry, letters, 1, -1, 0);
    const PrintCommand a = textof("2-6");
    EXPECT_DOUBLE_EQ(a.x1, 1440 + 3 * 144);
    EXPECT_DOUBLE_EQ(a.y1, 1440 + 3 * 160);
    textof("TYPE X1");
    // A and the caption only: with shape codes present, the letters passed in produce no legend.
    EXPECT_EQ(texts().size(), 2u);

    // Without shape codes: the legend, a second column from the seventh
    // letter on and no blank after "=" then.
    surface().StartDoc();
    entry.shapecodes6[1] = "";
    letters = " abcdefg ";
    labels = labelsof("X1", {{'A', "   206 "}, {'G', "   100 "}});
    printing::placebendlabels(labels, false, none, 1440, 1440, -1, entry, letters, 1, -1, 0);
    // The caller's letters come back trimmed and in upper case.
    EXPECT_EQ(letters, "ABCDEFG");
    const PrintCommand first = textof("A=2-6");
    EXPECT_DOUBLE_EQ(first.x1, 1440 - 144);
    EXPECT_DOUBLE_EQ(first.y1, 1440 + 2 * 240 - 36);
    const PrintCommand seventh = textof("G=1-0");
    // The seventh letter starts the second column on the same line as A, 1008 twips right of the
    // origin.
    EXPECT_DOUBLE_EQ(seventh.x1, 1440 + 1008);
    EXPECT_DOUBLE_EQ(seventh.y1, 1440 + 2 * 240 - 36);
    // A listed letter whose dimension is blank still gets its entry, with nothing after the sign.
    textof("B=");

    surface().StartDoc();
    letters = "AB";
    labels = labelsof("X1", {{'A', "   206 "}});
    printing::placebendlabels(labels, false, none, 1440, 1440, -1, entry, letters, 1, -1, 0);
    textof("A= 2-6");
    textof("B=");
}

TEST_F(BendLabels, PrintFlagOffAndLayoutOnly) {
    geometry::Picturelabels labels = labelsof("80", {{'A', "   206 "}});
    placeown(labels, 1, 0);
    EXPECT_TRUE(texts().empty());
    // The caption's place (line 10, as line 1 holds A) is still set.
    EXPECT_DOUBLE_EQ(surface().CurrentX(), 1440 - 144);
    EXPECT_DOUBLE_EQ(surface().CurrentY(), 1440 + 1600);
    // The print flag holds back texts only; the legs of blank dimensions are cleared all the same.
    EXPECT_TRUE(erased(1, 19, 72));

    // Recognisable values, so that any move of the cursor or change of font in the layout-only
    // call shows.
    surface().setCurrentX(5);
    surface().setCurrentY(7);
    surface().setFontName("Times New Roman");
    labels = labelsof("80", {{'A', "   206 "}});
    // Printing is asked for, but the layout flag wins. Labels are still rewritten and bands
    // erased, which is the result a layout-only caller gets.
    placeown(labels, 1, -1, -1);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(surface().CurrentX(), 5);
    EXPECT_EQ(surface().CurrentY(), 7);
    EXPECT_EQ(surface().FontName(), "Times New Roman");
    EXPECT_EQ(labels[1], "2-6");
    EXPECT_TRUE(erased(2, 1, 72));
}

TEST_F(BendLabels, GroupsThatReadWrongAreSkipped) {
    // Built up front so that there are rows to overwrite; the type 80 placement below keeps tables
    // that are already built and so reads the altered ones.
    printing::buildlabeltables(false);
    app::PrintingState& p = app::state().printing;
    const int16_t row = printing::findlabelrow("80");
    // Slot 12 is the type and not a dimension, "0x" is no number, slot 99 does not exist and the
    // last group is cut off. Only "010104S" in between is good, and reading has to go on past the
    // bad groups to reach it.
    std::string labels80 = " 80120101S0x0101S990101S010104S01";
    // Bad in turn: slot 12, a slot that is no number, a last band of 11 where there are ten, and a
    // cut-off end. "0201010312-" is the one that must still clear bands 1 to 3.
    std::string erase80 = "1201010303-0z01010303-0201011112-0201010312-0201";
    // Padded to the 160 characters a table row has.
    labels80.resize(160, ' ');
    erase80.resize(160, ' ');
    p.labelrows[row] = labels80;
    p.eraserows[row] = erase80;

    geometry::Picturelabels labels = labelsof("80", {{'A', "   206 "}});
    labels[13] = "extra";
    placeown(labels);
    const PrintCommand a = textof("2-6");
    EXPECT_DOUBLE_EQ(a.x1, 1728);
    EXPECT_EQ(texts().size(), 2u);  // A and the caption
    EXPECT_EQ(labels[13], "extra");
    for (int band = 1; band <= 3; ++band) {
        EXPECT_TRUE(erased(band, 1, 72)) << band;
        EXPECT_TRUE(untouched(band, 73, 160)) << band;
    }
    for (int band = 4; band <= 10; ++band) EXPECT_TRUE(untouched(band, 1, 160)) << band;
}

TEST_F(BendLabels, EraseRowOfS4BFollowsTheBarBeingPrinted) {
    geometry::Picturelabels labels = labelsof("S4B", {{'R', "   100 "}});
    placeown(labels);
    EXPECT_TRUE(erased(6, 138, 160));  // F blank: band 6 from unit 23

    // With R blank as well, the row for S4B is rebuilt without groups, so F's blank leg is no
    // longer erased. Groups left over from the bar before would clear dots here.
    labels = labelsof("S4B");
    placeown(labels);
    for (int band = 1; band <= 10; ++band) EXPECT_TRUE(untouched(band, 1, 160)) << band;
}

}  // namespace
