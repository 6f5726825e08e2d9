// The job selection screen and the production report: picks and options
// kept for the run whatever way the screen closes, the refusals (alert
// only, or the one date message), the length-break question, which jobs,
// releases and lines are counted and how, and the report file byte for
// byte; the program is left as it was found.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/materials.h"
#include "datafiles/jobfiles/bundling.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/reports/frmproductionreport.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/productionreport.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "printing/core/viewfilebig.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;
using jobs::frmProductionreport;
using testsupport::BarlineBuilder;

// The report text is cut into lines at this mark, and the hand-made bundling table is written with
// it after each value.
const std::string crlf = "\r\n";

std::vector<Jobrecord> tenjobs() {
    std::vector<Jobrecord> jobs(11);
    for (int i = 1; i <= 10; ++i) {
        jobs[static_cast<std::size_t>(i)].Jobnumber = std::to_string(1000 + i);
        jobs[static_cast<std::size_t>(i)].Jobname = "job " + std::to_string(i);
        jobs[static_cast<std::size_t>(i)].customer = "contractor " + std::to_string(i);
        jobs[static_cast<std::size_t>(i)].szish = "I";
        jobs[static_cast<std::size_t>(i)].lenim = "I";
    }
    return jobs;
}

// Drives the selection screen without a user. A test puts its actions in onscreen, and the modal
// handler set up here runs them while the screen is being shown, so the call that shows the screen
// returns once the actions have closed it.
class Reporting : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testsupport::startdetailingstate(root);
        root.writefile("C/windows/media/tada.wav", "RIFF");
        // The handler runs the test's actions first and then presses Okay if they left the screen
        // open. The loaded() check keeps a screen already closed by Cancel or the close box from
        // being clicked again, which would blur the cancelled and accepted cases.
        ui.onmodal<frmProductionreport>([this](frmProductionreport& f) {
            if (onscreen) onscreen(f);
            if (f.loaded()) f.cmdOkay.userclick();
        });
    }
    // Matches on part of the name, so a full path to the sound file counts too. The count runs
    // over the whole test; to judge a single action, take it before and after.
    std::size_t sounds(const std::string& name) {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find(name) != std::string::npos) ++n;
        return n;
    }
    std::size_t alerts() { return sounds("chord"); }
    std::size_t finished() { return sounds("tada"); }
    // Reads the picked jobs in list order. List1 counts from 0, unlike the grid, whose job lines
    // start at 1 below the heading row.
    std::vector<std::string> listed(const frmProductionreport& f) {
        std::vector<std::string> items;
        for (int i = 0; i < f.List1.listCount(); ++i) items.push_back(f.List1.list(i));
        return items;
    }
    // Shows the screen in job-selection mode over the jobs; act runs on it.
    void pick(const std::vector<Jobrecord>& jobs, const std::function<void(frmProductionreport&)>& act) {
        // The actions must be in place before the next call, because the modal handler runs inside
        // it. They stay set afterwards, so a later showing repeats them unless the test replaces
        // them.
        onscreen = act;
        app::pickreportjobs(jobs);
    }
    // What the user does on the next showings of the selection screen.
    std::function<void(frmProductionreport&)> onscreen;

    testsupport::TempRoot root{"C"};
};

// ---------------------------------------------------------------- the screen

TEST_F(Reporting, JobSelectionModeShowsOnlyThePicking) {
    pick(tenjobs(), [&](frmProductionreport& f) {
        EXPECT_EQ(f.caption(), "Jobs Selection Screen");
        for (platform::Control* c : f.controls()) {
            // Controls inside a frame are skipped, since the screen hides them by hiding the frame
            // and their own flag says nothing here.
            if (c->container() != nullptr) continue;
            // The rule for the cut-down screen goes by position: a top-level control whose top is
            // 3900 or less stays, and one further down is hidden.
            const bool kept = c->top() <= 3900;
            EXPECT_EQ(c->visible(), kept) << c->name();
        }
        EXPECT_TRUE(f.Frame5.visible());
        EXPECT_TRUE(f.Frame4.visible());
        EXPECT_FALSE(f.Frame1.visible());
        EXPECT_FALSE(f.txtDatestart.visible());
        // The ordinary display is too narrow for a third column.
        EXPECT_FALSE(f.wide);
        EXPECT_EQ(f.zgrid.maxCols(), 2);
        EXPECT_EQ(f.zgrid.maxRows(), 10);
        EXPECT_EQ(f.zgrid.GetText(1, 0), "Job#");
        EXPECT_EQ(f.zgrid.GetText(2, 4), "JOB 4");
        f.cmdOkay.userclick();
    });
    // The flag is down again once picking is over; the tests of the full report screen also set it
    // to false before they prepare the jobs.
    EXPECT_FALSE(app::reportpicks().prodopt4);
    EXPECT_EQ(app::reportpicks().prodopt3, 1);
    // The two default length breaks of the first table, held from index 1. They match its last
    // three headings: under 10 feet, 10 to 20, and over 20.
    EXPECT_EQ(app::reportpicks().prodlist3, (std::vector<std::string>{"", "10-00", "20-00"}));
}

