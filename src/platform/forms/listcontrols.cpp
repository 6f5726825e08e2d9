/*
 * Keeps the items and the selection of the list, combo, drive, folder and file lists. The shared
 * base inserts and removes items while listindex_ stays with the item it pointed to. The drive,
 * folder and file lists fill items_ from the disk instead; a path given to the last two passes
 * through resolvefolder and openfolder before it is kept. Changes are told to the binding by
 * notify, and the program's handlers run after that. Input from the user is dropped while a
 * control is disabled.
 */
#include "platform/forms/listcontrols.h"

#include <dirent.h>

#include <algorithm>

#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace platform {

namespace {

bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isseparator(char c) { return c == '\\' || c == '/'; }
bool hasdrive(const std::string& p) { return p.size() >= 2 && p[1] == ':' && isletter(p[0]); }
char upperletter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string rootof(char letter) { return std::string(1, upperletter(letter)) + ":\\"; }

// A folder path from a text given to a folder or file list: a path without
// a drive is taken on the drive of the folder the list shows, rooted or
// below that folder; a bare "X:" of that drive is that folder itself.
std::string resolvefolder(const std::string& given, const std::string& current) {
    // Nothing names no folder (not the one shown).
    if (given.empty()) return given;
    // A shown path begins with its drive letter, as openfolder builds it. With no folder shown
    // yet, drive C is assumed.
    char currentdrive = current.empty() ? 'C' : upperletter(current[0]);
    if (hasdrive(given)) {
        // With "D:\DATA" shown, "D:" gives "D:\DATA"; with a folder of C shown it gives "D:\".
        if (given.size() == 2) return upperletter(given[0]) == currentdrive && !current.empty() ? current : rootof(given[0]);
        return given;
    }
    // Rooted on the current drive: "\WORK" with "D:\DATA" shown gives "D:\WORK".
    if (!given.empty() && isseparator(given[0])) return std::string(1, currentdrive) + ":" + given;
    std::string base = current.empty() ? rootof(currentdrive) : current;
    // A drive's root already ends in a separator, other folders do not: "SUB" below "D:\DATA"
    // gives "D:\DATA\SUB".
    if (base.back() != '\\') base += '\\';
    return base + given;
}

// The program's spelling of a host name (as the file layer lists names).
std::string programname(std::string_view host) {
    // A host name that is not valid UTF-8 is passed on byte for byte, as there is nothing to
    // convert it from.
    return isvalidutf8(host) ? cp1252fromutf8(host) : std::string(host);
}

// The folder a path names, checked and spelled as on disk: "C:\",
// "C:\ZORVA97\DATA". Fails when it is not a folder that can be read.
std::string openfolder(const std::string& winpath) {
    if (winpath.empty() || !isfolder(winpath)) throw Error(errPathNotFound, "Path not found: " + winpath);
    char letter = driveof(winpath);
    std::string host = hostpath(winpath);
    // Opened only to learn whether the folder can be read, so a path is refused before a list
    // takes it over.
    DIR* dir = ::opendir(host.c_str());
    if (!dir) throw Error(errPermissionDenied, "Permission denied: " + winpath);
    ::closedir(dir);
    std::string drivehost = drivefolder(letter);
    // What follows the drive's own folder in the host path. If the drive is kept in "/data/c",
    // then "/data/c/Work/Sub" leaves "/Work/Sub", which becomes "C:\Work\Sub".
    std::string rest = host.size() > drivehost.size() ? host.substr(drivehost.size()) : std::string();
    std::string folder = rootof(letter);
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        // Skips the empty piece before a leading slash or between two slashes.
        if (end > start) {
            if (folder.back() != '\\') folder += '\\';
            folder += programname(std::string_view(rest).substr(start, end - start));
        }
        start = end + 1;
    }
    return folder;
}

// Gives a prefix that a name can follow directly: "C:\" stays as it is, "C:\DATA" becomes
// "C:\DATA\".
std::string withseparator(const std::string& folder) {
    return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

std::string foldedkey(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = upper1252(c);
    return key;
}

}  // namespace

// ---------------------------------------------------------------- ListControl

ListControl::ListControl(Form& form, Kind kind, std::string name, Control* container)
    : Control(form, kind, std::move(name), container) {
    backcolor_ = vbWindowBackground;
    forecolor_ = vbWindowText;
    width_ = 1815;
    height_ = 1425;
}

