// The releases screen's reports: the release report file byte for byte
// (pages, columns, weights and totals), its questions, range and release
// selection, the viewer, export and printout; the release array put back
// however the report ends; "Release Wt", the shipper report's reload and
// the every-release printout.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/frmrelselect.h"
#include "platform/files/filesystem.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/viewfile.h"
#include "printing/core/viewfilebig.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRelmaster;

const std::string crlf = "\r\n";
const std::string today = "12-09-2025";  // the test clock's day, 46000
const std::string printquestion =
    "Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\nPrintout Report For This Job";

// A 75-character report line with texts at their columns.
std::string line(const std::vector<std::pair<int, std::string>>& fields) {
    // Columns count from 1, as in the report's layout, hence the col - 1. A text running past
    // column 75 makes the string longer than a report line, so a misplaced field shows up as a
    // failed comparison.
    std::string out(75, ' ');
    for (const auto& [col, text] : fields) out.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return out;
}

// The shipped pounds go to column 1 of row 20, which the report shows in its weight column and
// under BS in the last line. A test that needs unshipped pounds fills column 4 of the same row
// itself.
Releaserecord release(const std::string& number, int32_t shipped = 0, const std::string& usage = "FOOTINGS") {
    Releaserecord r;
    r.Releasenumber = number;
    r.Materialusage = usage;
    r.totals(20, 1) = shipped;
    return r;
}

// The defaults script the plain report: the whole list, in tons, with material usage and line
// numbers. Tests name just the answers that differ, in the order of declaration, as designated
// initializers require.
struct Answers {
    bool all = true;
    bool metric = false;       // asked only of a job with metric lengths
    bool tons = true;          // tons or metric tons
    bool material = true;
    bool sortbynote1 = false;  // asked only with notes
    bool linenumbers = true;
    bool revision = false;
    std::string first = "1";
    std::string last = "";     // "" takes the default offered
};

class ReleaseReport : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        // The current job is set straight in the state. Its number has to match the one open()
        // writes the releases under.
        auto& job = app::state().core.currentjob;
        job.Jobnumber = "1001";
        job.Jobname = "SAMPLE WAREHOUSE";
        job.customer = "SAMPLE CONSTRUCTION CO";
        job.szish = "I";
        job.lenim = "I";
        // This handler serves each big viewer a test opens, the shipper report's included, so the
        // two lists grow together in the order of opening. The skip flag is read while the viewer
        // is still up, before closing it can activate the screen again.
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            viewercaptions.push_back(f.caption());
            viewerskips.push_back(screen && screen->skipactivate);
            if (f.loaded()) f.userclose();
        });
    }
    // The screen goes first: as a member of this class it would otherwise live on until after the
    // base class has torn down the application around it.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    frmRelmaster& open(const std::vector<Releaserecord>& list) {
        // Element 0 is a blank filler, because the release array counts from 1: releases[1] is the
        // first release, and the array's upper bound equals the number of releases.
        std::vector<Releaserecord> rels(1);
        rels.insert(rels.end(), list.begin(), list.end());
        EXPECT_TRUE(datafiles::writerelease("1001", rels));
        // The assignment builds the new screen before the old one is destroyed, so tests that open
        // repeatedly in a loop reset the pointer first.
        screen = std::make_unique<frmRelmaster>();
        screen->Show();
        return *screen;
    }
    // Scripts the report's questions up to the range.
    void questions(const Answers& a) {
        const std::string t = "Releases Report";
        auto yn = [](bool yes) { return yes ? platform::vbYes : platform::vbNo; };
        ui.expectmsgbox("Include All releases (or a range of line numbers) for this report?", t, yn(a.all));
        // After a No the selection dialog takes over, and what is asked next depends on the choice
        // made there, so the caller scripts the rest.
        if (!a.all) return;
        choices(t, a);
        ui.expectinputbox("FIRST LINE # of first release for this report", "Job-Releases Report", a.first);
        // These first lines end the report at once, and the last line is never asked for. A bad
        // last line is different: it is refused after its question.
        if (a.first == "0" || a.first.empty() || a.first == "X") return;
        // Read from the loaded array at the time of the call, so questions() has to come after
        // open().
        const std::string count = std::to_string(app::ubound(app::state().jobs.releases));
        ui.expectinputbox("LAST LINE # of last release for this report", "Job-Releases Report",
                          a.last.empty() ? count : a.last);
    }
    // The title is a parameter because a report on part of the releases asks the same questions
    // under a title of its own.
    void choices(const std::string& t, const Answers& a) {
        auto yn = [](bool yes) { return yes ? platform::vbYes : platform::vbNo; };
        if (app::state().core.lengthmetric) ui.expectmsgbox("Show metric weight instead of imperial weight", t, yn(a.metric));
        ui.expectmsgbox(a.metric ? "Show Metric Tons rather than Kg" : "Show Tons rather than Lbs", t, yn(a.tons));
        ui.expectmsgbox("Show Material Usage rather than 2 Notes", t, yn(a.material));
        if (!a.material) ui.expectmsgbox("Sort by Note #1", t, yn(a.sortbynote1));
        ui.expectmsgbox("Show Line Numbers on report", t, yn(a.linenumbers));
        ui.expectmsgbox("Show 'Revision' in Heading instead of  'Ord. Date'", t, yn(a.revision));
    }
    // The export question and the printout, both declined.
    void declineexportandprint() {
        ui.expectmsgbox("Export Job-Releases Report to File", "Job-Releases Report", platform::vbNo);
        ui.expectmsgbox(printquestion, platform::vbNo);
    }
    // The report file's lines (split at CRLF).
    std::vector<std::string> report() {
        const std::string bytes = platform::readwholefile(app::state().settings.reportfile);
        std::vector<std::string> lines;
        std::size_t from = 0;
        // Each step jumps over the two characters of the line end. "A\r\n\r\n" gives "A" and an
        // empty line and leaves from at 5, the size of the text; anything after the last CRLF
        // would leave it short and fail the check below.
        for (std::size_t at; (at = bytes.find(crlf, from)) != std::string::npos; from = at + 2)
            lines.push_back(bytes.substr(from, at - from));
        EXPECT_EQ(from, bytes.size()) << "the file ends with CRLF";
        return lines;
    }
    // Counts the chord sound alone, so that other sounds cannot pass for the alert.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }

    // Being a member, it exists before SetUp writes the sound file into it, and it outlasts
    // TearDown.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRelmaster> screen;
    std::vector<std::string> viewercaptions;
    std::vector<bool> viewerskips;  // the screen's activation is skipped when the viewer closes
};

