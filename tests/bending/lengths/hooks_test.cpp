// Hook fill-in and crank counts: which empty dimensions take a standard
// hook (settings line 10, custom types, the fixed built-in pairs), the G = A
// rule of stirrups, the tie hook, the whole-inch rounding of the deduction
// and the tag, and the crank repeats of cranked and galloping bars.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/state.h"
#include "bending/lengths/hooks.h"
#include "support/apptest.h"

namespace {

constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, J = 8, O = 9, H = 10, K = 11, R = 12;

class Hooks : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
        hooksfilled(true);
    }
    // Settings line 10 beginning with "Y" turns the built-in hook fills on.
    static void hooksfilled(bool on) { app::state().settings.opt010 = !on; }

    static datafiles::Barline line(const char* type, const char* size = "5") {
        datafiles::Barline l;
        l.typ = type;
        l.szgr = size;
        return l;
    }
    static int32_t filled(datafiles::Barline l, int slot) {
        bending::autofillhookdim(slot, l);
        return l.dim[slot];
    }
};

TEST_F(Hooks, HookedTypeOnNumber5FillsWithStandardHooks) {
    EXPECT_EQ(filled(line("1"), A), 28);  // 180-degree hook, 7 in
    EXPECT_EQ(filled(line("1"), G), 28);
    EXPECT_EQ(filled(line("1"), J), 20);  // J of the hook, 5 in
    EXPECT_EQ(filled(line("2"), A), 40);  // 90-degree hook, 10 in
    EXPECT_EQ(filled(line("S1"), A), 22);  // 135-degree stirrup hook
    EXPECT_EQ(filled(line("S1"), H), 15);
    EXPECT_EQ(filled(line("1", "4"), A), 24);
}

TEST_F(Hooks, NothingFilledWhereNotAsked) {
    auto l = line("1");
    l.dim[A] = 5;
    EXPECT_EQ(filled(l, A), 5);
    EXPECT_EQ(filled(line("1"), C), 0);  // type 1 has no C
    EXPECT_EQ(filled(line(""), A), 0);
    EXPECT_EQ(filled(line("1"), B), 0);  // no rule for B
    EXPECT_EQ(filled(line("T3"), A), 0);
    auto wide = line("1");
    bending::autofillhookdim(13, wide);  // no such slot
    EXPECT_EQ(wide, line("1"));
}

TEST_F(Hooks, SettingsLine10OffLeavesOnlyTheFixedFills) {
    hooksfilled(false);
    EXPECT_EQ(filled(line("1"), J), 0);
    EXPECT_EQ(filled(line("1"), A), 0);
    EXPECT_EQ(filled(line("SPS"), E), 22);  // S3's stirrup hook
    EXPECT_EQ(filled(line("SPS"), F), 22);
    EXPECT_EQ(filled(line("B12"), K), 24);  // S4's 90-degree stirrup hook
    EXPECT_EQ(filled(line("B17"), K), 20);  // S8's J
    EXPECT_EQ(filled(line("B2A"), O), 24);
    auto fourA = line("4A");
    fourA.dim[B] = 36;
    EXPECT_EQ(filled(fourA, F), 36);
    EXPECT_EQ(filled(line("S9E"), R), 0);
}

TEST_F(Hooks, TieRules) {
    EXPECT_EQ(filled(line("T22"), A), 7);
    EXPECT_EQ(filled(line("T24"), G), 7);
    EXPECT_EQ(filled(line("T24"), A), 28);
    EXPECT_EQ(filled(line("T24"), H), 0);
    EXPECT_EQ(filled(line("S9E"), R), 24);
    EXPECT_EQ(filled(line("S4A"), J), 0);
    EXPECT_EQ(filled(line("3A"), J), 0);
    EXPECT_EQ(filled(line("19"), J), 0);
}

TEST_F(Hooks, StirrupGTakesANearbyA) {
    auto near = line("S1");
    near.dim[A] = 25;  // the standard G (22) is 3 away
    EXPECT_EQ(filled(near, G), 25);
    auto far = line("S1");
    far.dim[A] = 27;  // 5 away
    EXPECT_EQ(filled(far, G), 22);
    auto other = line("S10");
    other.dim[A] = 25;
    EXPECT_EQ(filled(other, G), 0);  // S10 has no G
}

TEST_F(Hooks, CustomTypesFillWhateverLine10Says) {
    hooksfilled(false);
    auto& table = app::state().datafiles.shapemaster;
    table.resize(2);
    table[1].bendcode = "ZZ";
    table[1].dimletters = "ABCG";
    table[1].lengthkeys[1] = "G180";
    table[1].lengthkeys[2] = "C90";
    EXPECT_EQ(filled(line("ZZ"), G), 28);
    EXPECT_EQ(filled(line("ZZ"), C), 40);
    EXPECT_EQ(filled(line("ZZ"), A), 0);  // no standard length of its own
}

