// Whether a bar line has any bend dimension.
#include "tools/fields/linedims.h"

#include <gtest/gtest.h>

namespace {

TEST(LineDims, AnyDimensionOfOneOrMore) {
    datafiles::Barline line;
    EXPECT_FALSE(tools::hasanydims(line));
    line.dim[0] = 5;  // not a bend dimension
    EXPECT_FALSE(tools::hasanydims(line));
    line.dim[12] = 1;  // R, a quarter inch
    EXPECT_TRUE(tools::hasanydims(line));
    line.dim[12] = -4;
    EXPECT_FALSE(tools::hasanydims(line));
}

}  // namespace
