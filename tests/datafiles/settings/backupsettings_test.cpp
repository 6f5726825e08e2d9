// The backup settings file: always rewritten as exactly 200 lines of 40
// columns (a missing file included), short lines padded, long lines cut,
// LF-only files, an unchanged file left alone, and write-then-read round
// trips.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/settings/backupsettings.h"
#include "platform/files/textcodec.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

// Runs the backup settings reader and writer against a file in a temporary drive tree and checks
// both sides of the exchange: the text left on disk and the list held in application state. That
// list has 201 entries, with entry 0 unused, so entry n holds file line n and entry 200 holds the
// last one. Reading also repairs the file, so a test can plant odd bytes, read once and then
// inspect the result on disk.
const char* const bups = "C/ZORVA97/SYSTEM/bupS.TXT";
const std::string blank40(40, ' ');

class BackupSettings : public testsupport::AppTest {
protected:
    // Makes the folder but no settings file, so a test that plants nothing starts from the
    // missing-file case.
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM");
    }
    std::vector<std::string> filelines() { return platform::splitlines(root.readfile(bups)); }
    testsupport::TempRoot root;
};

TEST_F(BackupSettings, AMissingFileBecomes200LinesOf40Blanks) {
    datafiles::readbackupsettings();
    EXPECT_EQ(root.readfile(bups), platform::joinlines(std::vector<std::string>(200, blank40)));
    const auto& lines = state().datafiles.backupsettingslines;
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[200], blank40);
}

TEST_F(BackupSettings, LinesArePaddedAndCutTo40Columns) {
    // What the rewrite cuts is kept first, and the user told once.
    const std::string cut = "one\n" + std::string(50, 'x') + "\nthree";
    root.writefile(bups, cut);
    ui.expectmsgbox("The backup settings file C:\\ZORVA97\\SYSTEM\\bupS.TXT is damaged: its last line is cut off "
                    "(the file ends without a line end).\r\n\r\nA copy of the file as it was is kept as "
                    "C:\\ZORVA97\\SYSTEM\\bupS.TXT.damaged. What could be read is used; what is missing takes its "
                    "defaults.",
                    "Damaged File", platform::vbOK);
    datafiles::readbackupsettings();
    EXPECT_EQ(root.readfile(std::string(bups) + ".damaged"), cut);
    const std::vector<std::string> lines = filelines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines[0], "one" + std::string(37, ' '));
    EXPECT_EQ(lines[1], std::string(40, 'x'));
    EXPECT_EQ(lines[2], "three" + std::string(35, ' '));
    for (std::size_t i = 3; i < 200; ++i) ASSERT_EQ(lines[i], blank40) << i;

    // More than 200 lines: the rest goes.
    std::string many;
    // All 250 lines have line ends, so no message box is scripted here, yet cutting 50 of them
    // still keeps a copy. The name .damaged is already taken by the first half of the test, so
    // this copy becomes .damaged2.
    for (int i = 1; i <= 250; ++i) many += std::to_string(i) + "\r\n";
    root.writefile(bups, many);
    datafiles::readbackupsettings();
    ASSERT_EQ(filelines().size(), 200u);
    EXPECT_EQ(filelines()[199], "200" + std::string(37, ' '));
    EXPECT_EQ(root.readfile(std::string(bups) + ".damaged2"), many);
}

TEST_F(BackupSettings, AFileInShapeIsNotRewritten) {
    // The whole-file writer replaces the file by a new one; a file left
    // alone keeps its identity.
    auto inode = [&] {
        struct stat st {};
        ::stat(root.host(bups).c_str(), &st);
        return st.st_ino;
    };
    datafiles::readbackupsettings();
    const auto first = inode();
    datafiles::readbackupsettings();
    EXPECT_EQ(inode(), first);
    root.writefile(bups, "changed\r\n");
    // Taken after the test's own write, so the difference checked below can only come from the
    // read.
    const auto changed = inode();
    datafiles::readbackupsettings();
    EXPECT_NE(inode(), changed);
    EXPECT_EQ(filelines().size(), 200u);
}

TEST_F(BackupSettings, WrittenLinesReadBackTheSame) {
    auto& lines = state().datafiles.backupsettingslines;
    lines.assign(201, blank40);
    lines[0].clear();
    // Values are built at exactly 40 columns because a shorter one would come back padded and fail
    // the comparison. Entry 0 is cleared above since it has no line in the file and reads back
    // empty.
    for (int i = 1; i <= 200; i += 7) lines[i] = ("value " + std::to_string(i) + blank40).substr(0, 40);
    const std::vector<std::string> written = lines;
    ASSERT_TRUE(datafiles::writebackupsettings());
    // The list is a reference into live state; emptying it means the comparison can't pass on
    // leftovers if the read does nothing.
    lines.clear();
    datafiles::readbackupsettings();
    EXPECT_EQ(lines, std::vector<std::string>(written));
}

TEST_F(BackupSettings, TheFileFollowsTheSetupDrive) {
    root.makefolder("D/ZORVA97/SYSTEM");
    // PARMSDRV.TXT stays on C: and names the drive whose settings file is used, so nothing may be
    // created on C:.
    root.writefile("C/ZORVA97/SYSTEM/PARMSDRV.TXT", "D:\r\n");
    datafiles::readbackupsettings();
    EXPECT_TRUE(root.exists("D/ZORVA97/SYSTEM/bupS.TXT"));
    EXPECT_FALSE(root.exists(bups));
}

}  // namespace
