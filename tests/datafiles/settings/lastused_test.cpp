// Last-used files: each value in its own file on the station's drive C (or
// a network misc folder itself) or, for the control code, on the data drive
// shared by all stations; missing and empty files read as ""; blank values
// never overwrite; trimming (the control code keeps its blanks); values
// holding commas read back whole; quoted values; estimating mode's files.
#include <string>

#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/settings/lastused.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::state;

class LastUsed : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        state().settings.datadrive = "F:";
        state().settings.miscfolder = "F:\\ZORVA97\\SYSTEM\\misc\\";
    }
    testsupport::TempRoot root{"CF"};
};

struct Pair {
    const char* file;
    std::string (*read)();
    void (*write)(const std::string&);
};

const Pair stationfiles[] = {
    {"lastlist.TXT", datafiles::readlastlist, datafiles::writelastlist},
    {"lastcptf.TXT", datafiles::readlastcptf, datafiles::writelastcptf},
    {"lastimpo.TXT", datafiles::readlastimpo, datafiles::writelastimpo},
    {"lastjob.TXT", datafiles::readlastjob, datafiles::writelastjob},
    {"laststklap.TXT", datafiles::readlaststklap, datafiles::writelaststklap},
};

TEST_F(LastUsed, StationFilesLiveOnDriveCAndRoundTrip) {
    for (const Pair& p : stationfiles) {
        const std::string host = std::string("C/ZORVA97/SYSTEM/misc/") + p.file;
        EXPECT_EQ(p.read(), "") << p.file;  // missing
        p.write("  E:\\JOBS\\A,B  ");
        EXPECT_EQ(root.readfile(host), "E:\\JOBS\\A,B\r\n") << p.file;
        EXPECT_EQ(p.read(), "E:\\JOBS\\A,B") << p.file;  // the comma kept
        EXPECT_FALSE(root.exists(std::string("F/ZORVA97/SYSTEM/misc/") + p.file)) << p.file;

        p.write("   ");
        p.write(std::string("\0\0", 2));
        EXPECT_EQ(p.read(), "E:\\JOBS\\A,B") << p.file;  // a blank value writes nothing

        root.writefile(host, "");
        EXPECT_EQ(p.read(), "") << p.file;  // empty
    }
}

TEST_F(LastUsed, ValuesAsOtherWritersLeftThem) {
    const char* const host = "C/ZORVA97/SYSTEM/misc/lastimpo.TXT";
    struct Case {
        std::string bytes;
        std::string value;
    } cases[] = {
        {"\"D:\\A, B\",more\r\n", "D:\\A, B"},  // quoted
        {"\"unclosed", "unclosed"},
        {"   lead\nsecond line\n", "lead"},  // LF ends, leading blanks
        {"\r\nsecond\r\n", ""},               // the first line only
    };
    for (const Case& c : cases) {
        root.writefile(host, c.bytes);
        EXPECT_EQ(datafiles::readlastimpo(), c.value) << c.bytes;
    }
}

TEST_F(LastUsed, TheControlCodeIsSharedAndKeepsItsBlanks) {
    datafiles::writecontrolcodelast(" CC1 ");
    EXPECT_EQ(root.readfile("F/ZORVA97/DATA/controlcodelast.TXT"), " CC1 \r\n");
    EXPECT_EQ(datafiles::readcontrolcodelast(), "CC1 ");
    // Another station with the same data drive but its own misc folder.
    state().settings.miscfolder = "\\\\SERVER\\SHARE\\misc\\";
    EXPECT_EQ(datafiles::readcontrolcodelast(), "CC1 ");
}

TEST_F(LastUsed, ANetworkMiscFolderIsUsedItself) {
    state().settings.miscfolder = "F:\\ZORVA97\\SYSTEM\\misc\\";
    EXPECT_EQ(datafiles::stationfolder(), "C:\\ZORVA97\\SYSTEM\\misc\\");
    state().settings.miscfolder = "  \\ZORVA97\\MISC\\ ";
    EXPECT_EQ(datafiles::stationfolder(), "\\ZORVA97\\MISC\\");
}

TEST_F(LastUsed, EstimatingModeKeepsItsOwnJobAndNoList) {
    datafiles::writelastjob("J1");
    datafiles::writelastlist("J1-1");
    state().core.modeestimating = true;
    EXPECT_EQ(datafiles::readlastlist(), "");
    datafiles::writelastlist("E1-1");
    EXPECT_EQ(datafiles::readlastjob(), "");
    datafiles::writelastjob("E1");
    EXPECT_EQ(datafiles::readlastjob(), "E1");
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/lastest.TXT"), "E1\r\n");
    state().core.modeestimating = false;
    EXPECT_EQ(datafiles::readlastjob(), "J1");
    EXPECT_EQ(datafiles::readlastlist(), "J1-1");
}

}  // namespace
