// The releases screen's sorts: the release-number keys and the order of
// settings line 36, releases without a number leaving the list, the tag
// date, order and material sorts, and a job of one release left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/releasesorts.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRelmaster;

// Filled by positional brace lists like {"1234-1", "12/25/97"}, so the fields must keep their
// order and a new one goes at the end with a default.
struct Rel {
    std::string number;
    std::string tagged = "";
    std::string ordered = "";
    std::string orderno = "";
    std::string usage = "";
    std::string note1 = "";
};

// Releases count from 1: element 0 stays blank and list[i] becomes element i + 1.
std::vector<Releaserecord> records(const std::vector<Rel>& list) {
    std::vector<Releaserecord> rels(list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Releaserecord& r = rels[i + 1];
        r.Releasenumber = list[i].number;
        r.datetagged = list[i].tagged;
        r.dateordered = list[i].ordered;
        r.orderno = list[i].orderno;
        r.Materialusage = list[i].usage;
        // The first note, which the sort by note 1 reads.
        r.notes[1] = list[i].note1;
    }
    return rels;
}

std::vector<Rel> numbered(const std::vector<std::string>& numbers) {
    std::vector<Rel> list;
    for (const auto& n : numbers) list.push_back({n});
    return list;
}

class ReleaseSorts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        // The job must be set before a test calls open, which takes the name of the release file
        // from it.
        setjob("1234");
    }
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    static void setjob(const std::string& number) {
        auto& job = app::state().core.currentjob;
        job.Jobnumber = number;
        job.Jobname = "TEST JOB";
        job.szish = "I";
        job.lenim = "I";
    }
    // Writes the list as the current job's release file and lets the screen load it from there, so
    // a changed job number needs setjob first. The check is an EXPECT because the function returns
    // a reference.
    frmRelmaster& open(const std::vector<Rel>& list) {
        const std::string job = app::state().core.currentjob.Jobnumber.text();
        std::filesystem::remove(root.host("C/ZORVA97/DATA/REL/" + job + ".REL"));
        auto rels = records(list);
        EXPECT_TRUE(datafiles::writerelease(job, rels));
        screen = std::make_unique<frmRelmaster>();
        screen->Show();
        return *screen;
    }
    // Reads the shared release list, not the grid, and leaves out releases without a number. A
    // blank release still in the list would go unseen here, so a test for dropped ones has to
    // check the size too.
    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        const auto& rels = app::state().jobs.releases;
        for (std::size_t i = 1; i < rels.size(); ++i)
            if (!rels[i].Releasenumber.isblank()) out.push_back(rels[i].Releasenumber.text());
        return out;
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRelmaster> screen;
};

