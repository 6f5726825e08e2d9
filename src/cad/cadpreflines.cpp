/*
 * Reads single CAD preferences out of the loaded lines and turns them into flags, numbers, colours
 * and fraction characters. All of them go through cadprefvalue, which looks the line up afresh on
 * each call, so a changed line takes effect at once.
 */
#include "cad/cadpreflines.h"

#include "app/coatings.h"
#include "app/numbers.h"
#include "app/state.h"
#include "app/text.h"
#include "platform/forms.h"

namespace cad {

namespace {

constexpr std::size_t promptwidth = 40;

// Blank gives 0; three numbers separated by commas give that colour; any
// other text is a colour name.
int32_t colourline(int line) {
    const std::string value = cadprefvalue(line);
    if (value.empty()) return 0;
    if (value.find(',') != std::string::npos) {
        auto part = [&](int16_t n) { return static_cast<int>(app::val(app::csvfield(value, n))); };
        return static_cast<int32_t>(platform::rgb(part(1), part(2), part(3)));
    }
    return app::colorfromname(value);
}

}  // namespace

std::string cadprefvalue(int line) {
    const auto& lines = app::state().cad.parmscadlines;
    // Line numbers start at 1, and a line of 40 characters or fewer has a prompt but no value.
    // Both cases read as blank, so callers need no range check.
    if (line < 1 || line >= static_cast<int>(lines.size()) || lines[line].size() <= promptwidth) return "";
    return app::trimnulls(lines[line].substr(promptwidth));
}

// Only the first letter counts here, so "Yes" is accepted; the cadopt flags need exactly "Y".
bool scrollonelineatend() { return app::uppercase(app::leftchars(cadprefvalue(67), 1)) == "Y"; }

int32_t linenumbercolour() { return colourline(111); }

int32_t commentcolour() { return colourline(131); }

bool cadopt097() { return app::uppercase(cadprefvalue(97)) == "Y"; }

double cadopt003() { return app::val(cadprefvalue(3)); }

bool cadopt045() { return app::uppercase(cadprefvalue(45)) == "Y"; }

bool cadopt132() { return app::uppercase(cadprefvalue(132)) == "Y"; }

bool cadopt134() { return app::uppercase(cadprefvalue(134)) == "Y"; }

double totalsrefreshminutes() { return app::val(cadprefvalue(74)); }

std::string fractionglyphs(const std::string& text) {
    std::string result = text;
    if (result.find("%%") == std::string::npos) return result;
    const char* codes[] = {"1/4%%", "1/2%%", "3/4%%"};
    for (int i = 0; i < 3; ++i) {
        const std::string value = cadprefvalue(6 + i);
        const double code = app::val(value);
        if (value.empty() || code < 1 || code > 255) continue;
        app::replacetextref(result, codes[i], std::string(1, static_cast<char>(static_cast<int>(code))));
    }
    return result;
}

}  // namespace cad
