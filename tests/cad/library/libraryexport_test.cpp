// The library export between stations and after its go-ahead: staged files
// of an export at work on another machine of the same host name are not
// taken for a dead writer's; a staged file that goes missing counts as put
// in place only when it is (or the go-ahead is gone), else the export says
// it failed and what the item is; a rename that fails after the go-ahead
// is tried again at once, and failing still is told with the files that
// are new and those still old, never as "NOT EXPORTED".
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "cad/library/libraryitem.h"
#include "cad/library/librarytest.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"

namespace {

using testsupport::BarlineBuilder;

const char* const exts[] = {".DXF", ".DET", ".DEE", ".DEC"};
const std::string base = "C:\\ZORVA97\\DATA\\CADDWGS\\DWGLIBRARY\\MYLIB";
const std::vector<std::string> four = {"MYLIB.DEC", "MYLIB.DEE", "MYLIB.DET", "MYLIB.DXF"};
constexpr const char* firstmachine = "1111aaaa2222bbbb3333cccc4444dddd";
constexpr const char* secondmachine = "5555eeee6666ffff7777000088889999";

class LibraryExport : public testsupport::LibraryTest {
protected:
    void TearDown() override {
        platform::setthismachineid("");
        testsupport::LibraryTest::TearDown();
    }
    std::string libraryhost(const std::string& name) { return "C/ZORVA97/DATA/CADDWGS/DWGLIBRARY/" + name; }
    std::vector<std::string> libraryfiles() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root.host(libraryhost(""))))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The item's files in the order of exts; "" for one that is not a file.
    std::vector<std::string> item() {
        std::vector<std::string> files;
        for (const char* ext : exts) {
            const std::string name = libraryhost(std::string("MYLIB") + ext);
            files.push_back(std::filesystem::is_regular_file(root.host(name)) ? root.readfile(name) : "");
        }
        return files;
    }
    // MYLIB exported once (olditem), and the export of a changed drawing
    // (newitem) made ready: the old item is back on disk.
    void twoitems() {
        drawsource();
        ASSERT_TRUE(exportas("MYLIB", base));
        olditem = item();
        linked(facade().modelspace().AddCircle({50, 50, 0}, 5), 4);
        lines().push_back(BarlineBuilder().qty(9).size("#6").taglen(240).callno(4));
        datafiles::writebarlist(detpath("1001-1"), lines(), true);
        cad::Drawnitemrecord d;
        d.drawnx = 99;
        cad::setdrawnitem(4, d);
        ASSERT_TRUE(exportas("MYLIB", base));
        newitem = item();
        for (std::size_t k = 0; k < 4; ++k) ASSERT_NE(newitem[k], olditem[k]) << exts[k];
        for (std::size_t k = 0; k < 4; ++k) root.writefile(libraryhost(std::string("MYLIB") + exts[k]), olditem[k]);
    }
    // The item mixed as the flags say, in the order of exts.
    std::vector<std::string> mixed(std::initializer_list<bool> isnew) {
        std::vector<std::string> files;
        std::size_t k = 0;
        for (bool n : isnew) files.push_back(n ? newitem[k] : olditem[k]), ++k;
        return files;
    }
    // The staged files of this station's export now, by extension.
    std::string stagedhost(const std::string& ext) {
        const std::string staged = cad::stagedlibrarybase(library(), "MYLIB") + ext;
        return platform::hostpath(staged);
    }
    // The export of MYLIB with the hook at its steps (atexportsteps), its
    // message box titled title; the message's text.
    std::string exportwith(std::function<void(int)> hook, const std::string& title, bool* result = nullptr) {
        atexportsteps(std::move(hook));
        ui.clearshown();
        ui.expectinputboxtitled("DorozAZU Library Export", "MYLIB");
        ui.expectmsgboxtitled(title);
        const bool exported = cad::exportlibrarydrawing(lines(), detpath("1001-1"));
        atexportsteps({});
        ui.verify();
        if (result) *result = exported;
        return ui.messages().empty() ? "" : ui.messages().back();
    }

    std::vector<std::string> olditem, newitem;
};

// A process id not running here: the process of an export at work on the
// other machine.
pid_t notrunninghere() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// An export at work on the first machine has written its staged files; the
// second machine, of the same host name, exports another item (sweeping the
// folder first) and leaves them; the first machine's own sweep, after its
// run ended, removes them.
TEST_P(LibraryExport, AnExportAtWorkOnAnotherMachineOfTheSameHostNameKeepsItsStagedFiles) {
    drawsource();
    const std::string writer = std::to_string(notrunninghere());
    platform::setthismachineid(firstmachine);
    const std::string stamp = ".~FOOTING." + writer + "." + platform::thisstation();
    for (const char* ext : {".DET", ".DEE", ".DEC", ".dxf"}) root.writefile(libraryhost(stamp + ext), "staged");
    platform::setthismachineid(secondmachine);
    ASSERT_TRUE(exportas("MYLIB", base));
    cad::removeleftoverdrawingfiles();
    for (const char* ext : {".DET", ".DEE", ".DEC", ".dxf"}) EXPECT_TRUE(root.exists(libraryhost(stamp + ext))) << ext;
    platform::setthismachineid(firstmachine);
    cad::tidylibraryfolder(library());
    EXPECT_EQ(libraryfiles(), four);
}

