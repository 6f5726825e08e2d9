#include "cad/picks/structurepick.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/picks/picksource.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

const char* const crlf = "\r\n";

// The size of a plain bar line is picked, not a structure.
bool plainbarline(const std::string& code) { return app::isblank(code) || code == "NONE"; }

std::string entityprompt(const std::string& code, bool panel) {
    if (panel || code == "PANL") return "Pick an outer edge of the pre-drawn PANEL";
    if (code == "MESH") return "Pick the Structure for MESH";
    if (code == "RANG") return "Pick the Structure for Range";
    if (code == "CIRC") return "Pick the Circle";
    if (code == "OCTA") return "Pick an edge of the Octagon";
    if (code == "HEXA") return "Pick an edge of the Hexagon";
    if (code == "CMUV") return "Pick any edge of the CMU Wall";
    if (plainbarline(code))
        return "Pick either a Line, or an Arc or Circle, or LwPolyline or Polyline (Straight or Arc) - (for 2 points, "
               "left click on nothing)";
    return "Pick the Length";
}

// The question after an empty entity pick; "" where the code has none.
std::string retryquestion(const std::string& code, bool panel, const std::string& prompt) {
    if (!prompt.empty()) return prompt + "No opening selected! " + "Try again to pick?";
    if (panel || code == "PANL") return "Pre-drawn PANL not selected. Try again to pick?";
    if (code == "RANG") return "RANG entity not selected. Try again to pick?";
    if (code == "MESH") return "MESH polyline not selected. Try again to pick?";
    if (plainbarline(code))
        return std::string("Nothing selected. Try again to pick?") + crlf + "(If you want to pick 2 points, click NO)";
    return "";
}

bool turns(const std::string& code) {
    static const char* const fixed[] = {"COLM", "DRPR", "BEAM", "PANL", "CMUV", "VARY", "FCON", "FPAD", "STIF"};
    for (const char* c : fixed)
        if (code == c) return false;
    return true;
}

std::string pointprompt(const std::string& code) {
    if (code == "DNUT") return "DNUT: Pick the Center Point of the concentric circles";
    if (code == "CIRC" || code == "RADI") return "Pick the Center Point of the Circle";
    return "Pick the Lower Left Point of this Structure";
}

// The rotation of the structure; false when the user cancels.
bool askrotation(double& rotation) {
    const std::string prompt = std::string("Enter the Rotation Angle for this Structure: ") + crlf +
                               "(Must be between 0 and (+ or -) 359.99)";
    for (;;) {
        const std::string answer = platform::inputbox(
            prompt, "Rotation", app::trimnulls(app::formatvalue(app::numbertext(rotation), "##0.0")));
        if (app::isblank(answer)) return false;
        const double value = app::val(answer);
        if (std::fabs(value) <= 359.99) {
            rotation = value;
            return true;
        }
    }
}

}  // namespace

void pickstructure(std::vector<datafiles::Barline>& lines, platform::Form& /*screen*/, int32_t index,
                   const std::string& sizetext, bool /*pick*/, bool panel, const std::string& prompt) {
    auto& s = app::state();
    const std::string suffix = app::uppercase(app::trimnulls(s.detailing.pickedstructure));
    if (!panel && suffix.empty()) return;
    if (index < 1 || static_cast<std::size_t>(index) >= lines.size()) return;
    datafiles::Barline& line = lines[static_cast<std::size_t>(index)];
    const std::string code = app::uppercase(line.code.text());

    // The drawing takes the picks beside the screen, which stays shown.
    if (panel || suffix.find('P') != std::string::npos) {
        for (;;) {
            auto picked = takepick(prompt.empty() ? entityprompt(code, panel) : prompt);
            if (picked) {
                s.cad.pickedentity = picked;
                s.cad.pickedpointx = picked->centrex;
                s.cad.pickedpointy = picked->centrey;
                break;
            }
            const std::string question = retryquestion(code, panel, prompt);
            if (question.empty() || platform::msgbox(question, platform::vbYesNo) != platform::vbYes) break;
        }
    } else if (suffix.starts_with("D")) {
        double rotation = s.cad.pickedrotation;
        bool asked = true;
        if (turns(code)) asked = askrotation(rotation);
        else rotation = 0;
        if (asked) {
            auto picked = takepointpick(pointprompt(code));
            if (picked) {
                s.cad.pickedentity = picked;
                s.cad.pickedpointx = picked->centrex;
                s.cad.pickedpointy = picked->centrey;
                s.cad.pickedrotation = rotation;
            }
        }
    }

    if (code == "COLM" || code == "DRPR" || code == "BEAM" || code == "PANL" || app::isblank(sizetext)) return;
    const std::string size = app::trimnulls(sizetext);
    line.szgr = app::leftchars(size, static_cast<int32_t>(size.size()) - static_cast<int32_t>(suffix.size()));
}

}  // namespace cad
