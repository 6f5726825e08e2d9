// The shipper report: its questions, the releases saved then grouped by
// shipper number, the report lines byte for byte in each column layout
// (weights in tons rounded as the report does, light/heavy columns,
// control codes, FOR APPROVAL), page breaks, subtotals, the coating
// breakdown, the cancelled selection and the export copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/freshinstall.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/frmrelselect.h"
#include "platform/files/filesystem.h"
#include "printing/core/viewfilebig.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::Releaserecord;
using jobs::frmRelmaster;

const std::string crlf = "\r\n";
const std::string t = "Shipper report for job 1001";

// Only two weights of row 20 are filled in, in pounds: index 1 shipped and index 3 unshipped.
// Matcode stays blank, which the coating breakdown prints as BL.
Releaserecord release(const std::string& number, const std::string& shipper, int32_t shipped, int32_t unshipped = 0) {
    Releaserecord r;
    r.Releasenumber = number;
    r.shipperno = shipper;
    r.Materialusage = "FOOTINGS";
    r.totals(20, 1) = shipped;
    r.totals(20, 3) = unshipped;
    return r;
}

// The answers for one run of the report, with defaults for the plain layout in tons. script()
// reads them, so a flag only matters if its question is asked for that layout.
struct Choices {
    bool all = true;
    bool shipunship = false;
    bool lightheavy = false;
    bool controlcode = false;
    bool forapproval = false;
    bool tons = true;
    int subtotals = 1;  // 1 yes, 0 no, -1 not asked
    bool export_ = false;
};

class ShipperReport : public testsupport::AppTest {
protected:
    // The base set-up has to come first, because the steps after it work on the state and the
    // scripted ui. The current job is filled in by hand, and its name, customer and colour come
    // back in the expected report lines.
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        auto& job = app::state().core.currentjob;
        job.Jobnumber = "1001";
        job.Jobname = "SAMPLE WAREHOUSE";
        job.customer = "SAMPLE CONSTRUCTION CO";
        job.loadcolor = "GREEN";
        job.szish = "I";
        job.lenim = "I";
        // Runs each time the report opens its viewer. It notes the caption for later checks and
        // closes the form, since a modal form left open would keep the click from returning.
        ui.onmodal<printing::frmViewfilebig>([this](printing::frmViewfilebig& f) {
            viewers.push_back(f.caption());
            if (f.loaded()) f.userclose();
        });
    }
    // The screen is destroyed while the application state still stands. Left to the member's own
    // destructor, it would go only after the base TearDown had run.
    void TearDown() override {
        screen.reset();
        AppTest::TearDown();
    }
    // Slot 0 is a blank record, so the first release given stands at index 1, both in the file and
    // in the loaded state. The file must be written before the screen is made, or the screen would
    // have no releases to show.
    frmRelmaster& open(const std::vector<Releaserecord>& list) {
        std::vector<Releaserecord> rels(1);
        rels.insert(rels.end(), list.begin(), list.end());
        EXPECT_TRUE(datafiles::writerelease("1001", rels));
        screen = std::make_unique<frmRelmaster>();
        screen->Show();
        return *screen;
    }
    // Queues the expected questions in the order the report asks them. Earlier answers decide
    // which later ones appear, so a new question in the report needs its place here too.
    void script(const Choices& c) {
        auto yn = [](bool y) { return y ? platform::vbYes : platform::vbNo; };
        ui.expectmsgbox("Include all releases for report?", t, yn(c.all));
        // A selection opens another screen, so nothing more is queued here. The
        // cancelled-selection test queues its remaining questions itself.
        if (!c.all) return;
        ui.expectmsgbox("Include separate Shipped and Unshipped columns in this report?", t, yn(c.shipunship));
        // The two column layouts exclude each other: a yes to separate shipped columns brings the
        // TAGGED question in place of the light and heavy one.
        if (c.shipunship)
            ui.expectmsgbox("Print TAGGED and UNTAGGED instead of SHPD and UNSH", t, platform::vbNo);
        else
            ui.expectmsgbox("Include separate Light and Heavy Bent Weight columns in this report?", t, yn(c.lightheavy));
        ui.expectmsgbox("Print Control Code (from note field) instead of Ship Date?", t, yn(c.controlcode));
        ui.expectmsgbox("Print Order # instead of Color and Symbol?", t, platform::vbNo);
        // Asked only in the plain layout, where neither pair of extra columns is chosen. Only the
        // title is matched here, not the wording.
        if (!c.shipunship && !c.lightheavy) ui.expectmsgboxtitled(t, yn(c.forapproval));
        ui.expectmsgbox("Show Tons rather than Lbs", t, yn(c.tons));
        // With -1 the question must not come up at all, which differs from 0, where it comes up
        // and is answered no.
        if (c.subtotals >= 0)
            ui.expectmsgbox("Include subtotals per shipper number in this report?", t, yn(c.subtotals == 1));
        // Answering no here declines to go on, yet the export question still follows, so both must
        // be queued.
        ui.expectmsgbox("Do you want to continue ?\r\n\r\n\r\nClick YES below to proceed with:\r\n\r\n" + t,
                        platform::vbNo);
        ui.expectmsgbox(t + ": Export to File", t, yn(c.export_));
        if (c.export_)
            ui.expectinputboxtitled("Export " + t,
                                    app::uppercase(app::state().settings.miscfolder) + "1001_Shipper_Report.TXT");
    }
    // The click runs the whole report before it returns, so every answer must be queued first;
    // verify() then settles the script.
    void run(const Choices& c) {
        script(c);
        screen->cmdReportbyshipper.userclick();
        ui.verify();
    }
    // Cuts the report file at each CRLF and leaves the line ends out. For "A\r\nB\r\n" the start
    // moves 0, 3, 6 and two lines come back. A form feed followed by CRLF counts as a line of its
    // own.
    std::vector<std::string> report() {
        const std::string bytes = platform::readwholefile(app::state().settings.reportfile);
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at; (at = bytes.find(crlf, from)) != std::string::npos; from = at + 2)
            lines.push_back(bytes.substr(from, at - from));
        // The last cut must fall exactly at the end of the file, so text after the final CRLF
        // fails here instead of being dropped unseen.
        EXPECT_EQ(from, bytes.size());
        return lines;
    }
    // Takes 1-based columns, both ends included: 92 to 97 becomes substr(91, 6). A line shorter
    // than first - 1 characters makes substr throw.
    static std::string cols(const std::string& line, int first, int last) {
        return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    }

    // Declared ahead of the screen, so the temporary root is destroyed after it.
    testsupport::TempRoot root{"C"};
    std::unique_ptr<frmRelmaster> screen;
    std::vector<std::string> viewers;
};

