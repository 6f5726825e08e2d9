// Bend-type codes: the shape-master lookup, whether a code names a known
// shape (custom, number, listed code, family, special length code), each
// routine's own normalisation of case and blanks, and the family tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "support/apptest.h"

namespace {

// The code tests depend on two parts of app::state(): the shape master, which addcustom fills, and
// the settings. Both are read when a routine is called, so a test can check an answer, change the
// state and check again.
class BendTypes : public testsupport::AppTest {
protected:
    void addcustom(const std::string& code) {
        auto& table = app::state().datafiles.shapemaster;
        // Index 0 stays unused because findbendcode returns it for "not found"; a type stored
        // there could not be told from a miss.
        if (table.empty()) table.resize(1);
        table.emplace_back();
        table.back().bendcode = code;
    }
};

TEST_F(BendTypes, FindBendCodeIgnoresCaseAndBlanksAndTakesTheFirst) {
    EXPECT_EQ(bending::findbendcode("S1"), 0);  // no shape master loaded
    addcustom("");
    addcustom("S1");
    addcustom("S1");
    // The blank record takes index 1 and the two S1 records take 2 and 3, so 2 shows that the
    // first match wins.
    EXPECT_EQ(bending::findbendcode(" s1 "), 2);
    // The explicit length keeps the two NULs in the string; built from the literal alone it would
    // end after S1.
    EXPECT_EQ(bending::findbendcode(std::string("S1\0\0", 4)), 2);
    EXPECT_EQ(bending::findbendcode(""), 0);  // a blank record never matches
    EXPECT_EQ(bending::findbendcode("   "), 0);
    EXPECT_EQ(bending::findbendcode("S2"), 0);
}

TEST_F(BendTypes, KnownShapes) {
    // These cases run while the shape master is empty, so the built-in rules alone answer. Case
    // counts for some codes: s1 and rl are unknown although S1 and RL are known, while 3a is
    // accepted.
    struct Case {
        const char* code;
        bool known;
    } cases[] = {
        {"7", true},   {"07", true},  {"7A", true},  {"7E", false}, {"30", false},  {"40", true},
        {"1", true},   {"27", true},  {"28", false}, {"31", false}, {"32", true},   {"37", true},
        {"38", false}, {"41", true},  {"48", true},  {"49", true},  {"50", false},  {"71", true},
        {"72", true},  {"73", false}, {"555", true}, {"STR", false}, {"", false},   {"s1", false},
        {"S1", true},  {" T3K ", true}, {"3D", true}, {"3a", true},  {"RL", true},  {"LK9", true},
        {"rl", false}, {"SPR", true}, {"T30", false}, {"Z9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bending::bendtypeindex(c.code), c.known) << c.code;
    addcustom("ZZ");
    EXPECT_TRUE(bending::bendtypeindex("zz"));  // custom types through the shape master, any case
}

TEST_F(BendTypes, SpecialTypeSlots) {
    EXPECT_TRUE(bending::isspecialtype("SPR", 6));
    // A special code counts only with its own slot number: SPR is right for 6 and wrong for 3.
    // Blanks around the code are dropped, but lower case is not raised.
    EXPECT_FALSE(bending::isspecialtype("SPR", 3));
    EXPECT_FALSE(bending::isspecialtype("SP", 1));
    EXPECT_TRUE(bending::isspecialtype(" SP ", 4));
    EXPECT_TRUE(bending::isspecialtype("9FX", 8));
    EXPECT_FALSE(bending::isspecialtype("9fx", 8));
}

TEST_F(BendTypes, Families) {
    EXPECT_TRUE(bending::is3family(" 3a"));
    EXPECT_TRUE(bending::is3family("15"));
    EXPECT_FALSE(bending::is3family("3E"));
    EXPECT_TRUE(bending::isS4family("s4c"));
    EXPECT_FALSE(bending::isS4family("S4"));
    EXPECT_TRUE(bending::is37family("37b"));
    // The bare number is outside this family, although 37B is inside; the same holds for S4 and
    // S4C above.
    EXPECT_FALSE(bending::is37family("37"));
    EXPECT_TRUE(bending::is37or9A("9a"));
    EXPECT_TRUE(bending::is25or26family("26c "));
    EXPECT_FALSE(bending::is25or26family("26D"));

    EXPECT_TRUE(bending::isstirruptype("S34"));
    EXPECT_TRUE(bending::isstirruptype("s2a"));
    EXPECT_TRUE(bending::isstirruptype("37B"));
    EXPECT_FALSE(bending::isstirruptype("SP"));
    EXPECT_FALSE(bending::isstirruptype("S0"));

    for (const char* tie : {"T3K", "B2A", "B13", "B10", "t1", "B9", "B5A"})
        EXPECT_TRUE(bending::istietype(tie)) << tie;
    // The B numbers have gaps, so a range test would be wrong: B9, B10 and B13 are ties, B11 and
    // B16 are not.
    for (const char* other : {"T99", "B16", "T", "B11", "T0", "S1"})
        EXPECT_FALSE(bending::istietype(other)) << other;
}

// The joined family tests answer as the single tests they stand for, over
// every listed code, the numbers, and codes in other case or with blanks.
TEST_F(BendTypes, JoinedFamiliesAnswerAsTheirParts) {
    std::vector<std::string> codes = {"", " ", "3a", " 3A", "3A ", "s4b", "S4C ", "37c", " 26", "26a ", "25b",
                                      "3", "S4", "37", "26D", "3E", "\0" "3A", "3A\0", "15 ", "S4A\0"};
    for (std::string_view code : bending::listedbendcodes()) codes.emplace_back(code);
    for (int n = 0; n <= 99; ++n) codes.push_back(std::to_string(n));
    for (const std::string& code : codes) {
        // The single tests serve as the reference, so this proves agreement only; the fixed
        // answers are checked in Families. A code added to one family must also reach the joined
        // test, or this line fails.
        EXPECT_EQ(bending::isgallopingfamily(code), bending::is3family(code) || bending::isS4family(code)) << code;
        EXPECT_EQ(bending::is3or25or26or37family(code),
                  bending::is3family(code) || bending::is25or26family(code) || bending::is37family(code))
            << code;
    }
}

TEST_F(BendTypes, LargeArcTypeFollowsAlternateSet) {
    EXPECT_EQ(bending::largearcbendtype(), "37");
    // The second call must see the new setting, so the type can't be remembered from the first.
    app::state().settings.opt289 = true;
    EXPECT_EQ(bending::largearcbendtype(), "9A");
}

}  // namespace
