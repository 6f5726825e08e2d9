// Sizes and lengths as callouts draw them: the "#" and metric markings,
// coating letters, the reversed size view, fraction characters.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "cad/callouts/text/calloutlines.h"
#include "cad/callouts/text/calloutsizes.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/preferences/cadsettings.h"
#include "calloutjob.h"

namespace {

using CalloutSizes = testsupport::CalloutJob;

struct Case {
    const char* in;
    const char* out;
};

TEST_F(CalloutSizes, SizeTextsCarryTheirMarking) {
    // A leading digit alone does not earn the "#": "5E" gets it in front and keeps its letter,
    // while "6X6W" stays bare. Words and blanks come back unchanged, trailing spaces included.
    const Case imperial[] = {{"5", "#5"}, {"5E", "#5E"}, {"", ""}, {"6X6W", "6X6W"}, {"ACC", "ACC"},
                             {"CHAIR ", "CHAIR "}, {"  ", "  "}};
    for (const auto& c : imperial) EXPECT_EQ(cad::callouttextsize(c.in), c.out) << c.in;

    // A smooth bar: the diameter sign in an Arial style, "SM" in another.
    cad::cadsettings().cadtextstyle = "Arial Narrow";
    // The style is "Arial Narrow", so the match cannot be on the exact name "Arial". Neither
    // smooth bar text takes a "#".
    EXPECT_EQ(cad::callouttextsize("5S"), "5S\xD8");
    cad::cadsettings().cadtextstyle = "ROMANS";
    EXPECT_EQ(cad::callouttextsize("5S"), "5SSM");

    job('H', 'M');
    EXPECT_EQ(cad::callouttextsize("15"), "15m");
    // This setting drops the "m" again, and no "#" takes its place here, unlike in barsizetext.
    app::state().settings.hardmetrichashlabel = true;
    EXPECT_EQ(cad::callouttextsize("15"), "15");
}

TEST_F(CalloutSizes, CoatingLettersFollowTheSize) {
    struct Grade {
        const char* coating;
        const char* size;
        const char* out;
    };
    // Each row is coating, size, expected text. " ga" shows that blanks and case do not matter,
    // "EP" with "#5" that the "#" is dropped before the letter is added. "B" adds nothing, and an
    // empty size stays empty whatever the coating.
    const Grade cases[] = {{"EP", "#5", "5E"}, {" ga", "6", "6G"}, {"B", "6", "6"}, {"EP", "", ""},
                           {"10", "6", "6E"},  {"7", "6", "6E"},   {"e", "6", "6E"}, {"SS", "6", "6SS"},
                           {"W", "6", "6W"},   {"FX", "6", "6F"},  {"fr", "6", "6FR"}, {"", "#", "#"}};
    for (const auto& c : cases)
        EXPECT_EQ(cad::sizetextwithgrade(c.coating, c.size), c.out) << c.coating << "|" << c.size;
    EXPECT_EQ(cad::coatingsuffix("EP", "5  "), "5E");
    // An unknown coating returns the size untouched, so its trailing blanks survive; "EP" above
    // trims them first.
    EXPECT_EQ(cad::coatingsuffix("XX", "5  "), "5  ");
    EXPECT_EQ(cad::callouttextsize(cad::sizetextwithgrade("EP", "#5")), "#5E");
}

TEST_F(CalloutSizes, ReversedSizeViewShowsTheOtherSystem) {
    EXPECT_EQ(cad::barsizetext("5"), "5");
    app::state().detailing.reversedsizeview = true;
    // A #5 bar is 5/8 inch, 15.875 mm, hence "16m". Sizes with more text after the number, such as
    // "#5GR60" or "5S", are not converted.
    const Case reversed[] = {{"5", "16m"}, {"#5", "16m"}, {"#5GR60", "#5GR60"}, {"ACC", "ACC"}, {"5S", "5S"}, {"", ""}};
    for (const auto& c : reversed) EXPECT_EQ(cad::barsizetext(c.in), c.out) << c.in;
    EXPECT_EQ(cad::sizetextwithgrade("", "5"), "16m");
    app::state().settings.hardmetrichashlabel = true;
    EXPECT_EQ(cad::barsizetext("5"), "#16");
    EXPECT_EQ(cad::sizetextwithgrade("", "5"), "16");

    // In this job the view reverses the other way, from 16 back to "#5".
    job('S', 'M');
    EXPECT_EQ(cad::barsizetext("16"), "#5");
}

TEST_F(CalloutSizes, QuarterInchesBecomeFractionCharacters) {
    // The third digit after the dash counts quarter inches: "25-072" is 7 inches and 2 quarters,
    // so the 2 becomes \xBD. A 0 there, or 12 inches as in "25-122", leaves the text alone.
    const Case intellicad[] = {{"25-072", "25-07%%\xBD"}, {"25-071", "25-07%%\xBC"}, {" 5-003", " 5-00%%\xBE"},
                               {"25-072  ", "25-07%%\xBD"}, {"25-07", "25-07"}, {"25-07 ", "25-07"},
                               {"25-12", "25-12"}, {"25-122", "25-122"}, {"7810", "7810"},
                               {"A-123", "A-123"}, {"25-070", "25-070"}, {"-072", "-07%%\xBD"}};
    for (const auto& c : intellicad) EXPECT_EQ(cad::lengthwithfractions(c.in), c.out) << c.in;

    auto& cad = app::state().cad;
    auto& c = cad::cadsettings();
    cad.intellicad = false;
    // With intellicad off this preference decides the form: ".24" gives the bare character, ".19"
    // keeps "%%" before it.
    c.cadopt050 = ".24";
    EXPECT_EQ(cad::lengthwithfractions("25-072"), "25-07\xBD");
    c.cadopt050 = ".19";
    EXPECT_EQ(cad::lengthwithfractions("25-072"), "25-07%%\xBD");
    cad.intellicad = true;
    c.cadopt050 = "2.5";
    EXPECT_EQ(cad::lengthwithfractions("25-072"), "25-07%%\xBD");

    // A preference line without a character code gives none.
    c.cadopt007 = std::string(1, '\0');
    EXPECT_EQ(cad::lengthwithfractions("25-072"), "25-072");

    // Switched off, the conversion does not even trim trailing blanks.
    c.cadopt005 = false;
    EXPECT_EQ(cad::lengthwithfractions("25-072  "), "25-072  ");
    EXPECT_EQ(cad::lengthtextformat("25-07%%\xBD "), "25-07%%\xBD ");
}

TEST_F(CalloutSizes, FractionShorthandInFreeTexts) {
    // The "%%" after the fraction triggers the replacement and is consumed by it; a plain "1/2"
    // stays as typed.
    EXPECT_EQ(cad::fractionglyphs("BAR 1/2%% DIA"), "BAR \xBD DIA");
    EXPECT_EQ(cad::fractionglyphs("1/4%%+3/4%%"), "\xBC+\xBE");
    EXPECT_EQ(cad::fractionglyphs("1/2 DIA"), "1/2 DIA");
}

}  // namespace
