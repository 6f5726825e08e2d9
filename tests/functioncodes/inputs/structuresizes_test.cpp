// The bar diameter in drawing units: inches or millimetres by the job's
// length mode, an imperial size number read as eighths of an inch and any
// other as millimetres.
#include <gtest/gtest.h>

#include "functioncodes/inputs/structuresizes.h"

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

// In the job's length unit, and the same value in drawing units.
TEST(StructureSizes, DiameterInLengthUnits) {
    struct Case {
        int32_t size;
        bool lengths, sizes;
        double units, drawing;
    };
    for (const Case& t : {Case{8, true, true, 4, 1}, Case{8, false, true, 25.4, 25.4},
                          Case{25, false, false, 25, 25}, Case{25, true, false, 3.937, 0.98425},
                          Case{0, true, true, 0, 0}, Case{0, true, false, 0, 0}, Case{0, false, true, 0, 0},
                          Case{0, false, false, 0, 0}}) {
        EXPECT_DOUBLE_EQ(functioncodes::bardiameterunits(t.size, t.lengths, t.sizes), t.units)
            << t.size << " " << t.lengths << " " << t.sizes;
        EXPECT_DOUBLE_EQ(functioncodes::lengthtocadunits(static_cast<int16_t>(t.size), t.lengths, t.sizes), t.drawing)
            << t.size << " " << t.lengths << " " << t.sizes;
    }
}

}  // namespace