TEST_F(Reporting, AWideDisplayShowsTheContractor) {
    // 1920 pixels at 15 twips each, that is 28800 twips.
    ui.screenwidthtwips = 1920 * 15;
    auto jobs = tenjobs();
    app::reportpicks().prodopt4 = false;
    // Preparing the jobs and showing the form directly, without pickreportjobs, gives the full
    // report screen with its dates and options.
    app::prepareprodjobs(jobs);
    onscreen = [&](frmProductionreport& f) {
        EXPECT_EQ(f.caption(), "Production Report Selections Screen");
        EXPECT_TRUE(f.wide);
        EXPECT_EQ(f.zgrid.GetText(3, 0), "Contractor");
        EXPECT_EQ(f.zgrid.GetText(3, 2), "CONTRACTOR 2");
        // The buttons moved right by three quarters of the grid's width.
        EXPECT_EQ(f.cmdOkay.left(), 10320 + 6255 * 3 / 4);
        EXPECT_EQ(f.Label2.left(), 2280);
        EXPECT_TRUE(f.txtDatestart.visible());
        f.cmdOkay.userclick();
    };
    frmProductionreport screen;
    screen.Show(platform::vbModal);
}

TEST_F(Reporting, ClicksAndRangesAddEachJobOnce) {
    pick(tenjobs(), [&](frmProductionreport& f) {
        // Either column of a row picks that row's job. The second click names job 1002 again, so
        // the list stays as it is and the alert sounds.
        f.zgrid.userclickcell(2, 2);
        f.zgrid.userclickcell(1, 2);
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1002"}));
        EXPECT_EQ(alerts(), 1u);
        // Row 0 is the heading, and a click there must not add a blank entry.
        f.zgrid.userclickcell(1, 0);
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1002"}));

        // The rows build on each other, since the list is not cleared between them; keep their
        // order. 3 to 5 adds to the 1002 already picked. A reversed range or a start of 0 is
        // refused, while 8 to 20 is cut to 8 to 10. The last end does not fit in 32 bits and is
        // refused rather than cut.
        struct Range {
            const char* start;
            const char* end;
            std::vector<std::string> after;
            bool alert;
        } ranges[] = {
            {"3", "5", {"1002", "1003", "1004", "1005"}, false},
            {"5", "3", {"1002", "1003", "1004", "1005"}, true},
            {"0", "4", {"1002", "1003", "1004", "1005"}, true},
            {"8", "20", {"1002", "1003", "1004", "1005", "1008", "1009", "1010"}, false},
            {"1", "99999999999", {"1002", "1003", "1004", "1005", "1008", "1009", "1010"}, true},
        };
        for (const Range& r : ranges) {
            SCOPED_TRACE(std::string(r.start) + " to " + r.end);
            // Sounds add up over the test, so both counts are taken before the click and compared
            // after it.
            const std::size_t a = alerts(), d = finished();
            f.txtJoblinestart.setText(r.start);
            f.txtJoblineend.setText(r.end);
            f.cmdJoblineapply.userclick();
            EXPECT_EQ(listed(f), r.after);
            EXPECT_EQ(alerts() > a, r.alert);
            // An accepted range plays the finishing sound and a refused one does not, so the user
            // hears one or the other.
            EXPECT_EQ(finished() > d, !r.alert);
        }
        // The end line is cut to the number of jobs as soon as the text changes, before Apply is
        // pressed: 25 becomes 10.
        f.txtJoblineend.setText("25");
        EXPECT_EQ(f.txtJoblineend.text(), "10");

        // Job numbers compare as texts; both boxes blank is refused.
        f.cmdUnselectallCommand2.userclick();
        f.txtJobnostart.setText("1007");
        f.txtJobnoend.setText("1009");
        f.cmdJobnorangeapply.userclick();
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1007", "1008", "1009"}));
        const std::size_t a = alerts();
        f.txtJobnostart.setText(" ");
        f.txtJobnoend.setText("");
        f.cmdJobnorangeapply.userclick();
        EXPECT_EQ(alerts(), a + 1);

        // Selecting an entry in the list takes it out. Index 1 is the second entry, 1008.
        f.List1.userselect(1);
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1007", "1009"}));
        // Two jobs are still listed at this point; a count of 10 rather than 12 shows that they
        // are not added twice.
        f.cmdSelectallmand1.userclick();
        EXPECT_EQ(f.List1.listCount(), 10);
        f.cmdOkay.userclick();
    });
    // The upper bound equals the number of picks because entry 0 is a filler.
    EXPECT_EQ(app::ubound(app::reportpicks().prodlist2), 10);
    EXPECT_EQ(app::reportpicks().prodjoblinestart, 1);
}

