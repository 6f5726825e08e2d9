// Dimension letters: the three numberings (slot, shape field, print place),
// the letter text of built-in and custom types with their settings and the
// once-a-run numbered table, the check of a user's prompt order and the
// copy into print order.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/dimletters.h"
#include "functioncodes/engine/dimensionuse.h"
#include "support/apptest.h"

namespace {

// Checks the tables that tie dimension letters to slots, shape fields and print places, and the
// letters each bend type uses. Letters come from a custom entry in the shape master table or else
// from the built-in rules, some of which depend on settings; the tests change both through the
// shared application state before they ask. The used-dimension queries are checked against the
// same letter sets.
class DimLetters : public testsupport::AppTest {
protected:
    void addcustom(const std::string& code, const std::string& letters) {
        auto& table = app::state().datafiles.shapemaster;
        // A blank record holds index 0, so the first custom type lands at index 1.
        if (table.empty()) table.resize(1);
        table.emplace_back();
        table.back().bendcode = code;
        table.back().dimletters = letters;
    }
};

TEST_F(DimLetters, Numberings) {
    EXPECT_EQ(bending::dimletter(0), "");
    EXPECT_EQ(bending::dimletter(13), "");
    // Slots run A to G, then J, O, H, K, R, so J is 8 and H is 10, not their alphabetical places.
    EXPECT_EQ(bending::dimletter(8), "J");
    EXPECT_EQ(bending::dimletterindex("H"), 10);
    EXPECT_EQ(bending::dimletterindex("h"), 0);
    EXPECT_EQ(bending::dimletterindex("R"), 12);
    EXPECT_EQ(bending::dimletterfield("A"), 15);
    EXPECT_EQ(bending::dimletterfield("G"), 21);
    // Up to G the field is the slot plus 14; H breaks this, as slot 10 has field 22.
    EXPECT_EQ(bending::dimletterfield("H"), 22);
    EXPECT_EQ(bending::dimletterfield("J"), 25);
    EXPECT_EQ(bending::dimletterfield("R"), 26);
    EXPECT_EQ(bending::dimletterfield("AB"), 0);
    EXPECT_EQ(bending::dimletterfield("a"), 0);
}

// Case matters for some codes: S1 has its own letters, while s1 gets the full twelve, as an empty
// code does.
TEST_F(DimLetters, BuiltInTypes) {
    struct Case {
        const char* code;
        const char* letters;
    } cases[] = {
        {"1", "ABGJ"},          {"01", "ABGJ"},          {"9", "BHOR"},
        {"15", "ABCDEFGJOHKR"}, {"28", "ABCDEFGJOHKR"},  {"50", "ABCDEFGJOHKR"},
        {"7E", "ACDEGJOHK"},    {"40", "ABCDRO"},        {"S1", "ABCDGH"},
        {"s1", "ABCDEFGJOHKR"}, {"37a", "ABGHOR"},       {"2C", "ABCDEFGJOHKR"},
        {"13B", "ABCDEOKR"},    {"20X", "BCD"},          {"3D", "ABCDEFGJOHK"},
        {"3d", "ABCDEFGJOHKR"}, {" S12 ", "ABGOHKR"},    {"6F", "ABCDGOHK"},
        {"", "ABCDEFGJOHKR"},   {"S4AX", "ABCDEFGJOR"},  {"19", "BCDFHJOK"},
        {"35", "ABCDEFJOHKR"},  {"36", "ABCHK"},         {"T3", "GOK"},
        {"46", "BCDEFHK"},      {"2A", "ABG"},
    };
    for (const auto& c : cases) EXPECT_EQ(bending::bendtypedimletters(c.code), c.letters) << c.code;
}

TEST_F(DimLetters, SettingsOfListedCodesAreReadOnEveryCall) {
    auto& s = app::state().settings;
    EXPECT_EQ(bending::bendtypedimletters("T3"), "GOK");
    // T3 has already been read with these off, so a changed answer shows that its letters are not
    // cached.
    s.opt290 = true;
    s.opt289 = true;
    EXPECT_EQ(bending::bendtypedimletters("T3"), "OK");
    EXPECT_EQ(bending::bendtypedimletters("46"), "ABCDGHK");
}

TEST_F(DimLetters, NumberedTableKeepsTheSettingsOfItsFirstUse) {
    auto& s = app::state().settings;
    // Must be set before the first lookup of a numbered type, which fixes the table's letters.
    s.variant101 = true;
    s.opt289 = true;
    s.opt287 = true;
    EXPECT_EQ(bending::bendtypedimletters("19"), "BCDHOK");
    EXPECT_EQ(bending::bendtypedimletters("35"), "ABCDEJOHKR");
    EXPECT_EQ(bending::bendtypedimletters("36"), "BCHK");
    // A table filled afresh with these off would give BCDFHJOK for 19.
    s.variant101 = s.opt289 = s.opt287 = false;
    EXPECT_EQ(bending::bendtypedimletters("19"), "BCDHOK");
    EXPECT_EQ(bending::bendtypedimletters("36"), "BCHK");
}

TEST_F(DimLetters, CustomTypesUseTheirOwnLettersUnlessBlank) {
    addcustom("S1", "ABC");
    addcustom("7", "");
    EXPECT_EQ(bending::bendtypedimletters("S1"), "ABC");
    EXPECT_EQ(bending::bendtypedimletters("7"), "ACDEGJOHK");
}

TEST_F(DimLetters, UsedDimensionsOfAType) {
    EXPECT_TRUE(functioncodes::bendtypeusesdim("1", 8));
    EXPECT_FALSE(functioncodes::bendtypeusesdim("1", 3));
    EXPECT_FALSE(functioncodes::bendtypeusesdim("1", 0));
    EXPECT_FALSE(functioncodes::bendtypeusesdim("1", 13));
    // The slot is passed by reference, and a negative start is raised to 0.
    int16_t slot = -4;
    EXPECT_EQ(functioncodes::nextuseddim("S1", slot), 1);
    EXPECT_EQ(slot, 0);
    slot = 4;
    EXPECT_EQ(functioncodes::nextuseddim("S1", slot), 7);  // G after D
    // H in slot 10 is the last letter of S1, so 0 reports that no used slot follows.
    slot = 10;
    EXPECT_EQ(functioncodes::nextuseddim("S1", slot), 0);
}

TEST_F(DimLetters, ValidOrders) {
    EXPECT_TRUE(bending::isvaliddimorder(" abcdefgjohkr "));
    EXPECT_TRUE(bending::isvaliddimorder("RKHOJGFEDCBA"));
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHK"));
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHKRA"));
    // The length is right here; the repeated K and the absent R make it invalid.
    EXPECT_FALSE(bending::isvaliddimorder("ABCDEFGJOHKK"));
}

TEST_F(DimLetters, PrintOrder) {
    datafiles::Barline line;
    // Values of a hundred times the slot number show where each printed value came from: 1000 in
    // place 8 is slot 10, H.
    for (int i = 1; i <= 12; ++i) line.dim[i] = i * 100;
    line.dim[8] = 10;  // J
    line.dim[12] = 0;  // R
    bending::Dimvalues v{};
    bending::dimstoarray(line, v, false);
    EXPECT_EQ(v[11], 10);
    EXPECT_EQ(v[12], 0);
    EXPECT_EQ(v[10], 900);   // O
    EXPECT_EQ(v[8], 1000);   // H
    EXPECT_EQ(v[9], 1100);   // K
    EXPECT_EQ(v[7], 700);    // G
    // With false as the last argument J and R share place 11, and a positive R displaces J.
    line.dim[12] = 5;
    bending::dimstoarray(line, v, false);
    EXPECT_EQ(v[11], 5);
    EXPECT_EQ(v[12], 0);
    bending::dimstoarray(line, v, true);
    EXPECT_EQ(v[11], 10);
    EXPECT_EQ(v[12], 5);
    // Place 12 still holds 5 from the call before, so the 0 must be written, not just left.
    line.dim[12] = -5;
    bending::dimstoarray(line, v, true);
    EXPECT_EQ(v[12], 0);
}

}  // namespace
