/*
 * Turns a weight in pounds into message text in both unit systems, each figure worked out from the
 * pounds given and not from another rounded figure.
 */
#include "cad/callouts/text/weighttext.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/state/state.h"

namespace cad {

namespace {

std::string grouped(double value, const char* picture) { return app::formatvalue(app::numbertext(value), picture); }

}  // namespace

std::string weighttext(double pounds) {
    // Pounds are cut to whole ones but tons are not taken from the cut value: 1999.9 shows 1,999
    // lbs and 1.0 tons.
    const std::string lbs = grouped(std::floor(pounds), "##,###,##0") + " lbs " + "= " +
                            grouped(pounds * 0.0005, "##,###,##0.0") + " tons";
    const std::string kg = grouped(std::floor(pounds / 2.2046), "##,###,##0") + " kg " + "= " +
                           grouped(pounds * 0.001 / 2.2046, "##,###,##0.0") + " metric tons";
    if (app::state().core.lengthmetric) return kg + "\n\n( " + lbs + " )";
    return lbs + "\n\n( " + kg + " )";
}

std::string weighttextoneline(double pounds) { return app::replacetext(weighttext(pounds), "\n", " "); }

}  // namespace cad