TEST_F(Reporting, AnInvalidDateIsSaidAndCleared) {
    pick(tenjobs(), [&](frmProductionreport& f) {
        ui.expectmsgbox("13/45/2001 is an invalid date!\r\n\r\nPlease re-enter the date",
                        "Invalid Date - please re-enter date", platform::vbOK);
        // The date is checked when the focus leaves its box, not while it is typed. Hence the
        // order: enter the box, set the text, then move to the other box, which brings the
        // message.
        f.txtDatestart.userfocus();
        f.txtDatestart.setText("13/45/2001");
        f.txtDateend.userfocus();
        EXPECT_EQ(f.txtDatestart.text(), "");
        EXPECT_EQ(alerts(), 1u);
        // Blank and real dates pass.
        f.txtDateend.setText("12/1/2025");
        f.txtDatestart.userfocus();
        EXPECT_EQ(f.txtDateend.text(), "12/1/2025");
        f.cmdOkay.userclick();
    });
}

TEST_F(Reporting, PicksAndOptionsCarryOverHoweverTheScreenCloses) {
    const auto jobs = tenjobs();
    auto& js = app::reportpicks();
    pick(jobs, [&](frmProductionreport& f) { f.cmdOkay.userclick(); });
    // With nothing picked the list still has an entry 1, so its upper bound alone does not tell
    // whether a job was chosen.
    EXPECT_EQ(js.prodlist2, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(app::isjobpicked("1001"));

    // Cancel: flagged, the picks and the date kind kept all the same.
    js.prodopt4 = false;
    app::prepareprodjobs(jobs);
    onscreen = [&](frmProductionreport& f) {
        f.zgrid.userclickcell(1, 3);
        f.optDateordered.userclick();
        f.cmdCancel.userclick();
    };
    {
        // The form lives only in this block. What is checked after it must therefore come from the
        // shared report picks and not from the form.
        frmProductionreport screen;
        screen.Show(platform::vbModal);
    }
    EXPECT_TRUE(js.prodcancelled);
    // 3 stands for the date ordered; the report text test below uses 2 for the date tagged.
    EXPECT_EQ(js.prodopt3, 3);
    // The job number is compared without its surrounding blanks.
    EXPECT_TRUE(app::isjobpicked(" 1003 "));

    // The next showing starts from them; the close box counts as Okay.
    pick(jobs, [&](frmProductionreport& f) {
        // The flag left by the earlier Cancel is cleared before the user can act, otherwise an
        // Okay on this showing would still read as cancelled.
        EXPECT_FALSE(app::reportpicks().prodcancelled);
        EXPECT_TRUE(f.optDateordered.value());
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1003"}));
        f.zgrid.userclickcell(1, 5);
        f.userclose();
    });
    EXPECT_FALSE(js.prodcancelled);
    // The new pick is added to the one carried over from the cancelled showing.
    EXPECT_EQ(js.prodlist2, (std::vector<std::string>{"", "1003", "1005"}));
}

// ---------------------------------------------------------------- the report

TEST(ProductionBreaks, SixRisingNumbersAreAccepted) {
    // The rule is exactly six numbers, each greater than the one before. Three or seven are
    // refused, as is a repeated 30, which would leave a length class empty.
    const struct {
        const char* answer;
        bool accepted;
    } cases[] = {{"5,10,15,20,25,30", true},   {"30,35,40,45,50,55", true}, {"30,35,40", false},
                 {"30,25,40,45,50,55", false}, {"30,30,40,45,50,55", false}, {"1,2,3,4,5,6,7", false}};
    for (const auto& c : cases) {
        jobs::Productionbreaks b;
        EXPECT_EQ(jobs::readproductionbreaks(c.answer, b), c.accepted) << c.answer;
    }
    jobs::Productionbreaks b;
    ASSERT_TRUE(jobs::readproductionbreaks("5,10,15,20,25,30", b));
    // Breaks are typed in feet but kept in quarter inches, the unit of the bar lengths, 48 to the
    // foot. They count from 1, so 5 feet is quarters[1] = 240 and 30 feet is quarters[6] = 1440.
    EXPECT_EQ(b.quarters[1], 5 * 48);
    EXPECT_EQ(b.quarters[6], 30 * 48);
}

// Adds the job, release and bar files the report reads, and helpers that run it and take its
// output apart. The modal handler notes the caption of each report viewer and closes it, so a
// finished run does not wait for a user.
class ProductionReport : public Reporting {
protected:
    void SetUp() override {
        Reporting::SetUp();
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            viewers.push_back(f.caption());
            if (f.loaded()) f.userclose();
        });
    }
    void TearDown() override {
        // The form has to go before the base fixture takes down what it runs on.
        screen.reset();
        Reporting::TearDown();
    }
    void writejobs(const std::vector<std::string>& numbers) {
        std::vector<Jobrecord> list(numbers.size() + 1);
        for (std::size_t i = 1; i <= numbers.size(); ++i) {
            list[i].Jobnumber = numbers[i - 1];
            list[i].Jobname = "JOB " + numbers[i - 1];
            list[i].szish = "I";
            list[i].lenim = "I";
        }
        ASSERT_TRUE(datafiles::writeradazudiv(list, app::state().settings.datadrive));
    }
    Releaserecord release(const std::string& number, const std::string& delivery = "", const std::string& fab = "") {
        Releaserecord r;
        r.Releasenumber = number;
        r.datetodeliver = delivery;
        r.fablocation = fab;
        return r;
    }
    // Writes the whole release list of a job at once, so a test gathers a job's releases first and
    // calls this once. A blank record 0 is put in front because the files count from 1.
    void writereleases(const std::string& job, const std::vector<Releaserecord>& list) {
        std::vector<Releaserecord> rels(1);
        rels.insert(rels.end(), list.begin(), list.end());
        ASSERT_TRUE(datafiles::writerelease(job, rels));
    }
    // The release number alone gives the file name, so a second call for the same release replaces
    // its bars. The lines are shifted to start at 1.
    void writebars(const std::string& release, const std::vector<Barline>& bars) {
        std::vector<Barline> lines(1);
        lines.insert(lines.end(), bars.begin(), bars.end());
        Jobrecord job = app::state().core.currentjob;
        Releaserecord rel;
        rel.Releasenumber = release;
        datafiles::writebarlist(datafiles::barlistpath(release), lines, true, job, rel);
    }
    jobs::frmRadazudiv& open() {
        screen = std::make_unique<jobs::frmRadazudiv>();
        screen->Show();
        return *screen;
    }
    // Runs the report: the screen's picks by job line, then the breaks.
    void run(const std::vector<int>& lines, const std::function<void(frmProductionreport&)>& options = {},
             const std::string& breaks = "") {
        onscreen = [&, lines](frmProductionreport& f) {
            // Picks carry over from one showing to the next, so a test that runs the report
            // several times must clear them or the jobs would pile up.
            f.cmdUnselectallCommand2.userclick();
            for (int line : lines) f.zgrid.userclickcell(1, line);
            if (options) options(f);
            f.cmdOkay.userclick();
        };
        // The answers are queued before the click, because the questions come up while the click
        // is still being handled.
        ui.expectinputbox("Enter 6 length breaks in whole feet\r\n\r\n(separate with commas)",
                          "Production Report 7 Length Breaks", breaks);
        ui.expectmsgboxtitled("Production Report", platform::vbNo);  // the printout
        screen->cmdProductionreport_Click();
        ui.verify();
    }
    std::vector<std::string> report() {
        const std::string bytes = platform::readwholefile(app::state().settings.reportfile);
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at; (at = bytes.find(crlf, from)) != std::string::npos; from = at + 2)
            lines.push_back(bytes.substr(from, at - from));
        // Holds only if the file ends with a line end; a last line without one would be lost from
        // the result and is reported here.
        EXPECT_EQ(from, bytes.size());
        return lines;
    }
    // The report line that starts with the size (or "Totals") in the table
    // whose heading line is the n-th line beginning "Size".
    std::string row(int table, const std::string& size) {
        // Tables are told apart by counting their heading lines from 1. A size is given as a bare
        // number and set right-aligned in four places, so "5" looks for a line starting with "
        // 5". If there is no such line the result is empty, and cells() then throws on its first
        // column past 1.
        const auto lines = report();
        int seen = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("Size", 0) == 0) ++seen;
            if (seen != table) continue;
            const std::string label = size == "Totals" ? "Totals" : app::fitnumber(std::stod(size), 4);
            if (lines[i].rfind(label, 0) == 0) return lines[i];
        }
        return "";
    }
    // Columns are numbered from 1 and are 8 characters wide. In the first table 9 is the pieces
    // column, 17 the straight pieces, and so on in steps of 8.
    static std::vector<std::string> cells(const std::string& line, std::vector<int> columns) {
        std::vector<std::string> out;
        for (int c : columns) out.push_back(app::trimnulls(line.substr(static_cast<std::size_t>(c - 1), 8)));
        return out;
    }

    std::unique_ptr<jobs::frmRadazudiv> screen;
    std::vector<std::string> viewers;
};

