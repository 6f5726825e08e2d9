#pragma once
// Callouts the redraws of the detailing screen can draw: the release
// drawing open with a text height of 1 and the callout file's folder
// (C:\ACAD\), a callout's drawn-item record as the callout command leaves
// it, and the texts tied to a call number in the drawing.
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/drawing/drawing.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace testsupport {

// Call after startdetailingstate.
inline platform::Document& opencalloutdrawing(platform::DrawingView& view, const TempRoot& root) {
    platform::Document& doc = openreleasedrawing(view);
    doc.RegisterApp("DorozAZU");
    cad::caddoc()->ActiveTextStyle().setHeight(1);
    app::state().settings.calloutfolder = "C:\\ACAD\\";
    root.makefolder("C/ACAD");
    app::state().cad.cadlengthimperial = app::state().core.lengthimperial;
    return doc;
}

// Drawn at (x, y) in the format with bent and straight bars taken.
inline void savedcallout(int16_t callno, int16_t format, double x = 100, double y = 50) {
    cad::Drawnitemrecord r;
    r.calloutdrawn = -1;
    r.drawnx = x;
    r.drawny = y;
    r.drawnformat = format;
    r.drawnopts[5] = r.drawnopts[6] = -1;
    cad::setdrawnitem(callno, r);
}

// The live texts of the open drawing tied to the call number, in drawing
// order.
inline std::vector<platform::Entity*> tiedtexts(int32_t callno) {
    std::vector<platform::Entity*> found;
    const auto& extras = app::state().cad.extras;
    for (platform::Entity* e : cad::caddoc()->drawing().modelspace()) {
        if (e->kind != platform::EntityKind::Text) continue;
        for (std::size_t k = 1; k < extras.size(); ++k) {
            const cad::Extrasrecord r = cad::unpackextras(extras[k]);
            if (r.extraline == callno && app::trimnulls(r.handle) == e->handle()) found.push_back(e);
        }
    }
    return found;
}

}  // namespace testsupport