// An index outside the items gives an empty text instead of an error. The text, drive and file
// name of an unselected list rely on this, as they ask for item -1.
std::string ListControl::list(int index) const {
    if (index < 0 || index >= listCount()) return "";
    return items_[static_cast<size_t>(index)];
}

// Checks no range and raises no event; the callers do both as their control needs. The folder list
// passes negative indexes on purpose.
void ListControl::select(int index) {
    listindex_ = index;
    notify(Aspect::Selection);
}

void ListControl::insertitem(const std::string& item, int index) {
    // Both checks come before the first change, so a refused item leaves the list as it was. Here
    // -1 means at the end.
    if (index < -1 || index > listCount()) throw Error(errInvalidCall, "Invalid procedure call or argument");
    if (listCount() >= maxitems) throw Error(errOutOfMemory, "Out of memory");
    if (index == -1) index = listCount();
    items_.insert(items_.begin() + index, item);
    // Keeps the same item selected: with item 2 selected, an insertion at 1 makes it 3, one at 3
    // leaves it. An index of -1 is never moved, since the place is at least 0 by now.
    if (listindex_ >= index) ++listindex_;
    notify(Aspect::Text);
}

void ListControl::removeitem(int index) {
    if (index < 0 || index >= listCount()) throw Error(errInvalidCall, "Invalid procedure call or argument");
    items_.erase(items_.begin() + index);
    // Removing the selected item leaves none selected; removing one before it moves the index down
    // by one.
    if (listindex_ == index)
        listindex_ = -1;
    else if (listindex_ > index)
        --listindex_;
    notify(Aspect::Text);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form& form, std::string name, Control* container)
    : ListControl(form, Kind::ListBox, std::move(name), container) {}

// Raises Click even when the index does not change; userselect filters that case out for the
// user's clicks.
void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) invalidproperty(name_ + ".ListIndex");
    select(index);
    if (onClick) onClick();
}

void ListBox::setList(int index, const std::string& item) {
    // Only replaces an existing item; an index equal to the count does not append.
    if (index < 0 || index >= listCount()) throw Error(errInvalidPropertyArrayIndex, "Invalid property array index");
    items_[static_cast<size_t>(index)] = item;
    notify(Aspect::Text);
}

std::string ListBox::text() const { return list(listindex_); }

// The selection flags move first, so the binding, told of the new items,
// reads flags that match them.
void ListBox::AddItem(const std::string& item, int index) {
    // Checked here as well as in insertitem, because the iterator below must be within selected_
    // before anything is inserted.
    if (index < -1 || index > listCount()) throw Error(errInvalidCall, "Invalid procedure call or argument");
    const auto at = selected_.begin() + (index < 0 ? listCount() : index);
    const auto inserted = selected_.insert(at, false);
    try {
        insertitem(item, index);
    } catch (...) {
        // A full list makes insertitem throw, and the flag just added is taken out again so that
        // flags and items stay equal in number.
        selected_.erase(inserted);
        throw;
    }
}

void ListBox::RemoveItem(int index) {
    // Has to come before the flag is erased; the same check in removeitem would be too late.
    if (index < 0 || index >= listCount()) throw Error(errInvalidCall, "Invalid procedure call or argument");
    selected_.erase(selected_.begin() + index);
    removeitem(index);
}

void ListBox::Clear() {
    items_.clear();
    selected_.clear();
    listindex_ = -1;
    notify(Aspect::Text);
}

void ListBox::userselect(int index) {
    if (!effectivelyenabled() || index < 0 || index >= listCount()) return;
    userfocus();
    // With multiple selection a plain pick replaces the whole selection by that one item and
    // raises Click, even when it was selected already.
    if (multiselect_ != 0) {
        userselectitems({index}, index);
        return;
    }
    if (index != listindex_) setListIndex(index);
}

void ListBox::setMultiSelect(int mode) {
    if (mode < 0 || mode > 2) invalidproperty(name_ + ".MultiSelect");
    // Neither the flags nor listindex_ are converted. The mode decides which of them is the
    // selection: listindex_ in mode 0, selected_ in the others.
    multiselect_ = mode;
    notify(Aspect::State);
}