TEST_F(ProductionReport, CancelOnTheScreenAsksNothingAndWritesNothing) {
    writejobs({"1001"});
    open();
    onscreen = [](frmProductionreport& f) { f.cmdCancel.userclick(); };
    screen->cmdProductionreport_Click();
    EXPECT_FALSE(platform::isfile(app::state().settings.reportfile));
    EXPECT_TRUE(viewers.empty());
}

TEST_F(ProductionReport, PickedJobsAndTheDateRangeChooseTheReleases) {
    writejobs({"1001", "1002", "1003"});
    // Each release holds a power of two of pieces, so the total tells which counted.
    const struct {
        const char* job;
        const char* release;
        const char* delivery;
        int pieces;
    } releases[] = {{"1001", "1001-1", "12/01/25", 1},   {"1001", "1001-2", "01/15/26", 2},
                    {"1001", "1001-3", "", 4},           {"1002", "1002-1", "12/05/25", 8},
                    {"1002", "1002-2", "02/01/26", 16},  {"1003", "1003-1", "12/31/25", 32}};
    std::map<std::string, std::vector<Releaserecord>> files;
    // The bars go out release by release, but the releases are gathered by job first, since a
    // job's list is written in one go.
    for (const auto& r : releases) {
        files[r.job].push_back(release(r.release, r.delivery));
        writebars(r.release, {BarlineBuilder().qty(r.pieces).size("#5").taglen(960)});
    }
    for (const auto& [job, list] : files) writereleases(job, list);
    open();

    // Job 1001 is the one picked, worth 1 + 2 + 4 = 7 pieces. AND with December keeps only its
    // first release, 1 piece. OR adds the December releases of the other jobs, 8 + 32, and gives
    // 47; the 32 is dated 12/31/25, so the last day belongs to the range.
    const struct {
        bool anded;
        const char* from;
        const char* to;
        const char* pieces;
    } cases[] = {{true, "12/1/2025", "12/31/2025", "1"},
                 {true, "", "", "7"},
                 {true, "12/1/2025", "", "7"},
                 {false, "12/1/2025", "12/31/2025", "47"},
                 {false, "", "", "63"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.anded ? "AND " : "OR ") + c.from + " - " + c.to);
        run({1}, [&](frmProductionreport& f) {
            f.optPieces.userclick();
            (c.anded ? f.optAnd : f.optOr).userclick();
            f.txtDatestart.setText(c.from);
            f.txtDateend.setText(c.to);
        });
        EXPECT_EQ(cells(row(1, "Totals"), {9})[0], c.pieces);
    }
    EXPECT_EQ(viewers.back().rfind("Production Report", 0), 0u);
}

