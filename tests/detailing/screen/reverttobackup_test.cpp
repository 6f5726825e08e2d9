// Reverting the open release to a backup: the menu of the four backups
// with their dates and line counts and the drawing backup's size; answers
// that are no choice do nothing, a choice past 5 asks again; a chosen set
// replaces the .DET, .DEE and .DEC only after two Yes answers and is
// reloaded; choice 4 reopens the same release without finding its own job
// lock in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "cad/connection/releasedrawing.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/lockfiles.h"
#include "platform/files/filesystem.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using datafiles::Barline;
using detailing::detbackcopy;
using detailing::sidefile;

const std::string menutitle = "Choose the detailing Backup file to Revert to";

class Revert : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        det = s().detfilename;
        writeset(det, 2, "open");
    }
    // A detailing file of n lines (marks M1 ...) and its two side files,
    // each naming what it is.
    static void writeset(const std::string& path, int n, const std::string& what,
                         const std::string& dee = "", const std::string& dec = "") {
        std::vector<Barline> lines(1);
        for (int i = 1; i <= n; ++i)
            lines.push_back(testsupport::BarlineBuilder().qty(i).size("#4").taglen(120).mark("M" + std::to_string(i)));
        datafiles::writebarlist(path, lines, true);
        platform::writewholefile(dee.empty() ? sidefile(path, ".DEE") : dee, extras(what));
        platform::writewholefile(dec.empty() ? sidefile(path, ".DEC") : dec, callouts(what));
    }
    static std::string extras(const std::string& what) { return (what + std::string(34, 'E')).substr(0, 34); }
    static std::string callouts(const std::string& what) { return (what + std::string(258, 'C')).substr(0, 258); }
    static std::string bytes(const std::string& path) { return platform::readwholefile(path); }
    void writetag(int tag, int n) {
        const std::string t = std::to_string(tag);
        writeset(detbackcopy(det, t), n, "tag" + t, detbackcopy(det, t, ".DEE"), detbackcopy(det, t, ".DEC"));
    }
    int32_t lastline() { return static_cast<int32_t>(s().barlist().size()) - 1; }
    void expectopenset() {
        EXPECT_TRUE(bytes(sidefile(det, ".DEE")) == extras("open"));
        EXPECT_TRUE(bytes(sidefile(det, ".DEC")) == callouts("open"));
        EXPECT_EQ(datafiles::barlistlinecount(det), 2);
    }

    std::string det;
};

TEST_F(Revert, MenuListsTheBackupsAndAnswersThatAreNoChoiceDoNothing) {
    writetag(2, 12);
    const std::string dwy =
        cad::caddrawingfolder() + "BACKDWG\\" + app::state().core.currentrelease.Releasenumber.text() + ".DWY";
    app::makefolder(cad::caddrawingfolder() + "BACKDWG\\");
    platform::writewholefile(dwy, std::string(2999, 'D'));
    for (const char* answer : {"x", "", "5"}) {
        ui.expectinputboxtitled(menutitle, answer);
        s().reverttobackupfile();
        ui.verify();
    }
    // 7 is no choice: the alert, and the question again.
    ui.clearshown();
    ui.expectinputboxtitled(menutitle, "7").expectinputboxtitled(menutitle, "0");
    s().reverttobackupfile();
    ui.verify();
    EXPECT_EQ(ui.sounds().size(), 1u);
    expectopenset();

    const std::string menu = ui.shown().front().text;
    const std::string k = det.substr(0, det.size() - 1) + "K";
    EXPECT_EQ(menu.rfind("\r\n\r\n 1) " + k + "\r\n        File date: ", 0), 0u) << menu;
    EXPECT_NE(menu.find("\r\n\r\n 3) " + detbackcopy(det, "2") + "\r\n        File date: "), std::string::npos);
    EXPECT_NE(menu.find("  12 Lines\r\n\r\n 4) " + detbackcopy(det, "3")), std::string::npos) << menu;
    // The release's opening made the tag 3 copy of its 38 lines.
    EXPECT_NE(menu.find("  38 Lines\r\n\r\n        DWG FILE: "), std::string::npos) << menu;
    EXPECT_NE(menu.find(" Size: 2 K\r\n\r\n        ** Choice 4 also copies the DRAWING BACKUP **\r\n\r\n"
                        " 5)  CANCEL - take no action\r\n\r\nPlease enter your choice below (1-5)\r\n\r\n"),
              std::string::npos)
        << menu;
    for (const std::string& d : ui.inputboxdefaults) EXPECT_EQ(d, "1");
}