TEST_F(Hooks, TieHook) {
    EXPECT_EQ(bending::tiehookvalue("5-60", true), 22);
    EXPECT_EQ(bending::tiehookvalue("3", true), 17);  // the T1 tie's second value
    EXPECT_EQ(bending::tiehookvalue("3", false), 16);
    EXPECT_EQ(bending::tiehookvalue("#5", false), 0);  // no leading number
}

TEST_F(Hooks, CutRounding) {
    auto& s = app::state().settings;
    s.opt016 = true;
    EXPECT_DOUBLE_EQ(bending::cutroundinches(10.2, 102, false), 9);
    EXPECT_DOUBLE_EQ(bending::cutroundinches(10.2, 101, false), 9);   // 9.45 + 0.5
    EXPECT_DOUBLE_EQ(bending::cutroundinches(10.2, 103, false), 10);  // 9.95 + 0.5
    EXPECT_DOUBLE_EQ(bending::cutroundinches(-1, 100, false), 0);
    EXPECT_DOUBLE_EQ(bending::cutroundinches(-1, 100, true), -1);
    s.opt593 = 2;
    EXPECT_DOUBLE_EQ(bending::cutroundinches(-1, 100, false), -1);
    s.opt295 = true;
    s.opt016 = false;
    EXPECT_DOUBLE_EQ(bending::cutroundinches(10.2, 102, false), 10.2);
}

TEST_F(Hooks, TagRounding) {
    EXPECT_EQ(bending::tagroundinches(101), 100);
    EXPECT_EQ(bending::tagroundinches(102), 100);
    EXPECT_EQ(bending::tagroundinches(103), 104);
    EXPECT_EQ(bending::tagroundinches(100), 100);
    EXPECT_EQ(bending::tagroundinches(-3), 0);
}

bending::Dimvalues dims(std::initializer_list<std::pair<int, int32_t>> values) {
    bending::Dimvalues v{};
    for (auto [slot, value] : values) v[slot] = value;
    return v;
}

TEST_F(Hooks, CrankCounts) {
    EXPECT_EQ(bending::crankrepeatcount("S4C", dims({{O, 100}, {D, 20}, {J, 10}})), 8);
    EXPECT_EQ(bending::crankrepeatcount("S4C", dims({{O, 100}, {D, 20}, {J, 0}})), 0);
    EXPECT_EQ(bending::crankrepeatcount("S4C", dims({{O, 105}, {D, 20}, {J, 10}})), 0);
    // A partial last crank (R 2 ft, F and G 0) adds its leg D back.
    EXPECT_EQ(bending::crankrepeatcount("S4C", dims({{O, 100}, {D, 20}, {J, 10}, {R, 96}})), 10);
    EXPECT_EQ(bending::crankrepeatcount("S4A", dims({{O, 100}, {B, 10}, {D, 20}, {F, 10}, {J, 20}})), 3);
    EXPECT_EQ(bending::crankrepeatcount("S4B", dims({{O, 100}, {D, 20}, {E, 20}, {J, 20}})), 3);
    EXPECT_EQ(bending::crankrepeatcount("s4c", dims({{O, 100}, {D, 20}, {J, 10}})), 0);

    const auto threeA = dims({{O, 100}, {B, 10}, {K, 5}, {D, 10}, {F, 10}, {J, 20}, {C, 4}});
    EXPECT_EQ(bending::crankrepeatcount("3A", threeA), 4);
    auto longJ = threeA;
    longJ[J] = 70;
    EXPECT_EQ(bending::crankrepeatcount("3A", longJ), 1);
    longJ[C] = 0;
    EXPECT_EQ(bending::crankrepeatcount("3A", longJ), 0);
    // 3D counts O - B - K - F, unless a trailing blank hides it.
    EXPECT_EQ(bending::crankrepeatcount("3D", threeA), 0);
    EXPECT_EQ(bending::crankrepeatcount("3D ", threeA), 4);
    EXPECT_EQ(bending::crankrepeatcount("9", threeA), 0);
}

TEST_F(Hooks, CrankCountFromShapeFieldTexts) {
    std::vector<std::string> fields(39);
    fields[24] = "002010";  // O 2 ft 1 in
    fields[18] = "000050";  // D 5 in
    fields[25] = "000022";  // J 2 1/2 in
    fields[15] = "junk";
    EXPECT_EQ(bending::crankrepeatcountfromtexts("S4C", fields, geometry::Dimtextform::feetinches), 8);
    EXPECT_EQ(bending::crankrepeatcountfromtexts("S4C", std::vector<std::string>(5), geometry::Dimtextform::feetinches), 0);
}

}  // namespace