TEST_F(ShipperReport, OneGroupInTonsWithSubtotalsAndTheCoatingBreakdown) {
    // Chosen on the edge of rounding: at 2,000 lb to the ton, 1,000 lb is 0.5 and rounds up to 1,
    // while 999 lb is 0.4995 and rounds to 0.
    auto epoxy = release("1001-2", "S1", 0, 1000);
    epoxy.Matcode = "EP";
    open({release("1001-1", "S1", 999), epoxy});
    run({});
    const auto lines = report();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0].size(), 110u);
    EXPECT_EQ(lines[0].rfind("SHIPPER REPORT FOR JOB 1001  SAMPLE WAREHOUSE  SAMPLE CONSTRUCTION CO", 0), 0u);
    // The date is a literal, so this holds only while the clock the report reads stands at that
    // day.
    EXPECT_EQ(cols(lines[0], 92, 110), "12-09-2025   PAGE 1");
    EXPECT_EQ(cols(lines[2], 92, 97), "  TONS");
    EXPECT_EQ(cols(lines[2], 99, 105), "COL SYM");
    // 999 lb is 0 tons, 1,000 lb is 1; the job's colour on every line.
    EXPECT_EQ(cols(lines[4], 1, 31), "S1                      1001-1 ");
    EXPECT_EQ(cols(lines[4], 92, 97), "     0");
    EXPECT_EQ(cols(lines[4], 99, 103), "GREEN");
    // The second release is at index 6, not 5, because each release takes two lines of the report.
    EXPECT_EQ(cols(lines[6], 92, 97), "     1");
    // The subtotal of the one group equals the total: 1,999 lb is 1 ton.
    EXPECT_EQ(cols(lines[8], 80, 95), "SUBTOTALS      1");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(cols(lines[11], 83, 95), "TOTALS      1");
    // Two coatings: epoxy first (the higher class), each in tenths of tons.
    EXPECT_EQ(app::trimnulls(cols(lines[11], 62, 74)), "EP=0.5");
    // The release without a Matcode is listed as BL. Its 999 lb is 0.4995 tons, which gives 0.5 in
    // tenths although its own line shows 0.
    EXPECT_EQ(app::trimnulls(cols(lines[11], 49, 61)), "BL=0.5");
    // rfind with position 0 can match only at the start, so this is a test for how the caption
    // begins.
    EXPECT_EQ(viewers.back().rfind("Shipper Report", 0), 0u);
    // The release file was saved before the sort.
    std::vector<Releaserecord> saved(2);
    ASSERT_TRUE(datafiles::readrelease("1001", saved));
    EXPECT_EQ(saved[1].shipperno.text(), "S1");
}

