// Twin dimensions of symmetric bend types: the first rule of the type
// decides, the copy takes the twin whatever it holds, type 25 fills H and K
// from each other without reporting a copy; and the smooth-bar names.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/catalogue/smoothbarnames.h"
#include "bending/catalogue/symmetric.h"
#include "support/apptest.h"

namespace {

// Exercises copysymmetricdim, which fills one slot of a bar line, and the name table that
// buildsmoothbarnames leaves in the application state. Each copy case starts from a line with
// zeroed dimensions, sets a slot or two, and checks the returned flag apart from the stored value,
// since type 25 changes a slot yet returns false.
constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, H = 10, K = 11;

using Symmetric = testsupport::AppTest;

datafiles::Barline line(const char* type) {
    datafiles::Barline l;
    l.typ = type;
    for (int i = 1; i <= 12; ++i) l.dim[i] = 0;
    return l;
}

TEST_F(Symmetric, TwinFillsFromItsPair) {
    auto s5 = line("S5");
    s5.dim[B] = 48;
    EXPECT_TRUE(bending::copysymmetricdim(D, s5));
    EXPECT_EQ(s5.dim[D], 48);

    auto zero = line("S5");
    zero.dim[D] = 36;
    EXPECT_TRUE(bending::copysymmetricdim(D, zero));  // the twin is not tested for 0
    EXPECT_EQ(zero.dim[D], 0);

    // The leading blank and the lower case must not keep the type from being recognised.
    auto t1a = line(" t1a");
    t1a.dim[E] = 12;
    EXPECT_TRUE(bending::copysymmetricdim(C, t1a));
    EXPECT_EQ(t1a.dim[C], 12);

    auto t26b = line("26B");
    t26b.dim[B] = 30;
    EXPECT_TRUE(bending::copysymmetricdim(F, t26b));
    EXPECT_EQ(t26b.dim[F], 30);

    auto three = line("3");
    three.dim[C] = 9;
    EXPECT_TRUE(bending::copysymmetricdim(E, three));
    EXPECT_EQ(three.dim[E], 9);
}

TEST_F(Symmetric, NoTwinNoChange) {
    auto t17 = line("17");
    t17.dim[D] = 20;
    EXPECT_FALSE(bending::copysymmetricdim(B, t17));
    EXPECT_EQ(t17.dim[B], 0);
    for (const char* type : {"3A", "4C", ""}) {
        // Runs one past each end of the slots 1 to 12, so slot numbers out of range must also
        // return false.
        for (int k = 0; k <= 13; ++k) {
            auto l = line(type);
            l.dim[B] = 7;
            EXPECT_FALSE(bending::copysymmetricdim(k, l)) << type << " " << k;
            EXPECT_EQ(l, [&] { auto m = line(type); m.dim[B] = 7; return m; }());
        }
    }
}

TEST_F(Symmetric, Type25FillsHAndKWithoutReportingACopy) {
    auto l = line("25");
    l.dim[K] = 30;
    EXPECT_FALSE(bending::copysymmetricdim(H, l));
    EXPECT_EQ(l.dim[H], 60);
    // H is filled only when missing: the given 12 stays and is not replaced by 2 x 30 = 60.
    auto kept = line("25");
    kept.dim[H] = 12;
    kept.dim[K] = 30;
    EXPECT_FALSE(bending::copysymmetricdim(H, kept));
    EXPECT_EQ(kept.dim[H], 12);
    // K is half of H with ties going to the even number: 2.5 gives 2, 3.5 gives 4.
    for (auto [h, k] : {std::pair{5, 2}, {7, 4}}) {
        auto half = line("25");
        half.dim[H] = h;
        EXPECT_FALSE(bending::copysymmetricdim(K, half));
        EXPECT_EQ(half.dim[K], k);
    }
    auto huge = line("25");
    // Doubled this is 4000000000, above the 32-bit signed limit of 2147483647.
    huge.dim[K] = 2000000000;
    EXPECT_FALSE(bending::copysymmetricdim(H, huge));
    EXPECT_EQ(huge.dim[H], 0);  // too large to double: left as it was
}

TEST_F(Symmetric, SmoothBarNames) {
    bending::buildsmoothbarnames();
    const auto& names = app::state().bending.smoothbarnames;
    EXPECT_EQ(names[5][1], "5S");
    EXPECT_EQ(names[5][2], "5/8\"");
    // The first index counts eighths of an inch: 12/8 is 1 1/2.
    EXPECT_EQ(names[12][2], "1 1/2\"");
    EXPECT_EQ(names[1][1], "");
    EXPECT_EQ(names[1][2], "");
}

}  // namespace
