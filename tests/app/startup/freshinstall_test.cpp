// A fresh installation: on an empty root every default file is laid down
// through its own writer and reads back (settings without any default
// written back, the job master with the sample job, its release and a bar
// list longer than a page of the grid); the program modes are left as they
// were; a second call, a root with a settings file and a root holding a job
// master of its own are never changed; the notice of a new root names it; it
// is laid down without pauses and with a bounded count of folder reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "cad/preferences/defaultcadprefs.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "platform/files/folderread.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/filefaults.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Every file below the root with its bytes, and every folder.
std::map<std::string, std::string> snapshot(const testsupport::TempRoot& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path())) {
        const std::string relative = std::filesystem::relative(entry.path(), root.path()).string();
        files[relative] = entry.is_directory() ? std::string("<folder>") : root.readfile(relative);
    }
    return files;
}

class FreshInstall : public testsupport::AppTest {
protected:
    // A later start: fresh state, settings read as start-up reads them.
    void restart() {
        app::resetstate();
        app::state().core.cadedition = true;
        datafiles::readparms();
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(FreshInstall, LaysDownEveryFileOnAnEmptyRoot) {
    app::state().core.modeestimating = true;
    app::state().core.readonlysession = true;
    ASSERT_TRUE(app::ensuredefaultinstallation());
    EXPECT_TRUE(app::state().core.modeestimating);
    EXPECT_TRUE(app::state().core.readonlysession);
    EXPECT_FALSE(app::state().core.cadedition);

    for (const char* path : {
             "C:\\ZORVA97\\SYSTEM\\PARMS.TXT", "C:\\ZORVA97\\SYSTEM\\PARMSCAD.TXT",
             "C:\\ZORVA97\\SYSTEM\\misc\\lockfile.txt", "C:\\ZORVA97\\SYSTEM\\Stocklap.TXT",
             "C:\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT", "C:\\ZORVA97\\DATA\\MACROS\\DEFAULT",
             "C:\\ZORVA97\\DATA\\BUNDLING\\default", "C:\\ZORVA97\\DATA\\JOBMAS.TXT",
             "C:\\ZORVA97\\DATA\\EJOBMAS.TXT", "C:\\ZORVA97\\DATA\\REL\\1001.REL",
             "C:\\ZORVA97\\DATA\\BARLISTS\\1001-1.DET", "C:\\ZORVA97\\SYSTEM\\pix\\TBOX.PCS",
             "C:\\ZORVA97\\SYSTEM\\pix\\TSTR.PCS"})
        EXPECT_TRUE(app::fileexists(path)) << path;
    for (const char* folder : {"BARLISTS", "REL", "ESTIMATE", "MATERIAL", "BENDING", "MACROS", "UNITPRIC",
                               "BUNDLING", "STOCKLAP", "DELETED", "CADDWGS"})
        EXPECT_TRUE(app::folderexists(std::string("C:\\ZORVA97\\DATA\\") + folder)) << folder;
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMSDRV.TXT"));

    EXPECT_EQ(platform::readwholefile("C:\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"), cad::defaultcadprefsbytes());
    EXPECT_EQ(platform::readwholefile("C:\\ZORVA97\\SYSTEM\\misc\\lockfile.txt"),
              datafiles::defaultlockfiletext());
    EXPECT_EQ(app::filelength("C:\\ZORVA97\\DATA\\EJOBMAS.TXT"), 0);
    EXPECT_EQ(app::filelength("C:\\ZORVA97\\SYSTEM\\pix\\TBOX.PCS"), 1600);
    EXPECT_EQ(app::filelength("C:\\ZORVA97\\SYSTEM\\pix\\TSTR.PCS"), 1600);
}

// What a new root's first start costs on a shared drive does not show as
// time on a quiet local disk, so it is counted: no pause for other
// stations' writes to settle (with the writers' pauses back it made 5),
// and few folder listings (118 to 119 here, 134 with no listing kept
// between lookups: the bound is for a step that lists folders far more).
TEST_F(FreshInstall, LaidDownWithoutPausesAndWithFewFolderReads) {
    const int pauses = app::pausestaken();
    const std::uint64_t reads = platform::folderreads();
    ASSERT_TRUE(app::ensuredefaultinstallation());
    EXPECT_EQ(app::pausestaken() - pauses, 0);
    const std::uint64_t made = platform::folderreads() - reads;
    EXPECT_LE(made, 160u);
}

TEST_F(FreshInstall, SettingsReadBackWithoutAnyDefaultWrittenBack) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    const std::string before = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
    restart();
    bool defaultswritten = false;
    datafiles::interpretparms(defaultswritten);
    EXPECT_FALSE(defaultswritten);
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT"), before);
    EXPECT_EQ(app::state().settings.datadrive, "C:");
    EXPECT_EQ(datafiles::readlastlist(), app::samplereleasenumber);
    EXPECT_EQ(datafiles::readlastjob(), app::samplejobnumber);
}

TEST_F(FreshInstall, SampleJobReleaseAndBarListReadBack) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    restart();

