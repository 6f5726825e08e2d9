// Lines of another bar list file inserted into the open release: the
// confirmation's title, the range read from the other file, renumbered
// function groups and cleared drawing links, the mark reports and their
// cancels, and ERASE, which saves the open release before it rewrites the
// other file, and leaves the other file whole when that save is not done.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "platform/files/filesystem.h"
#include "support/barlinebuilder.h"
#include "support/filefaults.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

// This name serves as the release number written into the other file, as the key for its path and
// as the text expected in each title, so all three stay in step.
constexpr const char* otherfile = "1001-2";
const std::string cancelled = "Process Cancelled - No Lines Copied";
// The boxes are matched on their exact text, so these titles have to follow the program's wording
// letter for letter.
constexpr const char* proceedtitle = "CAUTION: These Line(s) Match Marks already in this file - Proceed anyway?";
constexpr const char* changemetitle =
    "CAUTION: These Line(s) Match Marks already in this file - Change all conflicting marks to 'Changeme'?";

// Each test starts from an open release of two lines, quantities 1 and 2, whose highest function
// group is 5. Tests queue the answers in the order the program asks its questions, call
// insertfileatlinex once, then check the list and, where it matters, the files on disk.
class InsertFile : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        root.writefile("C/windows/media/tada.wav", "RIFF");
        // Line numbers start at 1 and element 0 is a placeholder, so three elements make a list of
        // two lines.
        std::vector<datafiles::Barline> v(3);
        v[1] = BarlineBuilder().qty(1).size("#5").taglen(100).mark("501");
        // Mark 501 on size #5 with tag length 100 and no bend type is what the mark test compares
        // its incoming lines with.
        v[2] = BarlineBuilder().qty(2).size("#4").taglen(120).functiongroup(5);
        // Group 5 is the highest in the open list, so an incoming group g is expected to become 5
        // + g.
        load(v);
        ui.clearshown();
    }
    // The other release's file: a header and the lines.
    std::string writeother(const std::vector<datafiles::Barline>& lines) {
        // Returns the file's bytes as written, so a test can later prove that the file was left
        // alone or changed only where expected.
        datafiles::Releaserecord release;
        release.Releasenumber = otherfile;
        release.Materialusage = "FOOTINGS";
        const std::string path = datafiles::barlistpath(otherfile);
        datafiles::writebarlist(path, lines, false, app::samplejob(), release);
        return platform::readwholefile(path);
    }
    // Reads the file from disk on each call, so the result shows its state after the command and
    // not a remembered copy.
    std::string otherbytes() { return platform::readwholefile(datafiles::barlistpath(otherfile)); }
    int32_t last() { return static_cast<int32_t>(s().barlist().size()) - 1; }
    // Quantities act as the lines' identities: one comparison of this list shows which lines are
    // present and in what order.
    std::vector<int32_t> quantities() {
        std::vector<int32_t> q;
        for (int32_t i = 1; i <= last(); ++i) q.push_back(line(i).qty);
        return q;
    }
    // Quantities 10, 20, 30 and so on can't be mistaken for the open list's 1 and 2. The lines
    // carry no mark, so the mark questions stay out of the tests that are not about them.
    static std::vector<datafiles::Barline> others(int32_t n) {
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(10 * i).size("#6").taglen(200 + i);
        return v;
    }
};