TEST_F(ReleaseReport, ThirtyReleasesMakeTwoPagesOfFixedColumns) {
    std::vector<Releaserecord> list;
    // One release carries weight, so the totals at the end have to repeat its figures.
    for (int i = 1; i <= 30; ++i) list.push_back(release("1001-" + std::to_string(i), i == 1 ? 3000 : 0));
    list[4].Releasenumber = "1001-ABCDEFG";  // 12 characters
    list[4].dwgno = "S-101";
    list[4].dateordered = "03/15/98";
    frmRelmaster& s = open(list);
    questions({});
    declineexportandprint();
    s.cmdReport.userclick();
    EXPECT_EQ(viewercaptions, std::vector<std::string>{"Job-Release Report  --  View File, then Click on X to Exit"});
    EXPECT_EQ(viewerskips, std::vector<bool>{true});

    const auto lines = report();
    const std::string headings = line({{6, "REL #"}, {15, "RELEASES"}, {46, "DWG"}, {54, "ORD.DATE"}, {63, "  TONS"}, {70, "  UNSH"}});
    // The title line is exactly 75 wide: 36 characters of job and name, 20 spaces, 10 of date and
    // 9 for the page. Release n of page 1 then stands at index 5 + 2 * (n - 1), with an empty line
    // after it.
    const std::vector<std::string> page1 = {
        " JOB 1001 RELEASES: SAMPLE WAREHOUSE" + std::string(20, ' ') + today + "   PAGE 1",
        line({{2, "Contractor: SAMPLE CONSTRUCTION CO"}}),
        "",
        headings,
        "",
        line({{1, "   1"}, {6, "1001-1"}, {15, "FOOTINGS"}, {63, "     2"}, {70, "     0"}}),
        "",
    };
    ASSERT_GE(lines.size(), page1.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), page1);
    // Line 5: the long number shortened, the drawing and the order date.
    EXPECT_EQ(lines[5 + 2 * 4],
              line({{1, "   5"}, {6, "..BCDEFG"}, {15, "FOOTINGS"}, {46, "S-101"}, {54, "03/15/98"}, {63, "     0"}, {70, "     0"}}));
    // 25 release lines, each with its empty line, then page 2's header.
    const std::size_t page2 = 5 + 25 * 2;
    // The form feed is a line of its own, which puts the headings of page 2 one index further
    // along than on page 1 and its first release at page2 + 6.
    EXPECT_EQ(lines[page2], "\f");
    EXPECT_EQ(lines[page2 + 1].substr(0, 36), " JOB 1001 RELEASES: SAMPLE WAREHOUSE");
    EXPECT_EQ(lines[page2 + 1].substr(56), today + "   PAGE 2");
    EXPECT_EQ(lines[page2 + 4], headings);
    EXPECT_EQ(lines[page2 + 6].substr(0, 13), "  26 1001-26 ");
    // After line 30: an empty line and the totals.
    ASSERT_EQ(lines.size(), page2 + 6 + 5 * 2 + 2);
    EXPECT_EQ(lines[lines.size() - 2], "");
    // 3000 pounds are 1.5 tons. The weight column and its total round that to 2, while the BS and
    // TS figures cut it to 1, so the two need not agree.
    EXPECT_EQ(lines.back(), line({{2, "BS=1 BU=0 ES=0 EU=0 TS=1"}, {56, "TOTALS"}, {63, "     2"}, {70, "     0"}}));
    // Empty lines and form feeds aside, each line has to be padded to the full width.
    for (const auto& l : lines) EXPECT_TRUE(l.empty() || l == "\f" || l.size() == 75) << l;
}