TEST_F(ProductionReport, LinesAreClassedCountedAndBatched) {
    auto& s = app::state();
    // Sizes the report has no row for, and mesh: known materials all the same.
    for (const char* name : {"#2", "#12", "W2.9"}) {
        // An existing material serves as the pattern, and the copy goes in at index materialcount.
        // Counting again inside the loop moves that index on; otherwise the three would land on
        // the same place. The hash codes are set anew so that the added names can be found.
        app::Materialrecord m = s.core.materialtable[3];
        m.mat6 = name;
        if (std::string(name) == "W2.9") m.category = "M";
        s.core.materialtable[static_cast<std::size_t>(s.core.materialcount)] = m;
        app::countmaterials();
        app::setmaterialhashcodes();
    }
    testsupport::setting(572, "Y");
    // No bundling table: 200 pieces or 3000 lb a batch.
    platform::skipfailure([] { platform::removefile(datafiles::bundlingfolder() + "default"); });
    writejobs({"1001"});
    writereleases("1001", {release("1001-1"), release("1001-RS_")});
    // Lengths are in quarter inches: 960 is 20-00, 30 * 48 is 30-00, and 55 * 48 + 4 is 55-01,
    // just past the last break. 240 is 5-00 and 48 is 1-00.
    writebars("1001-1", {BarlineBuilder().qty(10).size("#5").taglen(960),
                         BarlineBuilder().qty(1).size("#5").taglen(30 * 48),
                         BarlineBuilder().qty(1).size("#5").taglen(55 * 48 + 4),
                         BarlineBuilder().qty(5).size("#2").taglen(960),
                         BarlineBuilder().qty(5).size("#12").taglen(960),
                         BarlineBuilder().qty(5).size("W2.9").taglen(960),
                         BarlineBuilder().qty(5).size("ACC").taglen(960),
                         BarlineBuilder().qty(2).size("#4").taglen(240).type("STR"),
                         BarlineBuilder().qty(3).size("#4").taglen(240).type("17").dims({100, 200, 100}),
                         BarlineBuilder().qty(250).size("#3").taglen(48)});
    writebars("1001-RS_", {BarlineBuilder().qty(1).size("#4").taglen(240).type("2").dims({100, 200})});
    jobs::Productionbreaks breaks;
    ASSERT_TRUE(jobs::readproductionbreaks("30,35,40,45,50,55", breaks));
    std::vector<Jobrecord> list(2);
    list[1].Jobnumber = "1001";
    list[1].szish = "I";
    list[1].lenim = "I";
    // Sets the picks directly and calls the counting itself, so neither the screen nor the report
    // file takes part.
    auto& js = app::reportpicks();
    app::prepareprodjobs(list);
    js.prodlist2 = {"", "1001"};
    jobs::Productiontotals t;
    jobs::productiontotals(list, breaks, t);

    using namespace jobs;
    // #5: 20-00 between the first breaks, 30-00 in class 1, 55-01 in class 7.
    EXPECT_EQ(t.at(2, prodTotal, 5), 12);
    // A length equal to a break belongs below it: the ten bars of exactly 20-00 are not over the
    // second break, and the one of 30-00 is still in class 1, which makes 10 + 1 = 11.
    EXPECT_EQ(t.at(2, prodBetweenbreaks, 5), 10);
    EXPECT_EQ(t.at(2, prodOverbreak2, 5), 2);
    EXPECT_EQ(t.at(2, prodClass1, 5), 11);
    // The seven length classes lie side by side, so class 7 is class 1 plus 6.
    EXPECT_EQ(t.at(2, prodClass1 + 6, 5), 1);
    // #2, #12, mesh and accessories nowhere.
    EXPECT_EQ(t.at(2, prodTotal, 20), 12 + 2 + 3 - 1 + 250);
    // "STR" is bent (no bends counted past one); the RS_ release subtracts.
    EXPECT_EQ(t.at(2, prodBent, 4), 2 + 3 - 1);
    EXPECT_EQ(t.at(2, prodOnebend, 4), 2 - 1);
    EXPECT_EQ(t.at(2, prodMorebends, 4), 3);
    EXPECT_EQ(t.at(2, prodUnderbreak1, 4), 4);
    // The first index chooses what is summed: 1 tons, 2 pieces, 3 feet. Here 2 + 3 - 1 = 4 pieces
    // of 5 feet make 20 feet, and at 0.668 lb a foot that is 13.36 lb, or 0.00668 tons.
    EXPECT_DOUBLE_EQ(t.at(3, prodTotal, 4), 20.0);
    EXPECT_NEAR(t.at(1, prodTotal, 4), 20 * 0.668 / 2000, 0.001);
    // Batches: the RS_ line still adds one; 250 pieces at 200 make two.
    EXPECT_EQ(t.at(1, prodBatches, 4), 3);
    // The piece limit decides here: 250 bars of one foot weigh about 94 lb, far below the weight
    // limit.
    EXPECT_EQ(t.at(1, prodBatches, 3), 2);
    EXPECT_DOUBLE_EQ(t.at(1, prodShortestlength, 5), 20.0);
    // The shortest and longest lengths are kept in feet with fractions, so 55-01 is 55 and a
    // twelfth.
    EXPECT_NEAR(t.at(1, prodLongestlength, 5), 55 + 1.0 / 12, 1e-9);
    EXPECT_EQ(t.at(1, prodBatches, 2), 0);
}

