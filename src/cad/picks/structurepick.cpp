/*
 * Gets from the user the point or entity a structure is based on and leaves it in the shared CAD
 * state. The command suffix, the line index and entitymode choose between a draw branch, which
 * asks for a point, and a pick branch, which can loop through retry questions. Both leave a null
 * pointer for a miss, and the state is written in one place only when something was picked. The
 * line's size is set after that, whether the pick succeeded or not.
 */
#include "cad/picks/structurepick.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/connection/cadconnection.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/picksource.h"
#include "cad/picks/pointpicks.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using platform::skipfailure;

const std::string crlf = "\r\n";

bool oneof(const std::string& code, std::initializer_list<const char*> codes) {
    // The comparison is exact, so the code has to arrive trimmed and in upper case, as
    // pickstructure prepares it.
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

std::string entityprompt(const std::string& code) {
    // A plain bar line's code reads NONE.
    if (code.empty() || code == "NONE")
        return "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
               "left click on nothing)";
    if (code == "MESH") return "Pick the Structure for MESH";
    if (code == "RANG") return "Pick the Structure for Range";
    if (code == "CIRC") return "Pick the Circle";
    if (code == "OCTA") return "Pick an edge of the Octagon";
    if (code == "HEXA") return "Pick an edge of the Hexagon";
    if (code == "CMUV") return "Pick any edge of the CMU Wall";
    if (code == "PANL") return "Pick an outer edge of the pre-drawn PANEL";
    return "Pick the Length";
}

// The structure's rotation in degrees, asked again while it is beyond
// 359.99 either way; an empty or cancelled answer is 0.
double askrotation(double rotation) {
    const std::string prompt =
        "Enter the Rotation Angle for this Structure: " + crlf + "(Must be between 0 and (+ or -) 359.99)";
    for (;;) {
        const std::string shown = app::trimnulls(app::formatvalue(app::numbertext(rotation), "##0.0"));
        rotation = app::val(platform::inputbox(prompt, "Rotation", shown));
        // Both limits are accepted: -90 and 359.99 return at once, while 400 is asked again with
        // 400 as the new suggestion.
        if (std::fabs(rotation) <= 359.99) return rotation;
        // Giving up returns 0, not the rotation passed in, and the caller stores that 0 for the
        // next structure.
        if (!platform::askagain()) return 0;
    }
}

// After a missed entity pick: true to pick again.
bool pickagain(const std::string& code, bool entitymode, const std::string& prompt) {
    // Checked before any message, so when it says no the pick ends without a question.
    if (!platform::askagain()) return false;
    const auto yes = [](const std::string& question, const std::string& title) {
        return platform::msgbox(question, platform::vbYesNo, title) == platform::vbYes;
    };
    // The order of these tests decides the wording. PANL with entitymode off is caught here and
    // offered the two-point way out; its own question below is reached only with entitymode on.
    if (!entitymode && code != "RANG" && code != "MESH")
        return yes("Entity not selected. Try again to pick?" + crlf + crlf + "(If you want to pick 2 points, click NO)",
                   "Pick Entity");
    if (code == "RANG" && app::isblank(prompt))
        return yes("RANG entity not selected. Try again to pick?", "Pick Range Entity");
    // A RANG pick with a prompt of its own uses that prompt both inside the question and as its
    // title.
    if (code == "RANG") {
        app::soundalert();
        const bool again =
            yes("No opening selected! " + crlf + crlf + prompt + crlf + crlf + "Try again to pick?", prompt);
        if (!again) app::soundfinished();
        return again;
    }
    if (code == "MESH") return yes("MESH polyline not selected. Try again to pick?", "Pick MESH Polyline");
    if (code == "PANL") return yes("Pre-drawn PANL not selected. Try again to pick?", "Pick PANL Polyline");
    // The user may always leave an entity pick.
    return yes("Entity not selected. Try again to pick?", "Pick Entity");
}

}  // namespace

