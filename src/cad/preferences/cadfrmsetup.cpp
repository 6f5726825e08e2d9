/*
 * Lays out the setup menu and routes each button to the editor, table screen or question it stands
 * for. The constructor positions the buttons and connects every click to its handler. The
 * dimensions button is the one that does its own work, flipping a flag and storing it in the
 * settings lines. One shared pointer, reached through menuref, holds the current menu: setupmenu
 * fills it and Form_Unload empties it.
 */
#include "cad/preferences/cadfrmsetup.h"

#include <memory>

#include "cad/preferences/cadprefseditor.h"
#include "cad/callouts/text/callouttext.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/settingseditor.h"
#include "datafiles/settings/smallsettings.h"
#include "cad/bars/bendtypesheet.h"
#include "jobs/tables/frmmaterial.h"
#include "jobs/tables/frmstocklap.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/macros/frmgetmacros.h"
#include "tools/screens/printscreen.h"

namespace cad {

namespace {

const std::string crlf = "\r\n";
// Index into parmslines of the line that holds the vertical dimensions flag.
constexpr int dimsline = 29;

std::shared_ptr<CADfrmSetup>& menuref() {
    static std::shared_ptr<CADfrmSetup> menu;
    return menu;
}

}  // namespace

CADfrmSetup::CADfrmSetup() : Form("CADfrmSetup") {
    setCaption("DorozAZU Setup Menu");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 4800, 6760);
    // The order here is the order on the screen, from top to bottom.
    const std::pair<platform::CommandButton*, const char*> buttons[] = {
        {&cmdZORVA97Setup, "ZORVA 97 Setup Preferences"},
        {&cmdCADSetuppreferences, "DorozAZU Setup Preferences"},
        {&cmdSettextheight, "Set Text Height and Width Scale Factor"},
        {&cmdDimsVerticalorHorizontal, "Set Dimensions Vertical or Horizontal"},
        {&cmdMaterials, "Materials File"},
        {&cmdStocklap, "Stock and Lap File"},
        {&cmdMacros, "Estimating/Detailing Macro Formulas"},
        {&cmdBendtypesprint, "Bend Types"},
        {&cmdPrintscreen, "Print Screen"},
    };
    // The nine buttons start at 240 and step by 600, so the last stands at 5040 and Return lands
    // at 5640. A tenth would push Return to 6240 and its lower edge to 6735, leaving almost
    // nothing of the form's 6760, so the height must grow with the list.
    int top = 240;
    for (const auto& [button, text] : buttons) {
        button->setCaption(text);
        button->Move(360, top, 3975, 495);
        top += 600;
    }
    cmdExit.setCaption("Return");
    cmdExit.Move(1620, top, 1455, 495);
    // Makes the Esc key press this button.
    cmdExit.setCancel(true);
    const std::string title = datafiles::programtitle();
    cmdZORVA97Setup.onClick = [this] { cmdZORVA97Setup_Click(); };
    // This handler and the text height one let errors out, so they are wrapped here; the other
    // screen-opening handlers catch their own.
    cmdCADSetuppreferences.onClick = platform::guardedhandler([this] { cmdCADSetuppreferences_Click(); }, title);
    cmdSettextheight.onClick = platform::guardedhandler([this] { cmdSettextheight_Click(); }, title);
    cmdDimsVerticalorHorizontal.onClick = [this] { cmdDimsVerticalorHorizontal_Click(); };
    cmdMaterials.onClick = [this] { cmdMaterials_Click(); };
    cmdStocklap.onClick = [this] { cmdStocklap_Click(); };
    cmdMacros.onClick = [this] { cmdMacros_Click(); };
    cmdBendtypesprint.onClick = [this] { cmdBendtypesprint_Click(); };
    cmdPrintscreen.onClick = [this] { cmdPrintscreen_Click(); };
    cmdExit.onClick = [this] { cmdExit_Click(); };
}

void CADfrmSetup::Form_Load() { Move(4000, 75); }

// The caption the constructor gives this button is only a first one; activation replaces it with
// one that follows the current flag.
void CADfrmSetup::Form_Activate() { platform::skipfailure([&] { setvertdimsonoffcaption(); }); }