// A bar written by its bare number ("5") is the bar "#5": its lines add to
// the same size, whichever form comes first.
TEST_F(ProductionReport, ABarWrittenByItsBareNumberAddsToItsSize) {
    writejobs({"1001"});
    writereleases("1001", {release("1001-1")});
    std::vector<Jobrecord> list(2);
    list[1].Jobnumber = "1001";
    list[1].szish = "I";
    list[1].lenim = "I";
    jobs::Productionbreaks breaks;
    ASSERT_TRUE(jobs::readproductionbreaks("30,35,40,45,50,55", breaks));
    // The order matters because the first line of a size could fix how it is filed; the bare form
    // is therefore tried first, later and throughout.
    const std::vector<std::vector<const char*>> orders = {{"#5", "5", "5"}, {"5", "#5", "5"}, {"5", "5", "5"}};
    for (const auto& sizes : orders) {
        SCOPED_TRACE(std::string(sizes[0]) + "," + sizes[1] + "," + sizes[2]);
        writebars("1001-1", {BarlineBuilder().qty(3).size(sizes[0]).taglen(960),
                             BarlineBuilder().qty(4).size(sizes[1]).taglen(960),
                             BarlineBuilder().qty(6).size(sizes[2]).taglen(720)});
        // The bar file is replaced on every turn and the totals start anew, so each order must
        // give 3 + 4 + 6 = 13 by itself. The totals row is checked as well, to show that no line
        // is missed or counted twice.
        app::prepareprodjobs(list);
        app::reportpicks().prodlist2 = {"", "1001"};
        jobs::Productiontotals t;
        jobs::productiontotals(list, breaks, t);
        EXPECT_EQ(t.at(2, jobs::prodTotal, 5), 13);
        EXPECT_EQ(t.at(2, jobs::prodStraight, 5), 13);
        EXPECT_EQ(t.at(2, jobs::prodTotal, 20), 13);
    }
}