TEST_F(InsertFile, WholeFileWithItsGroupsRenumberedAndLinksCleared) {
    auto v = others(3);
    // Call numbers and drawing links belong to the other release's drawing and must not come
    // across. The F field is set as well, to show that it does come across unless erasing is asked
    // for.
    for (int32_t i = 1; i <= 3; ++i) {
        v[static_cast<std::size_t>(i)].callno = static_cast<int16_t>(i);
        v[static_cast<std::size_t>(i)].calloutondrawing = -1;
        v[static_cast<std::size_t>(i)].cadentityhandle = "0000ABCD";
        v[static_cast<std::size_t>(i)].fab = "T";
    }
    v[1].functiongroup = 1;
    v[2].functiongroup = 2;
    v[3].relcode = 49;
    const std::string before = writeother(v);
    ui.expectmsgbox("\r\nAre you SURE", "Copy All Lines from File 1001-2 at Line 3", platform::vbYes);
    s().insertfileatlinex(otherfile, 99, 1, 9999, false, false);
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 2, 10, 20, 30}));
    // The list's highest group is 5, so groups 1 and 2 become 5 + 1 = 6 and 5 + 2 = 7.
    EXPECT_EQ(line(3).functiongroup, 6);
    EXPECT_EQ(line(4).functiongroup, 7);
    EXPECT_EQ(line(5).functiongroup, 0);
    for (int32_t i = 3; i <= 5; ++i) {
        EXPECT_EQ(line(i).callno, 0);
        EXPECT_EQ(line(i).calloutondrawing, 0);
        EXPECT_TRUE(line(i).cadentityhandle.isblank());
        EXPECT_EQ(line(i).fab.text(), "T");
        EXPECT_EQ(line(i).line, i);
    }
    EXPECT_EQ(line(5).relcode, 49);
    // Without ERASE the other file has to stay the same byte for byte.
    EXPECT_EQ(otherbytes(), before);
    // The cursor ends on the first inserted line, in column 9.
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 3);

    // Lines 2 to 20 of it before line 1 (the end cut to the file), their F
    // fields and REL values erased.
    ui.expectmsgbox("\r\nAre you SURE", "Copy Lines 2 thru 20 from File 1001-2 at Line 1", platform::vbYes);
    s().insertfileatlinex(otherfile, 0, 2, 20, false, true);
    EXPECT_EQ(quantities(), (std::vector<int32_t>{20, 30, 1, 2, 10, 20, 30}));
    EXPECT_TRUE(line(1).fab.isblank());
    EXPECT_EQ(line(2).relcode, 0);
    EXPECT_EQ(line(1).functiongroup, 9);  // group 2 of the other file, past the list's 7
    EXPECT_EQ(line(2).functiongroup, 0);
    EXPECT_EQ(line(5).fab.text(), "T");
}

TEST_F(InsertFile, GroupsTheOpenListDoesNotUse) {
    // The other file's lines 1 to 3 in its groups 2, 5 and 9 (line 2 in 9).
    auto v = others(3);
    // The groups are out of order on purpose, so a numbering that merely counted upwards would not
    // give the expected results.
    const int16_t othergroups[] = {2, 9, 5};
    for (std::size_t i = 1; i <= 3; ++i) v[i].functiongroup = othergroups[i - 1];
    writeother(v);
    // After the placeholder come 32767 lines, each with its own group, which leaves no number free
    // in the 16-bit field.
    std::vector<datafiles::Barline> full(1);
    for (int32_t g = 1; g <= 32767; ++g) full.push_back(BarlineBuilder().qty(1).functiongroup(static_cast<int16_t>(g)));
    // With highest group 7, groups 2, 9 and 5 become 7 + 2 = 9, 7 + 9 = 16 and 7 + 5 = 12. With
    // highest 32760, 2 and 5 still fit as 32762 and 32765, but 32760 + 9 is past 32767, so that
    // group takes the lowest free number: 1 is in use, so it gets 2.
    struct Case {
        const char* name;
        std::vector<datafiles::Barline> open;
        std::vector<int16_t> groups;  // of the inserted lines, none when refused
    } cases[] = {
        {"above the highest", {{}, BarlineBuilder().qty(1).functiongroup(7)}, {9, 16, 12}},
        {"several groups near the top",
         {{}, BarlineBuilder().qty(1).functiongroup(32760), BarlineBuilder().qty(1).functiongroup(1)},
         {32762, 2, 32765}},
        {"a full list", full, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.open);
        const std::size_t before = s().barlist().size();
        ui.expectmsgbox("\r\nAre you SURE", "Copy All Lines from File 1001-2 at Line 1", platform::vbYes);
        // The refusal comes after the user has confirmed, and is followed by the usual cancelled
        // message.
        if (c.groups.empty()) {
            ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                            "Function groups", platform::vbOK);
            ui.expectmsgbox(cancelled, platform::vbOK);
        }
        s().insertfileatlinex(otherfile, 1, 1, 9999, false, false);
        ui.verify();
        if (c.groups.empty()) {
            EXPECT_EQ(s().barlist().size(), before);
            EXPECT_EQ(line(1).functiongroup, 1);
            continue;
        }
        const std::vector<int16_t> groups = {line(1).functiongroup, line(2).functiongroup, line(3).functiongroup};
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(InsertFile, RefusalsChangeNothing) {
    writeother(others(3));
    auto unchanged = [&] { EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 2})); };
    // A missing file is reported before any confirmation, with one sound.
    ui.expectmsgbox("1001-9 - File Not Found", platform::vbOK);
    s().insertfileatlinex("1001-9", 1, 1, 9999, false, false);
    EXPECT_EQ(ui.sounds().size(), 1u);
    // The confirmation repeats the range as asked, 4 thru 9. The file has only three lines, so the
    // copy is refused after the Yes, and the message then names 4 thru 4.
    ui.expectmsgbox("\r\nAre you SURE", "Copy Lines 4 thru 9 from File 1001-2 at Line 1", platform::vbYes);
    ui.expectmsgbox("Invalid line numbers to copy from: 4 thru 4", "COPY FAIILED: Invalid Line Numbers",
                    platform::vbOK);
    s().insertfileatlinex(otherfile, 1, 4, 9, false, false);
    // With ERASE the confirmation carries a warning that names the file about to lose lines; No
    // ends the command there.
    ui.expectmsgbox("WARNING: Lines will be ERASED from file 1001-2\r\nAre you SURE",
                    "Copy All Lines from File 1001-2 at Line 1", platform::vbNo);
    s().insertfileatlinex(otherfile, 1, 1, 9999, true, false);
    unchanged();

    // ERASE from the open release's own file is refused.
    ui.expectmsgbox(
        "1001-1 is the release open on this screen.\r\nLines can not be ERASED from the file they are copied "
        "into.\r\n\r\nNo action taken",
        platform::vbOK);
    // 1001-1 is the open release itself. No confirmation is expected first: the refusal is the
    // only box.
    s().insertfileatlinex("1001-1", 1, 1, 9999, true, false);
    unchanged();
}