void CADfrmSetup::Form_Unload(int&) {
    // The menu may be unloading from inside its own handlers: it is kept
    // alive until the next menu is let go, but no longer reached.
    static std::shared_ptr<CADfrmSetup> letgo;
    auto& current = menuref();
    // Only the menu that setupmenu handed out gives up the pointer. The move leaves it null, so
    // setupmenuloaded answers false at once, and the menu held in letgo before is destroyed here.
    if (current.get() == this) letgo = std::move(current);
}

void CADfrmSetup::setvertdimsonoffcaption() {
    cmdDimsVerticalorHorizontal.setCaption(app::state().settings.verticaldims
                                               ? "Click Here For Horizontal (Scrolling) Bend Dimensions"
                                               : "Click Here for Vertical Bend Dimensions");
}

// Flips the flag in memory, writes it into its line, saves the file and reads it back, then
// renames the button. Each step has its own skipfailure, so a failed one does not keep the later
// ones from running.
void CADfrmSetup::cmdDimsVerticalorHorizontal_Click() {
    auto& settings = app::state().settings;
    settings.verticaldims = !settings.verticaldims;
    platform::skipfailure([&] {
        // The whole value is written, as the settings editor writes one: a
        // single character over "NO" would read "YO", which is off.
        auto& lines = settings.parmslines;
        // Index 29 needs at least 30 entries; added ones are 100 blanks.
        if (lines.size() <= static_cast<std::size_t>(dimsline)) lines.resize(dimsline + 1, std::string(100, ' '));
        // Columns 1 to 40 keep the prompt, padded when short, column 41 takes the letter and the
        // rest is blanked up to 100.
        std::string line = lines[dimsline].substr(0, 40);
        line.resize(40, ' ');
        line += settings.verticaldims ? "Y" : "N";
        line.resize(100, ' ');
        lines[dimsline] = line;
    });
    platform::skipfailure([] { datafiles::saveparms(); });
    platform::skipfailure([] { datafiles::readparms(); });
    platform::skipfailure([&] { setvertdimsonoffcaption(); });
}

void CADfrmSetup::cmdPrintscreen_Click() {
    platform::skipfailure([] {
        platform::msgbox("Pressing the 'Print Screen' key stores the screen contents onto the Clipboard." + crlf +
                             crlf +
                             "(If upcoming print preview is empty, it is because you haven't pressed the 'Print "
                             "Screen' key.) " +
                             crlf + crlf + "This page will print to your 'System Default' Printer." + crlf + crlf,
                         platform::vbOKOnly, "Print Clipboard Screen Image to System Default Printer");
    });
    // Separate from the message, so the printing is still tried when the message fails.
    platform::skipfailure([] { tools::printformimage(); });
}

void CADfrmSetup::cmdBendtypesprint_Click() {
    platform::skipfailure([] { showbendtypesheet(); });
}

void CADfrmSetup::cmdZORVA97Setup_Click() {
    platform::skipfailure([] { datafiles::showsettingseditor(); });
}

void CADfrmSetup::cmdCADSetuppreferences_Click() { showcadprefseditor(); }

void CADfrmSetup::cmdSettextheight_Click() {
    bool cancelled = false;
    // The answer about cancelling is not needed: the menu has nothing to undo.
    cadtextsizeask(false, false, cancelled);
}

void CADfrmSetup::cmdMaterials_Click() {
    try {
        // A fresh screen at each opening: its state starts from nothing.
        auto screen = std::make_unique<jobs::frmMaterial>();
        screen->Show(platform::vbModal);
        // Show returns when the modal display ends, but a screen that was merely hidden is still
        // loaded and has to be unloaded before its pointer destroys it.
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdStocklap_Click() {
    try {
        auto screen = std::make_unique<jobs::frmStocklap>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdMacros_Click() {
    try {
        // A fresh screen at each opening: it loads the file afresh.
        auto screen = std::make_unique<tools::frmGetmacros>();
        screen->Show(platform::vbModal);
        if (screen->loaded()) screen->Unload();
    } catch (...) {
    }
}

void CADfrmSetup::cmdExit_Click() { Unload(); }

// Makes a new menu whenever the current one is not loaded, so load the returned menu before asking
// again: a second call made earlier replaces it and leaves the first reference dangling.
CADfrmSetup& setupmenu() {
    auto& menu = menuref();
    if (!menu || !menu->loaded()) menu = std::make_shared<CADfrmSetup>();
    return *menu;
}

// Only looks; unlike setupmenu it never makes a menu.
bool setupmenuloaded() { return menuref() && menuref()->loaded(); }

}  // namespace cad
