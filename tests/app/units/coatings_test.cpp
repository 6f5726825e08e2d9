// Coatings and colours: the coating class of a code (plain and, for the
// reports, detailed), the code of a class, long names where the last
// matching rule wins, the coating letter added to a mark, the check that a
// release's lines share its coating and grade, tag colour names and
// numbers, one-character colour codes, and colour values of built-in and
// custom colours.
#include <gtest/gtest.h>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "support/apptest.h"

namespace {

using app::state;

datafiles::Barline coated(const std::string& ep, const std::string& szgr = "") {
    datafiles::Barline l;
    l.ep = ep;
    l.szgr = szgr;
    return l;
}

using Coatings = testsupport::AppTest;

TEST_F(Coatings, ClassOfACode) {
    struct Case {
        const char* code;
        // An unknown code has line class 0, but coatingindex still places it: XY in 2 with black,
        // ZE in 3 with epoxy. The plain class folds special coatings into 2, 3 and 4, so EW counts
        // as 3 and SS as 2; the detailed one keeps them apart.
        int16_t line, plain, detailed;
    } cases[] = {
        {"ep ", 3, 3, 3}, {"b", 2, 2, 2},    {"", 2, 2, 2},     {"XY", 0, 2, 2},  {"10", 3, 3, 3},
        {"7", 3, 3, 3},   {"GA", 4, 4, 4},   {"G", 4, 4, 4},    {"SS", 5, 2, 5},  {"BL", 2, 2, 2},
        {"WE", 7, 3, 7},  {"W", 7, 2, 7},    {"EW", 8, 3, 8},   {"GW", 9, 4, 9},  {"MA", 10, 2, 10},
        {"m", 10, 2, 10}, {"FX", 11, 2, 11}, {"F4", 11, 2, 11}, {"f2", 11, 2, 11}, {"FR", 12, 2, 12},
        {" E", 3, 3, 3},  {"ZE", 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(app::linecoatingindex(coated(c.code)), c.line);
        // coatingindex reads this flag from the state, so it is set before each call: 0 for the
        // plain classes, -1 for the detailed ones.
        state().printing.reportmodeflag3 = 0;
        EXPECT_EQ(app::coatingindex(coated(c.code)), c.plain);
        state().printing.reportmodeflag3 = -1;
        EXPECT_EQ(app::coatingindex(coated(c.code)), c.detailed);
    }
    EXPECT_TRUE(app::isvalidcoatingcode(""));
    EXPECT_TRUE(app::isvalidcoatingcode("ga"));
    EXPECT_FALSE(app::isvalidcoatingcode("XY"));
}

TEST_F(Coatings, CodeOfAClass) {
    // Code and class are not inverses: class 2 gives two blanks, and class 6 gives BL although the
    // code BL itself is of class 2.
    const char* codes[] = {"  ", "  ", "  ", "EP", "GA", "SS", "BL", "WE",
                           "EW", "GW", "MA", "FX", "FR", "  "};
    for (int16_t n = 0; n <= 13; ++n) EXPECT_EQ(app::coatingcode(n), codes[n]) << n;
    EXPECT_TRUE(app::isepoxy(" ep"));
    EXPECT_TRUE(app::isepoxy("10"));
    // Stricter than the plain class, which puts EW in 3 with epoxy.
    EXPECT_FALSE(app::isepoxy("EW"));
}

TEST_F(Coatings, LongNames) {
    struct Case {
        const char* code;
        // A later match replaces the name of a more general one: F and FS are FORM SAVER, but FR
        // ends as FRP and F2 as MMF2. A code that no rule knows comes back as typed, blanks
        // included.
        const char* name;
    } cases[] = {
        {"fx", "MMFX"},          {"F", "FORM SAVER"},    {"FS", "FORM SAVER"},   {"F2", "MMF2"},
        {"FR", "FRP"},           {"ZZ", "ZZ"},           {"MA", "MA"},           {"GA", "GALVANIZED"},
        {"B", "BLACK"},          {"BL", "BLACK"},        {"10", "10 MIL EPOXY"}, {"7", "7 MIL EPOXY"},
        {"PB", "PRE-BENT EPOXY"}, {"SS", "STAINLESS"},   {"W", "WELDABLE"},      {"EW", "EPOXY COATED"},
        {"EP", "EPOXY"},         {" zz ", " zz "},
    };
    for (const Case& c : cases) EXPECT_EQ(app::coatingname(c.code), c.name) << c.code;
    state().settings.coatingoption = 1;
    EXPECT_EQ(app::coatingname("E"), "EPOXY");
    EXPECT_EQ(app::coatingname("EW"), "EPOXY");
    state().settings.coatingoption = 10;
    EXPECT_EQ(app::coatingname("EP"), "GREEN EPOXY");
    EXPECT_EQ(app::coatingname("E"), "EPOXY COATED");
}

TEST_F(Coatings, MarkLetterOfADifferentCoating) {
    struct Case {
        const char* release;
        const char* line;
        const char* mark;
        // Lines of the release's own class keep their mark, so WE adds nothing in a W release. F2
        // is not added twice to a mark that ends in it. Blanks around the mark go when letters are
        // added and stay otherwise: " A12 " becomes "A12S", but "A12 " stays.
        const char* result;
    } cases[] = {
        {"BL", "GA", "A12", "A12G"},   {"BL", "F2", "A12", "A12F2"}, {"BL", "F2", "A12F2", "A12F2"},
        {"", "SS", " A12 ", "A12S"},   {"GA", "GA", "A12", "A12"},   {"ga", "G", "A12", "A12"},
        {"BL", "WE", "A12", "A12W"},   {"W", "WE", "A12", "A12"},    {"BL", "FX", "A12", "A12F"},
        {"BL", "F4", "A12", "A12F4"},  {"BL", "FR", "A12", "A12FR"}, {"BL", "EW", "A12", "A12E"},
        {"BL", "BL", "A12 ", "A12 "},  {"BL", "MA", "A12", "A12"},   {"SS", "SS", "A12", "A12"},
        {"EW", "", "A12", "A12E"},  // the release's coating name says epoxy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.release) + "/" + c.line + "/" + c.mark);
        state().core.currentrelease.Matcode = c.release;
        EXPECT_EQ(app::coatingdescription(c.mark, coated(c.line)), c.result);
    }
    // In an epoxy or pre-bent release every mark stays.
    for (const char* release : {"EP", "E", "7", "PB"}) {
        state().core.currentrelease.Matcode = release;
        EXPECT_EQ(app::coatingdescription("A12", coated("GA")), "A12") << release;
    }
}

TEST_F(Coatings, LinesMatchTheRelease) {
    auto& table = state().core.materialtable;
    app::redim(table, 5);
    table[1].category = "R", table[1].mat6 = "#5", table[1].mat12 = "#5 GR60";
    table[2].category = "R", table[2].mat6 = "#6", table[2].mat12 = "#6 GR75";
    app::countmaterials();
    datafiles::Releaserecord release;
    release.Matcode = "GA";
    release.grade = "60";
    // The empty first entry does not spoil the match, and the line without a code counts as having
    // the release's coating.
    std::vector<datafiles::Barline> lines = {{}, coated("G", "#5"), coated("", "#5")};
    EXPECT_TRUE(app::linesmatchrelease(release, lines));
    lines.push_back(coated("EP", "#5"));
    EXPECT_FALSE(app::linesmatchrelease(release, lines));
    // The coating is right, but #6 is GR75 in the material table and the release asks for 60.
    lines.back() = coated("GA", "#6");
    EXPECT_FALSE(app::linesmatchrelease(release, lines));
    lines.back() = coated("GA", "");
    EXPECT_FALSE(app::linesmatchrelease(release, lines));
    // Back to the lines that matched, so that the missing grade, and then the missing coating, is
    // the only cause of the refusal.
    lines.pop_back();
    release.grade = "";
    EXPECT_FALSE(app::linesmatchrelease(release, lines));
    release.grade = "60";
    release.Matcode = "";
    EXPECT_FALSE(app::linesmatchrelease(release, lines));
}

TEST_F(Coatings, TagColours) {
    state().settings.colournames1 = "BRONZE,205,127,50";
    // Custom colours follow the built-in ones: the first setting is number 8, the third is 10, and
    // the unset second gives an empty name. Quotes around a name are dropped.
    state().settings.colournames3 = "'TEAL',0,128,128";
    EXPECT_EQ(app::linecolor(1), "Black");
    EXPECT_EQ(app::linecolor(7), "Yellow");
    EXPECT_EQ(app::linecolor(8), "BRONZE");
    EXPECT_EQ(app::linecolor(10), "TEAL");
    EXPECT_EQ(app::linecolor(9), "");
    EXPECT_EQ(app::linecolor(0), " ");
    EXPECT_EQ(app::linecolor(18), " ");
    EXPECT_EQ(app::colornameindextext("bronze"), "8");
    EXPECT_EQ(app::colornameindextext("RED"), "3");
    EXPECT_EQ(app::colornameindextext(""), "");
    EXPECT_EQ(app::colornameindextext("MAUVE"), "");

    struct Case {
        int32_t index;
        const char* code;
    } cases[] = {{1, "0"}, {10, "9"}, {11, "A"}, {12, "B"}, {17, "G"}};
    // The code stands for the number less one, as a digit up to 9 and then a letter: 10 gives 9,
    // 11 gives A for ten, 17 gives G for sixteen.
    for (const Case& c : cases) {
        EXPECT_EQ(app::colorindexchar(c.index), c.code);
        EXPECT_EQ(app::colorcharindextext(c.code), std::to_string(c.index));
    }
    EXPECT_EQ(app::colorindexchar(0), "");
    EXPECT_EQ(app::colorcharindextext(" "), "0");
}

TEST_F(Coatings, ColourValues) {
    state().settings.colournames1 = "BRONZE,205,127,50";
    state().settings.colournames2 = "HOT,300,-5,12.5";
    // A value is red + 256 x green + 65536 x blue: 205 + 32512 + 3276800 = 3309517.
    EXPECT_EQ(app::colorfromname("bronze"), 3309517);
    EXPECT_EQ(app::colorfromname("hot"), 255 + 65536 * 12);  // kept within 0 to 255
    EXPECT_EQ(app::colorfromname(" green "), 50 + 256 * 155 + 65536 * 100);
    EXPECT_EQ(app::colorcode("White"), 16777215);
    EXPECT_EQ(app::colorcode("RED"), 255 + 65536 * 35);
    // An unknown name gives 0, which is also the value of black.
    EXPECT_EQ(app::colorcode("Grey"), 0);
    EXPECT_EQ(app::printcolorfromname("bronze"), 3309517);
    // With this setting on, the custom colour prints as 0, black.
    state().settings.opt563 = true;
    EXPECT_EQ(app::printcolorfromname("bronze"), 0);
}

}  // namespace
