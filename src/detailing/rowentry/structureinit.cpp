/*
 * Fills a structure line whose inputs are still empty, in three stages: find a source line, ask
 * the user about it, then copy. The search gives a default source k, and the prompts can change k,
 * pick a drawn panel or take a stiffener width. The copying runs only if these answers settled on
 * a line or a panel, and what it copies depends on the codes of both lines. A drawn panel comes
 * back through the shared CAD state, which is cleared after the pick.
 */
#include "detailing/rowentry/structureinit.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/picks/panelinputs.h"
#include "cad/picks/picksource.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/picks/structurepick.h"
#include "cad/takeoff/structuretakeoff.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/areas/structurelines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/panelid.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

// Codes are compared in upper case throughout, so a code typed in small letters still matches.
std::string codeof(const datafiles::Barline& line) { return app::uppercase(line.code.text()); }

void copydims(datafiles::Barline& to, const datafiles::Barline& from) { to.dim = from.dim; }

}  // namespace

void initstructureline(CADfrmBarlst& screen, int32_t arrayindex) {
    auto& st = app::state();
    auto& lines = screen.barlist();
    const int32_t last = static_cast<int32_t>(lines.size()) - 1;
    if (arrayindex < 1 || arrayindex > last) return;
    auto at = [&](int32_t i) -> datafiles::Barline& { return lines[static_cast<std::size_t>(i)]; };
    datafiles::Barline& line = at(arrayindex);
    // A line that already has inputs is left alone, so entering it again neither asks nor
    // overwrites anything.
    if (!functioncodes::functioninputsempty(line)) return;
    const std::string c = codeof(line);

    // Stays true only for a PANL line with no other PANL line above it, which has nothing to copy
    // from except a drawing.
    bool firstpanel = false;
    if (c == "PANL") {
        firstpanel = true;
        for (int32_t k = arrayindex - 1; k >= 1 && firstpanel; --k)
            if (codeof(at(k)) == "PANL") firstpanel = false;
    }
    int32_t k = 0;
    for (int32_t i = arrayindex; i >= 1; --i) {
        if (i == arrayindex && !firstpanel) continue;
        const std::string ci = codeof(at(i));
        if (firstpanel || ci == c || (c == "STIF" && ci == "PANL")) {
            k = i;
            break;
        }
    }

    bool fromline = false, pickedpanel = false;
    std::shared_ptr<cad::Pickentity> panel;
    int32_t stiffenerwidth = 0;
    if (k > 0) {
        std::string answer;
        if (firstpanel || codeof(at(k)) == c) {
            const std::string kt = app::strnumber(k);
            int32_t n = 0;
            for (;;) {
                std::string prompt, defaulttext;
                if (firstpanel) {
                    prompt = crlf + crlf +
                             "To initialize the Panel width, length, and openings from a pre-drawn panel, type the "
                             "letter P below";
                } else {
                    prompt = "To Initialize this from the " + c + " on line #" + kt + ", then" + crlf + crlf +
                             "Press Enter" + crlf + crlf + "(or change line # below to a different line # with " + c +
                             ")";
                    if (c == "PANL")
                        prompt += crlf + crlf +
                                  "To initialize the Panel width, length, and openings from a pre-drawn panel, add "
                                  "the letter P to the right, example" +
                                  kt + "P";
                    defaulttext = std::to_string(k);
                }
                answer = app::uppercase(app::trimnulls(platform::inputbox(prompt, c + " Initialization", defaulttext)));
                const std::string number = app::replacetext(answer, "P", "");
                // A blank answer, a cancel or P alone leaves the loop with fromline still false,
                // so no line is copied. For a first panel every answer ends the loop, as there is
                // no line number to check.
                if (app::isblank(number) || firstpanel) break;
                skipfailure([&] {
                    if (app::isnumeric(number)) n = static_cast<int32_t>(app::fix(app::val(number)));
                });
                const std::string nt = app::strnumber(n);
                // The chosen line may also stand below the current one; it just can't be the line
                // itself.
                if (n != arrayindex && n >= 1 && n <= last) {
                    if (codeof(at(n)) == c) {
                        k = n;
                        fromline = true;
                        break;
                    }
                    app::soundalert();
                    platform::msgbox("Line" + nt + " does not contain a " + c + " function! Please try again . . .",
                                     platform::vbOKOnly, "Line" + nt + " is Not a " + c);
                } else {
                    app::soundalert();
                    platform::msgbox("Line" + nt + " is invalid. Please try again . . .", platform::vbOKOnly,
                                     "Line" + nt + " is Invalid");
                }
            }
        }
        // A panel drawn already gives its outline.
        if (c == "PANL" && answer.ends_with("P")) {
            // The pick leaves its entity in the shared state. Only a lightweight polyline is
            // accepted as an outline, and the state is cleared either way so that no later step
            // finds this pick. The shared pointer in panel keeps the entity alive after that.
            skipfailure([&] { cad::pickstructure(lines, screen, arrayindex, "", true, true, ""); });
            auto picked = st.cad.pickedentity;
            if (picked && cad::islwpolyline(picked->EntityType())) {
                panel = picked;
                pickedpanel = true;
            }
            st.cad.pickedentity = nullptr;
            st.detailing.pickedstructure.clear();
        }
        // Tested again after the prompts, with the final k. A width below 1, or one that can't be
        // read, leaves fromline false and the stiffener empty.
        if (c == "STIF" && codeof(at(k)) == "PANL") {
            std::string width;
            skipfailure([&] {
                width = platform::inputbox("To Initialize this Stiffener from the panel on line #" +
                                               app::strnumber(k) + crlf + "Enter the Stiffener width below, ex 2-0",
                                           "Stiffener Initialization", "");
            });
            skipfailure([&] { stiffenerwidth = app::texttolength(width); });
            if (stiffenerwidth >= 1) fromline = true;
        }
    }

    if (k > 0 && (fromline || pickedpanel)) {
        const datafiles::Barline& source = at(k);
        const std::string ck = codeof(source);
        if (ck == c) {
            if (fromline)
                for (std::size_t i = 1; i <= 49; ++i) line.dfinputs[i] = source.dfinputs[i];
            if (panel) skipfailure([&] { cad::panlfromdrawing(line, *panel); });
            panel.reset();
        }
        if (ck == "PANL" && c == "STIF")
            skipfailure([&] { functioncodes::panelbreakpositions(line, source, stiffenerwidth); });
        if (c == "RANG") line.dim.fill(0);
        if (c == "BEAM") {
            line.dfinputs[49] = 0;
            copydims(line, source);
        }
        if (c == "PANL") {
            // Input 47 is not carried over from the source panel. With a drawn panel the source's
            // dimensions are left out too.
            line.dfinputs[47] = 0;
            line.commentexpanded = source.commentexpanded;
            if (!pickedpanel) copydims(line, source);
        }
        if (c == "STIF" || c == "FPAD" || c == "FCON" || c == "BEAM" || c == "DRPR" || c == "COLM") {
            // Comes after the copy and the stiffener step, so input 49 ends as 0 whichever way the
            // line was filled.
            line.dfinputs[49] = 0;
            line.commentexpanded = source.commentexpanded;
        }
    }
    // Runs for every code, even if no source was found or the user cancelled, but not for a line
    // that already had inputs.
    skipfailure([&] { tools::copypanelid(line); });
}

}  // namespace detailing
