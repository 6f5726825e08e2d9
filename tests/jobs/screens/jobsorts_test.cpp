// The job master screen's sorts: the keys of each sort, the order of
// settings line 68, contractors keeping their order, the cursor back on
// the last used job, and the last sort applied again in multi-user mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/jobsorts.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Jobrecord;
using jobs::frmRadazudiv;

// The tests fill this with positional brace lists, so the order of the fields matters. A new field
// belongs at the end with a default, which keeps a short list such as {n} valid.
struct Job {
    std::string number;
    std::string name = "";
    std::string contractor = "";
    std::string date = "";
    int16_t company = 0;
    int32_t unshipped = 0;
};

// Job records count from 1: element 0 stays blank and list[i] lands at i + 1, so three jobs make a
// vector of four.
std::vector<Jobrecord> records(const std::vector<Job>& list) {
    std::vector<Jobrecord> jobs(list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Jobrecord& j = jobs[i + 1];
        j.Jobnumber = list[i].number;
        // A job given without a name is called after its number, so "1001" becomes "JOB 1001" and
        // the record has a name.
        j.Jobname = list[i].name.empty() ? "JOB " + list[i].number : list[i].name;
        j.customer = list[i].contractor;
        j.startdate = list[i].date;
        j.companyindex = list[i].company;
        // These are the pounds that the unshipped sort reads; a test that needs a larger sum also
        // sets totals(20, 4) itself.
        j.totals(20, 3) = list[i].unshipped;
        j.szish = "I";
        j.lenim = "I";
    }
    return jobs;
}

class JobSorts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
    }
    void TearDown() override {
        // The screen goes before the base fixture is taken down, so the form is destroyed while
        // the state it works on is still set up.
        screen.reset();
        AppTest::TearDown();
    }
    // The old job file is removed first, so each case of a loop starts with just its own jobs. A
    // failed ASSERT leaves only this helper; the test that called it runs on.
    void writejobs(const std::vector<Job>& list, const std::string& lastjob) {
        std::filesystem::remove(root.host("C/ZORVA97/DATA/JOBMAS.TXT"));
        auto jobs = records(list);
        ASSERT_TRUE(datafiles::writeradazudiv(jobs, app::state().settings.datadrive));
        datafiles::writelastjob(lastjob);
    }
    // The new screen is built before the assignment drops an old one, so a test that opens twice
    // resets the pointer first. The reference returned dies with that reset.
    frmRadazudiv& open() {
        screen = std::make_unique<frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    // Reads the order from the open screen's job array, not from the file, and skips the unused
    // element 0. A screen must be open.
    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        const auto& jobs = screen->jobarray();
        for (std::size_t i = 1; i < jobs.size(); ++i) out.push_back(jobs[i].Jobnumber.text());
        return out;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRadazudiv> screen;
};

TEST(JobSortKeys, JobNumberKeysFollowTheFormEveryNumberShares) {
    // The form is judged over the whole list, so one number can get different keys. "5A120" beside
    // "5B007" gives 5 and 120 filled to six digits, 5000120; with a blank in the list it is plain
    // text filled to eight characters.
    const struct {
        std::vector<std::string> numbers;
        std::vector<std::string> keys;
    } cases[] = {
        // A digit and a letter: the letter does not count.
        {{"5A120", "5B007", "6C001"}, {"5000120", "5000007", "6000001"}},
        // Three letters and a number: the letters do not count.
        {{"ABC12", "XYZ3"}, {"00012", "00003"}},
        // A trailing letter after a number is dropped.
        {{"1234A", "1234"}, {"00001234", "00001234"}},
        // Texts that are no number: their first eight characters, upper-cased.
        {{"1001", "b-17", "ABCDEFGHIJ"}, {"00001001", "B-17    ", "ABCDEFGH"}},
        // A blank number breaks every form.
        {{"5A120", "", "6C001"}, {"5A120   ", "        ", "6C001   "}},
    };
    for (const auto& c : cases) {
        std::vector<Job> list;
        for (const auto& n : c.numbers) list.push_back({n});
        const auto keys = jobs::jobnumbersortkeys(records(list), static_cast<int32_t>(list.size()));
        // The keys count from 1 like the records, so element 0 is left out of the comparison.
        EXPECT_EQ(std::vector<std::string>(keys.begin() + 1, keys.end()), c.keys) << c.numbers[0];
    }
}

// The keys are twelve characters wide, here eight spaces and "1500". Because a space sorts before
// a digit, comparing them as text gives the same order as comparing the amounts.
TEST(JobSortKeys, UnshippedKeysAreRightJustifiedPounds) {
    auto jobs = records({{"1", "", "", "", 0, 1500}, {"2"}});
    // The largest 32-bit value plus the 1 in the next total makes 2147483648, one more than a
    // signed 32-bit number holds, and the key comes back empty.
    jobs[2].totals(20, 3) = INT32_MAX;
    jobs[2].totals(20, 4) = 1;  // beyond 32 bits: no key
    const auto keys = jobs::unshippedsortkeys(jobs, 2);
    EXPECT_EQ(keys[1], "        1500");
    EXPECT_EQ(keys[2], "");
}

