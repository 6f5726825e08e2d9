// List controls fire their events as the original toolkit did: setting a
// list box's or file list's ListIndex fires Click (every time), changing a
// drive list's drive fires Change, changing a folder list's Path fires
// Change (highlighting an entry opens nothing), changing a file list's Path
// or Pattern fires PathChange or PatternChange; AddItem, RemoveItem and
// Clear fire nothing and keep the selection on its item. Folders come back
// spelled as on disk, "C:\" at a root; bad indexes and missing folders fail
// with the original error numbers and leave the control as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/error.h"
#include "platform/forms/listcontrols.h"
#include "support/temproot.h"

namespace {

using namespace platform;
using testsupport::TempRoot;

int errornumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class Lists : public Form {
public:
    Lists() : Form("frmLists") {
        lstItems.onClick = [this] { log.push_back("lstItems_Click " + std::to_string(lstItems.listIndex())); };
        drvList.onChange = [this] { log.push_back("drvList_Change " + drvList.drive()); };
        dirList.onChange = [this] { log.push_back("dirList_Change " + dirList.path()); };
        dirList.onClick = [this] { log.push_back("dirList_Click " + std::to_string(dirList.listIndex())); };
        filList.onPathChange = [this] { log.push_back("filList_PathChange " + filList.path()); };
        filList.onPatternChange = [this] { log.push_back("filList_PatternChange " + filList.pattern()); };
        filList.onClick = [this] { log.push_back("filList_Click " + filList.fileName()); };
    }
    ListBox lstItems{*this, "lstItems"};
    DriveListBox drvList{*this, "drvList"};
    DirListBox dirList{*this, "dirList"};
    FileListBox filList{*this, "filList"};
    std::vector<std::string> log;
};

std::vector<std::string> items(const ListControl& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
    return out;
}

TEST(ListBox, IndexFiresClickAndEditsKeepTheSelection) {
    TempRoot root;
    Lists f;
    ListBox& l = f.lstItems;
    l.AddItem("B");
    l.AddItem("D");
    l.AddItem("A", 0);
    EXPECT_EQ(items(l), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_TRUE(f.log.empty());

    l.setListIndex(1);
    l.setListIndex(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstItems_Click 1", "lstItems_Click 1"}));
    EXPECT_EQ(l.text(), "B");
    l.AddItem("C", 2);
    l.AddItem("0", 0);
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_EQ(l.text(), "B");
    l.RemoveItem(0);
    EXPECT_EQ(l.text(), "B");
    l.RemoveItem(1);
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_EQ(l.text(), "");
    EXPECT_EQ(f.log.size(), 2u);

    EXPECT_EQ(errornumber([&] { l.setListIndex(3); }), errInvalidPropertyValue);
    EXPECT_EQ(errornumber([&] { l.setListIndex(-2); }), errInvalidPropertyValue);
    EXPECT_EQ(errornumber([&] { l.AddItem("x", 5); }), errInvalidCall);
    EXPECT_EQ(errornumber([&] { l.RemoveItem(3); }), errInvalidCall);
    EXPECT_EQ(l.list(7), "");
    l.setListIndex(0);
    l.Clear();
    EXPECT_EQ(l.listCount(), 0);
    EXPECT_EQ(l.listIndex(), -1);

    // The user's choice fires Click only when it changes the selection.
    f.log.clear();
    l.AddItem("A");
    l.AddItem("B");
    l.userselect(1);
    l.userselect(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstItems_Click 1"}));
}

TEST(ListBox, SeveralLinesSelectedFollowTheirItems) {
    TempRoot root;
    Lists f;
    ListBox& l = f.lstItems;
    for (const char* item : {"A", "B", "C", "D"}) l.AddItem(item);
    // One item at a time: the ListIndex item is the selection.
    l.setListIndex(2);
    EXPECT_TRUE(l.selected(2));
    EXPECT_EQ(l.selCount(), 1);

    l.setMultiSelect(2);
    EXPECT_EQ(l.selCount(), 0);
    f.log.clear();
    l.userselectitems({1, 3}, 3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"lstItems_Click 3"}));
    EXPECT_EQ(l.selCount(), 2);
    // Items added or removed before them move their selection along.
    l.AddItem("0", 0);
    EXPECT_TRUE(l.selected(2));
    EXPECT_TRUE(l.selected(4));
    l.RemoveItem(1);
    EXPECT_TRUE(l.selected(1));
    EXPECT_FALSE(l.selected(2));
    l.setSelected(1, false);
    EXPECT_EQ(l.selCount(), 1);
    // A plain user click selects that item alone.
    l.userselect(0);
    EXPECT_EQ(l.selCount(), 1);
    EXPECT_TRUE(l.selected(0));
    EXPECT_EQ(errornumber([&] { l.selected(9); }), errInvalidPropertyArrayIndex);
    EXPECT_EQ(errornumber([&] { l.setMultiSelect(3); }), errInvalidPropertyValue);
    l.Clear();
    EXPECT_EQ(l.selCount(), 0);
}

TEST(ListBox, HoldsAsManyItemsAsTheOriginal) {
    TempRoot root;
    Lists f;
    for (int i = 0; i < ListBox::maxitems; ++i) f.lstItems.AddItem("x");
    EXPECT_EQ(errornumber([&] { f.lstItems.AddItem("one more"); }), errOutOfMemory);
    EXPECT_EQ(f.lstItems.listCount(), ListBox::maxitems);
}

TEST(DriveListBox, ListsTheDrivesAndFiresChangeOnAnotherDrive) {
    TempRoot root("CF");
    Lists f;
    DriveListBox& d = f.drvList;
    EXPECT_EQ(items(d), (std::vector<std::string>{"c:", "f:"}));
    EXPECT_EQ(d.drive(), "c:");

    d.setDrive("F:\\ZORVA97");
    d.setDrive("f:");
    EXPECT_EQ(d.drive(), "f:");
    EXPECT_EQ(errornumber([&] { d.setDrive("Q:"); }), errDeviceUnavailable);
    EXPECT_EQ(errornumber([&] { d.setDrive(""); }), errDeviceUnavailable);
    EXPECT_EQ(d.drive(), "f:");
    // A drive that came since the list was read is found.
    root.makefolder("E");
    d.setDrive("e:");
    d.setListIndex(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"drvList_Change f:", "drvList_Change e:", "drvList_Change c:"}));
    EXPECT_EQ(items(d), (std::vector<std::string>{"c:", "e:", "f:"}));
}

