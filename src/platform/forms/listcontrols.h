#pragma once
// The list controls: a plain list box, a combo box, and the drive, folder
// and file lists the screens use as their file browser. Each fires its events as the
// original toolkit did, from code as from the user:
//   - ListBox and FileListBox: setting ListIndex fires Click (every time,
//     even to the same index); AddItem, RemoveItem and Clear fire nothing.
//   - ComboBox: setting ListIndex fires Click (every time) and shows the
//     entry as its text; setting Text to a different text fires Change.
//   - DriveListBox: setting Drive or ListIndex to another drive fires
//     Change.
//   - DirListBox: setting Path to another folder fires Change; setting
//     ListIndex only highlights an entry (Click), it opens nothing.
//   - FileListBox: setting Path to another folder fires PathChange,
//     setting Pattern to another text fires PatternChange.
//
// Folders are Windows path texts (platform/files/paths.h), given back spelled as
// on disk with the drive letter upper-cased and without a trailing "\"
// except at a drive's root: "C:\", "C:\ZORVA97\DATA". The drives are the
// drive folders present under the root (drive X is <root>/X); as this
// system has no volume labels, a drive is shown as its lower-case letter
// and a colon ("c:").
//
// Lists are indexed from 0; ListIndex -1 is "none" (for a folder list: the
// folder it shows). List(i) outside the list gives "".
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace platform {

// Items and the selected index, shared by the list kinds.
class ListControl : public Control {
public:
    // As many items as the original's lists could hold; one more fails with
    // errOutOfMemory.
    static constexpr int maxitems = 32767;

    int listCount() const { return static_cast<int>(items_.size()); }
    int listIndex() const { return listindex_; }
    // The item at an index; "" outside the list.
    virtual std::string list(int index) const;

protected:
    ListControl(Form& form, Kind kind, std::string name, Control* container);
    // Selects an index (already checked) and tells the binding.
    void select(int index);
    // AddItem and RemoveItem of the list controls: the selection stays on
    // the item it was on; removing the selected item leaves none selected.
    void insertitem(const std::string& item, int index);
    void removeitem(int index);

    std::vector<std::string> items_;
    int listindex_ = -1;
};

class ListBox : public ListControl {
public:
    ListBox(Form& form, std::string name, Control* container = nullptr);

    // -1 (none) to ListCount - 1, else error 380. Fires Click.
    void setListIndex(int index);
    // Replaces an item; error 381 outside the list.
    void setList(int index, const std::string& item);
    // The selected item, "" when none.
    std::string text() const;

    // Adds an item at the end, or before the item at index (0 to ListCount;
    // else error 5). The selection stays on the item it was on.
    void AddItem(const std::string& item, int index = -1);
    // Removes the item at index (error 5 outside the list); removing the
    // selected item leaves none selected.
    void RemoveItem(int index);
    void Clear();

    // The user selects an item (a click or the arrow keys): the focus comes
    // here, the item is selected and Click fires.
    void userselect(int index);

    // MultiSelect: 0 one item at a time, 1 a click toggles an item, 2 shift
    // and ctrl extend the selection. A designed property: set it while the
    // form is being built.
    int multiSelect() const { return multiselect_; }
    void setMultiSelect(int mode);
    // An item is selected: in a one-item list the ListIndex item. Setting
    // it fires nothing. Error 381 outside the list.
    bool selected(int index) const;
    void setSelected(int index, bool value);
    int selCount() const;
    // The user's selection in a multi-select list: exactly these items are
    // selected and current (the one clicked) becomes ListIndex; Click fires.
    void userselectitems(const std::vector<int>& items, int current);

private:
    int multiselect_ = 0;
    std::vector<bool> selected_;
};

// A text with a list of entries to choose from. Style 0 is a drop-down
// combo (the text may be typed), 1 a simple combo (the list always shown
// below the text), 2 a drop-down list (only entries can be chosen).
class ComboBox : public ListControl {
public:
    enum Style : int { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

    ComboBox(Form& form, std::string name, Control* container = nullptr);

    int style() const { return style_; }
    void setStyle(int style);
    // The text shown: the selected entry, or what was typed or set.
    const std::string& text() const { return text_; }
    // A different text fires Change; the entry spelled the same, if any,
    // becomes the selection (no Click). A drop-down list takes only its
    // entries' texts (else error 383).
    void setText(const std::string& text);
    // -1 (none) to ListCount - 1, else error 380. The entry becomes the
    // text; fires Click.
    void setListIndex(int index);
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);
    // Empties the list and the text.
    void Clear();

    // The user chooses an entry: the focus comes here, the entry is
    // selected and Click fires.
    void userselect(int index);
    // The user typed into the text (styles 0 and 1): Change fires.
    void useredit(const std::string& text);

private:
    int style_ = DropdownCombo;
    std::string text_;
};

class DriveListBox : public ListControl {
public:
    DriveListBox(Form& form, std::string name, Control* container = nullptr);

    // The selected drive's entry ("c:"); "" when there are no drives.
    std::string drive() const;
    // Selects the drive the text starts with ("C:\ZORVA97" selects c:);
    // error 68 when there is no such drive. Change fires when it differs.
    void setDrive(const std::string& drive);
    // 0 to ListCount - 1, else error 380. Change fires when it differs.
    void setListIndex(int index);
    // Lists the drives again (the selected one stays when still there).
    void Refresh();

    // The user picks a drive from the list.
    void userselect(int index);
};

class DirListBox : public ListControl {
public:
    DirListBox(Form& form, std::string name, Control* container = nullptr);

    // The folder shown; its subfolders are the items 0 to ListCount - 1,
    // sorted ignoring case.
    const std::string& path() const { return path_; }
    // Opens a folder and lists its subfolders again; the highlight goes
    // back to the folder itself (ListIndex -1). A path without a drive is
    // on the drive of the folder shown ("\ZORVA97" from its root, "DATA"
    // below the folder shown); a bare "X:" of that drive keeps the folder
    // shown, of another drive opens its root. Error 76 when the folder does
    // not exist, 70 when it cannot be read. Change fires when it differs.
    void setPath(const std::string& path);
    // -1 the folder shown, -2 the folder holding it, ... down to its
    // drive's root; 0 to ListCount - 1 its subfolders: full paths.
    std::string list(int index) const override;
    // The entries above the subfolders: the folder shown and the folders
    // holding it (so list(-openLevels()) is the drive's root).
    int openLevels() const { return static_cast<int>(levels_.size()); }
    // Highlights an entry, from -openLevels() to ListCount - 1 (else error
    // 380), without opening it. Fires Click.
    void setListIndex(int index);
    // Lists the subfolders again.
    void Refresh();

    // The user highlights an entry (a click).
    void userselect(int index);
    // The user opens an entry (a double click): it becomes the folder
    // shown. A folder that has gone meanwhile is reported and the list is
    // read again.
    void useropen(int index);

private:
    void readfolder(const std::string& folder);

    std::string path_;
    std::vector<std::string> levels_;  // the root first, the folder shown last
};

class FileListBox : public ListControl {
public:
    FileListBox(Form& form, std::string name, Control* container = nullptr);

    // The folder whose files are listed.
    const std::string& path() const { return path_; }
    // Lists the files of another folder, resolved as for a DirListBox (a
    // path without a drive is on the drive of the folder listed); error 76
    // when it does not exist, 70 when it cannot be read. The selection is
    // cleared. PathChange fires when it differs.
    void setPath(const std::string& path);
    // The names listed: one or more DOS wildcard patterns separated by ";"
    // ("*.DAT;*.DET"), "*.*" at first. A pattern holding a folder part
    // matches nothing. PatternChange fires when it differs.
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& pattern);
    // The selected file's name (without folder), "" when none.
    std::string fileName() const;
    // A folder part goes to Path, a wildcard name to Pattern, and a plain
    // name selects that file (error 53 when it is not listed).
    void setFileName(const std::string& filename);
    // -1 (none) to ListCount - 1, else error 380. Fires Click.
    void setListIndex(int index);
    // Lists the files again; the selection stays on the same name when it
    // is still there.
    void Refresh();

    std::function<void()> onPathChange;
    std::function<void()> onPatternChange;

    // The user selects a file.
    void userselect(int index);

private:
    std::string path_;
    std::string pattern_ = "*.*";
};

}  // namespace platform
