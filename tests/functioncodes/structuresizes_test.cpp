// The bar diameter in drawing units: inches or millimetres by the job's
// length mode, an imperial size number read as eighths of an inch and any
// other as millimetres.
#include <gtest/gtest.h>

#include "functioncodes/structuresizes.h"

namespace {

TEST(StructureSizes, DiameterInDrawingUnits) {
    struct Case {
        int16_t size;
        bool lengths, sizes;
        double want;
    };
    for (const Case& t : {Case{5, true, true, 0.625}, Case{16, true, false, 16 * 0.03937},
                          Case{8, false, true, 25.4}, Case{16, false, false, 16}}) {
        EXPECT_DOUBLE_EQ(functioncodes::lengthtocadunits(t.size, t.lengths, t.sizes), t.want)
            << t.size << " " << t.lengths << " " << t.sizes;
    }
}

}  // namespace
