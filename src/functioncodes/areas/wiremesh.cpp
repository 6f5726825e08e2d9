#include "functioncodes/areas/wiremesh.h"

#include <cmath>
#include <string>

#include "app/language/conversions.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/checkedmath.h"
#include "functioncodes/engine/generatedlines.h"
#include "platform/files/error.h"

namespace functioncodes {

namespace {

// Sheets or rolls of that many square feet over the area: a tenth of a
// square foot over a whole number does not make one more.
int32_t piecesover(double area, double squarefeet) {
    if (squarefeet == 0) throw platform::Error(platform::errDivisionByZero, "Division by zero");
    return app::clng(std::floor((area - 0.1) / squarefeet) + 1);
}

}  // namespace

void meshexpand(datafiles::Barline& fcnline, int16_t& count, std::vector<datafiles::Barline>& lines) {
    auto& in = fcnline.dfinputs;
    double length = 0, width = 0, area = 0;
    int32_t sheets = 0, rolls = 0;
    const auto step = [](auto&& statement) { return platform::skipfailure(statement); };
    const auto feet = [](int32_t value) {
        if (app::state().core.lengthmetric) value = app::mmtoquarters(value);
        return value / 48.0;
    };
    step([&] { length = feet(sublong(in[1], mullong(2, in[4]))); });
    step([&] { width = feet(sublong(in[2], mullong(2, in[4]))); });
    area = length * width * (1 + in[3] / 100.0);
    // Clearances that take the whole side, or a negative scrap, leave no
    // area: no sheets rather than a negative count.
    if (length <= 0 || width <= 0 || area < 0) area = 0;
    const int32_t index = app::findsize(app::trimnulls(fcnline.szgr.raw()));
    step([&] { sheets = piecesover(area, app::meshsheetsqft(index)); });
    step([&] { rolls = piecesover(area, app::meshrollsqft(index)); });
    in[6] = sheets;
    in[7] = rolls;
    fcnline.qty = fcnline.szgr.text().find('R') != std::string::npos ? rolls : sheets;
    if (fcnline.qty > 0) step([&] { appendgeneratedline(lines, count, fcnline, fcnline.qty); });
}

}  // namespace functioncodes
