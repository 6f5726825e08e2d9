/*
 * Runs the interactive picks in the drawing window and turns two points or one entity into a
 * bar-list length. The entity and point picks catch the CAD program's errors and answer through
 * references and a success flag. The length pick first lets pickstructure leave an entity in the
 * application state; if there is none, it hides the calling screen and asks for two points, the
 * second drawn from the first. Either result is checked for range before it is converted to units.
 */
#include "cad/picks/pointpicks.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/catalogue/shapeformulas.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadnumbers.h"
#include "cad/picks/picklengths.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/picksource.h"
#include "cad/picks/structurepick.h"
#include "datafiles/records/records.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

namespace {

// The pointer is borrowed and caddoc() keeps ownership, so it is fetched again for each pick and
// not stored.
Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// A drawing distance that a bar-list length can hold (quarter inches or
// millimetres in 32 bits).
bool lengthinrange(double value) {
    // Without metric lengths, 536870911.5 gives 2147483646 and passes, while 536870911.75 gives
    // 2147483647 and is refused.
    const double perunit = app::state().core.lengthmetric ? 1.0 : 4.0;
    return std::isfinite(value) && value >= 0 && value * perunit < 2147483647.0;
}

void outofrange(const std::string& what) {
    app::soundalert();
    platform::msgbox(what, platform::vbExclamation, "Pick Out of Range");
}

}  // namespace

std::string pickedconfirmation(const std::string& name) {
    return (app::isblank(name) ? std::string("Entity") : name) + " was just Picked - Thank You!";
}

// The flag is raised on a pick but not lowered on a failure, unlike in pickpointfrom, so the
// caller must set success to false beforehand.
void pickentity(Entity& entity, double& x, double& y, bool& success, const std::string& prompt) {
    const std::string asked = app::isblank(prompt) ? "Pick a Drawing Entity: " : prompt;
    Document* document = opendocument();
    if (!document) return;
    automation::Point at{x, y, 0};
    // Picking into a local leaves the caller's entity untouched when GetEntity throws.
    Entity picked;
    if (!skipfailure([&] { picked = document->utility().GetEntity(at, asked); })) return;
    entity = picked;
    x = at.x;
    y = at.y;
    success = true;
    std::string name;
    // A name that cannot be read stays blank and is confirmed as "Entity"; the pick still counts.
    skipfailure([&] { name = picked.EntityName(); });
    cadprompt(pickedconfirmation(name));
}

void pickpoint(double& x, double& y, bool& success, const std::string& prompt) {
    pickpointfrom(x, y, success, prompt, 0, 0);
}

void pickpointfrom(double& x, double& y, bool& success, const std::string& prompt, double basex, double basey) {
    const std::string asked = app::isblank(prompt) ? "Pick a Point: " : prompt;
    int16_t blips = 0;
    // The call with false fetches the current setting into blips, and the calls with true write
    // one. The last call below puts blips back, so every path has to reach it; that is why errors
    // are caught on the way and there is no early return.
    blipmode(blips, false);
    int16_t on = 1;
    blipmode(on, true);

    success = false;
    const bool based = basex != 0 || basey != 0;
    const automation::Point base{basex, basey, 0};
    Document* document = opendocument();
    if (document) {
        automation::Utility& utility = document->utility();
        automation::Point at;
        const auto getpoint = [&] { at = based ? utility.GetPoint(base, asked) : utility.GetPoint(asked); };
        if (document->program() == automation::Program::IntelliCAD) {
            skipfailure([&] { utility.Prompt("\r"); });
            if (skipfailure(getpoint)) {
                // Snapping is an extra step: if OSMODE cannot be read or the snap fails, the point
                // as picked is kept and still counts as a success.
                skipfailure([&] {
                    const int mode = static_cast<int>(document->GetVariable("OSMODE"));
                    at = utility.OSnap(at, mode);
                });
                success = true;
            }
        } else {
            // Asked again while the CAD program says the pick failed.
            for (;;) {
                skipfailure([&] { utility.Prompt("\r"); });
                try {
                    getpoint();
                    success = true;
                    break;
                } catch (const std::exception& error) {
                    // An error whose text lacks FAILED, in any letter case, ends the loop with
                    // success still false; the others lead to a new prompt.
                    if (app::uppercase(error.what()).find("FAILED") == std::string::npos) break;
                }
            }
        }
        if (success) {
            x = at.x;
            y = at.y;
        }
    }
    blipmode(blips, true);
    if (success) cadprompt("Point was just Picked - Thank You!");
}

void pickpointsforlength(platform::Form& screen, int32_t& length, bool& success) {
    length = 0;
    success = false;
    auto& st = app::state();
    st.detailing.pickedstructure = "P";
    // Cleared first, since an entity left by an earlier pick would otherwise be measured when this
    // one yields nothing.
    st.cad.pickedentity = nullptr;
    std::vector<datafiles::Barline> none;
    skipfailure([&] { pickstructure(none, screen, 0, "", true, false, ""); });
    const std::shared_ptr<Pickentity> entity = st.cad.pickedentity;

    if (!entity) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool first = false, second = false;
        {
            // The guard's block ends before the points are measured, so the screen is back before
            // any out-of-range message appears.
            Screenaside aside(screen);
            pickpoint(x1, y1, first, "Pick the First of your 2 points");
            // The first point serves as the base for the rubber band. If it is exactly (0, 0), the
            // second pick runs without one.
            if (first) pickpointfrom(x2, y2, second, "Pick the Second of your 2 points", x1, y1);
        }
        if (first && second) {
            // Measured without squaring first, which runs out of range long before the distance does.
            const double apart = std::hypot(x2 - x1, y2 - y1);
            if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
                outofrange("A point picked is out of range: it lies at infinity, so no length can be measured.");
            else if (!lengthinrange(apart))
                outofrange("The points picked are out of range: they lie " + app::numbertext(apart) +
                           " apart, more than any bar length.");
            else
                length = lengthtounits(bending::distance(x1, y1, x2, y2), false, true);
        }
    } else {
        const std::string type = entity->EntityType();
        // Other kinds, such as a text, are passed over without a message and leave the length at
        // 0.
        if (isline(type) || isarc(type) || islwpolyline(type) || ispolyline(type) || iscircle(type)) {
            const double picked = pickedlength();
            if (lengthinrange(picked))
                length = lengthtounits(picked, false, true);
            else
                outofrange("The entity picked is out of range: its length, " + app::numbertext(picked) +
                           ", is more than any bar length.");
        }
    }
    // A cancelled pick, a refused range and an unsuitable entity all leave 0 here, so this one
    // test covers them.
    success = length > 0;
}

}  // namespace cad
