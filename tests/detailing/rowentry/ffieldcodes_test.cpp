// F field codes added to and removed from a block of lines: the codes
// refused, the question about lines that already hold a code, removal of
// one code only, the REL value in the F field's place, and the cursor put
// back on the block's first line.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/fields/ffields.h"

namespace {

using testsupport::BarlineBuilder;

// The code 2 is written into the text, so this prompt matches only runs that add "2".
constexpr const char* existingprompt =
    "WARNING: some of these line(s) already have an F field code\r\n\r\n\r\n"
    "YES = Replace any pre-existing F field codes with new code 2\r\n\r\n"
    "NO = Skip over existing codes, set only empty F field codes with 2\r\n\r\n"
    "CANCEL = Take no action at this point\r\n\r\n";

class FfieldCodes : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        app::state().core.cadedition = true;
        std::vector<datafiles::Barline> v(11);
        for (std::size_t i = 1; i <= 10; ++i)
            v[i] = BarlineBuilder().qty(static_cast<int32_t>(i)).size("#5").taglen(96 + 4 * static_cast<int32_t>(i));
        v[7].fab = "1";
        load(v);
        ui.clearshown();
    }
    // Reading through getffield lets the same helper serve both the F field and the REL value. A
    // field of two blanks comes back as an empty string.
    std::string f(int32_t i) { return app::trimnulls(tools::getffield(line(i))); }
    std::vector<std::string> fields() {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= 10; ++i) out.push_back(f(i));
        return out;
    }
    void run(int32_t start, int32_t end, const std::string& code, bool add) {
        std::string prefix = code;
        s().SorTask(start, end, prefix, add);
    }
};

TEST_F(FfieldCodes, CodesRefused) {
    struct Case {
        const char* code;
        bool rel;
        const char* shown;
    };
    // Blanks are dropped before the code is judged and shown: "1 2 3 4 5" is refused as 12345.
    // Three characters are too many with the REL option off, and five with it on.
    const Case cases[] = {{"", false, ""}, {" ", false, ""}, {"ABC", false, "ABC"}, {"ABCDE", true, "ABCDE"},
                          {"1 2 3 4 5", true, "12345"}};
    for (const Case& c : cases) {
        app::state().cad.relfieldoption = c.rel;
        // The refusal is the only box expected, so it has to come before the "Are you SURE"
        // question.
        ui.expectmsgbox(std::string(c.shown) + " is an Invalid Fab Code. Must cancel.", platform::vbOK);
        run(1, 10, c.code, true);
        ui.verify();
    }
    app::state().cad.relfieldoption = false;
    EXPECT_EQ(fields(), (std::vector<std::string>{"", "", "", "", "", "", "1", "", "", ""}));
}

TEST_F(FfieldCodes, AddAsksOnceAboutLinesThatHoldACode) {
    const std::string title = " Lines  5 thru 9, Add letter 2";
    // Cancel changes nothing; No keeps line 7's code; Yes replaces it.
    ui.expectmsgbox("Are you SURE", " Lines  5 thru 9, Add digit(s) 2", platform::vbYes);
    ui.expectmsgbox(existingprompt, title, platform::vbCancel);
    ui.expectmsgbox("Operation Cancelled: No Action Taken", "F code replacement", platform::vbOK);
    run(5, 9, "2", true);
    EXPECT_EQ(fields(), (std::vector<std::string>{"", "", "", "", "", "", "1", "", "", ""}));
    for (int answer : {platform::vbNo, platform::vbYes}) {
        line(7).fab = "1";
        for (int32_t i : {5, 6, 8, 9}) line(i).fab = "";
        ui.expectmsgbox("Are you SURE", " Lines  5 thru 9, Add digit(s) 2", platform::vbYes);
        ui.expectmsgbox(existingprompt, title, answer);
        run(5, 9, "2", true);
        EXPECT_EQ(fields(), (std::vector<std::string>{"", "", "", "", "2", "2", answer == platform::vbYes ? "2" : "1",
                                                      "2", "2", ""}));
    }
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 5);

    // A block without codes asks only whether the user is sure; the code
    // typed with a blank is taken whole; the range is clamped.
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 4, Add digit(s) 1A", platform::vbYes);
    run(0, 4, "1 A", true);
    ui.expectmsgbox("Are you SURE", " Lines  10 thru 10, Add digit(s) 3", platform::vbNo);
    run(10, 99, "3", true);
    EXPECT_EQ(fields(), (std::vector<std::string>{"1A", "1A", "1A", "1A", "2", "2", "2", "2", "2", ""}));
}

TEST_F(FfieldCodes, RemoveClearsThatCodeInAnyCase) {
    line(2).fab = "T";
    line(3).fab = "t";
    line(4).fab = "TT";
    line(5).fab = "T";
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 4, Remove digit(s) t", platform::vbYes);
    run(1, 4, "t", false);
    EXPECT_EQ(fields(), (std::vector<std::string>{"", "", "", "TT", "T", "", "1", "", "", ""}));
    EXPECT_EQ(line(2).fab.raw(), "  ");
}

TEST_F(FfieldCodes, RelValueTakesTheFieldsPlace) {
    app::state().cad.relfieldoption = true;
    line(7).fab = "";
    // With fab emptied, only this REL value can bring up the question about existing codes.
    line(7).relcode = 49;  // "1"
    ui.expectmsgbox("Are you SURE", " Lines  6 thru 8, Add digit(s) 12B", platform::vbYes);
    ui.expectmsgboxtitled(" Lines  6 thru 8, Add letter 12B", platform::vbYes);
    run(6, 8, "12B", true);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_NE(ui.messages()[1].find("already have an REL Field code"), std::string::npos);
    EXPECT_EQ(f(6), "12B");
    // Each character takes two decimal digits of its ASCII code: 1, 2 and B are 49, 50 and 66,
    // giving 495066.
    EXPECT_EQ(line(6).relcode, 495066);
    EXPECT_EQ(f(7), "12B");
    ui.expectmsgbox("Are you SURE", " Lines  7 thru 7, Remove digit(s) 12b", platform::vbYes);
    run(7, 7, "12b", false);
    EXPECT_EQ(line(7).relcode, 0);
    EXPECT_EQ(f(6), "12B");
}

}  // namespace