TEST_F(ShipperReport, LightHeavyColumnsAddUpAndAskNoSubtotals) {
    // Row 20 adds up to 3000 + 2000 + 3000 = 8000 lb. Of the 2000 at index 2, the light bent
    // weight takes 1000 and leaves 1000 as heavy, so 6000 remains as straight.
    auto r = release("1001-1", "S1", 3000, 3000);
    r.totals(20, 2) = 2000;
    r.lightbenttotallbs = 1000;
    open({r});
    Choices c;
    c.lightheavy = true;
    c.tons = false;
    // This layout does not ask about subtotals, so the question must be left out of the script.
    c.subtotals = -1;
    run(c);
    const auto lines = report();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0].size(), 130u);
    // Total 8000 lb: light 1000, heavy 1000, straight the rest.
    EXPECT_EQ(cols(lines[4], 86, 92), "   8000");
    EXPECT_EQ(cols(lines[4], 94, 100), "   6000");
    EXPECT_EQ(cols(lines[4], 103, 109), "   1000");
    EXPECT_EQ(cols(lines[4], 111, 117), "   1000");
    // The totals line is the last line of the report here, with nothing printed after it.
    EXPECT_EQ(cols(lines.back(), 76, 90), "TOTALS     8000");
}

TEST_F(ShipperReport, ControlCodesForApprovalAndPages) {
    std::vector<Releaserecord> list;
    // One well-formed number and three that must be refused: two points, a point with no digit
    // after it, and a space inside.
    const char* notes[] = {"12.5", "1.2.3", "12.", "12 .5"};
    for (int i = 1; i <= 19; ++i) {
        auto r = release("1001-" + std::to_string(i), "S" + std::to_string(i), 100);
        // The control code is read from note slot 3. Releases 5 to 19 keep an empty note and serve
        // only to fill the page.
        if (i <= 4) r.notes[3] = notes[i - 1];
        list.push_back(r);
    }
    open(list);
    Choices c;
    c.controlcode = true;
    c.subtotals = 0;
    run(c);
    auto lines = report();
    EXPECT_EQ(cols(lines[2], 15, 22), "CTRLCODE");
    // The releases sort by shipper number as text: S1, S10 ... S19, S2 ...
    std::vector<std::string> codes;
    // Headings also start with S, so a release line is known by its width and by the release
    // number at offset 24. The six characters kept cut 1001-10 to 1001-19 down to "1001-1", so
    // only the code after the bar tells release 1 from those.
    for (const auto& l : lines)
        if (l.size() == 110 && l.rfind("S", 0) == 0 && l.find("1001-") != std::string::npos && l.find("1001-") == 24)
            codes.push_back(l.substr(24, 6) + "|" + app::trimnulls(cols(l, 15, 24)));
    EXPECT_NE(std::find(codes.begin(), codes.end(), "1001-1|12.5"), codes.end());
    // A refused code leaves its column blank; the note's text is not printed as it stands.
    EXPECT_NE(std::find(codes.begin(), codes.end(), "1001-2|"), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), "1001-3|"), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), "1001-4|"), codes.end());
    // 18 releases a page: the 19th starts page 2 after the form feed.
    EXPECT_EQ(lines[4 + 36], "\f");
    EXPECT_EQ(cols(lines[4 + 37], 104, 110), " PAGE 2");
}

TEST_F(ShipperReport, ForApprovalPrintsTheOrderDate) {
    auto r = release("1001-1", "S1", 100);
    // Lower case and outer spaces on purpose: the note must still be recognised as FOR APPROVAL.
    r.notes[2] = " for approval ";
    r.dateordered = "11/05/25";
    open({r, release("1001-2", "S1", 100)});
    Choices c;
    c.forapproval = true;
    run(c);
    const auto lines = report();
    EXPECT_EQ(cols(lines[2], 99, 110), "FOR APPROVAL");
    EXPECT_EQ(cols(lines[4], 103, 110), "11/05/25");
    // The second release has no such note, so its columns stay blank, without even the job colour
    // that the plain layout would put there.
    EXPECT_EQ(app::trimnulls(cols(lines[6], 99, 110)), "");
}

