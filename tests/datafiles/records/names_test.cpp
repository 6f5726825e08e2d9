// Release and bar-list names: a release name is taken apart by the release
// options in their order (304, 243, 86 for the suffix; 243, 86, 304 for the
// job part), paths are taken apart without touching files, the run-id path
// makes its folder, a detailing file is made from its bar list (in any
// letter case, never copying a file onto itself), and smooth-bar sizes are
// translated only when the option is on. A bar list has tagged lines when
// any line's F field is "T".
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "support/apptest.h"
#include "support/temproot.h"

using namespace datafiles;

namespace {

class NamesTest : public testsupport::AppTest {
protected:
    app::SettingsState& settings() { return app::state().settings; }
};

}  // namespace

TEST_F(NamesTest, ReleaseSuffixFollowsTheFirstOptionOn) {
    struct Case {
        const char* option;  // "", "4", "5", "3", or two options "34"
        const char* name;
        const char* job;     // the open job's number
        const char* suffix;
    };
    const Case cases[] = {
        {"", "1234-1", "1234", "1"},
        {"", "1234", "1234", "1234"},
        {"", " 1234-7 ", "", "7"},
        {"", "1234-", "1234", ""},
        {"", "12-A-3", "12-A", "3"},
        {"", "12-a-3", "12-A", "3"},       // job number compared ignoring case
        {"", "12-A-3", "99", "3"},         // not the job: after the last dash
        {"", "12-A-3", "", "3"},           // no open job
        {"4", "1234", "", "1234"},
        {"4", "1234-0", "", "0"},
        {"4", "1234-00", "", "0"},
        {"4", "1234-001", "", "1"},
        {"4", "1234-010", "", "10"},
        {"4", "12340", "", "0"},
        {"4", "1234- 07", "", "7"},        // blanks go before the zeros
        {"5", "12345-002", "", "2"},
        {"5", "12345", "", "12345"},
        {"3", "123-001", "", "001"},       // no zeros dropped
        {"3", "123A", "", "A"},
        {"3", "123", "", "123"},
        {"34", "1234-001", "", "1"},       // 304 before 86
        {"53", "12345-1", "", "1"},        // 243 before 86
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.name);
        app::resetstate();
        const std::string options = c.option;
        settings().releasenamejob4 = options.find('4') != std::string::npos;
        settings().releasenamejob5 = options.find('5') != std::string::npos;
        settings().releasenamejob3 = options.find('3') != std::string::npos;
        app::state().core.currentjob.Jobnumber = c.job;
        EXPECT_EQ(releasesuffix(c.name), c.suffix);
    }
}

TEST_F(NamesTest, BarlistJobPartTestsTheOptionsInItsOwnOrder) {
    struct Case {
        const char* option;
        const char* path;
        const char* job;
    };
    const Case cases[] = {
        {"", "C:\\ZORVA97\\DATA\\BARLISTS\\1234-1.DAT", "1234"},
        {"", "ABC.DAT", "ABC"},
        {"", "c:\\x\\12-a-3.dat", "12"},
        {"4", "1234001.DAT", "1234"},
        {"5", "12345-1.DAT", "12345"},
        {"3", "123-1.DAT", "123"},
        {"3", "12.DAT", "12"},
        // With two options on the two routines disagree: 86 before 304 here.
        {"34", "1234-001.DAT", "123"},
        {"53", "12345-1.DAT", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.path);
        app::resetstate();
        const std::string options = c.option;
        settings().releasenamejob4 = options.find('4') != std::string::npos;
        settings().releasenamejob5 = options.find('5') != std::string::npos;
        settings().releasenamejob3 = options.find('3') != std::string::npos;
        EXPECT_EQ(barlistjobpart(c.path), c.job);
    }
    // A job number and release part taken apart give back the name.
    app::resetstate();
    EXPECT_EQ(barlistjobpart("1234-17.DAT") + "-" + releasesuffix(barlistname("1234-17.DAT")),
              "1234-17");
}

TEST_F(NamesTest, PathPieces) {
    struct Case {
        const char* path;
        const char* only;
        const char* noextension;
        const char* folder;
        const char* listname;
        const char* basename;
    };
    const Case cases[] = {
        {"C:\\X\\Y.DAT", "Y.DAT", "Y", "C:\\X\\", "Y", "Y"},
        {"c:\\x\\1234-1.det", "1234-1.det", "1234-1", "C:\\X\\", "1234-1.DET", "1234-1"},
        {"C:\\X\\", "C:\\X\\", "C:\\X\\", "", "C:\\X\\", "C:\\X\\"},
        {"C:", "C:", "C:", "", "C:", "C:"},
        {"1234-1.DAT", "1234-1.DAT", "1234-1", "", "1234-1", "1234-1"},
        {"C:A.B.DAT", "A.B.DAT", "A", "C:", "A.B", "A.B"},
        {"C:\\X\\.DAT", ".DAT", ".DAT", "C:\\X\\", "", ""},
        {" c:\\a b\\x.dat.dat", "x.dat.dat", "x", "C:\\A B\\", "X", "X"},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(filenameonly(c.path), c.only);
        EXPECT_EQ(filenamenoextension(c.path), c.noextension);
        EXPECT_EQ(folderofpath(c.path), c.folder);
        EXPECT_EQ(barlistname(c.path), c.listname);
        EXPECT_EQ(barlistbasename(c.path), c.basename);
    }
}

