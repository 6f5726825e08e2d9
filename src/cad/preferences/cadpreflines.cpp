/*
 * Hands out CAD preferences without changing them. cadprefvalue cuts the raw text of one line from
 * the loaded lines, while the small getters return values already interpreted into the settings.
 */
#include "cad/preferences/cadpreflines.h"

#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/preferences/cadsettings.h"

namespace cad {

namespace {
constexpr std::size_t promptwidth = 40;
}  // namespace

std::string cadprefvalue(int line) {
    const auto& lines = app::state().cad.parmscadlines;
    // Entry 0 is not a line, so numbering starts at 1. The other tests cover lines not yet loaded
    // and a line with nothing past its prompt.
    if (line < 1 || line >= static_cast<int>(lines.size()) || lines[line].size() <= promptwidth) return "";
    return app::trimnulls(lines[line].substr(promptwidth));
}

bool scrollonelineatend() { return cadsettings().cadopt067; }

int32_t linenumbercolour() { return cadsettings().cadopt111; }

int32_t commentcolour() { return cadsettings().cadopt131; }

bool cadopt097() { return cadsettings().cadopt097; }

double cadopt003() { return cadsettings().cadopt003; }

bool cadopt045() { return cadsettings().cadopt045; }

bool cadopt132() { return cadsettings().cadopt132; }

bool cadopt134() { return app::state().cad.hidecutlen; }

double totalsrefreshminutes() { return cadsettings().cadopt074; }

std::string fractionglyphs(const std::string& text) {
    std::string result = text;
    if (result.find("%%") == std::string::npos) return result;
    const auto& c = cadsettings();
    const char* codes[] = {"1/4%%", "1/2%%", "3/4%%"};
    const std::string* glyphs[] = {&c.cadopt006, &c.cadopt007, &c.cadopt008};
    for (int i = 0; i < 3; ++i) {
        // Replacing with an empty text or a NUL would lose the typed fraction.
        if (glyphs[i]->empty() || (*glyphs[i])[0] == '\0') continue;
        app::replacetextref(result, codes[i], *glyphs[i]);
    }
    return result;
}

}  // namespace cad