TEST_F(InsertFile, MarksAlreadyInTheListAreReported) {
    // Line 1 has mark 501 with a bend type; line 2 has 501's data
    // with another quantity, note and F field.
    auto v = others(3);
    v[1] = BarlineBuilder().qty(7).size("#5").taglen(100).mark("501").type("STR");
    v[2] = BarlineBuilder(line(1)).qty(8).note("EXTRA").fab("2");
    v[2].line = 0;
    writeother(v);
    const std::string report =
        "\r\nWARNING!! Mark 501 at New Line  3    (From Line  1 in the file being copied)    Different Data for this "
        "mark!! Bend Types are different\r\n\r\n"
        "Note: Mark 501 Matches pre-existing line=1 at New Line= 4    (From Line  2 in the file being copied)\r\n"
        "\r\nPROCEED ANYWAY?";
    const std::string changeme =
        "\r\nWARNING!! Mark 501 at New Line  3    (From Line  1 in the other file)   Different Data for this mark!! "
        "Bend Types are different\r\n\r\n\r\nYou may want to print this screen now. Here's how:\r\n\r\n"
        "1) Press the 'Print Screen' button NOW (it is near the 'Scroll Lock' key on your keyboard)\r\n\r\n"
        "2) MEMORIZE steps 4) and 5) below, BEFORE going on to step 3)\r\n\r\n"
        "3) Now that you've MEMORIZED steps 4) and 5), click 'OK'\r\n\r\n"
        "4) Click on the 'Setup Menu' button at the top of the blue screen\r\n\r\n"
        "5) Click on the 'Print Screen' button on the menu\r\n\r\n\r\n"
        "Change all conflicting marks to 'Changeme'?";
    // Each run below begins with this same confirmation, so it is queued before the answers that
    // differ.
    auto confirm = [&] {
        ui.expectmsgbox("\r\nAre you SURE", "Copy All Lines from File 1001-2 at Line 3", platform::vbYes);
    };

    // Cancel at either question, or at the warning after No, inserts nothing.
    confirm();
    ui.expectmsgbox(report, proceedtitle, platform::vbCancel);
    ui.expectmsgbox(cancelled, "", platform::vbOK);
    s().insertfileatlinex(otherfile, 3, 1, 9999, false, false);
    confirm();
    ui.expectmsgbox(report, proceedtitle, platform::vbOK);
    ui.expectmsgbox(changeme, changemetitle, platform::vbCancel);
    ui.expectmsgbox(cancelled, "", platform::vbOK);
    s().insertfileatlinex(otherfile, 3, 1, 9999, false, false);
    confirm();
    // The full texts were checked in the runs above, so from here the titles are enough.
    ui.expectmsgboxtitled(proceedtitle, platform::vbOK);
    ui.expectmsgboxtitled(changemetitle, platform::vbNo);
    ui.expectmsgbox("WARNING!! If you proceed, conflicting mark data will exist in this file!!", "",
                    platform::vbCancel);
    ui.expectmsgbox(cancelled, "", platform::vbOK);
    s().insertfileatlinex(otherfile, 3, 1, 9999, false, false);
    // Checked once after three cancelled runs: a line left behind by any of them would show here.
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 2}));

    // Yes renames the conflicting line only.
    confirm();
    ui.expectmsgboxtitled(proceedtitle, platform::vbOK);
    ui.expectmsgboxtitled(changemetitle, platform::vbYes);
    s().insertfileatlinex(otherfile, 3, 1, 9999, false, false);
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 2, 7, 8, 30}));
    // Only the line with the different bend type is renamed. The line that agrees with the
    // existing 501 keeps its mark.
    EXPECT_EQ(line(3).mark.text(), "Changeme");
    EXPECT_EQ(line(4).mark.text(), "501");

    // No, then OK, keeps the conflicting mark. A blank mark is never reported.
    load({datafiles::Barline{}, line(1), line(2)});
    ui.clearshown();
    confirm();
    ui.expectmsgboxtitled(proceedtitle, platform::vbOK);
    ui.expectmsgboxtitled(changemetitle, platform::vbNo);
    ui.expectmsgbox("WARNING!! If you proceed, conflicting mark data will exist in this file!!", "", platform::vbOK);
    // After OK the lines go in with the conflict, and this last message tells the user to look
    // into it.
    ui.expectmsgbox("Conflicting Mark data lines now exist in this file\r\n\r\nPlease investigate conflicting mark "
                    "data NOW!!",
                    "", platform::vbOK);
    s().insertfileatlinex(otherfile, 3, 1, 9999, false, false);
    EXPECT_EQ(line(3).mark.text(), "501");
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 2, 7, 8, 30}));
}