bool ListBox::selected(int index) const {
    if (index < 0 || index >= listCount()) throw Error(errInvalidPropertyArrayIndex, "Invalid property array index");
    if (multiselect_ == 0) return index == listindex_;
    return selected_[static_cast<size_t>(index)];
}

void ListBox::setSelected(int index, bool value) {
    if (index < 0 || index >= listCount()) throw Error(errInvalidPropertyArrayIndex, "Invalid property array index");
    if (multiselect_ == 0) {
        // In single mode, setting an item replaces the earlier selection, and clearing one matters
        // only if it is the selected item. No Click is raised either way.
        if (value) select(index);
        else if (index == listindex_) select(-1);
        return;
    }
    selected_[static_cast<size_t>(index)] = value;
    notify(Aspect::Selection);
}

int ListBox::selCount() const {
    if (multiselect_ == 0) return listindex_ >= 0 ? 1 : 0;
    int count = 0;
    for (bool b : selected_) count += b ? 1 : 0;
    return count;
}

void ListBox::userselectitems(const std::vector<int>& items, int current) {
    if (!effectivelyenabled() || multiselect_ == 0) return;
    userfocus();
    // The given items replace the old selection instead of adding to it. Indexes out of range are
    // skipped, and Click comes once for the whole set.
    selected_.assign(items_.size(), false);
    for (int i : items)
        if (i >= 0 && i < listCount()) selected_[static_cast<size_t>(i)] = true;
    // -1 is accepted and means no current item; any other value out of range leaves the index as
    // it was.
    if (current >= -1 && current < listCount()) listindex_ = current;
    notify(Aspect::Selection);
    if (onClick) onClick();
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form& form, std::string name, Control* container)
    : ListControl(form, Kind::ComboBox, std::move(name), container) {
    height_ = 315;
}

void ComboBox::setStyle(int style) {
    if (style < DropdownCombo || style > DropdownList) invalidproperty(name_ + ".Style");
    style_ = style;
    notify(Aspect::State);
}

void ComboBox::setText(const std::string& text) {
    // Takes the first item that equals the text exactly, case included. The DropdownList style
    // accepts only such a text or an empty one.
    auto it = std::find(items_.begin(), items_.end(), text);
    if (style_ == DropdownList && it == items_.end() && !text.empty())
        throw Error(383, "'Text' property is read-only");
    listindex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    // Compared before text_ is overwritten. Change is raised only for a different text, while the
    // index and the notification follow in any case.
    const bool differs = text != text_;
    text_ = text;
    notify(Aspect::Text);
    if (differs && onChange) onChange();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) invalidproperty(name_ + ".ListIndex");
    // The text is set before select notifies, so the binding finds text and index in agreement.
    // This path raises Click and not Change.
    text_ = index >= 0 ? items_[static_cast<size_t>(index)] : std::string();
    select(index);
    notify(Aspect::Text);
    if (onClick) onClick();
}

void ComboBox::AddItem(const std::string& item, int index) { insertitem(item, index); }

void ComboBox::RemoveItem(int index) { removeitem(index); }

void ComboBox::Clear() {
    items_.clear();
    listindex_ = -1;
    text_.clear();
    notify(Aspect::Text);
}

void ComboBox::userselect(int index) {
    if (!effectivelyenabled() || index < 0 || index >= listCount()) return;
    userfocus();
    // Picking the item already chosen raises Click again, unlike in a single-selection list box.
    setListIndex(index);
}

void ComboBox::useredit(const std::string& text) {
    if (style_ == DropdownList || !effectivelyenabled()) return;
    // Going through setText means that typing the exact text of an item also selects it.
    setText(text);
}

// ---------------------------------------------------------------- DriveListBox

DriveListBox::DriveListBox(Form& form, std::string name, Control* container)
    : ListControl(form, Kind::DriveListBox, std::move(name), container) {
    height_ = 315;
    Refresh();
    // The drive the program starts on, else the first there is.
    for (int i = 0; i < listCount(); ++i)
        if (items_[static_cast<size_t>(i)][0] == 'c') listindex_ = i;
    if (listindex_ < 0 && !items_.empty()) listindex_ = 0;
}

std::string DriveListBox::drive() const { return list(listindex_); }