TEST_F(ShipperReport, ACancelledSelectionWritesAndSavesNothing) {
    auto& s = open({release("1001-1", "S2", 100), release("1001-2", "S1", 100)});
    // Changes the release in memory only. Had the report saved before the selection was settled,
    // this text would turn up in the file read below.
    app::state().jobs.releases[1].Materialusage = "EDITED";
    ui.onmodal<jobs::frmRelselect>([](jobs::frmRelselect& f) { f.cmdCancel.userclick(); });
    Choices c;
    c.all = false;
    // The script ends before the tons question, so the cancel must stop the report at that point.
    ui.expectmsgbox("Include all releases for report?", t, platform::vbNo);
    ui.expectmsgbox("Include separate Shipped and Unshipped columns in this report?", t, platform::vbNo);
    ui.expectmsgbox("Include separate Light and Heavy Bent Weight columns in this report?", t, platform::vbNo);
    ui.expectmsgbox("Print Control Code (from note field) instead of Ship Date?", t, platform::vbNo);
    ui.expectmsgbox("Print Order # instead of Color and Symbol?", t, platform::vbNo);
    ui.expectmsgboxtitled(t, platform::vbNo);
    s.cmdReportbyshipper.userclick();
    ui.verify();
    EXPECT_FALSE(platform::isfile(app::state().settings.reportfile));
    std::vector<Releaserecord> saved(2);
    ASSERT_TRUE(datafiles::readrelease("1001", saved));
    EXPECT_EQ(saved[1].Materialusage.text(), "FOOTINGS");
    // Sorting by shipper number would have brought 1001-2 (S1) to the front, so finding 1001-1
    // first shows that the list kept its order.
    EXPECT_EQ(app::state().jobs.releases[1].Releasenumber.text(), "1001-1");
}

TEST_F(ShipperReport, ExportWritesTheDefaultFileAndTheGridShowsTheFileAgain) {
    auto& s = open({release("1001-1", "S2", 100), release("1001-2", "S1", 100)});
    Choices c;
    c.export_ = true;
    c.subtotals = 0;
    run(c);
    // Only the folder is put in upper case; the file name keeps its mixed case, and the comparison
    // with the offered default is exact.
    const std::string name = app::uppercase(app::state().settings.miscfolder) + "1001_Shipper_Report.TXT";
    EXPECT_EQ(ui.inputboxdefaults.back(), name);
    // The export must match the report file byte for byte.
    EXPECT_EQ(platform::readwholefile(name), platform::readwholefile(app::state().settings.reportfile));
    // Listed by shipper number; the screen shows the release file again, in its order, from line 1.
    const std::string text = platform::readwholefile(name);
    EXPECT_LT(text.find("1001-2"), text.find("1001-1"));
    EXPECT_EQ(app::state().jobs.releases[1].Releasenumber.text(), "1001-1");
    EXPECT_EQ(s.topindex(), 1);
}

}  // namespace