TEST_F(NamesTest, RunIdPathMakesItsFolder) {
    testsupport::TempRoot root("CF");
    settings().datadrive = "F:";
    EXPECT_EQ(osrunidfolder(), "F:\\zorva97\\data\\osrunid\\");
    EXPECT_FALSE(root.exists("F/zorva97"));
    EXPECT_EQ(runidinputpath(" R17 "), "F:\\zorva97\\data\\osrunid\\R17.INP");
    EXPECT_TRUE(root.exists("F/zorva97/data/osrunid"));
    EXPECT_FALSE(root.exists("F/zorva97/data/osrunid/R17.INP"));
}

TEST_F(NamesTest, DetailingFileIsMadeFromTheBarList) {
    testsupport::TempRoot root("CF");
    root.writefile("F/BARLISTS/1234-1.DAT", "production");
    root.writefile("F/BARLISTS/1234-1.DET", "old detailing");
    EXPECT_TRUE(barlistaltext("F:\\BARLISTS\\1234-1.DET"));
    EXPECT_EQ(root.readfile("F/BARLISTS/1234-1.DET"), "production");

    // A lower-case path finds the bar list too, and never copies onto itself.
    root.writefile("F/BARLISTS/1234-2.DAT", "second");
    EXPECT_TRUE(barlistaltext("f:\\barlists\\1234-2.det"));
    EXPECT_EQ(root.readfile("F/BARLISTS/1234-2.det"), "second");
    EXPECT_EQ(root.readfile("F/BARLISTS/1234-2.DAT"), "second");

    // A copy that keeps failing ends, with a message, after the bound.
    ui.expectmsgbox("The detailing file F:\\BARLISTS\\9999-1.DET could not be made from "
                    "F:\\BARLISTS\\9999-1.DAT.");
    EXPECT_FALSE(barlistaltext("F:\\BARLISTS\\9999-1.DAT"));
    EXPECT_FALSE(root.exists("F/BARLISTS/9999-1.DET"));
}

TEST_F(NamesTest, SmoothSizesBecomeDiametersOnlyWithTheOptionOn) {
    auto& names = app::state().bending.smoothbarnames;
    names[3][1] = "3S";
    names[3][2] = "3/8\"";
    names[12][1] = "12S";
    names[12][2] = "1 1/2\"";
    std::vector<Barline> lines(6);
    lines[0].szgr = "3S";  // not a line
    lines[1].szgr = "3S";
    lines[2].szgr = " 12s";
    lines[3].szgr = "13S";
    lines[4].szgr = "3";
    lines[5].szgr = "#4";

    std::vector<Barline> off = lines;
    translatesmoothsizes(off);
    EXPECT_EQ(off[1].szgr.text(), "3S");

    settings().smoothbardiameters = true;
    translatesmoothsizes(lines);
    EXPECT_EQ(lines[0].szgr.text(), "3S");
    EXPECT_EQ(lines[1].szgr.text(), "3/8\"");
    EXPECT_EQ(lines[2].szgr.text(), "1 1/2\"");
    EXPECT_EQ(lines[3].szgr.text(), "13S");
    EXPECT_EQ(lines[4].szgr.text(), "3");
    EXPECT_EQ(lines[5].szgr.text(), "#4");
}

TEST_F(NamesTest, TaggedLinesOfABarList) {
    testsupport::TempRoot root("C");
    root.makefolder("C/BARLISTS");
    const std::string path = "C:\\BARLISTS\\1234-1.DAT";
    EXPECT_FALSE(barlisthastaggedlines(path));  // no file

    const Jobrecord job;
    Releaserecord release;
    std::vector<Barline> lines(4);
    lines[1].fab = "S";
    lines[3].fab = " t";
    writebarlist(path, lines, true, job, release);
    EXPECT_TRUE(barlisthastaggedlines(path));

    lines[3].fab = "TT";
    writebarlist(path, lines, true, job, release);
    EXPECT_FALSE(barlisthastaggedlines(path));
}