TEST_F(ReleaseReport, WeightsInEachUnit) {
    // The same 3000 pounds in four units: 1.5 tons, 3000 pounds, about 1.36 metric tons and about
    // 1360.8 kilograms. The kilograms are cut to 1360, not rounded, whereas the tons in the
    // columns go up to 2.
    const struct {
        const char* what;
        bool metricjob;
        Answers answers;
        std::string heading;
        std::string shippedline;    // columns 62 to 75: 3000 pounds shipped
        std::string unshippedline;  // 3000 pounds unshipped
        // Starts and ends with a space, so that TS=1 cannot match the beginning of a longer number
        // such as TS=13.
        std::string balance;
    } cases[] = {
        {"tons", false, {}, "  TONS", "      2      0", "      2      2", " BS=1 BU=1 ES=0 EU=0 TS=1 "},
        {"pounds", false, {.tons = false}, "   LBS", "   3000      0", "   3000   3000", " BS=3000 BU=3000 ES=0 EU=0 TS=3000 "},
        {"metric tons", true, {.metric = true}, " MTONS", "      1      0", "      1      1", " BS=1 BU=1 ES=0 EU=0 TS=1 "},
        {"kilograms", true, {.metric = true, .tons = false}, "    KG", "   1360      0", "   1360   1360",
         " BS=1360 BU=1360 ES=0 EU=0 TS=1360 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in each round, back to "I" as well, because the state outlives the screen. It has to
        // be in place before open(), as questions() looks at the state's metric flag afterwards.
        app::state().core.currentjob.lenim = c.metricjob ? "M" : "I";
        auto unshipped = release("1001-2");
        unshipped.totals(20, 4) = 3000;
        frmRelmaster& s = open({release("1001-1", 3000), unshipped});
        questions(c.answers);
        declineexportandprint();
        s.cmdReport.userclick();
        const auto lines = report();
        // Five heading lines, two releases with their empty lines, then an empty line and the
        // totals.
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[3].substr(61), " " + c.heading + "   UNSH");
        EXPECT_EQ(lines[5].substr(61), c.shippedline);
        EXPECT_EQ(lines[7].substr(61), c.unshippedline);
        EXPECT_EQ(lines[10].substr(0, c.balance.size()), c.balance);
        screen.reset();
    }
}