TEST(DirListBox, PathListsSubfoldersAndFiresChangeWhenItDiffers) {
    TempRoot root("CF");
    root.makefolder("C/Zorva97/Data/BARLISTS");
    root.makefolder("C/Zorva97/Data/archive");
    root.makefolder("C/Zorva97/Data/.hidden");
    root.writefile("C/Zorva97/Data/JOBMAS.DAT", "");
    root.makefolder("F/BASE");
    Lists f;
    DirListBox& d = f.dirList;
    EXPECT_EQ(d.path(), "C:\\");
    EXPECT_EQ(d.openLevels(), 1);

    d.setPath("c:\\ZORVA97\\DATA\\");
    EXPECT_EQ(d.path(), "C:\\Zorva97\\Data");
    EXPECT_EQ(items(d), (std::vector<std::string>{"C:\\Zorva97\\Data\\archive", "C:\\Zorva97\\Data\\BARLISTS"}));
    EXPECT_EQ(d.openLevels(), 3);
    EXPECT_EQ(d.list(-1), "C:\\Zorva97\\Data");
    EXPECT_EQ(d.list(-2), "C:\\Zorva97");
    EXPECT_EQ(d.list(-3), "C:\\");
    EXPECT_EQ(d.list(-4), "");
    EXPECT_EQ(d.listIndex(), -1);

    // Highlighting opens nothing; opening again the folder shown changes nothing.
    d.setListIndex(1);
    d.setListIndex(-3);
    EXPECT_EQ(d.path(), "C:\\Zorva97\\Data");
    d.setPath("C:\\ZORVA97\\DATA");
    EXPECT_EQ(d.listIndex(), -1);
    EXPECT_EQ(errornumber([&] { d.setListIndex(2); }), errInvalidPropertyValue);
    EXPECT_EQ(errornumber([&] { d.setListIndex(-4); }), errInvalidPropertyValue);
    EXPECT_EQ(f.log, (std::vector<std::string>{"dirList_Change C:\\Zorva97\\Data", "dirList_Click 1",
                                               "dirList_Click -3"}));

    // Paths without a drive are on the drive shown; a bare drive letter is
    // that drive's root, or the folder shown when it is its drive.
    struct Case {
        std::string given, expected;
    } cases[] = {
        {"archive", "C:\\Zorva97\\Data\\archive"},
        {"\\ZORVA97", "C:\\Zorva97"},
        {"C:", "C:\\Zorva97"},
        {"f:", "F:\\"},
        {"BASE", "F:\\BASE"},
        {"c:", "C:\\"},
        {"C:\\Zorva97\\Data\\BARLISTS\\..", "C:\\Zorva97\\Data"},
    };
    for (const Case& c : cases) {
        d.setPath(c.given);
        EXPECT_EQ(d.path(), c.expected) << c.given;
    }

    f.log.clear();
    EXPECT_EQ(errornumber([&] { d.setPath("C:\\NOWHERE"); }), errPathNotFound);
    EXPECT_EQ(errornumber([&] { d.setPath("C:\\Zorva97\\Data\\JOBMAS.DAT"); }), errPathNotFound);
    EXPECT_EQ(errornumber([&] { d.setPath(""); }), errPathNotFound);
    EXPECT_EQ(d.path(), "C:\\Zorva97\\Data");
    EXPECT_TRUE(f.log.empty());
}

