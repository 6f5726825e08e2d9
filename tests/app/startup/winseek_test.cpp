// The file search screen driven as its callers drive it (inputs in
// seekresult1-4, a modal show, results in seekresult5-6): it starts from
// the inputs, lists every matching file of a folder tree with one pass of
// pending events per folder, subfolders first from the last shown; a hit in
// a drive's root reads "C:\X.DAT"; "Cancel" stops the search and keeps
// what was found; "Reset" goes back to the criteria; a highlighted folder
// is opened before it is searched; a folder that fails during the search
// is skipped with a message and the search goes on; a full result list
// ends the search once.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/startup/filesearch.h"
#include "app/state/state.h"
#include "app/startup/winseek.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using app::winseek;
using Strings = std::vector<std::string>;

Strings found(const winseek& f) {
    Strings out;
    for (int i = 0; i < f.lstFoundFiles.listCount(); ++i) out.push_back(f.lstFoundFiles.list(i));
    return out;
}

class FileSearch : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/X.DAT", "");
        root.writefile("C/JOBS/ROOT.DAT", "");
        root.writefile("C/JOBS/NOTE.TXT", "");
        root.writefile("C/JOBS/A/X.DAT", "");
        root.writefile("C/JOBS/A/DEEP/Y.DAT", "");
        root.writefile("C/JOBS/B/Z.DET", "");
        root.makefolder("C/JOBS/EMPTY");
        root.makefolder("F/BASE");
        ui.onmodal<winseek>([this](winseek& f) { act(f); });
    }
    // Shows the screen on these inputs; the handler acts on it and returns
    // the folder the caller is handed.
    std::string show(const std::string& folder, const std::string& pattern,
                     std::function<void(winseek&)> handler, const std::string& drive = "C:") {
        act = std::move(handler);
        return app::filesearchfolder("Find", drive, folder, pattern);
    }
    // The folders entered so far, one pass of pending events each.
    int folderspassed() const { return ui.doeventscount() - before; }
    void search(winseek& f) {
        before = ui.doeventscount();
        f.cmdSearch.userclick();
    }

    testsupport::TempRoot root{"CF"};
    std::function<void(winseek&)> act;
    int before = 0;
};

TEST_F(FileSearch, StartsFromTheCallersInputs) {
    struct Case {
        std::string drive, folder, pattern;
        std::string expecteddrive, expectedfolder;
        Strings files;
    } cases[] = {
        {"F:", "\\BASE", "*.D?T", "f:", "F:\\BASE", {}},
        {"c:", "c:\\jobs\\", "*.*", "c:", "C:\\JOBS", {"NOTE.TXT", "ROOT.DAT"}},
        // A folder or drive that is not there leaves its list where it was.
        {"F:", "F:\\NOWHERE", "*.DAT", "f:", "F:\\", {}},
        {"Q:", "C:\\JOBS", "*.DAT", "c:", "C:\\JOBS", {"ROOT.DAT"}},
    };
    for (const Case& c : cases) {
        std::string caption, searchspec;
        std::string drive, folder;
        Strings files;
        std::string chosen = show(
            c.folder, c.pattern,
            [&](winseek& f) {
                caption = f.caption();
                searchspec = f.txtSearchSpec.text();
                drive = f.drvList.drive();
                folder = f.dirList.path();
                for (int i = 0; i < f.filList.listCount(); ++i) files.push_back(f.filList.list(i));
                EXPECT_EQ(f.filList.path(), folder);
                EXPECT_TRUE(f.Picture1.visible());
                EXPECT_FALSE(f.Picture2.visible());
                // Closed by its close box.
                f.userclose();
            },
            c.drive);
        EXPECT_EQ(caption, "Find");
        EXPECT_EQ(searchspec, c.pattern);
        EXPECT_EQ(drive, c.expecteddrive) << c.drive;
        EXPECT_EQ(folder, c.expectedfolder) << c.folder;
        EXPECT_EQ(files, c.files) << c.folder;
        EXPECT_EQ(chosen, c.expectedfolder);
        // A folder of one matching file starts with it chosen.
        EXPECT_EQ(app::state().core.seekresult5, c.files.size() == 1 ? c.files.front() : "");
        EXPECT_EQ(app::state().core.seekresult6, c.expectedfolder);
    }
    EXPECT_TRUE(platform::loadedforms().empty());
}

