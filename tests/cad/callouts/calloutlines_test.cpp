// The mark with "MK", and the function codes whose callouts list their
// lines bottom up (CAD preference lines 68 to 70).
#include <gtest/gtest.h>

#include <string>

#include "cad/callouts/text/calloutlines.h"
#include "cad/preferences/cadsettings.h"
#include "calloutjob.h"

namespace {

using CalloutLines = testsupport::CalloutJob;

// With cadopt055 on, "MK" goes straight in front of the mark; a blank or empty mark comes back as
// it was, so that no bare "MK" appears.
TEST_F(CalloutLines, MarkPrefixFollowsLine55) {
    EXPECT_EQ(cad::MKmarkprefixmaybe("5A1"), "5A1");
    cad::cadsettings().cadopt055 = true;
    EXPECT_EQ(cad::MKmarkprefixmaybe("5A1"), "MK5A1");
    EXPECT_EQ(cad::MKmarkprefixmaybe("   "), "   ");
    EXPECT_EQ(cad::MKmarkprefixmaybe(""), "");
}

// A code counts when it equals a whole word of the list, with case and outer blanks ignored: "C"
// and "PAN" are parts of COLM and PANL and don't match.
TEST_F(CalloutLines, ReversedCodesAreAnyCaseAndAnySeparator) {
    struct Case {
        const char* line68;
        const char* line70;
        const char* code;
        bool reversed;
    };
    const Case cases[] = {
        {"panl colm", "", "COLM", true},     {"panl colm", "", " panl ", true},
        {"panl colm", "", "C", false},       {"panl colm", "", "PAN", false},
        {"PANL,COLM", "", "colm", true},     {"PANL, COLM", "", "COLM", true},
        {" ,PANL ,, COLM, ", "", "COLM", true}, {"", "stif", "STIF", true},
        {"", "", "COLM", false},             {"COLM", "", "", false},
    };
    for (const auto& c : cases) {
        preference(68, c.line68);
        preference(70, c.line70);
        EXPECT_EQ(cad::calloutreverseorderoflines(c.code), c.reversed)
            << c.line68 << "|" << c.line70 << "|" << c.code;
    }
    preference(68, "");
    preference(69, "PANL COLM DRPR FCON STIF A1 A2 A3 A4 A5 A6 A7 A8 A9 B1 B2 B3 B4 B5 B6 ZZ");
    EXPECT_TRUE(cad::calloutreverseorderoflines("ZZ"));
}

}  // namespace