TEST_F(ProductionReport, ARowWithoutAWeightLimitBatchesByPieces) {
    // A row holds 18 values, a piece limit and a weight limit for each kind. Index 18 * 3 + 2 = 56
    // is the piece limit; the weight limit beside it stays 0, which must mean no limit. Then 150
    // pieces at 100 a batch make two.
    std::vector<std::string> table(540, "0");
    // Size 5 is the fourth row; kind 2 (straight) is its second pair.
    table[18 * 3 + 2] = "100";
    std::string bytes;
    for (const std::string& v : table) bytes += v + crlf;
    // The table is stored under the job number, so it applies to this job and not through the
    // default table.
    platform::writewholefile(datafiles::bundlingfolder() + "1001", bytes);
    writejobs({"1001"});
    writereleases("1001", {release("1001-1")});
    writebars("1001-1", {BarlineBuilder().qty(150).size("#5").taglen(960)});
    std::vector<Jobrecord> list(2);
    list[1].Jobnumber = "1001";
    app::prepareprodjobs(list);
    app::reportpicks().prodlist2 = {"", "1001"};
    jobs::Productionbreaks breaks;
    ASSERT_TRUE(jobs::readproductionbreaks("30,35,40,45,50,55", breaks));
    jobs::Productiontotals t;
    jobs::productiontotals(list, breaks, t);
    EXPECT_EQ(t.at(1, jobs::prodBatches, 5), 2);
}

TEST_F(ProductionReport, TheQuestionRefusesBreaksUntilSixRiseAndTheProgramIsLeftAsFound) {
    writejobs({"1001"});
    writereleases("1001", {release("1001-1", "", "North")});
    writebars("1001-1", {BarlineBuilder().qty(10).size("#5").taglen(960)});
    open();
    auto& s = app::state();
    // A metric job is made current on purpose, while the report runs over an imperial one. The run
    // has to switch units for its jobs, so the checks below can tell whether the current job and
    // both unit flags were put back.
    Jobrecord before;
    before.Jobnumber = "9999";
    before.lenim = "M";
    before.szish = "H";
    s.core.currentjob = before;
    app::setunitmodes();
    onscreen = [](frmProductionreport& f) {
        f.zgrid.userclickcell(1, 1);
        f.optPieces.userclick();
        f.txtOnlythisfablocation.setText("North");
        f.cmdOkay.userclick();
    };
    const std::string prompt = "Enter 6 length breaks in whole feet\r\n\r\n(separate with commas)";
    const std::string title = "Production Report 7 Length Breaks";
    // The first answer has too few numbers and the second does not rise, so the question comes
    // back after each; the third answer ends it.
    ui.expectinputbox(prompt, title, "30,35,40");
    ui.expectinputbox(prompt, title, "30,25,40,45,50,55");
    ui.expectinputbox(prompt, title, "");
    ui.expectmsgboxtitled("Production Report", platform::vbNo);
    screen->cmdProductionreport_Click();
    ui.verify();
    EXPECT_EQ(alerts(), 2u);
    // Each repeated question offers the refused answer as its default, so the user can correct it
    // instead of typing it again.
    EXPECT_EQ(ui.inputboxdefaults,
              (std::vector<std::string>{"30,35,40,45,50,55", "30,35,40", "30,25,40,45,50,55"}));
    // Refused answers are not kept as the breaks for the next report.
    EXPECT_EQ(screen->prodlengthbreaks, "30,35,40,45,50,55");
    EXPECT_EQ(s.core.currentjob.Jobnumber.text(), "9999");
    EXPECT_TRUE(s.core.lengthmetric);
    EXPECT_TRUE(s.core.sizehardmetric);

    const auto lines = report();
    ASSERT_GE(lines.size(), 3u);
    // Lines are 75 wide. The 35 characters of the title start at column (75 - 35) / 2 = 20, which
    // is offset 19, and the location is then laid over the left edge without moving the title.
    std::string title1(75, ' ');
    title1.replace(19, 35, "Production Report Pieces:  Job 1001");
    title1.replace(0, 14, "Fab Loc. North");
    EXPECT_EQ(lines[0], title1);
    EXPECT_EQ(lines[1], std::string(30, ' ') + "No Date Range" + std::string(32, ' '));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Size      Pieces  StrTot  %ofTot  BntTot  %ofTot    <10'  >10<20    >20'   ");
    // Ten straight bars of 20-00 fall in the middle length column, and a zero prints as a dash.
    EXPECT_EQ(cells(row(1, "5"), {9, 17, 25, 33, 41, 49, 57, 65}),
              (std::vector<std::string>{"10", "10", "100.0%", "-", "-", "-", "10", "-"}));
    EXPECT_EQ(cells(row(1, "Totals"), {9, 17, 25}), (std::vector<std::string>{"10", "10", "100.0%"}));
}

