// Number texts of the grids and reports: typed products in quantity cells
// and the 100000 limit (refused with the alert sound), tons texts of
// weights, the weight-unit caption, the zero-padded five-character field,
// the geometry closing field, the even test and the loaded-form test.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/numerictexts.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "platform/forms/forms.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

// Each test gets a fresh fixture and so its own temporary root. The base set-up runs first, so
// that nothing it does can undo the media file and the imperial setting made after it.
class NumericTextsTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        state().core.lengthimperial = true;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(NumericTextsTest, TypedProductsAndTheirLimit) {
    // The routine changes its argument and also returns the cell text, so a case lists both. "2.5"
    // stays 2.5 as the value while the cell shows 3. 500x300 makes 150000, past the limit: the
    // value becomes "0", the cell is empty and one sound is played. Zero and negative values empty
    // the cell silently.
    struct Case {
        std::string typed, value, cell;
        bool alert;
    };
    for (const Case& c : std::vector<Case>{
             {"12x3", "36", "36 ", false},
             {"12X3", "36", "36 ", false},
             {"12*3", "36", "36 ", false},
             {"2.5*4", "10", "10 ", false},
             {"X3", "X3", "", false},      // nothing before the sign
             {"12X", "12X", "12 ", false},  // nothing after it
             {"12xA", "12xA", "12 ", false},
             {"7", "7", "7 ", false},
             {"2.5", "2.5", "3 ", false},
             {"99999", "99999", "99999 ", false},
             {"100000", "0", "", true},
             {"500x300", "0", "", true},
             {"0", "0", "", false},
             {"-5", "-5", "", false},
             {"", "", "", false},
         }) {
        // Sounds add up over the cases, so they are cleared before each one is counted.
        ui.clearshown();
        std::string value = c.typed;
        EXPECT_EQ(app::evalqtyproduct(value), c.cell) << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(ui.sounds().size(), c.alert ? 1u : 0u) << c.typed;
    }
}

TEST_F(NumericTextsTest, TonsOfAWeight) {
    struct Case {
        int32_t pounds;
        std::string tons;
    };
    // Pounds are divided by 2000 and shown with one decimal: 12345 gives 6.1725 and reads "6.2".
    // Halves go away from zero, so -4500, or -2.25, reads "-2.3". Zero gives an empty text.
    for (const Case& c : std::vector<Case>{
             {0, ""}, {12345, "6.2"}, {1900, "1.0"}, {-4500, "-2.3"}, {100, ".1"}, {20000000, "10000"}})
        EXPECT_EQ(app::formatweight(c.pounds), c.tons) << c.pounds;
    // Estimating shows whole tons: 2999 pounds are 1.4995 and read "1". 999 pounds are 0.4995 and
    // still read "1", not zero.
    state().core.modeestimating = true;
    for (const Case& c : std::vector<Case>{{999, "1"}, {3000, "2"}, {2999, "1"}, {-3000, "-2"}, {0, ""}})
        EXPECT_EQ(app::formatweight(c.pounds), c.tons) << c.pounds;
}

// The argument asks for the unit opposite to the one the length setting selects, so both labels
// swap when the state turns metric.
TEST_F(NumericTextsTest, WeightUnitLabel) {
    EXPECT_EQ(app::weightunitlabel(false), "(LBS)");
    EXPECT_EQ(app::weightunitlabel(true), "(KG)");
    state().core.lengthimperial = false;
    state().core.lengthmetric = true;
    EXPECT_EQ(app::weightunitlabel(false), "(KG)");
    EXPECT_EQ(app::weightunitlabel(true), "(LBS)");
}

TEST_F(NumericTextsTest, ZeroPaddedFiveCharacterField) {
    struct Case {
        std::string text, field;
    };
    // A number loses its point and is filled with zeros on the left or cut to its last five
    // digits: "1234.56" becomes 123456, then "23456". A text that begins with letters gives the
    // five characters from its third on, filled on the right: "AB12" leaves "12" and becomes
    // "12000".
    for (const Case& c : std::vector<Case>{{"12.5", "00125"},
                                           {"1.5", "00015"},
                                           {"1234.56", "23456"},
                                           {"AB12", "12000"},
                                           {"AB12345", "12345"},
                                           {"ABCDEFGH", "CDEFG"},
                                           {"AB", "00000"},
                                           {"", "00000"}})
        EXPECT_EQ(app::zeropad5(c.text), c.field) << c.text;
    // The bend-sequence builder reads a shape field's feet, inches and
    // quarter digit this way.
    EXPECT_EQ(app::zeropad5(app::lengthtoshapetext(1230)), "25072");
    // The lengths count quarter inches: 252 are 63 inches, so 5 feet, 3 inches and no quarter,
    // written 05, 03, 0. The 1230 above are 307.5 inches, giving 25, 07 and 2 quarters.
    EXPECT_EQ(app::zeropad5(app::lengthtoshapetext(252)), "05030");
}

TEST_F(NumericTextsTest, SmallRoutines) {
    EXPECT_EQ(app::geometrycheckfield("anything"), "XXXX");
    EXPECT_EQ(app::geometrycheckfield(), "XXXX");
    for (int32_t n : {0, -2, 2, 100000})
        EXPECT_TRUE(app::iseven(n)) << n;
    // In C++ the remainder of -3 by 2 is -1, so a test for a remainder of 1 would take -3 for
    // even.
    for (int32_t n : {3, -3, 1})
        EXPECT_FALSE(app::iseven(n)) << n;
}

// Constructing a form does not make it loaded; only the time between Load and Unload counts, even
// though the object lives on afterwards. The name is matched without regard to case or outer
// blanks.
TEST_F(NumericTextsTest, LoadedFormsByName) {
    platform::Form form("frmProductionreport");
    EXPECT_FALSE(app::isformloaded("frmProductionreport"));
    form.Load();
    EXPECT_TRUE(app::isformloaded("frmProductionreport"));
    EXPECT_TRUE(app::isformloaded(" FRMPRODUCTIONREPORT "));
    EXPECT_FALSE(app::isformloaded("frmOther"));
    form.Unload();
    EXPECT_FALSE(app::isformloaded("frmProductionreport"));
}

}  // namespace
