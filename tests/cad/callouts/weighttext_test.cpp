// The weight text of the drawing tools: pounds and tons, kilograms and
// metric tons, the job's own pair first.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "cad/callouts/text/weighttext.h"
#include "support/apptest.h"

namespace {

class WeightText : public testsupport::AppTest {};

TEST_F(WeightText, BothPairsInTheJobsOrder) {
    struct Case {
        double pounds;
        bool metric;
        const char* text;
    } const cases[] = {
        {2000, false, "2,000 lbs = 1.0 tons\n\n( 907 kg = 0.9 metric tons )"},
        {12345, false, "12,345 lbs = 6.2 tons\n\n( 5,599 kg = 5.6 metric tons )"},
        {12345, true, "5,599 kg = 5.6 metric tons\n\n( 12,345 lbs = 6.2 tons )"},
        {0, false, "0 lbs = 0.0 tons\n\n( 0 kg = 0.0 metric tons )"},
        // Not rounded before the division: 2.9 lbs is 2 lbs but 1 kg.
        {2.9, false, "2 lbs = 0.0 tons\n\n( 1 kg = 0.0 metric tons )"},
        {12345678, false, "12,345,678 lbs = 6,172.8 tons\n\n( 5,599,962 kg = 5,600.0 metric tons )"},
    };
    for (const auto& k : cases) {
        app::state().core.lengthmetric = k.metric;
        EXPECT_EQ(cad::weighttext(k.pounds), k.text) << k.pounds;
    }
    app::state().core.lengthmetric = false;
    EXPECT_EQ(cad::weighttextoneline(2000), "2,000 lbs = 1.0 tons  ( 907 kg = 0.9 metric tons )");
}

}  // namespace
