/*
 * Runs the modal screen that lists the bend pictures, previews the one clicked and starts the
 * printing of a sheet. resetfile1 fills the list in a fixed order: folder, pattern, refresh, then
 * the removal of duplicate picture forms. A click leaves its type in chosenbendtype, which
 * outlives the screen. When the hand-over asks for printing, the first activation starts the print
 * with the list kept empty. The program state holds the screen object, and unloading takes it out,
 * so the next use builds a new one.
 */
#include "cad/bars/bendtypesheet.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglistprint.h"

namespace cad {

namespace {

// The picture forms in the order the picture look-up takes them.
constexpr std::array<const char*, 3> pictureextensions = {".png", ".svg", ".wmf"};

// The rank of a file name's picture extension; 3 for none.
size_t extensionrank(const std::string& name) {
    for (size_t i = 0; i < pictureextensions.size(); ++i) {
        const std::string extension = pictureextensions[i];
        // The length is tested first, since the subtraction would wrap around for a name shorter
        // than the extension.
        if (name.size() >= extension.size() &&
            app::sametext(name.substr(name.size() - extension.size()), extension))
            return i;
    }
    return pictureextensions.size();
}

// The file pattern of the pictures whose names begin with the prefix.
std::string picturepattern(const std::string& prefix) {
    std::string pattern;
    // The prefix "S" gives "S*.png;S*.svg;S*.wmf"; an empty prefix matches any name with one of
    // the extensions.
    for (const char* extension : pictureextensions) pattern += (pattern.empty() ? "" : ";") + prefix + "*" + extension;
    return pattern;
}

// A folder that cannot be listed leaves the list as it was.
void listfolder(platform::FileListBox& list, const std::string& folder) {
    platform::skipfailure([&] { list.setPath(folder); });
}

}  // namespace

// Returns a reference to one string, which callers read and write alike; it is empty until a first
// choice is made.
std::string& chosenbendtype() {
    static std::string chosen;
    return chosen;
}

Bendtypesheethandover& bendtypesheethandover() {
    static Bendtypesheethandover handover;
    return handover;
}

std::string bendpicturefolder() { return app::state().settings.miscfolder + "bendswmf\\"; }

std::string listpicturefolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\BENDING\\LISTWMF\\"; }

std::string bendtypeofpicture(const std::string& name) {
    std::string type = app::uppercase(app::trimnulls(name));
    // The 4 is the length shared by the extensions in pictureextensions; one of another length
    // would need a change here. The trim after it takes off blanks left before the dot.
    if (extensionrank(type) < pictureextensions.size()) type.resize(type.size() - 4);
    return app::trimnulls(type);
}

void Bendpicturelist::keeponeperpicture() {
    std::map<std::string, int> best;  // type -> index of the form kept
    std::vector<int> drop;
    for (int i = 0; i < listCount(); ++i) {
        const std::string type = bendtypeofpicture(list(i));
        auto [at, added] = best.emplace(type, i);
        if (added) continue;
        if (extensionrank(list(i)) < extensionrank(list(at->second))) {
            drop.push_back(at->second);
            at->second = i;
        } else {
            drop.push_back(i);
        }
    }
    // Removal runs from the highest index down, so the indexes still to come keep pointing at the
    // right entries.
    std::sort(drop.rbegin(), drop.rend());
    for (int i : drop) removeitem(i);
}

frmZZprintbendtypes::frmZZprintbendtypes() : Form("frmZZprintbendtypes") {
    setCaption("Bendtypes");
    setBorderStyle(platform::vbFixedDialog);
    // The controls are placed in an inner area of 6975 by 3765, so the frame and the title bar are
    // added to the outer size.
    Move(0, 0, 6975 + 2 * framewidth(), 3765 + 2 * framewidth() + titleheight());
    Picture1.Move(120, 120, 3615, 1815);
    cmdPrintbendtypes.setCaption("Print Bend Types");
    cmdPrintbendtypes.Move(4200, 120, 2655, 495);
    cmdExit.setCaption("Exit");
    cmdExit.Move(4200, 960, 2655, 495);
    File1.Move(480, 2040, 1215, 1455);
    Label2.setCaption("Type: ");
    Label2.setFontSize(12);
    Label2.setFontBold(true);
    Label2.Move(2040, 2160, 1575, 375);
    Label1.setCaption("Enter a Prefix below if you do not want to print ALL bend types");
    Label1.Move(4200, 2160, 2295, 495);
    txtSubset.setText("ALL");
    txtSubset.Move(4200, 2760, 1215, 495);
    Label3.setCaption("<< Click to Choose");
    Label3.Move(2040, 2880, 1695, 495);

    // The handlers are attached last, so setting "ALL" above does not run txtSubset_Change on a
    // half-built screen.
    cmdPrintbendtypes.onClick = [this] { cmdPrintbendtypes_Click(); };
    cmdExit.onClick = [this] { cmdExit_Click(); };
    File1.onClick = [this] { File1_Click(); };
    File1.onDblClick = [this] { File1_DblClick(); };
    txtSubset.onChange = [this] { txtSubset_Change(); };
}

void frmZZprintbendtypes::Form_Load() {
    Move(0, 0);
    // Cleared before the list is filled, because resetfile1 gives an empty list while the flag is
    // set.
    releasesheetstarted = false;
    resetfile1(false);
}

void frmZZprintbendtypes::Form_Activate() {
    // A window can be activated again, for instance after a message box; the flag, set before
    // printing starts, keeps the release sheet from being printed twice.
    if (!bendtypesheethandover().printing || releasesheetstarted) return;
    Label1.setVisible(false);
    Label2.setVisible(false);
    Label3.setVisible(false);
    releasesheetstarted = true;
    resetfile1(false);
    cmdPrintbendtypes_Click();
}

void frmZZprintbendtypes::Form_Unload(int&) {
    // The screen may be unloading from inside its own handlers: it is kept
    // alive until the next screen is let go, but no longer reached.
    static std::shared_ptr<frmZZprintbendtypes> letgo;
    auto& current = app::state().cad.bendtypesheet;
    // The state is emptied only while it still holds this very screen. Moving it into letgo frees
    // the screen let go before.
    if (current.get() == this) letgo = std::move(current);
}

void frmZZprintbendtypes::resetfile1(bool askall) {
    // The main folder is set afresh each time, so an earlier No, which switched to the list
    // pictures, does not carry over.
    listfolder(File1, bendpicturefolder());
    std::string pattern;
    if (app::uppercase(app::trimnulls(txtSubset.text())) == "ALL") {
        if (askall) {
            const std::string prompt =
                "Answer YES if you want to include all Bend types, which means\r\n\r\n"
                "all bend types with a (wmf) picture in " +
                bendpicturefolder() +
                "\r\n\r\n(Includes ShapeMaster bend types)\r\n\r\n\r\n"
                "Answer NO if you want to include only those Bend types which\r\n\r\n"
                "have a (wmf) picture in " +
                listpicturefolder() + "\r\n\r\n(Excludes ShapeMaster bend types)\r\n";
            const int answer = platform::msgbox(prompt, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                                                "Print All bend Types");
            if (answer != platform::vbYes) {
                // A new site has no list pictures yet: an empty folder lists none.
                platform::skipfailure([] { app::makefolder(listpicturefolder()); });
                listfolder(File1, listpicturefolder());
            }
        }
        pattern = picturepattern("");
    } else {
        pattern = picturepattern(app::trimnulls(txtSubset.text()));
    }
    // Without a wildcard this asks for that one file name, which in effect leaves the list empty
    // while a release sheet prints.
    if (releasesheetstarted) pattern = "NONE.WMF";
    File1.setPattern(pattern);
    File1.Refresh();
    File1.keeponeperpicture();
}

void frmZZprintbendtypes::txtSubset_Change() {
    const std::string text = txtSubset.text();
    // A blank prefix skips the cleaning; resetfile1 then uses the same pattern as for "ALL" but
    // does not ask its question.
    if (!app::isblank(text)) {
        const std::string cleaned = app::cleanfilename(text);
        // Case and outer blanks are ignored in the comparison, so differences in these alone do
        // not rewrite what is being typed.
        if (app::uppercase(app::trimnulls(text)) != app::uppercase(app::trimnulls(cleaned))) {
            txtSubset.setText(cleaned);
            txtSubset.setSelStart(static_cast<int>(cleaned.size()));
            app::soundalert();
            return;
        }
    }
    resetfile1(false);
}

void frmZZprintbendtypes::File1_Click() {
    const std::string name = File1.fileName();
    if (name.empty()) return;
    // The entry is loaded from the folder the list shows, which after a No
    // to "ALL" is the list picture folder.
    std::string folder = File1.path();
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    // When the file cannot be loaded the box is emptied, so the picture of the previous type does
    // not stay beside the new caption.
    if (!Picture1.LoadPicture(folder + name)) Picture1.LoadPicture("");
    chosenbendtype() = bendtypeofpicture(name);
    Label2.setCaption("Type " + chosenbendtype());
}

void frmZZprintbendtypes::File1_DblClick() { File1_Click(); }

void frmZZprintbendtypes::cmdPrintbendtypes_Click() {
    const Bendtypesheethandover& request = bendtypesheethandover();
    // A release brings its own list, so neither the file list nor the question about "ALL" comes
    // into play.
    if (request.printing) {
        Printbendtypes(request.bendtypes);
        return;
    }
    resetfile1(true);
    if (File1.listCount() == 0) return;
    // Element 0 is a filler: the list box counts from 0 but Printbendtypes reads from 1.
    std::vector<std::string> list(1);
    for (int i = 0; i < File1.listCount(); ++i) list.push_back(File1.list(i));
    Printbendtypes(std::move(list));
}

void frmZZprintbendtypes::cmdExit_Click() { Unload(); }

void frmZZprintbendtypes::zzlprint(const std::string& text, double x, double y, bool rightalign) {
    std::string copy = text;
    // Right alignment goes as -1, Basic's value for true.
    int16_t align = rightalign ? -1 : 0;
    printing::dlprintxy(copy, x, y, align);
}

frmZZprintbendtypes& bendtypesheet() {
    auto& screen = app::state().cad.bendtypesheet;
    // An unloaded screen counts as none. Load comes before the screen is handed out, so its list
    // is filled by then.
    if (!screen || !screen->loaded()) {
        screen = std::make_shared<frmZZprintbendtypes>();
        screen->Load();
    }
    return *screen;
}

void showbendtypesheet() {
    frmZZprintbendtypes& screen = bendtypesheet();
    // A second request while the screen is up is ignored, as it is already shown modally.
    if (screen.visible()) return;
    screen.Show(platform::vbModal);
}

}  // namespace cad
