// The fabricator's own heading items: their captions and the job and
// release fields their codes name.
#include "printing/barlist/barlistextraitems.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup/freshinstall.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "support/apptest.h"
#include "support/barlistcall.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

// Checks how a typed code such as J1 or R4 turns into text from the current job or release, and
// how a numbered item yields its caption or that text. The fixture fills the shared app state with
// recognisable values, so a wrong field shows up as a wrong string. Settings are changed midway
// through each test, so the order of the calls matters.
class BarlistExtraItems : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startbarliststate();
        auto& core = app::state().core;
        core.currentjob = app::samplejob();
        core.currentjob.fabrule = "UNION 40";
        core.currentjob.enotes[10] = "NOTE TEN";
        core.currentjob.contracttons = 250;
        core.currentjob.companyindex = 3;
        // J7 expects these two added up, 4000 + 2000 = 6000, while R7 expects the release's own
        // 1000.
        core.currentjob.totals(20, 1) = 4000;
        core.currentjob.totals(20, 2) = 2000;
        core.currentrelease = app::samplerelease();
        core.currentrelease.notes[1] = "  FIRST  ";
        core.currentrelease.totals(20, 4) = 1000;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(BarlistExtraItems, FieldCodes) {
    struct Case {
        std::string code, value;
    };
    const Case cases[] = {{"J1", "1001"},          {"j2", "SAMPLE WAREHOUSE"}, {"J03", "SAMPLE CONSTRUCTION CO"},
                          {"J6", "250"},           {"J7", app::formatweight(6000)}, {"J30", "NOTE TEN"},
                          {"J33", "3"},            {"J35", ""},        {"R1", "1001-1"},
                          {"R4", "60"},            {"R7", app::formatweight(1000)}, {"R18", "FIRST"},
                          {" r10 ", "S-101"},      {"R30", ""},        {"X5", ""},
                          {"J20", ""},             {"", ""},           {"J", ""}};
    for (const Case& c : cases) {
        // The call rewrites its argument, trimmed and in capitals, so it gets a copy that can
        // change.
        std::string code = c.code;
        EXPECT_EQ(printing::extraitemvalue(code), c.value) << c.code;
    }
    std::string code = " r10 ";
    printing::extraitemvalue(code);
    EXPECT_EQ(code, "R10");
    // Settings line 72 swaps job name and customer; line 21 shows the rule.
    testsupport::setting(72, "Y");
    testsupport::setting(21, "Y");
    for (const Case& c : {Case{"J2", "SAMPLE CONSTRUCTION CO"}, Case{"J3", "SAMPLE WAREHOUSE"}, Case{"J20", "UNION 40"}}) {
        std::string typed = c.code;
        EXPECT_EQ(printing::extraitemvalue(typed), c.value) << c.code;
    }
}

TEST_F(BarlistExtraItems, CaptionsAndValues) {
    std::string text = "as passed";
    testsupport::setting(102, "CONTRACT");
    testsupport::setting(111, "J1");
    testsupport::setting(103, "   ");
    printing::barlistextraitem(1, -1, text);
    EXPECT_EQ(text, "as passed");  // the items are off
    testsupport::setting(101, "Y");
    printing::barlistextraitem(1, -1, text);
    EXPECT_EQ(text, "CONTRACT:");
    printing::barlistextraitem(1, 0, text);
    EXPECT_EQ(text, "1001");
    printing::barlistextraitem(2, -1, text);
    EXPECT_TRUE(app::isblank(text));
    EXPECT_EQ(text.find(':'), std::string::npos);
    // Item numbers 0 and 10 name no item, so the caller's text must stay untouched.
    for (int16_t n : {0, 10}) {
        text = "kept";
        printing::barlistextraitem(n, 0, text);
        EXPECT_EQ(text, "kept");
    }
}

}  // namespace
