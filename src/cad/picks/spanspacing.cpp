#include "cad/picks/spanspacing.h"

#include <cmath>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/picks/lengthcalculator.h"
#include "cad/picks/pointpicks.h"
#include "functioncodes/areas/barcounts.h"
#include "functioncodes/engine/lengthformulas.h"
#include "functioncodes/engine/spanrepeats.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

// The span picked as two points, in internal units; 0 when not picked.
int32_t pickedspan() {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool ok = false;
    pickpoint(x1, y1, ok, "Pick the First of your 2 points");
    if (!ok) return 0;
    pickpointfrom(x2, y2, ok, "Pick the Second of your 2 points", x1, y1);
    if (!ok) return 0;
    const double d = std::hypot(x2 - x1, y2 - y1);
    return app::state().core.lengthimperial ? static_cast<int32_t>(std::floor(d) * 4) : static_cast<int32_t>(d);
}

}  // namespace

void spanspacing(platform::Form& screen, std::string& text, std::string& note, std::string& size) {
    const std::string kind = app::uppercase(app::trimnulls(text));
    if (kind != "SS" && kind != "SSP") return;
    int32_t picked = 0;
    if (kind == "SSP") {
        picked = pickedspan();
        if (picked < 1) {
            text.assign(1, '0');
            return;
        }
    }
    const std::string answer = app::trimnulls(platform::inputbox(functioncodes::askspanspacing(), "Span and Spacing",
                                                                 picked > 0 ? app::lengthtotext(picked) : ""));
    int32_t bars = 0;
    std::vector<std::string> spacings;
    std::string rest = answer;
    while (!app::isblank(rest)) {
        const auto semicolon = rest.find(';');
        std::string interval = rest.substr(0, semicolon);
        rest = semicolon == std::string::npos ? "" : rest.substr(semicolon + 1);
        const auto comma = interval.find(',');
        if (comma == std::string::npos) continue;
        std::string spantext = interval.substr(0, comma);
        std::string spacingtext = app::trimnulls(interval.substr(comma + 1));
        if (app::uppercase(spacingtext).ends_with("N")) {
            spacingtext.pop_back();
            spacings.push_back(app::trimnulls(spacingtext));
            interval = interval.substr(0, comma + 1) + spacingtext;
        }
        int32_t span = 0;
        if (functioncodes::isformulatext(spantext)) {
            std::string formula = app::uppercase(app::trimnulls(spantext));
            std::erase(formula, ' ');
            span = functioncodes::evaluatelengthformula(formula, 1, size);
        } else {
            platform::skipfailure([&] { span = lengthcalculatorentry(screen, spantext); });
        }
        if (spacingtext.find('@') != std::string::npos) {
            bars += functioncodes::expandrepeats(interval, span);
        } else {
            int32_t spacing = 0;
            platform::skipfailure([&] { spacing = lengthcalculatorentry(screen, spacingtext); });
            bars += functioncodes::barcount(span, spacing);
        }
    }
    text = std::to_string(bars);
    if (!spacings.empty()) {
        std::string joined;
        for (const auto& sp : spacings) joined += (joined.empty() ? "" : ";") + sp;
        note = "spac " + joined;
    }
}

}  // namespace cad