TEST_F(Revert, ChosenSetReplacesTheFilesAfterTwoYesAndIsReloaded) {
    // Choice 2 is the copy tagged "1" when the release's files were loaded.
    writetag(1, 12);
    writeset(det.substr(0, det.size() - 1) + "K", 5, "dek", sidefile(det, ".DEZ"), sidefile(det, ".DEX"));
    const std::string title = "Revert to Backup File with 12 Lines - Careful!";
    // Any No leaves everything as it was.
    const std::vector<Barline> open = s().barlist();
    for (int no : {1, 2}) {
        ui.clearshown();
        ui.expectinputboxtitled(menutitle, "2");
        ui.expectmsgbox("Are you SURE", title, no == 1 ? platform::vbNo : platform::vbYes);
        if (no == 2) ui.expectmsgbox("Are you SURE you are SURE", title, platform::vbNo);
        s().reverttobackupfile();
        ui.verify();
        expectopenset();
        EXPECT_EQ(s().barlist(), open);
        EXPECT_EQ(ui.shown()[1].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
    }

    ui.expectinputboxtitled(menutitle, "2")
        .expectmsgbox("Are you SURE", title, platform::vbYes)
        .expectmsgbox("Are you SURE you are SURE", title, platform::vbYes);
    s().reverttobackupfile();
    ui.verify();
    EXPECT_TRUE(bytes(det) == bytes(detbackcopy(det, "1")));
    EXPECT_TRUE(bytes(sidefile(det, ".DEE")) == extras("tag1"));
    EXPECT_TRUE(bytes(sidefile(det, ".DEC")) == callouts("tag1"));
    EXPECT_EQ(lastline(), 12);
    EXPECT_EQ(s().barlist()[12].mark.text(), "M12");

    // Choice 1: the .DEK with the .DEZ and .DEX beside it.
    ui.expectinputboxtitled(menutitle, " 1 ")
        .expectmsgboxtitled("Revert to Backup File with 5 Lines - Careful!", platform::vbYes)
        .expectmsgboxtitled("Revert to Backup File with 5 Lines - Careful!", platform::vbYes);
    s().reverttobackupfile();
    ui.verify();
    EXPECT_TRUE(bytes(sidefile(det, ".DEE")) == extras("dek"));
    EXPECT_TRUE(bytes(sidefile(det, ".DEC")) == callouts("dek"));
    EXPECT_EQ(lastline(), 5);
}

TEST_F(Revert, MissingBackupIsNamed) {
    ui.expectinputboxtitled(menutitle, "3")
        .expectmsgbox(detbackcopy(det, "2") + ": Backup File Not Found", "", platform::vbOK);
    s().reverttobackupfile();
    ui.verify();
    EXPECT_EQ(ui.sounds().size(), 1u);
    expectopenset();
}

TEST_F(Revert, ChoiceFourReopensTheSameReleaseDespiteItsOwnJobLock) {
    auto& s = app::state();
    s.cad.cadopt139 = true;
    // Reopened with the lock preference on, the screen holds the job's lock.
    screen->newreleasesub(false);
    const std::string job = s.core.currentjob.Jobnumber.text();
    ASSERT_TRUE(datafiles::isfolderlocked(job));
    ASSERT_EQ(screen->joblockjob, job);
    writetag(3, 7);
    ui.clearshown();
    const std::string title = "Revert to Drawing .dwg file and Backup File with 7 Lines - Careful!";
    ui.expectinputboxtitled(menutitle, "4")
        .expectmsgbox("Are you SURE", title, platform::vbYes)
        .expectmsgbox("Are you SURE you are SURE", title, platform::vbYes)
        .expectmsgbox("Click OKAY and you'll be able to return to this same release in a few seconds . . .", title,
                      platform::vbOK);
    screen->reverttobackupfile();
    ui.verify();
    for (const auto& shown : ui.shown()) EXPECT_EQ(shown.title.find("Is In Use"), std::string::npos) << shown.title;
    EXPECT_EQ(ui.modalforms(), std::vector<std::string>{"CADfrmzgetrelno"});
    EXPECT_EQ(screen->detfilename, det);
    EXPECT_EQ(lastline(), 7);
    EXPECT_TRUE(bytes(sidefile(det, ".DEE")) == extras("tag3"));
    EXPECT_TRUE(datafiles::isfolderlocked(job));
}

}  // namespace