TEST_F(ReleaseSorts, ReleaseNumberOrderFollowsTheFormOfTheNumbers) {
    // The form of the numbers picks the rule. With AB in the list, 10 comes before 2 and 2 before
    // 30, by the first characters 1, 2, 3 and A; with at most one letter, 10 comes after 2. In job
    // 50, "5011" counts as suffix 11 and follows 50-2-3A.
    const struct {
        const char* job;
        std::vector<std::string> numbers;
        bool ascending;  // settings line 36 "N"
        std::vector<std::string> order;
    } cases[] = {
        // Suffixes of at most one letter.
        {"1234", {"1234-1", "1234-2", "1234-10", "1234-1A"}, true, {"1234-1", "1234-1A", "1234-2", "1234-10"}},
        {"1234", {"1234-1", "1234-2", "1234-10", "1234-1A"}, false, {"1234-10", "1234-2", "1234-1A", "1234-1"}},
        {"1234", {"1234-1A10", "1234-1A2"}, true, {"1234-1A2", "1234-1A10"}},
        // Two letters, not all numbers: led by the first character's code.
        {"1234", {"1234-30", "1234-AB", "1234-2", "1234-10"}, true, {"1234-10", "1234-2", "1234-30", "1234-AB"}},
        // Numbers and an estimate: by value.
        {"1234", {"1234-10", "1234-EST", "1234-9"}, true, {"1234-EST", "1234-9", "1234-10"}},
        // The job number written without its dash; a final letter after the number.
        {"50", {"5011", "50-2-3A", "50-2-3"}, true, {"50-2-3", "50-2-3A", "5011"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers[0] + (c.ascending ? " ascending" : " descending"));
        setjob(c.job);
        frmRelmaster& s = open(numbered(c.numbers));
        // True means descending. It is set after the screen has opened and before the click that
        // reads it.
        app::state().settings.opt036 = !c.ascending;
        s.cmdSortbyrelno.userclick();
        EXPECT_EQ(numbers(), c.order);
        EXPECT_TRUE(s.releaseschanged);
        EXPECT_EQ(s.zgrid.GetText(1, 1), c.order[0]);
        screen.reset();
    }
}

TEST_F(ReleaseSorts, SortByRelNumberDropsReleasesWithoutANumber) {
    frmRelmaster& s = open(numbered({"1234-2", "", "1234-1"}));
    // The second release holds only its older 8-character number.
    app::state().jobs.releases[2].relno8 = "OLD-8";
    app::state().settings.opt036 = false;
    // Four flags match the unused element 0 and the three releases. The one at 3 belongs to
    // 1234-1.
    s.relinfochanged.assign(4, false);
    s.relinfochanged[3] = true;
    s.cmdSortbyrelno.userclick();
    // Element 0 and the two numbered releases make three. The size is needed because numbers()
    // would hide a blank release left in the list.
    ASSERT_EQ(app::state().jobs.releases.size(), 3u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-1", "1234-2"}));
    // Headers still to be rewritten stay with their release.
    EXPECT_EQ(s.relinfochanged, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(s.releaseschanged);
}

TEST_F(ReleaseSorts, DateOrderAndTextSorts) {
    frmRelmaster& s = open({{"1234-1", "12/25/97", "01/02/05", "A-200", "WALLS", ""},
                            {"1234-2", "", "", "A-100", "", "pier"},
                            {"1234-3", "01/02/05", "12/25/97", "", "footings", "CAP"},
                            {"1234-4", "06/30/98", "", "B-1", "Slabs", ""}});
    const std::string recentfirst = "Sort Tag Dates Most Recent FIRST (not LAST)";
    ui.expectmsgbox(recentfirst, "Sort Releases by Tag Date", platform::vbYes);
    s.cmdSorttagdate.userclick();
    // From the latest: 2005, 1998, 1997, then the release without a tag date. The year 05 counts
    // as later than 98.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-3", "1234-4", "1234-1", "1234-2"}));
    ui.expectmsgbox(recentfirst, "Sort Releases by Tag Date", platform::vbNo);
    s.cmdSorttagdate.userclick();
    // The dated releases turn round, but the one without a date stays last.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-1", "1234-4", "1234-3", "1234-2"}));

    const std::string which = "Sort By Order Number Rather than by Order Date";
    const std::string whichtitle = "Sort Releases by Order # or Order Date";
    ui.expectmsgbox(which, whichtitle, platform::vbYes);
    ui.expectmsgbox("Sort Order Numbers Smallest FIRST", "Sort Releases by Order #", platform::vbNo);
    s.cmdSortorderororderdate.userclick();
    // No means the largest first: B-1, A-200, A-100, with the missing order number at the end.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-4", "1234-1", "1234-2", "1234-3"}));
    ui.expectmsgbox(which, whichtitle, platform::vbNo);
    ui.expectmsgbox(recentfirst, "Sort Releases by Order Date", platform::vbYes);
    s.cmdSortorderororderdate.userclick();
    // Two releases have an order date, 2005 and 1997. Just these two places are checked, so the
    // order of the undated ones is left open.
    EXPECT_EQ(numbers().front(), "1234-1");
    EXPECT_EQ(numbers()[1], "1234-3");

    s.cmdSortbymatusage.userclick();
    // Case does not count: footings, Slabs, WALLS, and the blank usage last. By character code
    // WALLS would come first.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-3", "1234-4", "1234-1", "1234-2"}));
    s.cmdSortnotenumber1.userclick();
    EXPECT_EQ(numbers().front(), "1234-3");
    EXPECT_EQ(numbers()[1], "1234-2");

    // Cancel at any question leaves the list as it was.
    s.releaseschanged = false;
    const auto before = numbers();
    ui.expectmsgbox(recentfirst, "Sort Releases by Tag Date", platform::vbCancel);
    s.cmdSorttagdate.userclick();
    // This path asks two questions; the first is answered and the second cancelled, so a choice
    // already made must not sort anything either.
    ui.expectmsgbox(which, whichtitle, platform::vbYes);
    ui.expectmsgbox("Sort Order Numbers Smallest FIRST", "Sort Releases by Order #", platform::vbCancel);
    s.cmdSortorderororderdate.userclick();
    EXPECT_EQ(numbers(), before);
    EXPECT_FALSE(s.releaseschanged);
}

TEST_F(ReleaseSorts, AJobOfOneReleaseIsLeftAlone) {
    frmRelmaster& s = open({{"1234-1", "12/25/97", "", "", "WALLS", "A"}});
    // The question is expected and answered Yes even for a single release; the list and the
    // changed flag must still stay as they were.
    ui.expectmsgbox("Sort Tag Dates Most Recent FIRST (not LAST)", "Sort Releases by Tag Date", platform::vbYes);
    s.cmdSorttagdate.userclick();
    s.cmdSortbyrelno.userclick();
    s.cmdSortbymatusage.userclick();
    s.cmdSortnotenumber1.userclick();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1234-1"}));
    EXPECT_FALSE(s.releaseschanged);
}

}  // namespace