    std::vector<Jobrecord> jobs;
    ASSERT_TRUE(datafiles::readradazudiv(jobs));
    ASSERT_EQ(datafiles::lastusedjob(jobs), 1);
    EXPECT_EQ(jobs[1].Jobnumber.text(), "1001");
    EXPECT_EQ(jobs[1].Jobname.text(), "SAMPLE WAREHOUSE");

    app::state().core.currentjob = jobs[1];
    app::setunitmodes();
    EXPECT_EQ(app::unitmodetext(), "Imperial Sizes - Imperial Lengths");

    std::vector<Releaserecord> releases;
    ASSERT_TRUE(datafiles::readrelease("1001", releases));
    ASSERT_EQ(datafiles::lastusedrelease(releases), 1);
    EXPECT_EQ(releases[1].Releasenumber.text(), "1001-1");

    std::vector<Barline> lines;
    datafiles::readbarlist(app::samplereleasenumber, lines);
    EXPECT_EQ(app::state().core.currentjob.Jobnumber.text(), "1001");
    EXPECT_EQ(app::state().core.currentrelease.Releasenumber.text(), "1001-1");
    ASSERT_GT(datafiles::lastusedline(lines), 25);  // more than a page of the main layout
    EXPECT_EQ(lines, app::samplebarlines());

    // #5 straight, 192 @ 7'-6": 192 x 7.5 ft x 1.043 lb/ft = 1501.92 lb.
    EXPECT_EQ(lines[2].szgr.text(), "#5");
    EXPECT_EQ(lines[2].taglen, 7 * 48 + 6 * 4);
    EXPECT_EQ(lines[2].lineweightlbs, 1502);
    // A #3 tie T1 13 x 13 in with 4 in hooks: 2 x 4 + 4 x 13 = 60 in.
    const auto tie = std::find_if(lines.begin() + 1, lines.end(), [](const Barline& l) { return l.mark.text() == "3T1"; });
    ASSERT_NE(tie, lines.end());
    EXPECT_EQ(tie->typ.text(), "T1");
    EXPECT_EQ(tie->taglen, 60 * 4);
    EXPECT_EQ(tie->cutlen, tie->taglen);

    std::map<std::string, int> sizes, types;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Barline& l = lines[i];
        if (l.code.text() == "C") {
            EXPECT_FALSE(l.commentexpanded.isblank()) << i;
            continue;
        }
        ++sizes[l.szgr.text()];
        ++types[l.typ.text()];
        int32_t dims = 0;
        for (int d = 1; d <= 12; ++d) dims += l.dim[static_cast<std::size_t>(d)];
        if (!l.typ.isblank()) {
            EXPECT_EQ(l.taglen, dims) << i;
        }
        EXPECT_GT(l.lineweightlbs, 0) << i;
    }
    EXPECT_EQ(sizes.size(), 6u);  // #3 to #8
    for (const char* t : {"", "17", "2", "T1"}) EXPECT_GT(types[t], 0) << t;

    app::state().core.modeestimating = true;
    std::vector<Jobrecord> estimates;
    ASSERT_TRUE(datafiles::readradazudiv(estimates));
    EXPECT_EQ(datafiles::lastusedjob(estimates), 0);
}

TEST_F(FreshInstall, SecondCallChangesNothing) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    const auto before = snapshot(root);
    EXPECT_FALSE(app::ensuredefaultinstallation());
    EXPECT_EQ(snapshot(root), before);
}

