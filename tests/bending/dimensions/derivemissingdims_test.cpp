// Completion of missing bend dimensions: the right-triangle fill (rounded
// half up, a result equal to a leg nudged, a leg that cannot be computed
// raising the fail flag and staying 0, a leg equal to its hypotenuse taken
// as not given, the skip-missing-C switch), a custom type's triangles and
// formulas (two passes each), the typed O kept within one per cent, and
// the B or D taken from O in a single-dimension recompute.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "bending/dimensions/derivemissingdims.h"
#include "bending/dimensions/dimrules.h"
#include "support/apptest.h"

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, O = 9, H = 10, K = 11;

class DeriveMissingDims : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
    }
    // A custom type with its triangles (letters, hypotenuse first) and
    // dimension formulas.
    static void addcustom(const std::string& code, std::initializer_list<const char*> items,
                          std::initializer_list<const char*> formulas) {
        auto& table = app::state().datafiles.shapemaster;
        if (table.empty()) table.resize(1);
        table.emplace_back();
        table.back().bendcode = code;
        std::size_t i = 1;
        for (const char* item : items) table.back().itemcodes[i++] = item;
        i = 1;
        for (const char* formula : formulas) table.back().itemtexts[i++] = formula;
    }
    void derive(const std::string& type, bending::Dimvalues& d, int16_t onedimension = 0, int32_t dimindex = 0) {
        std::string bendtype = type;
        bending::derivemissingdims(5, bendtype, d, fail, onedimension, dimindex, -1);
    }
    int16_t fail = 0;
};

TEST_F(DeriveMissingDims, RightTriangleFill) {
    struct Case {
        int32_t c, h, k;
        int32_t wantc, wanth, wantk;
        int16_t wantfail;
    };
    const Case cases[] = {
        {0, 300, 400, 500, 300, 400, 0},    // hypotenuse from the legs
        {0, 100, 1, 101, 100, 1, 0},        // 100.005 rounds to 100, equal to H: one more
        {500, 0, 400, 500, 300, 400, 0},    // a leg from the hypotenuse and the other leg
        {100, 0, 1, 100, 99, 1, 0},         // 99.995 rounds to 100, not below C: one less
        {300, 0, 300, 300, 0, 300, -1},     // the known leg is not shorter: no triangle
        {300, 0, 400, 300, 0, 400, -1},
        {500, 500, 400, 500, 300, 400, 0},  // a leg equal to the hypotenuse is recomputed
        {500, 300, 400, 500, 300, 400, 0},  // complete: unchanged
        {500, 0, 0, 500, 0, 0, 0},          // two missing: nothing to go on
        {0, 0, 0, 0, 0, 0, 0},
        {0, -30, 40, 50, 30 * -1, 40, 0},   // a negative leg counts as given
    };
    for (const Case& t : cases) {
        bending::Dimvalues d{};
        d[C] = t.c, d[H] = t.h, d[K] = t.k;
        int16_t failflag = 0, skip = 0;
        bending::righttrianglefill(d, failflag, skip, C, H, K);
        SCOPED_TRACE(std::to_string(t.c) + " " + std::to_string(t.h) + " " + std::to_string(t.k));
        EXPECT_EQ(d[C], t.wantc);
        EXPECT_EQ(d[H], t.wanth);
        EXPECT_EQ(d[K], t.wantk);
        EXPECT_EQ(failflag, t.wantfail);
    }
}

TEST_F(DeriveMissingDims, SkipMissingCLeavesOneMissingHypotenuseOnly) {
    bending::Dimvalues d{};
    d[H] = 300, d[K] = 400;
    int16_t failflag = 0, skip = -1;
    bending::righttrianglefill(d, failflag, skip, C, H, K);
    EXPECT_EQ(d[C], 0);
    EXPECT_EQ(skip, -1);  // still set for the next triangle

    bending::righttrianglefill(d, failflag, skip, E, H, K);  // not C: worked, switch cleared
    EXPECT_EQ(d[E], 500);
    EXPECT_EQ(skip, 0);

    d[C] = 0;
    skip = -1;
    d[A] = 500;
    d[H] = 0;
    bending::righttrianglefill(d, failflag, skip, A, H, K);
    EXPECT_EQ(d[H], 300);
    EXPECT_EQ(skip, 0);
}

TEST_F(DeriveMissingDims, CustomTrianglesTwiceAndFormulasOverwrite) {
    // The first item needs H, which only the second item fills: the second
    // pass completes it.
    addcustom("X1", {"CHK", "EHD", "AB"}, {"A=B+C", "G=B-B", "Q=1+1", "DB+C"});
    bending::Dimvalues d{};
    d[K] = 400, d[E] = 500, d[D] = 400, d[B] = 7, d[A] = 99;
    derive("X1", d);
    EXPECT_EQ(d[H], 300);
    EXPECT_EQ(d[C], 500);
    EXPECT_EQ(d[A], 507);  // a formula overwrites a given dimension
    EXPECT_EQ(d[7], 0);    // a formula worth 0 changes nothing
    EXPECT_EQ(fail, 0);

    // Lower-case letters are read as the letters; blanks round a formula are dropped.
    addcustom("X2", {"chk"}, {" e=b+c "});
    d = {};
    d[H] = 300, d[K] = 400, d[B] = 10;
    derive("x2", d);
    EXPECT_EQ(d[C], 500);
    EXPECT_EQ(d[E], 510);
}

TEST_F(DeriveMissingDims, TypedOverallKeptWithinOnePerCent) {
    addcustom("OC", {}, {"O=A+B"});
    struct Case {
        int32_t typed, a, b, want;
    };
    for (const Case& t : {Case{1000, 1000, 9, 1000}, Case{1000, 1000, 11, 1011}, Case{0, 1000, 9, 1009},
                          Case{1011, 1000, 0, 1000}}) {
        bending::Dimvalues d{};
        d[O] = t.typed, d[A] = t.a, d[B] = t.b;
        derive("OC", d);
        EXPECT_EQ(d[O], t.want) << t.typed << " " << t.b;
    }
}

TEST_F(DeriveMissingDims, SingleDimensionRecomputeTakesBOrDFromO) {
    bending::Dimvalues d{};
    d[O] = 1000, d[D] = 300, d[K] = 200;
    derive("5", d, -1, B);
    EXPECT_EQ(d[B], 500);

    d = {};
    d[O] = 500, d[D] = 300, d[K] = 200;  // O not above D + K
    derive("5", d, -1, B);
    EXPECT_EQ(d[B], 0);

    d = {};
    d[O] = 1000, d[B] = 300, d[K] = 200;
    derive("6f", d, -1, D);  // the type is compared in upper case
    EXPECT_EQ(d[D], 500);

    d = {};
    d[O] = 1000, d[D] = 300, d[K] = 200;
    derive("5", d);  // only on request
    EXPECT_EQ(d[B], 0);
    derive("17", d, -1, B);  // only for its types
    EXPECT_EQ(d[B], 0);
}

TEST_F(DeriveMissingDims, TypeNumbers) {
    EXPECT_EQ(bending::dimtypenumber("12A"), 12);
    EXPECT_EQ(bending::dimtypenumber("6E"), 6);
    EXPECT_EQ(bending::dimtypenumber("74C"), 74);
    EXPECT_EQ(bending::dimtypenumber("T7"), 0);
    EXPECT_EQ(bending::dimtypenumber("H12"), 0);
    EXPECT_EQ(bending::dimtypenumber("12C"), 0);
    EXPECT_EQ(bending::dimtypenumber("5B"), 0);
}

}  // namespace