void pickstructure(std::vector<datafiles::Barline>& lines, platform::Form& screen, int32_t index,
                   const std::string& label, bool retry, bool entitymode, const std::string& prompt) {
    auto& st = app::state();
    // Slot 0 is never treated as a line. This flag guards the reading of the code here and the
    // writing of the size at the end.
    const bool online = index > 0 && static_cast<std::size_t>(index) < lines.size();
    const std::string code = online ? app::uppercase(app::trimnulls(lines[static_cast<std::size_t>(index)].code.text()))
                                    : std::string();
    const std::string suffix = app::uppercase(app::trimnulls(st.detailing.pickedstructure));
    // Returns before anything is touched, the line's size included.
    if (suffix.empty() && !entitymode) return;

    // Any P in the suffix means picking, so "PD" picks although it also has a D; "D" and "DD"
    // draw.
    const bool drawmode = suffix.find('P') == std::string::npos && index > 0 && !entitymode;
    std::string asked;
    if (drawmode) {
        // The circle families get no rotation question and leave the stored rotation as it was.
        if (code == "DNUT") {
            asked = "DNUT: Pick the Center Point of the concentric circles";
        } else if (code == "CIRC" || code == "RADI") {
            asked = "Pick the Center Point of the Circle";
        } else {
            // These codes reset the stored rotation to 0. The others offer the last one as the
            // default, so it carries over from one structure to the next.
            if (oneof(code, {"COLM", "DRPR", "BEAM", "PANL", "CMUV", "VARY", "FCON", "FPAD", "STIF"}))
                st.cad.pickedrotation = 0;
            else
                st.cad.pickedrotation = askrotation(st.cad.pickedrotation);
            asked = "Pick the Lower Left Point of this Structure";
        }
    } else {
        asked = entityprompt(code);
    }
    // Replaces the prompt in either mode, but the rotation has already been asked by then.
    if (!app::isblank(prompt)) asked = prompt;

    // Created only after the rotation question, so that box still appears with the screen in view.
    Screenaside aside(screen);
    std::shared_ptr<Pickentity> picked;
    double x = 0, y = 0;
    if (drawmode) {
        bool ok = false;
        pickpoint(x, y, ok, asked);
        if (ok) {
            // IntelliCAD takes a point object; AutoCAD a point entity drawn there.
            if (st.cad.intellicad) {
                picked = Pickentity::point(x, y);
            } else {
                // picked is assigned last, so if adding the point fails it stays null and the draw
                // counts as a miss.
                skipfailure([&] {
                    auto& document = caddoc();
                    Entity point = document->modelspace().AddPoint({x, y, 0});
                    picked = std::make_shared<Pickentity>(point, x, y);
                });
            }
        }
    } else {
        for (;;) {
            Entity entity;
            bool ok = false;
            pickentity(entity, x, y, ok, asked);
            if (ok) {
                picked = std::make_shared<Pickentity>(entity, x, y);
                break;
            }
            // Without retry a single miss ends the loop, with no question asked.
            if (!retry) break;
            // The question is about the screen's line: the screen shows with it.
            aside.back();
            if (!pickagain(code, entitymode, prompt)) break;
            // Hides the screen again for the next pick, since it was brought back for the
            // question.
            aside.away();
        }
    }
    // After a declined retry this is the second back() in a row, so back() has to tolerate being
    // repeated.
    aside.back();

    // The entity and its point are stored together, so after a miss the three fields still
    // describe the same earlier pick.
    if (picked) {
        st.cad.pickedentity = picked;
        st.cad.pickedpointx = x;
        st.cad.pickedpointy = y;
    }
    if (!online || oneof(code, {"COLM", "DRPR", "BEAM", "PANL"}) || app::isblank(label)) return;
    const std::string size = app::trimnulls(label);
    // With label "#5PD" and suffix "PD" the length is 4 - 2 = 2, leaving "#5". The casts make the
    // subtraction signed; unsigned sizes would wrap to a huge number if the label were shorter
    // than the suffix.
    lines[static_cast<std::size_t>(index)].szgr =
        app::leftchars(size, static_cast<int32_t>(size.size()) - static_cast<int32_t>(suffix.size()));
}

}  // namespace cad