TEST_F(ReleaseReport, UnnumberedAndEstimateLinesAndTheArrayPutBack) {
    // The first notes are chosen so that sorting moves the releases: ALPHA, X1, X2, ZULU, and last
    // the release whose first note is empty.
    auto first = release("1001-1");
    first.notes[1] = "ZULU";
    // Counted in, these 9000 pounds would show: with the 2000 of the unnumbered release they make
    // 5.5 tons, and BS would read 5 instead of 1.
    auto est = release("1001-EST", 9000);
    est.notes[1] = "X1";
    auto blank = release("", 2000, "STAIRS");
    blank.notes[1] = "X2";
    auto second = release("1001-2");
    second.notes[1] = "ALPHA";
    auto noted = release("1001-3");
    noted.notes[3] = "NOTE THREE";
    frmRelmaster& s = open({first, est, blank, second, noted});
    // A copy, taken before the click, because the report sorts the array and has to restore it.
    const auto before = app::state().jobs.releases;
    questions({.material = false, .sortbynote1 = true});
    declineexportandprint();
    s.cmdReport.userclick();
    const auto lines = report();
    EXPECT_EQ(lines[3].substr(14, 5), "NOTES");
    // Sorted by note 1 for the report; the estimate keeps its line number
    // and nothing else, the unnumbered release prints "-".
    const auto zero = std::pair<int, std::string>{63, "     0"};
    const auto zerou = std::pair<int, std::string>{70, "     0"};
    EXPECT_EQ(lines[5], line({{1, "   1"}, {6, "1001-2"}, {15, "ALPHA"}, zero, zerou}));
    EXPECT_EQ(lines[7], line({{1, "   2"}, zero, zerou}));
    EXPECT_EQ(lines[9], line({{1, "   3"}, {6, "-"}, {15, "X2"}, {63, "     1"}, zerou}));
    EXPECT_EQ(lines[11], line({{1, "   4"}, {6, "1001-1"}, {15, "ZULU"}, zero, zerou}));
    // Only note 3 filled: it prints at column 15, nothing at 31.
    EXPECT_EQ(lines[13], line({{1, "   5"}, {6, "1001-3"}, {15, "NOTE THREE"}, zero, zerou}));
    // The estimate's weight stays out of the grand totals.
    EXPECT_EQ(lines.back().substr(0, 26), " BS=1 BU=0 ES=0 EU=0 TS=1 ");
    // The array is as it was: its order, its blank number, not marked changed.
    EXPECT_EQ(app::state().jobs.releases, before);
    // Sorting for the report must not count as an edit of the releases.
    EXPECT_FALSE(s.releaseschanged);
}

TEST_F(ReleaseReport, ARangeThatIsNoRangeMakesNoReportSilently) {
    // The first three pairs stop at the first question. The others reach the second, with a last
    // line of zero, one that is no number, and one below the first line.
    const struct {
        std::string first, last;
    } cases[] = {{"0", ""}, {"", ""}, {"X", ""}, {"1", "0"}, {"1", "nothing"}, {"3", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + "/" + c.last);
        frmRelmaster& s = open({release("1001-1"), release("1001-2"), release("1001-3")});
        // Clears away any earlier report file, so that its absence after the click proves that
        // none was made.
        std::filesystem::remove(platform::hostpath(app::state().settings.reportfile));
        questions({.first = c.first, .last = c.last});
        s.cmdReport.userclick();
        EXPECT_FALSE(app::fileexists(app::state().settings.reportfile));
        EXPECT_TRUE(viewercaptions.empty());
        // Stopping at the range is silent, unlike Cancel on the release selection, which sounds
        // the alert.
        EXPECT_EQ(alerts(), 0u);
        ui.verify();
        screen.reset();
    }
    // A range inside the list reports those lines, numbered as on the screen.
    frmRelmaster& s = open({release("1001-1"), release("1001-2"), release("1001-3")});
    questions({.first = "2", .last = "9"});
    declineexportandprint();
    s.cmdReport.userclick();
    const auto lines = report();
    EXPECT_EQ(lines[5].substr(0, 12), "   2 1001-2 ");
    EXPECT_EQ(lines[7].substr(0, 12), "   3 1001-3 ");
    EXPECT_EQ(lines.size(), 11u);
}

