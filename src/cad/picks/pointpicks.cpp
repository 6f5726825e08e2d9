#include "cad/picks/pointpicks.h"

#include <vector>

#include "app/language/text.h"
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

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

namespace {

Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

}  // namespace

std::string pickedconfirmation(const std::string& name) {
    return (app::isblank(name) ? std::string("Entity") : name) + " was just Picked - Thank You!";
}

void pickentity(Entity& entity, double& x, double& y, bool& success, const std::string& prompt) {
    const std::string asked = app::isblank(prompt) ? "Pick a Drawing Entity: " : prompt;
    Document* document = opendocument();
    if (!document) return;
    automation::Point at{x, y, 0};
    Entity picked;
    if (!skipfailure([&] { picked = document->utility().GetEntity(at, asked); })) return;
    entity = picked;
    x = at.x;
    y = at.y;
    success = true;
    std::string name;
    skipfailure([&] { name = picked.EntityName(); });
    cadprompt(pickedconfirmation(name));
}

void pickpoint(double& x, double& y, bool& success, const std::string& prompt) {
    pickpointfrom(x, y, success, prompt, 0, 0);
}

void pickpointfrom(double& x, double& y, bool& success, const std::string& prompt, double basex, double basey) {
    const std::string asked = app::isblank(prompt) ? "Pick a Point: " : prompt;
    int16_t blips = 0;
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
    st.cad.pickedentity = nullptr;
    std::vector<datafiles::Barline> none;
    skipfailure([&] { pickstructure(none, screen, 0, "", true, false, ""); });
    const std::shared_ptr<Pickentity> entity = st.cad.pickedentity;

    if (!entity) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool first = false, second = false;
        {
            Screenaside aside(screen);
            pickpoint(x1, y1, first, "Pick the First of your 2 points");
            if (first) pickpointfrom(x2, y2, second, "Pick the Second of your 2 points", x1, y1);
        }
        if (first && second) length = lengthtounits(bending::distance(x1, y1, x2, y2), false, true);
    } else {
        const std::string type = entity->EntityType();
        if (isline(type) || isarc(type) || islwpolyline(type) || ispolyline(type) || iscircle(type))
            length = lengthtounits(pickedlength(), false, true);
    }
    success = length > 0;
}

}  // namespace cad
