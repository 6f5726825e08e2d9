// The arithmetic of typed angles: leg-triangle sides, the 45-degree side,
// arc lengths (rounded down) and the fixed legs of the types with angle
// rules of their own.
#include <gtest/gtest.h>

#include "bending/dimensions/dimangles.h"

namespace {

TEST(DimAngles, SidesAndArcs) {
    struct Case {
        const char* what;
        int32_t got, want;
    };
    for (const Case& c : {
             Case{"sin 30 x 96", bending::sineside(30, 96), 48},
             Case{"sin 45 x 96", bending::sineside(45, 96), 68},
             Case{"sin 30 x 48", bending::sineside(30, 48), 24},
             Case{"cos 60 x 100", bending::cosineside(60, 100), 50},
             Case{"tan 45 x 40", bending::tangentside(45, 40), 40},
             Case{"40 / tan 45", bending::cotangentside(45, 40), 40},
             Case{"20 / tan 30", bending::cotangentside(30, 20), 35},
             Case{"1414 / 1.4142", bending::fortyfiveside(1414), 1000},
             // 5 / 1.4142 = 3.5356: rounds up; 1.4142 x 2.5 lies on a half.
             Case{"5 / 1.4142", bending::fortyfiveside(5), 4},
             Case{"arc of 90 on 48", bending::arclengthofangle(48, 90), 75},
             Case{"arc of 90 on 100", bending::arclengthofangle(100, 90), 157},
             Case{"arc of 4 on 100", bending::arclengthofangle(100, 4), 6},
             Case{"arc of 400 on 48", bending::arclengthofangle(48, 400), 335},
         })
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(DimAngles, FixedLegsOfTheTypesWithTheirOwnRules) {
    constexpr int32_t A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;
    struct Case {
        const char* type;
        int32_t slot, leg;
    };
    for (const Case& c : {Case{"82A", H, B}, Case{"82", K, F}, Case{"83", H, A}, Case{"83", K, C}, Case{"46C", O, D},
                          Case{"14", H, B}, Case{"14", K, D}, Case{"22A", K, E}, Case{"4C", R, A}, Case{"4C", J, G},
                          Case{"23", H, C}, Case{"6A", H, C}, Case{"T24", K, D}, Case{" s34 ", J, C},
                          Case{"S34", R, E}, Case{"S34", K, F},
                          // No rule: type 48, a column not listed, the arc types, other types.
                          Case{"48", H, 0}, Case{"6A", K, 0}, Case{"82", O, 0}, Case{"37", B, 0}, Case{"17", H, 0}})
        EXPECT_EQ(bending::fixedangleleg(c.type, c.slot), c.leg) << c.type << " slot " << c.slot;
}

}  // namespace