TEST_F(ReleaseReport, SelectedReleases) {
    open({release("1001-1"), release("1001-2"), release("1001-3")});
    frmRelmaster& s = *screen;
    // The handler below holds these two by reference, so changing them between clicks changes what
    // the same dialog does next.
    std::vector<int> pick;
    bool cancel = false;
    ui.onmodal<jobs::frmRelselect>([&](jobs::frmRelselect& f) {
        EXPECT_EQ(f.caption(), "Select Releases for Releases Report");
        EXPECT_EQ(f.zgrid.maxRows(), 3);
        if (cancel) {
            f.cmdCancel.userclick();
            return;
        }
        // The picks count from 0 and the grid rows from 1: {2, 0} clicks row 3 and then row 1.
        for (int i : pick) f.zgrid.userclickcell(1, i + 1);
        f.cmdOkay.userclick();
    });
    const std::string t = "Releases Report";
    const std::string include = "Include All releases (or a range of line numbers) for this report?";

    // Cancel on the selection: the alert, no report.
    cancel = true;
    ui.expectmsgbox(include, t, platform::vbNo);
    s.cmdReport.userclick();
    EXPECT_EQ(alerts(), 1u);
    EXPECT_TRUE(viewercaptions.empty());

    // Two of three: the selected path, in the array's order, without the range.
    cancel = false;
    pick = {2, 0};
    const std::string selected = "Releases report for job 1001 - 2 Selected Releases";
    ui.expectmsgbox(include, t, platform::vbNo);
    // The notes of these releases are all empty, so sorting by note 1 has nothing to go by and
    // must leave the order alone.
    choices(selected, {.material = false, .sortbynote1 = true});
    declineexportandprint();
    s.cmdReport.userclick();
    auto lines = report();
    EXPECT_EQ(lines[0].substr(0, 45), " JOB 1001 Selected Releases: SAMPLE WAREHOUSE");
    EXPECT_EQ(lines[5].substr(0, 12), "   1 1001-1 ");
    EXPECT_EQ(lines[7].substr(0, 12), "   2 1001-3 ");
    EXPECT_EQ(lines.size(), 11u);

    // All three: the all-releases report with its range questions.
    pick = {0, 1, 2};
    // Picking the whole list counts as all releases: the plain title returns, and so do the range
    // questions that the partial selection leaves out.
    ui.expectmsgbox(include, t, platform::vbNo);
    choices(t, {});
    ui.expectinputbox("FIRST LINE # of first release for this report", "Job-Releases Report", "1");
    ui.expectinputbox("LAST LINE # of last release for this report", "Job-Releases Report", "3");
    declineexportandprint();
    s.cmdReport.userclick();
    lines = report();
    EXPECT_EQ(lines[0].substr(0, 19), " JOB 1001 RELEASES:");
    EXPECT_EQ(lines.size(), 13u);
}

TEST_F(ReleaseReport, ExportAndPrintout) {
    testsupport::ScriptedPrintSystem printers{{{"Office", {1, 3, 5}, true}}};
    app::state().settings.printpreview = true;
    std::vector<std::string> printed;
    ui.onmodal<printing::frmPrinterdialogbox>([](printing::frmPrinterdialogbox& f) { f.cmdOkay.userclick(); });
    // Stands in for the user at the preview: it joins the texts of each page into one string, so a
    // search does not depend on how a line was cut into pieces, and then unloads the form.
    ui.onmodal<printing::FVSP>([&](printing::FVSP& f) {
        const auto& doc = f.VSPrinter.document();
        for (int page = 1; page <= doc.PageCount(); ++page) {
            std::string text;
            for (const auto& c : doc.texts(page)) text += c.text;
            printed.push_back(text);
        }
        f.Unload();
    });
    frmRelmaster& s = open({release("1001-1", 3000)});
    // The name offered is the miscellaneous folder in capitals with the job number and .TXT.
    const std::string proposed = app::uppercase(app::state().settings.miscfolder) + "1001.TXT";
    questions({});
    ui.expectmsgbox("Export Job-Releases Report to File", "Job-Releases Report", platform::vbYes);
    ui.expectinputbox("Enter File Name to Export", "Export Job-Releases Report", proposed);
    ui.expectmsgbox(printquestion, platform::vbYes);
    s.cmdReport.userclick();
    const std::string bytes = platform::readwholefile(app::state().settings.reportfile);
    EXPECT_EQ(platform::readwholefile(proposed), bytes);
    // Checked apart from the export itself, because the scripted answer would give the same file
    // whatever default the box had offered.
    EXPECT_EQ(ui.inputboxdefaults.back(), proposed);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("1001-1"), std::string::npos);
    EXPECT_NE(printed[0].find("BS=1"), std::string::npos);

    // A name that cannot be written: said so, and the printout still offered.
    questions({});
    ui.expectmsgbox("Export Job-Releases Report to File", "Job-Releases Report", platform::vbYes);
    ui.expectinputbox("Enter File Name to Export", "Export Job-Releases Report", "Q:\\NOWHERE\\1001.TXT");
    ui.expectmsgboxtitled("Export Job-Releases Report");
    ui.expectmsgbox(printquestion, platform::vbNo);
    s.cmdReport.userclick();
    // The same release and answers give the same bytes, and the failed export must leave the
    // report file as it is.
    EXPECT_EQ(platform::readwholefile(app::state().settings.reportfile), bytes);
}