TEST_F(FileSearch, FindsTheFilesOfAFolderTree) {
    Strings list;
    std::string count;
    show("C:\\JOBS", "*.D?T", [&](winseek& f) {
        search(f);
        list = found(f);
        count = f.lblCount.caption();
        // JOBS, then EMPTY, B, A and A's DEEP: one pass of events each.
        EXPECT_EQ(folderspassed(), 5);
        EXPECT_FALSE(f.Picture1.visible());
        EXPECT_TRUE(f.Picture2.visible());
        EXPECT_EQ(f.cmdSearch.caption(), "&Reset");
        EXPECT_EQ(f.cmdExit.caption(), "O&kay");
        EXPECT_EQ(f.activeControl(), &f.cmdSearch);
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS");
        EXPECT_EQ(f.filList.path(), "C:\\JOBS");
        f.filList.setListIndex(0);
        f.cmdExit.userclick();
    });
    EXPECT_EQ(list, (Strings{"C:\\JOBS\\B\\Z.DET", "C:\\JOBS\\A\\DEEP\\Y.DAT", "C:\\JOBS\\A\\X.DAT",
                             "C:\\JOBS\\ROOT.DAT"}));
    EXPECT_EQ(count, "4");
    EXPECT_EQ(app::state().core.seekresult5, "ROOT.DAT");
    EXPECT_EQ(app::state().core.seekresult6, "C:\\JOBS");
}

TEST_F(FileSearch, HitInADriveRootHasNoDoubledBackslash) {
    Strings list;
    std::string chosen = show("C:\\", "X.DAT", [&](winseek& f) {
        search(f);
        list = found(f);
        f.filList.setFileName("X.DAT");
        f.cmdExit.userclick();
    });
    EXPECT_EQ(list, (Strings{"C:\\JOBS\\A\\X.DAT", "C:\\X.DAT"}));
    EXPECT_EQ(chosen, "C:\\");
    EXPECT_EQ(app::state().core.seekresult5, "X.DAT");
}

TEST_F(FileSearch, CancelStopsTheSearchAndKeepsWhatWasFound) {
    Strings list;
    int passes = 0;
    show("C:\\JOBS", "*.D?T", [&](winseek& f) {
        // Cancel as the search enters A, its third subfolder: B is done.
        ui.ondoevents = [&] {
            if (folderspassed() == 4) {
                EXPECT_EQ(f.cmdExit.caption(), "Cancel");
                f.cmdExit.userclick();
            }
        };
        search(f);
        ui.ondoevents = nullptr;
        passes = folderspassed();
        list = found(f);
        EXPECT_EQ(f.lblCount.caption(), "1");
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS");
        EXPECT_EQ(f.cmdSearch.caption(), "&Reset");
        EXPECT_EQ(f.cmdExit.caption(), "O&kay");
        EXPECT_TRUE(f.loaded());
        f.cmdExit.userclick();
    });
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(list, (Strings{"C:\\JOBS\\B\\Z.DET"}));
}

TEST_F(FileSearch, ResetGoesBackToTheCriteria) {
    show("C:\\JOBS\\A", "*.DAT", [&](winseek& f) {
        search(f);
        ASSERT_EQ(f.lstFoundFiles.listCount(), 2);
        f.cmdSearch.userclick();
        EXPECT_EQ(f.lstFoundFiles.listCount(), 0);
        EXPECT_EQ(f.lblCount.caption(), "0");
        EXPECT_FALSE(f.searchrunning);
        EXPECT_TRUE(f.Picture1.visible());
        EXPECT_FALSE(f.Picture2.visible());
        EXPECT_EQ(f.cmdSearch.caption(), "&Search");
        EXPECT_EQ(f.cmdExit.caption(), "O&kay");
        // The program's own folder, the root of C.
        EXPECT_EQ(f.dirList.path(), "C:\\");
        EXPECT_EQ(f.drvList.drive(), "c:");
        EXPECT_EQ(f.activeControl(), &f.txtSearchSpec);
        EXPECT_EQ(f.txtSearchSpec.selText(), "*.DAT");
        f.cmdExit.userclick();
    });
}

TEST_F(FileSearch, ReturnTakesTheOneListedFileAndNeverSearchesTheDrive) {
    root.writefile("C/DWGPROTO/PROTOTYPE.DXF", "");
    // Straight away: the one file is selected and Return is Okay.
    std::string folder = show("\\DWGPROTO", "*.DXF", [&](winseek& f) {
        EXPECT_EQ(f.filList.fileName(), "PROTOTYPE.DXF");
        EXPECT_TRUE(f.cmdExit.isDefault());
        EXPECT_FALSE(f.cmdSearch.isDefault());
        f.userenter();
    });
    EXPECT_EQ(folder, "C:\\DWGPROTO");
    EXPECT_EQ(app::state().core.seekresult5, "PROTOTYPE.DXF");
    EXPECT_TRUE(platform::loadedforms().empty());

    // After a search Return resets it, then takes Okay: the drive's root
    // the reset shows is never searched.
    int searches = 0;
    show("\\DWGPROTO", "*.DXF", [&](winseek& f) {
        search(f);
        searches = f.lstFoundFiles.listCount();
        f.userenter();
        EXPECT_EQ(f.cmdSearch.caption(), "&Search");
        EXPECT_EQ(f.lstFoundFiles.listCount(), 0);
        f.userenter();
        EXPECT_EQ(f.lstFoundFiles.listCount(), 0);
    });
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(platform::loadedforms().empty());
}