// A staged file that goes missing under the export: put in place by a
// station finishing the export, it is a success; removed, the export
// failed, and says whether the item is as it was or which file is old.
TEST_P(LibraryExport, AStagedFileGoneMissingIsASuccessOnlyWhenItWasPutInPlace) {
    twoitems();
    platform::setthismachineid(firstmachine);
    struct Case {
        const char* name;
        int step;         // the hook's step where it happens
        const char* ext;  // the staged file removed; nullptr: another station finishes the export
        std::initializer_list<bool> isnew;  // DXF, DET, DEE, DEC afterwards
        const char* title;
        const char* told;  // in the message
    };
    const Case cases[] = {
        {"removed before the go-ahead", 0, ".DEE", {false, false, false, false}, "Library Drawing NOT EXPORTED",
         "MYLIB is as it was"},
        {"removed before the first rename", 1, ".DET", {false, false, false, false}, "Library Drawing NOT EXPORTED",
         "MYLIB is as it was"},
        {"removed between the renames", 3, ".DEC", {true, true, true, false}, "Library Drawing NOT EXPORTED",
         "MYLIB is not whole: MYLIB.DEC is still the old one"},
        {"put in place by another station", 2, nullptr, {true, true, true, true}, "Successful Library Export",
         "Library drawing successfully Exported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < 4; ++k) root.writefile(libraryhost(std::string("MYLIB") + exts[k]), olditem[k]);
        const std::string told = exportwith(
            [&](int step) {
                if (step != c.step) return;
                if (c.ext) {
                    std::filesystem::remove(stagedhost(c.ext));
                    return;
                }
                // An import on the second machine finds the go-ahead and finishes the export.
                platform::setthismachineid(secondmachine);
                cad::tidylibraryfolder(library(), "MYLIB");
                platform::setthismachineid(firstmachine);
            },
            c.title);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_TRUE(item() == mixed(c.isnew));
        EXPECT_EQ(libraryfiles(), four);
    }
}

// A rename that fails once the go-ahead is written (a folder in the way of
// MYLIB.DEE): tried again at once it may go; failing still, the user reads
// which files are new, which old, and that the new ones wait; the next
// sweep puts them in place once it can.
TEST_P(LibraryExport, ARenameFailingAfterTheGoAheadIsFinishedOrToldWithWhatIsOnDisk) {
    twoitems();
    const std::string inway = root.host(libraryhost("MYLIB.DEE"));
    for (bool passes : {true, false}) {
        SCOPED_TRACE(passes ? "passing" : "lasting");
        for (std::size_t k = 0; k < 4; ++k) root.writefile(libraryhost(std::string("MYLIB") + exts[k]), olditem[k]);
        bool exported = false;
        const std::string told = exportwith(
            [&](int step) {
                if (step == 2) {
                    std::filesystem::remove(inway);
                    std::filesystem::create_directory(inway);
                }
                if (step == 6 && passes) std::filesystem::remove(inway);
            },
            passes ? "Successful Library Export" : "Library Drawing Not Yet In Place", &exported);
        if (passes) {
            EXPECT_TRUE(exported);
            EXPECT_TRUE(item() == newitem);
            EXPECT_EQ(libraryfiles(), four);
            continue;
        }
        EXPECT_FALSE(exported);
        EXPECT_EQ(told.rfind(base + "\r\n\r\nLibrary drawing Exported, but not yet all in place:\r\n\r\n", 0), 0u)
            << told;
        EXPECT_EQ(told.find("NOT EXPORTED"), std::string::npos) << told;
        EXPECT_NE(told.find("MYLIB.DET is the new one; MYLIB.DEE, MYLIB.DEC and MYLIB.DXF are still the old ones. "
                            "Their new files wait beside them and replace them at the next library import or "
                            "export, or the next start of DorozAZU."),
                  std::string::npos)
            << told;
        // The new bar list in place; the folder in the way of the DEE; the rest old.
        EXPECT_TRUE(item() == (std::vector<std::string>{olditem[0], newitem[1], "", olditem[3]}));
        EXPECT_GT(libraryfiles().size(), 4u);
        // Once the folder is out of the way, the start's sweep finishes it.
        std::filesystem::remove(inway);
        cad::removeleftoverdrawingfiles();
        EXPECT_TRUE(item() == newitem);
        EXPECT_EQ(libraryfiles(), four);
    }
}

PICKS_BOTH_PROGRAMS(LibraryExport);

}  // namespace