TEST_F(InsertFile, EraseMovesTheLinesOutOfTheOtherFileAfterTheSave) {
    const std::string before = writeother(others(5));
    ui.expectmsgbox("WARNING: Lines will be ERASED from file 1001-2\r\nAre you SURE",
                    "Copy Lines 2 thru 3 from File 1001-2 at Line 2", platform::vbYes);
    // ERASE is on, so the one call inserts the lines, saves the open release and then rewrites the
    // other file.
    s().insertfileatlinex(otherfile, 2, 2, 3, true, false);
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 20, 30, 2}));

    // The open release's file holds the moved lines.
    std::vector<datafiles::Barline> saved;
    datafiles::readbarlistlines(s().detfilename, saved, true);
    // Four lines and the placeholder. Reading them back from disk shows that the command saved the
    // release by itself.
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[2].qty, 20);
    EXPECT_EQ(saved[3].qty, 30);

    // The other file keeps its header and length; lines 4 and 5 moved up.
    const std::string after = otherbytes();
    // The file is not shortened: the two places freed at its end remain as blank lines.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 3000), before.substr(0, 3000));
    std::vector<datafiles::Barline> rest;
    datafiles::readbarlistlines(otherfile, rest, true);
    // Still five lines and the placeholder, of which only the first three hold data.
    ASSERT_EQ(rest.size(), 6u);
    EXPECT_EQ(rest[1].qty, 10);
    EXPECT_EQ(rest[2].qty, 40);
    EXPECT_EQ(rest[3].qty, 50);
    EXPECT_EQ(rest[3].line, 3);
    EXPECT_TRUE(rest[4].szgr.isblank());
    EXPECT_EQ(rest[5].qty, 0);
}

TEST_F(InsertFile, EraseLeavesTheOtherFileWhenTheSaveIsNotDone) {
    const std::string before = writeother(others(5));
    // The open release's bytes before the command, to show later that the failed save left them as
    // they were.
    const std::string open = platform::readwholefile(s().detfilename);
    ui.expectmsgbox("WARNING: Lines will be ERASED from file 1001-2\r\nAre you SURE",
                    "Copy Lines 2 thru 3 from File 1001-2 at Line 2", platform::vbYes);
    // Two messages are expected in this order: the save's own failure, then the notice that the
    // lines were not erased.
    ui.expectmsgboxtitled("Saving the Bar List");
    ui.expectmsgbox("The lines were copied, but this release could not be saved, so they were not ERASED from file "
                    "1001-2.");
    // The files are written, but the save's journal cannot be removed.
    testsupport::injectsavefailure(EIO, false);
    s().insertfileatlinex(otherfile, 2, 2, 3, true, false);
    // The fault is switched off at once, so it can't reach the saves of later tests.
    testsupport::injectsavefailure(0, false);
    ui.verify();
    // The moved lines are on the screen and still in the other file: the
    // open release's file is as it was before the save.
    EXPECT_EQ(quantities(), (std::vector<int32_t>{1, 20, 30, 2}));
    EXPECT_EQ(otherbytes(), before);
    EXPECT_EQ(platform::readwholefile(s().detfilename), open);
}

}  // namespace
