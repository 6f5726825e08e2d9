/*
 * Fills the shared settings editor screen with CAD captions and hooks. cadeditor gives the base
 * class the lines in memory and the calls that save and reload them; showcadprefseditor runs one
 * such screen modally and unloads it if needed.
 */
#include "cad/preferences/cadprefseditor.h"

#include <memory>

#include "app/state/state.h"
#include "cad/preferences/cadprefs.h"
#include "cad/preferences/cadsetup.h"

namespace cad {

namespace {

datafiles::Preferenceseditor cadeditor() {
    datafiles::Preferenceseditor e;
    e.formname = "CADfrmGetparms";
    e.designcaption = "DorozAZU - Input Preferences";
    e.caption = "DorozAZU Preferences Entry Screen";
    e.promptheader = "DorozAZU Preference Prompt";
    e.inputheader = "DorozAZU Preference Input";
    e.printheading = "DOROZAZU SETUP FILE";
    e.linecount = 400;
    e.exitbutton = false;
    // The return type is spelled out as a reference, so edits reach the very lines savecadprefs
    // writes, not a copy.
    e.lines = []() -> std::vector<std::string>& { return app::state().cad.parmscadlines; };
    e.save = [] { savecadprefs(); };
    e.reload = [] { loadcadprefs(); };
    e.refresh = [] { loadcadprefs(); };
    return e;
}

}  // namespace

CADfrmGetparms::CADfrmGetparms() : datafiles::frmGetparms(cadeditor()) {}

void showcadprefseditor() {
    auto screen = std::make_unique<CADfrmGetparms>();
    screen->Show(platform::vbModal);
    if (screen->loaded()) screen->Unload();
}

}  // namespace cad