TEST_F(FreshInstall, InstallationCutShortIsCompletedByTheNextStart) {
    // A full disk at the first file: no settings file is left behind, so the
    // next start lays the whole installation down.
    testsupport::injectwritefailure(testsupport::WriteStage::Write, ENOSPC, 10);
    EXPECT_THROW(app::ensuredefaultinstallation(), platform::Error);
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMS.TXT"));
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"));

    // The files written but their one flush failing: still no settings
    // file, as the files may not be on the disk.
    app::resetstate();
    testsupport::injectwritefailure(testsupport::WriteStage::Sync, EIO);
    EXPECT_THROW(app::ensuredefaultinstallation(), platform::Error);
    EXPECT_TRUE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"));
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMS.TXT"));

    app::resetstate();
    ASSERT_TRUE(app::ensuredefaultinstallation());
    const auto completed = snapshot(root);

    testsupport::TempRoot fresh{"C"};
    app::resetstate();
    ASSERT_TRUE(app::ensuredefaultinstallation());
    EXPECT_EQ(snapshot(fresh), completed);
}

// A crash during the first start before the installation's one flush can
// leave its files' names on the disk with nothing in them. The job master
// and the settings file come after the flush, each on the disk before the
// next: they are not there yet. The next start lays every file down
// again, whole.
TEST_F(FreshInstall, EmptyFilesLeftByACrashAreLaidDownAgain) {
    ASSERT_TRUE(app::ensuredefaultinstallation());
    const auto whole = snapshot(root);
    for (const char* last : {"C/ZORVA97/DATA/JOBMAS.TXT", "C/ZORVA97/SYSTEM/PARMS.TXT"})
        ASSERT_TRUE(std::filesystem::remove(root.host(last))) << last;
    for (const auto& [relative, bytes] : whole)
        if (bytes != "<folder>" && std::filesystem::exists(root.host(relative)))
            std::filesystem::resize_file(root.host(relative), 0);
    app::resetstate();
    ASSERT_TRUE(app::ensuredefaultinstallation());
    const auto again = snapshot(root);
    for (const auto& [relative, bytes] : whole) {
        const auto found = again.find(relative);
        ASSERT_NE(found, again.end()) << relative;
        EXPECT_EQ(found->second.size(), bytes.size()) << relative;
        EXPECT_TRUE(found->second == bytes) << relative;
    }
}

TEST_F(FreshInstall, RootWithSettingsIsNeverTouched) {
    root.writefile("C/ZORVA97/SYSTEM/PARMS.TXT", "site settings\r\n");
    const auto before = snapshot(root);
    EXPECT_FALSE(app::ensuredefaultinstallation());
    EXPECT_EQ(snapshot(root), before);
}

TEST_F(FreshInstall, JobMasterOfTheSiteKeptAndNoSampleJobAdded) {
    // Settings lost on a root that holds jobs: the rest is laid down, the
    // site's jobs stay as they are.
    Jobrecord job;
    job.Jobnumber = "1001";
    job.Jobname = "SITE JOB";
    const std::string jobmaster = job.encode();
    root.writefile("C/ZORVA97/DATA/JOBMAS.TXT", jobmaster);

    ASSERT_TRUE(app::ensuredefaultinstallation());
    EXPECT_EQ(root.readfile("C/ZORVA97/DATA/JOBMAS.TXT"), jobmaster);
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\DATA\\REL\\1001.REL"));
    EXPECT_FALSE(app::fileexists("C:\\ZORVA97\\DATA\\BARLISTS\\1001-1.DET"));
    EXPECT_EQ(datafiles::readlastlist(), "");
    EXPECT_TRUE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMS.TXT"));
    EXPECT_TRUE(app::fileexists("C:\\ZORVA97\\SYSTEM\\PARMSCAD.TXT"));
}

// The notice names the root as one absolute folder, however it was typed.
TEST(NewRootNotice, NamesTheRootAsAnAbsoluteFolder) {
    const std::string here = std::filesystem::current_path().string();
    const std::pair<std::string, std::string> cases[] = {
        {"/data/shop", "/data/shop"},
        {"/data/shop/", "/data/shop"},
        {"/data//shop/./x/..", "/data/shop"},
        {"relative/root", here + "/relative/root"},
        {"/", "/"},
    };
    for (const auto& [root, folder] : cases)
        EXPECT_EQ(app::newrootnotice(root), "A new DorozAZU data root was laid down in " + folder) << root;
}

}  // namespace