TEST(FileListBox, PatternsPathAndSelection) {
    TempRoot root;
    for (const char* name : {"b.det", "A.DAT", "C.DAT", "NOTES.TXT", "OLD.DAT.BAK"})
        root.writefile(std::string("C/DATA/") + name, "");
    root.makefolder("C/DATA/SUB.DAT");
    root.writefile("C/DATA/SUB.DAT/IN.DAT", "");
    Lists f;
    FileListBox& l = f.filList;
    EXPECT_EQ(l.pattern(), "*.*");

    l.setPath("C:\\data");
    EXPECT_EQ(l.path(), "C:\\DATA");
    EXPECT_EQ(items(l), (std::vector<std::string>{"A.DAT", "b.det", "C.DAT", "NOTES.TXT", "OLD.DAT.BAK"}));
    l.setPattern("*.DAT; *.D?T ;b.*");
    EXPECT_EQ(items(l), (std::vector<std::string>{"A.DAT", "b.det", "C.DAT"}));
    l.setPattern("*.DAT; *.D?T ;b.*");

    l.setListIndex(2);
    EXPECT_EQ(l.fileName(), "C.DAT");
    l.setPattern("*.DAT");
    EXPECT_EQ(l.fileName(), "C.DAT");  // still listed, still selected
    l.setPath("C:\\DATA\\SUB.DAT");
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_EQ(l.fileName(), "");
    l.setPath("..");
    l.setFileName("a.dat");
    EXPECT_EQ(l.fileName(), "A.DAT");
    EXPECT_EQ(errornumber([&] { l.setFileName("NOTES.TXT"); }), errFileNotFound);
    EXPECT_EQ(errornumber([&] { l.setListIndex(2); }), errInvalidPropertyValue);

    // A pattern naming another folder lists nothing.
    l.setPattern("SUB.DAT\\*.*");
    EXPECT_EQ(l.listCount(), 0);
    l.setPattern("");
    EXPECT_EQ(l.listCount(), 0);

    EXPECT_EQ(f.log, (std::vector<std::string>{
                         "filList_PathChange C:\\DATA", "filList_PatternChange *.DAT; *.D?T ;b.*",
                         "filList_Click C.DAT", "filList_PatternChange *.DAT", "filList_PathChange C:\\DATA\\SUB.DAT",
                         "filList_PathChange C:\\DATA", "filList_Click A.DAT", "filList_PatternChange SUB.DAT\\*.*",
                         "filList_PatternChange "}));
}

}  // namespace