void DriveListBox::Refresh() {
    // The drive is remembered by its text, because positions shift when drives come or go: with
    // "c:" and "d:" listed and "d:" selected, a new "b:" moves it from 1 to 2. If the drive is
    // gone, nothing is selected. No Change is raised.
    std::string selected = drive();
    items_.clear();
    listindex_ = -1;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!driveexists(letter)) continue;
        std::string entry = std::string(1, static_cast<char>(letter + 32)) + ":";
        if (entry == selected) listindex_ = static_cast<int>(items_.size());
        items_.push_back(entry);
    }
    notify(Aspect::Text);
}

void DriveListBox::setDrive(const std::string& drive) {
    if (drive.empty() || !isletter(drive[0])) throw Error(errDeviceUnavailable, "Device unavailable");
    // Only the first letter counts, so "D", "d:" and "D:\DATA" all look for "d:".
    std::string entry = std::string(1, static_cast<char>(upperletter(drive[0]) + 32)) + ":";
    auto find = [&] { return std::find(items_.begin(), items_.end(), entry); };
    // A drive may have come since the list was read.
    if (find() == items_.end()) Refresh();
    // Searched again, since Refresh has rebuilt the items and an earlier iterator would no longer
    // hold.
    auto it = find();
    if (it == items_.end()) throw Error(errDeviceUnavailable, "Device unavailable");
    setListIndex(static_cast<int>(it - items_.begin()));
}

void DriveListBox::setListIndex(int index) {
    if (index < 0 || index >= listCount()) invalidproperty(name_ + ".ListIndex");
    // Change stands for a real change of drive here, so choosing the current one again stays
    // silent.
    if (index == listindex_) return;
    select(index);
    if (onChange) onChange();
}

void DriveListBox::userselect(int index) {
    if (!effectivelyenabled() || index < 0 || index >= listCount()) return;
    userfocus();
    setListIndex(index);
}

// ---------------------------------------------------------------- DirListBox

DirListBox::DirListBox(Form& form, std::string name, Control* container)
    : ListControl(form, Kind::DirListBox, std::move(name), container) {
    // The root of the drive the program starts on, when there is one.
    try {
        // If the folder cannot be opened the control is still made, with no path and no items.
        readfolder(rootof('C'));
    } catch (const Error&) {
    }
}

void DirListBox::readfolder(const std::string& given) {
    // Whatever can fail while reading comes before the members are touched, so after an error the
    // list still shows the former folder.
    std::string folder = openfolder(resolvefolder(given, path_));
    std::vector<std::string> subfolders;
    std::string prefix = withseparator(folder);
    for (const std::string& name : findfiles(prefix + "*", true))
        if (isfolder(prefix + name)) subfolders.push_back(prefix + name);
    levels_.clear();
    // Collects the root and each folder down to the open one: "C:\WORK\SUB" gives "C:\", "C:\WORK"
    // and "C:\WORK\SUB". The test for i > 3 keeps a bare root from being listed twice.
    levels_.push_back(folder.substr(0, 3));
    for (size_t i = 3; i <= folder.size(); ++i)
        if (i == folder.size() || folder[i] == '\\')
            if (i > 3) levels_.push_back(folder.substr(0, i));
    // Compared before path_ is replaced, so Refresh on the same folder raises no Change. The event
    // comes last, when the handler can read the new items.
    bool differs = folder != path_;
    path_ = folder;
    items_ = std::move(subfolders);
    listindex_ = -1;
    notify(Aspect::Text);
    if (differs && onChange) onChange();
}

void DirListBox::setPath(const std::string& path) { readfolder(path); }

void DirListBox::Refresh() { readfolder(path_); }

std::string DirListBox::list(int index) const {
    if (index < 0) {
        // Negative indexes count back from the open folder: with 3 open levels, -1 gives level 2,
        // the folder itself, and -3 gives level 0, the root.
        int level = openLevels() + index;
        return level >= 0 ? levels_[static_cast<size_t>(level)] : std::string();
    }
    return ListControl::list(index);
}

void DirListBox::setListIndex(int index) {
    if (index < -openLevels() || index >= listCount())
        invalidproperty(name_ + ".ListIndex");
    // Only marks the entry; the folder is opened by setPath or useropen.
    select(index);
    if (onClick) onClick();
}

void DirListBox::userselect(int index) {
    if (!effectivelyenabled() || index < -openLevels() || index >= listCount()) return;
    userfocus();
    if (index != listindex_) setListIndex(index);
}