namespace {

// The release selection screen on its own.
class ReleaseSelection : public ShipperReport {
protected:
    std::vector<std::string> listed(const jobs::frmRelselect& f) {
        std::vector<std::string> items;
        for (int i = 0; i < f.List1.listCount(); ++i) items.push_back(f.List1.list(i));
        return items;
    }
    // Shows the selection screen once and runs act while it is open. Title and job go in through
    // the shared job state, and the picks and the cancelled flag are read from there after it
    // returns.
    void show(const std::function<void(jobs::frmRelselect&)>& act) {
        auto& js = app::state().jobs;
        js.relselecttitle = "Select Releases for Shipper Report";
        // The spaces around the job number are deliberate: the screen must still find the releases
        // of job 1001.
        js.relselectjob = " 1001 ";
        js.relselectmode.clear();
        js.relselectcancelled = false;
        js.relselected.assign(2, "");
        // By name, so that each showing replaces the handler of the one before.
        ui.onmodal("frmRelselect", [act](platform::Form& f) { act(dynamic_cast<jobs::frmRelselect&>(f)); });
        jobs::frmRelselect screen;
        screen.Show(platform::vbModal);
    }
    // Counts every chord since the test began, not just those of the latest showing.
    std::size_t alerts() {
        std::size_t n = 0;
        for (const std::string& s : ui.sounds())
            if (s.find("chord") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ReleaseSelection, PicksEachReleaseOnceAndHandsThemBack) {
    std::vector<Releaserecord> rels(1);
    // The middle release has no number. It still takes row 2 of the grid, but is left out of the
    // count of two checked below.
    for (const char* n : {"1001-a", "", "1001-C"}) rels.push_back(release(n, "S1", 100));
    ASSERT_TRUE(datafiles::writerelease("1001", rels));
    auto& js = app::state().jobs;
    show([&](jobs::frmRelselect& f) {
        EXPECT_EQ(f.caption(), "Select Releases for Shipper Report");
        EXPECT_EQ(f.zgrid.GetText(1, 0), "Release");
        EXPECT_EQ(f.zgrid.GetText(2, 1), "FOOTINGS");
        EXPECT_EQ(app::reportpicks().relselectcount, 2);
        // The cell is given as column, then row, so this picks 1001-C by its second column; any
        // cell of a row may be clicked, not just the number.
        f.zgrid.userclickcell(2, 3);
        f.zgrid.userclickcell(1, 3);  // again: the alert
        f.zgrid.userclickcell(1, 2);  // an empty row: the alert
        f.zgrid.userclickcell(1, 0);  // the headings: nothing
        EXPECT_EQ(alerts(), 2u);
        f.zgrid.userclickcell(1, 1);
        // The picks stand in the order they were clicked, so the release from row 3 comes first.
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1001-C", "1001-a"}));
        // Selecting all puts the list in the order of the release file and does not list the two
        // earlier picks twice.
        f.cmdSelectallmand1.userclick();
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1001-a", "1001-C"}));
        // A click on a listed release takes it off the list again.
        f.List1.userselect(0);
        EXPECT_EQ(listed(f), (std::vector<std::string>{"1001-C"}));
        f.userclose();  // the close box counts as Okay
    });
    EXPECT_FALSE(js.relselectcancelled);
    EXPECT_EQ(js.relselected, (std::vector<std::string>{"", "1001-C"}));

    show([](jobs::frmRelselect& f) { f.cmdOkay.userclick(); });
    // Okay without a pick is not a cancel: the list comes back with only its blank entries.
    EXPECT_EQ(js.relselected, (std::vector<std::string>{"", ""}));
    show([](jobs::frmRelselect& f) {
        f.zgrid.userclickcell(1, 1);
        f.cmdCancel.userclick();
    });
    EXPECT_TRUE(js.relselectcancelled);
    // Cancel still hands back what was picked, so a caller has to look at relselectcancelled
    // before using the list.
    EXPECT_EQ(js.relselected, (std::vector<std::string>{"", "1001-a"}));
}

}  // namespace

namespace {

TEST_F(ShipperReport, TheActiveRowIsHighlightedTurquoise) {
    auto& settings = app::state().settings;
    // The shade sets how dark the turquoise is. The values checked here fit 245 - 10 * shade: 155
    // for 9 and 245 for 0.
    settings.relhighlightshade = 9;
    auto& s = open({release("1001-1", "S1", 1), release("1001-2", "S1", 1), release("1001-3", "S1", 1)});
    s.zactivaterowcol(1, 1);
    EXPECT_EQ(s.zgrid.look(2, 1).back, platform::rgb(0, 155, 155));
    s.zactivaterowcol(2, 3);
    // Leaving a row gives it back the plain 255 colour. The screen call takes row then column,
    // while look() takes column then row.
    EXPECT_EQ(s.zgrid.look(2, 1).back, platform::rgb(0, 255, 255));
    EXPECT_EQ(s.zgrid.look(2, 2).back, platform::rgb(0, 155, 155));
    settings.relhighlightshade = 0;
    s.zactivaterowcol(2, 1);  // the same row: nothing changes
    // A new shade is not applied while the active row stays the same; it shows only on the next
    // move to another row.
    EXPECT_EQ(s.zgrid.look(2, 2).back, platform::rgb(0, 155, 155));
    s.zactivaterowcol(3, 1);
    EXPECT_EQ(s.zgrid.look(2, 3).back, platform::rgb(0, 245, 245));
    settings.relhighlightoff = true;
    s.zactivaterowcol(1, 1);
    EXPECT_EQ(s.zgrid.look(2, 1).back, platform::rgb(0, 255, 255));
    // With highlighting off, a move neither paints the new row nor restores the old one, so row 3
    // keeps its 245.
    EXPECT_EQ(s.zgrid.look(2, 3).back, platform::rgb(0, 245, 245));
}

}  // namespace