TEST(ProductionReportFile, NothingCountedShowsDashesAndTheTablesInFull) {
    // This test has no fixture, so it must clear the shared state itself before filling in the
    // picks.
    app::resetstate();
    auto& js = app::reportpicks();
    js.prodlist2 = {"", "1001", "1002", "1003"};
    js.prodlist3 = {"", "10-00", "20-00"};
    js.prodlist4 = {"", "12/01/25", "12/31/25"};
    // These three options choose the words -AND-, Tons and Tagged in the expected header lines.
    js.prodopt1 = -1;
    js.prodopt2 = 1;
    js.prodopt3 = 2;
    jobs::Productionbreaks breaks;
    ASSERT_TRUE(jobs::readproductionbreaks("30,35,40,45,50,55", breaks));
    jobs::Productiontotals totals;
    const std::string text = jobs::productionreporttext(totals, breaks);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(crlf, from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    ASSERT_EQ(from, text.size());

    auto padded = [](int column, const std::string& t) {
        std::string line(75, ' ');
        line.replace(static_cast<std::size_t>(column - 1), t.size(), t);
        return line;
    };
    const std::string title = "Production Report Tons:  3 Jobs, Job 1001 thru Job 1003";
    // The title is 55 characters long, so it starts at column (75 - 55) / 2 = 10; the odd blank
    // goes to the right.
    EXPECT_EQ(lines[0], padded((75 - static_cast<int>(title.size())) / 2, title));
    const std::string dates = "-AND- a Date Tagged Range of   12/01/25 thru 12/31/25";
    EXPECT_EQ(lines[1], padded((75 - static_cast<int>(dates.size())) / 2, dates));
    // 3 header lines; table 1: heading, 12 rows, 2 blank; table 2 the same;
    // table 3: title, heading, 11 rows, form feed, 3 blank; table 4: title,
    // heading, 12 rows.
    ASSERT_EQ(lines.size(), 3u + 15 + 15 + 17 + 14);
    EXPECT_EQ(lines[4], "   3           -       -       -       -       -       -       -       -   ");
    EXPECT_EQ(lines[15], "Totals         -       -       -       -       -       -       -       -   ");
    EXPECT_EQ(lines[18], "Size        Tons    <=30'   <=35'   <=40'   <=45'   <=50'   <=55'    >55'  ");
    // The class table prints zeros as .0, unlike the first table with its dashes.
    EXPECT_EQ(lines[19], "   3          .0      .0      .0      .0      .0      .0      .0      .0   ");
    EXPECT_EQ(lines[33], padded(21, "Batch (Tag) Data"));
    EXPECT_EQ(lines[34], "Size      AvgLbs  MinLbs  MaxLbs  AvgLen  MinLen  MaxLen                   ");
    EXPECT_EQ(lines[35], "   3           -       -       -       -       -       -                   ");
    // The form feed is a line of its own, so the bent table starts on a new page. The indexes
    // follow from the counts above: headings at 3, 18, 34 and 51, and the last totals line at 63.
    EXPECT_EQ(lines[46], "\f");
    EXPECT_EQ(lines[50], padded(20, "Bent Tons"));
    EXPECT_EQ(lines[51], padded(1, "Size    TonsBend OneBend  %ofTot  >1Bend  %ofTot"));
    EXPECT_EQ(lines[63], "Totals         -       -       -       -       -                           ");
}

}  // namespace