void DirListBox::useropen(int index) {
    if (!effectivelyenabled() || index < -openLevels() || index >= listCount()) return;
    userfocus();
    // Copied out first, because setPath rebuilds the lists this text comes from.
    std::string target = list(index);
    try {
        setPath(target);
    } catch (const Error& e) {
        msgbox(e.what(), vbExclamation);
        try {
            // Reads the shown folder again, so an entry that has vanished from disk leaves the
            // list. If that fails too, the old list stays, without a second message.
            Refresh();
        } catch (const Error&) {
        }
    }
}

// ---------------------------------------------------------------- FileListBox

FileListBox::FileListBox(Form& form, std::string name, Control* container)
    : ListControl(form, Kind::FileListBox, std::move(name), container) {
    try {
        setPath(rootof('C'));
    } catch (const Error&) {
    }
}

void FileListBox::setPath(const std::string& path) {
    std::string folder = openfolder(resolvefolder(path, path_));
    bool differs = folder != path_;
    path_ = folder;
    // Cleared before Refresh, which would otherwise look for the old folder's file name in the new
    // folder.
    listindex_ = -1;
    Refresh();
    if (differs && onPathChange) onPathChange();
}

void FileListBox::setPattern(const std::string& pattern) {
    bool differs = pattern != pattern_;
    pattern_ = pattern;
    // Runs before the event, so its handler sees the new list. A selected file that still matches
    // the new pattern stays selected.
    Refresh();
    if (differs && onPatternChange) onPatternChange();
}

void FileListBox::Refresh() {
    std::string selected = fileName();
    std::vector<std::string> names;
    if (!path_.empty()) {
        std::string prefix = withseparator(path_);
        size_t start = 0;
        // Takes the pattern apart at the semicolons and trims spaces: "*.TXT; *.DOC" gives two
        // searches. Empty pieces are passed over, so an empty pattern lists nothing.
        while (start <= pattern_.size()) {
            size_t end = pattern_.find(';', start);
            if (end == std::string::npos) end = pattern_.size();
            std::string one = pattern_.substr(start, end - start);
            size_t first = one.find_first_not_of(' ');
            one = first == std::string::npos ? std::string() : one.substr(first, one.find_last_not_of(' ') - first + 1);
            // Only names in this folder: a pattern naming another folder lists nothing.
            bool plain = !one.empty() && one.find_first_of("\\/:") == std::string::npos;
            if (plain)
                for (std::string& name : findfiles(prefix + one)) names.push_back(std::move(name));
            start = end + 1;
        }
    }
    // Orders without regard to case. Names equal but for case are then ordered by their exact
    // text, which puts identical names side by side as std::unique needs.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ka = foldedkey(a), kb = foldedkey(b);
        return ka != kb ? ka < kb : a < b;
    });
    // A name that matches two of the patterns would otherwise be listed twice.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    items_ = std::move(names);
    listindex_ = -1;
    if (!selected.empty())
        for (int i = 0; i < listCount(); ++i)
            if (items_[static_cast<size_t>(i)] == selected) listindex_ = i;
    notify(Aspect::Text);
}

std::string FileListBox::fileName() const { return list(listindex_); }

void FileListBox::setFileName(const std::string& filename) {
    SplitPath split = splitlastname(filename);
    // Done first, so the name is looked up in the new folder. That folder stays set even if the
    // name is not found afterwards.
    if (!split.folder.empty()) setPath(split.folder);
    if (split.name.empty()) return;
    // A name with wildcards becomes the pattern: "C:\DATA\*.TXT" shows the text files of that
    // folder and selects none by name.
    if (haswildcard(split.name)) {
        setPattern(split.name);
        return;
    }
    // Searches the listed names, ignoring case, so a file on disk that the current pattern leaves
    // out also ends in the error below.
    for (int i = 0; i < listCount(); ++i)
        if (samefold1252(items_[static_cast<size_t>(i)], split.name)) {
            setListIndex(i);
            return;
        }
    throw Error(errFileNotFound, "File not found: " + filename);
}

void FileListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) invalidproperty(name_ + ".ListIndex");
    select(index);
    if (onClick) onClick();
}

void FileListBox::userselect(int index) {
    if (!effectivelyenabled() || index < 0 || index >= listCount()) return;
    userfocus();
    // A click on the selected file raises no second Click, whereas setting the index from code
    // does.
    if (index != listindex_) setListIndex(index);
}

}  // namespace platform
