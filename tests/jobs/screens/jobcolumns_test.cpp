// The job grid's cell texts: what each column code shows of a job and what
// a typed text stores, the tonnage texts and the red contract tons.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "jobs/screens/jobcolumns.h"
#include "support/apptest.h"

namespace {

using datafiles::Jobrecord;
using jobs::jobcodetext;
using jobs::storejobcode;

// Checks how a job record's fields become cell texts and how typed texts go back into the fields,
// each chosen by a numeric column code. The records are built in memory; tests store through
// storejobcode and read through jobcodetext, or set the pound totals directly. Tonnage, the order
// of the name columns and the union rule also depend on the shared application state, so those
// tests set the switch they need before asking for a text.
class JobColumns : public testsupport::AppTest {};

TEST_F(JobColumns, TypedTextsStoreAsTheColumnReadsThem) {
    struct Case {
        int32_t code;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        // Contract tons: a product, a rounded value, or 0 shown empty.
        {6, "10x5", "50"}, {6, "10X5", "50"}, {6, "10 * 5", "50"}, {6, "x5", ""},
        {6, "abc", ""},    {6, "-4", ""},     {6, "12.6", "13"},
        // Company index: numeric within +-32000, halves to even; else 0.
        {33, "abc", "0"}, {33, "40000", "0"}, {33, "12.5", "12"}, {33, "13.5", "14"}, {33, "-7", "-7"},
        // Letters: upper-cased where the column says so.
        {1, "ab12", "AB12"}, {4, "i", "I"}, {35, "y", "y"}, {38, "y", "Y"}, {39, "est1", "EST1"},
        // Free texts as typed, cut to the field.
        {2, "A VERY LONG JOB NAME THAT GOES ON", "A VERY LONG JOB NAME THAT"}, {9, "12/25/97", "12/25/97"},
        {25, "note five", "note five"}, {32, "7", "7"}, {32, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that no text can be left over from the case before.
        Jobrecord job;
        storejobcode(job, c.code, c.typed);
        EXPECT_EQ(jobcodetext(job, c.code), c.shown) << "code " << c.code << " typed \"" << c.typed << "\"";
    }
    // Zero is shown empty, so the field itself is checked here: an unusable text overwrites the 13
    // with 0 instead of keeping it.
    Jobrecord job;
    storejobcode(job, 6, "12.6");
    EXPECT_EQ(job.contracttons, 13);
    storejobcode(job, 6, "abc");
    EXPECT_EQ(job.contracttons, 0);
}

TEST_F(JobColumns, ALoadNumberOutsideTheIntegerRangeLeavesTheField) {
    Jobrecord job;
    storejobcode(job, 32, "7");
    // 40000 does not fit a signed 16-bit integer. Here the old 7 stays, whereas the company index
    // (code 33) turns the same text into 0.
    storejobcode(job, 32, "40000");
    EXPECT_EQ(job.highestloadnumber, 7);
    storejobcode(job, 32, "2.5");
    EXPECT_EQ(job.highestloadnumber, 2);
}

TEST_F(JobColumns, TonnageTexts) {
    struct Case {
        int32_t pounds;
        bool altsizes;
        const char* shown;
    };
    // A ton is 2000 pounds and halves round away from zero: 3000 is 1.5 and shows 2, 2999 shows 1.
    // A total other than zero shows at least 1 either way, as 500 does. With the alternate sizes,
    // 3000 shows 1.
    const Case cases[] = {{0, false, ""},   {500, false, "1"},  {2999, false, "1"}, {3000, false, "2"},
                          {-3000, false, "-2"}, {3000, true, "1"}, {-500, false, "-1"}};
    for (const Case& c : cases) {
        app::state().datafiles.altsizeset = c.altsizes;
        Jobrecord job;
        // Both totals get the same pounds, yet each code must show one of them alone: 3000 in both
        // would show 3 if they were added.
        job.totals(20, 1) = c.pounds;
        job.totals(20, 3) = c.pounds;
        EXPECT_EQ(jobcodetext(job, 7), c.shown) << c.pounds;
        EXPECT_EQ(jobcodetext(job, 8), c.shown) << c.pounds;
    }
    // A sum beyond the 32-bit range shows nothing.
    Jobrecord job;
    job.totals(20, 1) = std::numeric_limits<int32_t>::max();
    job.totals(20, 2) = 1;
    EXPECT_EQ(jobcodetext(job, 7), "");
}

TEST_F(JobColumns, ContractTonsTurnRedWhenShippedAndUnshippedExceedThem) {
    struct Case {
        int32_t contract, shippedtons, unshippedtons;
        bool red;
    };
    // 12 + 9 = 21 is over 20 and turns red; 12 + 8 = 20 only equals it and does not. Without
    // contract tons nothing turns red.
    const Case cases[] = {{20, 12, 9, true}, {20, 12, 8, false}, {0, 12, 9, false}};
    for (const Case& c : cases) {
        Jobrecord job;
        job.contracttons = c.contract;
        job.totals(20, 1) = c.shippedtons * 2000;
        job.totals(20, 3) = c.unshippedtons * 2000;
        EXPECT_EQ(jobs::contracttonsexceeded(job), c.red) << c.contract << " " << c.shippedtons << " " << c.unshippedtons;
    }
}

TEST_F(JobColumns, ContractorFirstSwapsTheNameColumns) {
    app::state().settings.contractorfirst = true;
    EXPECT_EQ(jobs::jobcolumncaption(2), "Contractor");
    EXPECT_EQ(jobs::jobcolumncaption(3), "Job Name");
    Jobrecord job;
    // With the setting on, code 2 writes the customer and leaves the job name alone, so storing
    // follows the caption.
    storejobcode(job, 2, "ACME STEEL");
    EXPECT_EQ(job.customer.text(), "ACME STEEL");
    EXPECT_TRUE(job.Jobname.isblank());
    EXPECT_EQ(jobs::jobcolumncaption(25), "Estimating Note # 5");
}

TEST_F(JobColumns, UnionRuleShowsTheMatchingRecutRule) {
    auto& s = app::state().settings;
    // Entry 0 is the fallback text and entry 2 is blank on purpose, to show that the list skips
    // it.
    s.recutrules = {"NONE", "Rule A", "", "Rule C"};
    Jobrecord job;
    job.fabrule = "rule c";
    EXPECT_EQ(jobcodetext(job, 20), "");  // the union rule is off
    // With the union rule off, typing into this column is ignored.
    storejobcode(job, 20, "Rule A");
    EXPECT_EQ(job.fabrule.text(), "rule c");

    s.unionrule = true;
    int chosen = -1;
    EXPECT_EQ(jobcodetext(job, 20, &chosen), "Rule C");
    // The index in recutrules, not the place in the drop-down list, which would be 2.
    EXPECT_EQ(chosen, 3);
    job.fabrule = "unknown";
    EXPECT_EQ(jobcodetext(job, 20), "NONE");
    storejobcode(job, 20, "Rule A");
    // Stored in upper case, which still finds its rule because the match ignores case.
    EXPECT_EQ(job.fabrule.text(), "RULE A");

    std::vector<int> entries;
    EXPECT_EQ(jobs::recutrulelistfor(entries), "NONE\tRule A\tRule C\t");
    // Maps each place in the list to its rule: place 2 is rule 3, since the blank one is left out.
    EXPECT_EQ(entries, (std::vector<int>{0, 1, 3}));
}

}  // namespace
