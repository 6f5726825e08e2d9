#pragma once
// The state the detailing screen starts from: a fresh installation on the
// test root with its settings, CAD preferences and materials read, the CAD
// edition on. The alert sound exists so beeps can be counted.
#include <cstddef>
#include <memory>
#include <string>

#include "app/startup/freshinstall.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/settings/settings.h"
#include "platform/drawing/view/drawingview.h"
#include "support/noticesseen.h"
#include "support/temproot.h"

namespace testsupport {

inline void startdetailingstate(const TempRoot& root) {
    root.writefile("C/windows/media/chord.wav", "RIFF");
    app::ensuredefaultinstallation();
    testsupport::noticesseen();
    app::resetstate();
    datafiles::readparms();
    cad::loadcadprefs();
    app::loadmaterialfile();
    app::state().core.cadedition = true;
    app::setunitmodes();
}

// Settings line n holds the value (from column 41), interpreted again.
inline void setting(int n, const std::string& value) {
    std::string& text = app::state().settings.parmslines[static_cast<std::size_t>(n)];
    text.resize(40, ' ');
    text = text.substr(0, 40) + value;
    datafiles::initsettings();
}

// CAD preference line n holds the value (from column 41), and the CAD
// settings follow.
inline void cadpref(int n, const std::string& value) {
    std::string& text = app::state().cad.parmscadlines[static_cast<std::size_t>(n)];
    text.resize(40, ' ');
    text = text.substr(0, 40) + value;
    cad::interpretcadprefs();
}

// The release drawing open (never saved) and shown in the view: the
// structure picks read it and the outlines are drawn into it. Call after
// startdetailingstate, which forgets any open drawing.
inline platform::Document& openreleasedrawing(platform::DrawingView& view, const std::string& relno = "1001-1") {
    auto application = std::make_shared<cad::Application>(app::state().cad.intellicad
                                                              ? platform::automation::Program::IntelliCAD
                                                              : platform::automation::Program::AutoCAD);
    cad::cadapp() = application;
    cad::caddoc() = application->documents().Add();
    platform::Document& doc = cad::caddoc()->drawing();
    view.setdocument(&doc, relno + ".dxf");
    return doc;
}

}  // namespace testsupport