TEST_F(JobSorts, SortByJobNumberFollowsLine68AndKeepsTheCursorOnTheLastJob) {
    // Ascending, the keys 5000007, 5000120 and 6000001 put 5B007 first. Descending is not a plain
    // reversal of the list: the blank number ends up last both ways.
    const struct {
        std::vector<std::string> numbers;
        bool ascending;  // settings line 68 "N"
        std::vector<std::string> order;
    } cases[] = {
        {{"5A120", "5B007", "6C001"}, true, {"5B007", "5A120", "6C001"}},
        {{"5A120", "5B007", "6C001"}, false, {"6C001", "5A120", "5B007"}},
        {{"ABC12", "XYZ3"}, true, {"XYZ3", "ABC12"}},
        {{"1002", "", "1001", "1003"}, true, {"1001", "1002", "1003", ""}},
        {{"1002", "", "1001", "1003"}, false, {"1003", "1002", "1001", ""}},
        // Fewer than two jobs: nothing to sort.
        {{"5A120"}, true, {"5A120"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers[0] + (c.ascending ? " ascending" : " descending"));
        std::vector<Job> list;
        for (const auto& n : c.numbers) list.push_back({n});
        writejobs(list, c.numbers[0]);
        frmRadazudiv& s = open();
        // The setting is true for descending order. It is changed while the screen is already
        // open, so the click has to read it at that moment.
        app::state().settings.opt068 = !c.ascending;
        s.Command1.userclick();
        EXPECT_EQ(numbers(), c.order);
        // The last used job is the first one written: the cursor follows it.
        const auto at = std::find(c.order.begin(), c.order.end(), c.numbers[0]) - c.order.begin() + 1;
        // The position counts from 1 to match the job array, and gridrowforjob turns it into a
        // grid row. In the descending case 5A120 moves from first to second place, and the cursor
        // has to follow.
        EXPECT_EQ(s.zgrid.activeRow(), s.gridrowforjob(static_cast<int32_t>(at)));
        EXPECT_EQ(s.zgrid.activeCol(), 1);
        EXPECT_EQ(s.zgrid.GetText(1, 1), c.order[0]);
        // Not recorded outside multi-user mode.
        EXPECT_EQ(app::state().jobs.lastjobsort, 0);
        screen.reset();
    }
}

TEST_F(JobSorts, NameContractorDateAndCompanySorts) {
    writejobs({{"1001", "WAREHOUSE", "BETA", "12/25/97", 7},
               {"1002", "bank", "alpha", "", 3},
               {"1003", "ARENA", "BETA", "01/02/05", 12},
               {"1004", "CLINIC", "ALPHA", "06/30/98", 3}},
              "1001");
    frmRadazudiv& s = open();
    s.Command2.userclick();
    // Upper and lower case count the same: "bank" falls between ARENA and CLINIC, where a
    // comparison by character code would put it last.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1003", "1002", "1004", "1001"}));
    // One contractor's jobs keep the order they had.
    s.Command3.userclick();
    // "alpha" and "ALPHA" are one contractor. The name sort had left 1003, 1002, 1004, 1001, so
    // ALPHA keeps 1002 before 1004 and BETA keeps 1003 before 1001.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1002", "1004", "1003", "1001"}));
    s.Command4.userclick();
    // The blank date comes first, then 1997, 1998 and 2005: the year 05 sorts after 97, and the
    // year outweighs the month.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1002", "1001", "1004", "1003"}));
    EXPECT_EQ(s.zgrid.activeRow(), 2);

    // Line 391: No chooses the company index, recorded as 32 in multi-user mode.
    app::state().settings.opt391 = true;
    app::state().settings.multiuserradazudiv = true;
    ui.expectmsgbox("Sort by Customer rather than Company Index", "Sort by Customer/Company Index", platform::vbNo);
    s.Command3.userclick();
    // The index is compared as a number: 3, 3, 7, 12. As plain text, 12 would come before 3.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1002", "1004", "1001", "1003"}));
    EXPECT_EQ(app::state().jobs.lastjobsort, 32);
    ui.expectmsgbox("Sort by Customer rather than Company Index", "Sort by Customer/Company Index", platform::vbYes);
    s.Command3.userclick();
    EXPECT_EQ(app::state().jobs.lastjobsort, 31);
}

// Plain text from high to low would put 900 before 4000 and 12000; the right-justified keys are
// what bring 12000 to the front.
TEST_F(JobSorts, UnshippedSortPutsTheLargestFirst) {
    writejobs({{"1001", "", "", "", 0, 900}, {"1002", "", "", "", 0, 12000}, {"1003", "", "", "", 0, 4000}}, "1001");
    frmRadazudiv& s = open();
    s.jobsortbyunshippedtonssub();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1002", "1003", "1001"}));
}

TEST_F(JobSorts, MultiUserReopeningAppliesTheLastSortAgain) {
    writejobs({{"1001", "WAREHOUSE"}, {"1002", "ARENA"}, {"1003", "MALL"}}, "1003");
    app::state().settings.multiuserradazudiv = true;
    // Command2 is the name sort, giving ARENA, MALL, WAREHOUSE; it is recorded as 2 for the next
    // opening.
    open().Command2.userclick();
    EXPECT_EQ(app::state().jobs.lastjobsort, 2);
    screen->Unload();
    // Without the modify permission the new order was never written.
    std::vector<Jobrecord> ondisk;
    ASSERT_TRUE(datafiles::readradazudiv(ondisk));
    // The file still begins with 1001, so the sorted order seen after reopening can't come from
    // the disk; it comes from the recorded sort being applied again.
    EXPECT_EQ(ondisk[1].Jobnumber.text(), "1001");
    screen.reset();
    frmRadazudiv& s = open();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1002", "1003", "1001"}));
    // Job 1003, the last used one, stands second by name, so the cursor must be placed after the
    // sort has run.
    EXPECT_EQ(s.zgrid.activeRow(), 2);
    EXPECT_EQ(s.zgrid.activeCol(), 1);
}

}  // namespace