TEST_F(ReleaseReport, AReportFileThatCannotBeWrittenIsSaidAndTheArrayPutBack) {
    frmRelmaster& s = open({release("1001-1"), release("", 10), release("1001-3")});
    const auto before = app::state().jobs.releases;
    std::filesystem::remove(platform::hostpath(app::state().settings.reportfile));
    // A directory in the file's place makes the write fail. The file has to be removed first, as a
    // directory cannot be created over it.
    std::filesystem::create_directories(platform::hostpath(app::state().settings.reportfile));
    questions({});
    ui.expectmsgboxtitled("Releases Report");
    s.cmdReport.userclick();
    EXPECT_TRUE(viewercaptions.empty());
    EXPECT_EQ(app::state().jobs.releases, before);
    // Index 2 is the second release, the one without a number: the "-" printed for it must not
    // stay behind in the array.
    EXPECT_TRUE(app::state().jobs.releases[2].Releasenumber.isblank());
}

TEST_F(ReleaseReport, ReleaseWeightShipperReportAndEveryBarList) {
    auto r = release("1001-1", 3000, "WALLS");
    frmRelmaster& s = open({r, release(""), release("1001-3")});
    int shown = 0;
    ui.onmodal<printing::frmViewfile>([&](printing::frmViewfile& f) {
        ++shown;
        // The screen's activation after the viewer closes is to be skipped.
        EXPECT_TRUE(s.skipactivate);
        EXPECT_NE(f.Text1.text().find("Rel 1001-1  WALLS"), std::string::npos);
        f.userclose();
    });
    // A row with a blank release, and a row past the last release.
    for (int row : {2, 5}) {
        s.zgrid.SetActiveCell(1, row);
        ui.expectmsgbox("No Release selected -- Please click on a release", "", platform::vbOK);
        s.cmdTotalweight.userclick();
        // No viewer was opened, so there is no activation to skip; a flag left on here would
        // swallow a real one.
        EXPECT_FALSE(s.skipactivate);
    }
    s.zgrid.SetActiveCell(1, 1);
    s.cmdTotalweight.userclick();
    // Still one after three clicks: the two refused rows opened no viewer.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(app::state().core.currentrelease.Releasenumber.text(), "1001-1");

    // The shipper report reads the releases back without losing an edit.
    s.skipactivate = false;
    // The edit is made in memory alone, while the file still says WALLS. It survives the reload
    // only if it is saved before the releases are read back.
    app::state().jobs.releases[1].Materialusage = "EDITED";
    const std::string t = "Shipper report for job 1001";
    // Of these five questions the first alone gets a Yes; the test on the opening words keeps the
    // two "Include separate" questions at No.
    for (const char* q : {"Include all releases for report?", "Include separate Shipped and Unshipped columns in this report?",
                          "Include separate Light and Heavy Bent Weight columns in this report?",
                          "Print Control Code (from note field) instead of Ship Date?",
                          "Print Order # instead of Color and Symbol?"})
        ui.expectmsgbox(q, t, std::string(q).rfind("Include all", 0) == 0 ? platform::vbYes : platform::vbNo);
    ui.expectmsgboxtitled(t, platform::vbNo);  // FOR APPROVAL
    ui.expectmsgbox("Show Tons rather than Lbs", t, platform::vbYes);
    ui.expectmsgbox("Include subtotals per shipper number in this report?", t, platform::vbYes);
    ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n" + t, platform::vbNo);
    ui.expectmsgbox(t + ": Export to File", t, platform::vbNo);
    s.cmdReportbyshipper.userclick();
    ui.verify();
    // The activation after its viewer closed was skipped.
    ASSERT_FALSE(viewerskips.empty());
    EXPECT_TRUE(viewerskips.back());
    EXPECT_EQ(app::state().jobs.releases[1].Materialusage.text(), "EDITED");
    EXPECT_EQ(s.zgrid.GetText(4, 1), "EDITED");

    // Forgets the viewers shown so far; otherwise they would still be in the list that has to be
    // empty after this click.
    ui.clearshown();
    s.cmdPrintbarlistforeveryrelease.userclick();
    EXPECT_TRUE(ui.modalforms().empty());
}

}  // namespace