TEST_F(FileSearch, HighlightedFolderIsOpenedBeforeItIsSearched) {
    show("C:\\JOBS", "*.DAT", [&](winseek& f) {
        ASSERT_EQ(f.dirList.list(0), "C:\\JOBS\\A");
        // From code: the first press opens A, the second searches it.
        f.dirList.setListIndex(0);
        f.cmdSearch.setValue(true);
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS\\A");
        EXPECT_EQ(f.lstFoundFiles.listCount(), 0);
        EXPECT_TRUE(f.Picture1.visible());
        f.cmdSearch.setValue(true);
        EXPECT_EQ(found(f), (Strings{"C:\\JOBS\\A\\DEEP\\Y.DAT", "C:\\JOBS\\A\\X.DAT"}));
        f.cmdSearch.setValue(true);

        // By the user: leaving the folder list opens its highlighted entry,
        // so one click on Search searches it.
        f.txtSearchSpec.setText("*.DET");
        f.dirList.setPath("C:\\JOBS");
        f.dirList.userselect(1);
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS");
        search(f);
        EXPECT_EQ(found(f), (Strings{"C:\\JOBS\\B\\Z.DET"}));
        f.cmdExit.userclick();
    });
}

TEST_F(FileSearch, FolderThatGoesDuringTheSearchIsSkippedWithAMessage) {
    ui.expectmsgbox("Path not found: C:\\JOBS\\A\r\n\r\nThe search goes on without this folder.");
    Strings list;
    show("C:\\JOBS", "*.D?T", [&](winseek& f) {
        // Another station removes A while its DEEP is searched.
        ui.ondoevents = [&] {
            if (folderspassed() == 5) std::filesystem::remove_all(root.host("C/JOBS/A"));
        };
        search(f);
        ui.ondoevents = nullptr;
        list = found(f);
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS");
        f.cmdExit.userclick();
    });
    // DEEP's file was listed before it went; A's own files are not; the
    // search went on to the files of JOBS.
    EXPECT_EQ(list, (Strings{"C:\\JOBS\\B\\Z.DET", "C:\\JOBS\\A\\DEEP\\Y.DAT", "C:\\JOBS\\ROOT.DAT"}));
}

TEST_F(FileSearch, UnreadableFolderIsSkippedWithAMessage) {
    root.writefile("C/JOBS/LOCKED/HIDDEN.DAT", "");
    for (const char* folder : {"", "C", "C/JOBS", "C/JOBS/A", "C/JOBS/A/DEEP", "C/JOBS/B", "C/JOBS/EMPTY"})
        ::chmod(root.host(folder).c_str(), 0755);
    ::chmod(root.host("C/JOBS/LOCKED").c_str(), 0);
    // Permissions do not bind the superuser: search as nobody, in a child.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        ui.expectmsgbox("Permission denied: C:\\JOBS\\LOCKED\r\n\r\nThe search goes on without this folder.");
        std::string report;
        show("C:\\JOBS", "*.DAT", [&](winseek& f) {
            search(f);
            for (const std::string& entry : found(f)) report += entry + "|";
            f.cmdExit.userclick();
        });
        report += std::to_string(ui.pending());
        ssize_t written = ::write(pipefd[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 98);
    }
    ::close(pipefd[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipefd[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // LOCKED, the last subfolder, was tried first; then the others; no
    // expected message left unshown.
    EXPECT_EQ(report, "C:\\JOBS\\A\\DEEP\\Y.DAT|C:\\JOBS\\A\\X.DAT|C:\\JOBS\\ROOT.DAT|0");
}

TEST_F(FileSearch, FullResultListEndsTheSearchOnce) {
    ui.expectmsgbox("You've filled the list box. Abandoning search...");
    show("C:\\JOBS", "*.D?T", [&](winseek& f) {
        for (int i = 1; i < platform::ListBox::maxitems; ++i) f.lstFoundFiles.AddItem("earlier");
        search(f);
        // B's file filled the list and DEEP's found it full; nothing after
        // that was tried, and nothing more was entered.
        EXPECT_EQ(folderspassed(), 5);
        EXPECT_EQ(f.lstFoundFiles.listCount(), platform::ListBox::maxitems);
        EXPECT_EQ(f.lstFoundFiles.list(platform::ListBox::maxitems - 1), "C:\\JOBS\\B\\Z.DET");
        EXPECT_EQ(f.lblCount.caption(), "1");
        EXPECT_EQ(f.cmdSearch.caption(), "&Reset");
        f.cmdExit.userclick();
    });
}

TEST_F(FileSearch, DriveThatCannotBeOpenedTurnsBack) {
    show("C:\\JOBS", "*.*", [&](winseek& f) {
        // F went after the drive list was read.
        std::filesystem::remove_all(root.host("F"));
        f.drvList.userselect(1);
        EXPECT_EQ(f.drvList.drive(), "c:");
        EXPECT_EQ(f.dirList.path(), "C:\\JOBS");
        f.cmdExit.userclick();
    });
}

}  // namespace
