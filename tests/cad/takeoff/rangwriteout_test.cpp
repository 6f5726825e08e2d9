// The lines a range takeoff hands back: runs of the same bars folded by
// their run codes, reversed bent bars aligned, the write-out's rebuilt
// lines with the end-splice note, grade and run-count notice, bend types
// tidied by the CAD preferences, and stock-only shipping.
#include "cad/takeoff/rangwriteout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "app/units/materials.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structuretakeoff.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/apptest.h"
#include "support/detailingsetup.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using Lines = std::vector<Barline>;

// A straight #5 line of the tag length with its run codes.
Barline runline(const std::string& codes, int32_t taglen, int32_t req = 1) {
    // The type stays blank, which is what marks a bar as straight in these tests. The quantity of
    // 1 matters too, because a line whose quantity is 0 is dropped from the result.
    Barline l;
    l.qty = 1;
    l.req = req;
    l.szgr = "5";
    l.taglen = taglen;
    l.structure = codes;
    return l;
}

// Dimensions are indexed from 1, so 1, 2 and 7 are the legs A, B and G, and the others stay as
// constructed. The shared default tag length lets two bent bars be aligned, since bars of
// different tag lengths are left as they are.
Barline bent(const std::string& codes, const char* type, int32_t a, int32_t b, int32_t g, int32_t taglen = 200) {
    Barline l = runline(codes, taglen);
    l.typ = type;
    l.dim[1] = a, l.dim[2] = b, l.dim[7] = g;
    return l;
}

// Lines from 1, as the takeoff hands them.
Lines numbered(std::vector<Barline> lines) {
    // Slot 0 is a placeholder, so a list of n lines has size n + 1. The size checks in the tests
    // below count it.
    lines.insert(lines.begin(), Barline{});
    return lines;
}

// Per line: tag length and REQ.
std::vector<std::pair<int32_t, int32_t>> tagsandreqs(const Lines& lines) {
    // Reads from index 1 to pass over the placeholder. Order is kept, so a comparison also catches
    // lines that come back in a different sequence.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back({lines[i].taglen, lines[i].req});
    return out;
}

// Fixture for the tests below. They share one application state, so whatever a test needs in the
// CAD settings, the takeoff state or the material table is set after SetUp has run.
class RangWriteout : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The base SetUp comes first, then the detailing state is started from the temporary root,
        // and the units and settings are changed last so that the start-up cannot overwrite them.
        // The root is a member, so it already exists when SetUp runs.
        testsupport::startdetailingstate(root);
        app::state().core.lengthimperial = true;
        app::state().core.sizeimperial = true;
        auto& c = cad::cadsettings();
        // Every option these tests switch on starts as off, so a test sees the effect of the ones
        // it sets itself.
        c.cadopt045 = c.cadopt056 = c.cadopt058 = c.cadopt078 = c.cadopt086 = false;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(RangWriteout, RunIndexNumbers) {
    // The index is the number after "#", not the run number before it: "HHRN57#3" gives 3. It
    // counts only when a run number precedes it, so "VV#5" gives 0, as does a missing or empty
    // index. Two digits and a blank after "#" are both read.
    struct Case {
        const char* codes;
        int32_t index;
    } cases[] = {{"FVVVRN1#1", 1}, {"HHRN57#3", 3}, {"VVRH7#12", 12}, {"VVSTRN4# 6", 6},
                 {"VV#5", 0},      {"VVRN5", 0},    {"VVRN5#", 0},     {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(cad::runindexnumber(runline(c.codes, 1)), c.index) << c.codes;
}

TEST_F(RangWriteout, RepeatedRunsFolded) {
    using Result = std::vector<std::pair<int32_t, int32_t>>;
    // Expected pairs are tag length and REQ in output order. In the first case runs 1 and 2 both
    // hold 100 and 200, so run 2 is dropped and both lines of run 1 get REQ 2. Run 3 matches at
    // 100 but not at 300, so it stays whole with REQ 1: a run folds entirely or not at all.
    struct Case {
        const char* what;
        std::vector<Barline> lines;
        Result expected;
    } cases[] = {
        {"two runs of two fold, the third differs at its second line",
         {runline("FVVVRN1#1", 100), runline("VVRN1#1", 200), runline("VVRN2#2", 100), runline("VVRN2#2", 200),
          runline("VVRN3#3", 100), runline("VVRN3#3", 300)},
         {{100, 2}, {200, 2}, {100, 1}, {300, 1}}},
        {"only consecutive runs",
         {runline("FVVVRN1#1", 100), runline("VVRN2#2", 100), runline("VVRN3#3", 100), runline("VVRN4#4", 200),
          runline("VVRN5#5", 100)},
         {{100, 3}, {200, 1}, {100, 1}}},
        {"a REQ of 0 counts as 1",
         {runline("FVVVRN1#1", 100, 0), runline("VVRN2#2", 100, 0), runline("VVRN3#3", 100, 0)},
         {{100, 3}}},
        {"a line without a run number leaves its group alone",
         {runline("FVVVRN1#1", 100), runline("VV#2", 100), runline("FHHHRN3#1", 100), runline("HHRN4#2", 100)},
         {{100, 1}, {100, 1}, {100, 2}}},
        {"a line without a run index leaves its group alone",
         {runline("FVVVRN1#1", 100), runline("VVRN2", 100)},
         {{100, 1}, {100, 1}}},
        {"a run with another line count in between",
         {runline("FVVVRN1#1", 100), runline("VVRN2#2", 100), runline("VVRN2#2", 200), runline("VVRN3#3", 100)},
         {{100, 1}, {100, 1}, {200, 1}, {100, 1}}},
        {"the directions fold apart",
         {runline("FVVVRN1#1", 100), runline("VVRN2#2", 100), runline("FHHHRN3#1", 100), runline("HHRN4#2", 100)},
         {{100, 2}, {100, 2}}},
        {"horizontal runs only",
         {runline("FHHHRN1#1", 100), runline("HHRN2#2", 100)},
         {{100, 2}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = numbered(c.lines);
        cad::accumulaterangelines(lines, Barline{});
        EXPECT_EQ(tagsandreqs(lines), c.expected);
    }

    // The placing notes return to the first line and to the first FH line.
    Lines lines = numbered({runline("FVVVRN1#1", 100), runline("VVRN2#2", 100), runline("FHHHRN3#1", 100),
                            runline("HHRN4#2", 100)});
    lines[1].comment = "Plc L-R @12\"";
    lines[3].comment = "Plc B-T @12\"";
    cad::accumulaterangelines(lines, Barline{});
    // The placeholder plus one line for each direction. This has to be an ASSERT because index 2
    // is read next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].comment.text(), "Plc L-R @12\"");
    EXPECT_EQ(lines[2].comment.text(), "Plc B-T @12\"");
    EXPECT_EQ(lines[2].structure.text(), "FHHHRN3#1");

    // A single blank line is left as it is.
    Lines blank(2);
    cad::accumulaterangelines(blank, Barline{});
    EXPECT_EQ(blank.size(), 2u);
}

TEST_F(RangWriteout, ReversedBentBarsAligned) {
    // The same bar entered from its other end takes the first one's legs,
    // and then folds with it; a straight line and a bent one never align.
    Lines lines = numbered({bent("FVVVRN1#1", "2", 12, 30, 6), bent("VVRN2#2", "2", 6, 30, 12)});
    // Two copies of one pair separate the two steps. Without run codes nothing can fold, so the
    // aligned legs of the second bar stay visible: 6, 30, 12 becomes 12, 30, 6. With the codes
    // kept, the same pair ends as one line with REQ 2.
    Lines apart = lines;
    apart[1].structure = "FVVV";
    apart[2].structure = "VV";
    cad::accumulaterangelines(apart, Barline{});
    ASSERT_EQ(apart.size(), 3u);
    EXPECT_EQ(apart[2].dim, apart[1].dim);
    cad::accumulaterangelines(lines, Barline{});
    EXPECT_EQ(tagsandreqs(lines), (std::vector<std::pair<int32_t, int32_t>>{{200, 2}}));

    // Both lines have tag length 200, so the tag length cannot be what keeps them apart. The bent
    // bar must keep 6, 30, 12.
    Lines mixed = numbered({runline("FVVV", 200), bent("VV", "2", 6, 30, 12)});
    const Lines before = mixed;
    cad::accumulaterangelines(mixed, Barline{});
    EXPECT_EQ(mixed[2].dim, before[2].dim);
    // Different tag lengths are never aligned.
    Lines longer = numbered({bent("FVVV", "2", 12, 30, 6), bent("VV", "2", 6, 30, 12, 201)});
    cad::accumulaterangelines(longer, Barline{});
    EXPECT_EQ(longer[2].dim[1], 6);
}

// The fold as first written, every earlier line and run compared with
// every later one: what the write-out must still give.
void pairwisefold(Lines& lines) {
    // First pass: align reversed bars in place. It has to finish before the runs are compared,
    // because a reversed bar matches its partner in the fold once it carries the same legs.
    const auto bent = [](const Barline& l) { return !l.typ.isblank(); };
    for (std::size_t a = 1; a < lines.size(); ++a)
        for (std::size_t b = a + 1; b < lines.size(); ++b) {
            Barline &first = lines[a], &later = lines[b];
            if (!bent(first) || !bent(later) || first.taglen != later.taglen) continue;
            // Types are compared without regard to case, so "T17" and "t17" can align. The later
            // bar then takes over the first one's spelling along with its legs.
            if (app::uppercase(app::trimnulls(first.typ.raw())) != app::uppercase(app::trimnulls(later.typ.raw())))
                continue;
            // A and G are compared as an unordered pair: 12 and 6 match 6 and 12, since both give
            // (6, 12). B is not part of this test.
            if (std::minmax(first.dim[1], first.dim[7]) != std::minmax(later.dim[1], later.dim[7])) continue;
            if (!cad::samebarexceptstructure(first, later)) continue;
            later.typ = first.typ;
            for (std::size_t d = 1; d <= 12; ++d) later.dim[d] = first.dim[d];
        }
    // Each entry holds the first and last line index of a run, both inclusive. Consecutive lines
    // with indexes 1, 1, 2 give {1, 2} and {3, 3}.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t k = 1; k < lines.size();) {
        const int32_t r = cad::runindexnumber(lines[k]);
        // One line without a run index ends the work before any fold, though the alignment above
        // stays. Leaving the whole function is enough here because the caller passes a single
        // group of vertical runs.
        if (r < 1) return;
        std::size_t end = k;
        while (end + 1 < lines.size() && cad::runindexnumber(lines[end + 1]) == r) ++end;
        runs.push_back({k, end});
        k = end + 1;
    }
    // Each run is compared with the ones after it until the first that differs, hence break and
    // not continue. With runs of 100, 100, 200, 100 the last stays separate although it equals the
    // first.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        int32_t repeats = 0;
        for (std::size_t j = i + 1; j < runs.size(); ++j) {
            if (runs[j].second - runs[j].first != runs[i].second - runs[i].first) break;
            bool same = true;
            for (std::size_t k = 0; same && runs[i].first + k <= runs[i].second; ++k)
                same = cad::samebarexceptstructure(lines[runs[i].first + k], lines[runs[j].first + k]);
            if (!same) break;
            ++repeats;
            // A quantity of 0 marks a line as folded away. Nothing is erased yet, because the
            // index pairs in runs must stay valid until the loop ends.
            for (std::size_t k = runs[j].first; k <= runs[j].second; ++k) lines[k].qty = 0;
        }
        // A run already folded into an earlier one is still visited as i. It is skipped here so
        // that its REQ is not multiplied as well.
        if (lines[runs[i].first].qty == 0) continue;
        // A REQ of 0 counts as 1 only when something was folded: two repeats of a line with REQ 0
        // give 1 * 3 = 3. A run without repeats keeps its REQ unchanged, even 0.
        for (std::size_t k = runs[i].first; k <= runs[i].second && repeats; ++k)
            lines[k].req = (lines[k].req == 0 ? 1 : lines[k].req) * (repeats + 1);
    }
    // The placeholder is carried over first, whatever its quantity, so the kept lines again start
    // at index 1.
    Lines kept(1, lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].qty >= 1) kept.push_back(lines[i]);
    lines = kept;
}

TEST_F(RangWriteout, FoldAgreesWithComparingEveryPair) {
    // Vertical runs of one to three bent or straight bars from a few
    // kinds, so that runs repeat, bars come reversed, and bars of one kind
    // differ only in a field the comparison reads (quantity, type case).
    std::uint32_t seed = 12345;
    // A small linear congruential generator with a fixed seed, so a failing round can be repeated.
    // The upper bits are used because the low bits of such a generator repeat after short periods.
    // The seed runs on through the rounds, which therefore get different lines.
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Lines lines(1);
        int run = 0;
        // Lines are added a whole pattern at a time, at most 3 bars by 4 repeats, so a round may
        // end a little above 120.
        while (lines.size() < 120) {
            // Together with the step in the repeat loop this leaves a gap in the indexes: a
            // pattern repeated twice from 1 takes #1 and #2, and the next starts at #4. What
            // matters is that neighbouring runs have different indexes, or they would be read as
            // one run.
            ++run;
            const std::uint32_t bars = 1 + next(3), times = 1 + next(4);
            std::vector<Barline> pattern;
            for (std::uint32_t b = 0; b < bars; ++b) {
                const std::uint32_t kind = next(6);
                // Kind 0 is straight, the rest are bent with A 24, B 152 and G 24 or 28. Kinds 4
                // and 5 are entered from the other end, which shows only when G is 28. Kind 3
                // differs in quantity, and kind 5 writes its type in lower case.
                Barline l = kind == 0 ? runline("", 200) : bent("", next(5) == 0 ? "2" : next(2) ? "1" : "T17",
                                                               24, 152, 24 + 4 * static_cast<int32_t>(next(2)));
                if (kind >= 4) std::swap(l.dim[1], l.dim[7]);
                if (kind == 3) l.qty = 2;
                if (kind == 5 && !l.typ.isblank()) l.typ = "t17";
                pattern.push_back(l);
            }
            for (std::uint32_t t = 0; t < times; ++t, ++run)
                for (Barline l : pattern) {
                    // The run number comes from the line's position and the index from the repeat,
                    // so repeated bars differ in their codes. They can fold only because the
                    // comparison leaves the codes out. The bar is a copy, so the pattern itself
                    // stays without codes.
                    l.structure = "VVRN" + std::to_string(lines.size()) + "#" + std::to_string(run);
                    lines.push_back(l);
                }
        }
        // Turns the first line's "VVRN1#1" into "FVVVRN1#1", the form that opens a vertical group
        // in the other tests.
        lines[1].structure = "FV" + lines[1].structure.text();
        Lines expected = lines;
        // The reference result is worked out on a copy, before the call below changes the lines
        // themselves.
        pairwisefold(expected);
        cad::accumulaterangelines(lines, Barline{});
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The raw text is compared so that a difference in type case shows up: an aligned bar
            // must carry the first bar's spelling.
            EXPECT_EQ(lines[i].typ.raw(), expected[i].typ.raw()) << i;
            EXPECT_EQ(lines[i].dim, expected[i].dim) << i;
            EXPECT_EQ(lines[i].req, expected[i].req) << i;
            EXPECT_EQ(lines[i].structure.raw(), expected[i].structure.raw()) << i;
        }
    }
}

TEST_F(RangWriteout, BendTypesNormalised) {
    auto& c = cad::cadsettings();
    // A rewritten bar has its legs moved along: A 12, B 30, G 12 of type 2 become B 12, C 30, D 12
    // of type 17, with A and G cleared. Type 8 becomes 20 in the same way. Blanks round the type
    // are ignored, but "2A" and "28" are other types. The expected types have a trailing blank
    // because the raw field is compared.
    struct Case {
        const char* what;
        const char* type;
        int32_t a, g;
        bool keepwithoutleg;  // line 78
        const char* newtype;
        std::vector<int32_t> dims;  // A, B, C, D, G afterwards
    } cases[] = {
        {"type 2", "2", 12, 12, false, "17 ", {0, 12, 30, 12, 0}},
        {"type 8", "8", 12, 10, false, "20 ", {0, 12, 30, 10, 0}},
        {"a blank before", " 2", 12, 12, false, "17 ", {0, 12, 30, 12, 0}},
        {"a blank after", "2 ", 12, 12, false, "17 ", {0, 12, 30, 12, 0}},
        {"2A", "2A", 12, 12, false, "2A ", {12, 30, 0, 0, 12}},
        {"28", "28", 12, 12, false, "28 ", {12, 30, 0, 0, 12}},
        {"another type", "17", 12, 12, false, "17 ", {12, 30, 0, 0, 12}},
        {"line 78, no G", "2", 12, 0, true, "2  ", {12, 30, 0, 0, 0}},
        {"line 78, no A", "8", 0, 12, true, "8  ", {0, 30, 0, 0, 12}},
        {"line 78, both legs", "2", 12, 12, true, "17 ", {0, 12, 30, 12, 0}},
        {"no G without line 78", "2", 12, 0, false, "17 ", {0, 12, 30, 0, 0}},
    };
    c.cadopt058 = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // With this option on, a bar that lacks A or G keeps its type and legs. With it off, the
        // bar is rewritten and the missing G simply becomes a D of 0.
        c.cadopt078 = k.keepwithoutleg;
        Lines lines = numbered({bent("VV", k.type, k.a, 30, k.g)});
        cad::normalizebendtypes(lines);
        const Barline& l = lines[1];
        EXPECT_EQ(l.typ.raw(), k.newtype);
        EXPECT_EQ((std::vector<int32_t>{l.dim[1], l.dim[2], l.dim[3], l.dim[4], l.dim[7]}), k.dims);
    }
    // Each line is tested for itself: a line without G does not stop the others.
    c.cadopt078 = true;
    Lines lines = numbered({bent("VV", "2", 12, 30, 0), bent("VV", "2", 12, 30, 12)});
    cad::normalizebendtypes(lines);
    EXPECT_EQ(lines[1].typ.text(), "2");
    EXPECT_EQ(lines[2].typ.text(), "17");
    // Off: nothing rewritten.
    c.cadopt058 = false;
    lines = numbered({bent("VV", "2", 12, 30, 12)});
    cad::normalizebendtypes(lines);
    EXPECT_EQ(lines[1].typ.text(), "2");

    // Comments: upper case, blank, or blank with both.
    for (auto [upper, blank, expected] : std::vector<std::tuple<bool, bool, std::string>>{
             {true, false, "PLC L-R @12\""}, {false, true, ""}, {true, true, ""}, {false, false, "Plc L-R @12\""}}) {
        // The type rewriting is still off from the step above, so these cases also show that the
        // comment options work without it. Blanking wins when both are set.
        c.cadopt045 = upper, c.cadopt056 = blank;
        Lines noted = numbered({runline("VV", 100)});
        noted[1].comment = "Plc L-R @12\"";
        cad::normalizebendtypes(noted);
        EXPECT_EQ(noted[1].comment.text(), expected);
    }
}

// A RANG line with its call number, group and the fields its lines take.
Barline rangline(const char* size = "5") {
    // Values for the fields that the rebuilt lines take over from the range line. REQ is left
    // alone here, and the test that needs one sets it.
    Barline l;
    l.code = "RANG";
    l.szgr = size;
    l.callno = 7;
    l.functiongroup = 3;
    l.ep = "E";
    l.lab = "L";
    l.fab = "F";
    l.relcode = 2;
    return l;
}

TEST_F(RangWriteout, LinesRebuiltNotedAndCounted) {
    auto& ts = cad::takeoffstate();
    // While the count with openings equals the plain count, the notice has one line for that
    // direction. The second part of the test raises it to 13 against 11 and gets the extra line.
    ts.rangvertruncount = ts.rangvertruncountopenings = 11;
    ts.ranghorzruncount = ts.ranghorzruncountopenings = 6;
    ts.rangendsplicegrouped = false;
    cad::cadsettings().cadopt086 = true;

    // The lines come in with REQ 0 and leave with 2, the REQ of the range line. No cut length is
    // set here either: for straight bars it is expected to equal the tag length.
    Lines dwork = numbered({runline("FVVVRN1#1", 224, 0), runline("VVRN2#2", 224, 0), runline("FHHHRN3#1", 464, 0)});
    dwork[2].qty = 0;  // dropped
    dwork[1].mark = "X1";  // not taken
    Barline fcn = rangline();
    fcn.req = 2;
    cad::rangwriteout(fcn, dwork);
    ASSERT_EQ(dwork.size(), 3u);
    for (std::size_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(dwork[i].callno, 7);
        EXPECT_EQ(dwork[i].functiongroup, 3);
        EXPECT_EQ(dwork[i].ep.text(), "E");
        EXPECT_EQ(dwork[i].relcode, 2);
        EXPECT_EQ(dwork[i].req, 2);
        EXPECT_TRUE(dwork[i].mark.isblank());
        EXPECT_EQ(dwork[i].cutlen, dwork[i].taglen);  // straight bars
    }
    EXPECT_EQ(app::state().cad.rangruncounttext, "11 Vertical Runs\r\n\r\n\r\n6 Horizontal Runs\r\n");

    // Openings counted apart; the end splice noted before the lines.
    ts.rangvertruncountopenings = 13;
    // With no horizontal runs, both their line and the blank lines before it disappear from the
    // notice.
    ts.ranghorzruncount = ts.ranghorzruncountopenings = 0;
    ts.rangendsplicegrouped = true;
    dwork = numbered({runline("FVVVRN1#1", 224)});
    cad::rangwriteout(rangline(), dwork);
    ASSERT_EQ(dwork.size(), 3u);
    // The note is a line of its own with code "C" at index 1, which moves the bar to index 2. It
    // carries the call number and group of the range line like the bars do.
    EXPECT_EQ(dwork[1].code.text(), "C");
    // The note fills the 50 characters its field holds.
    EXPECT_EQ(dwork[1].commentexpanded.text(), "End splice has been grouped, Adjust Laps as needed");
    EXPECT_EQ(dwork[1].callno, 7);
    EXPECT_EQ(dwork[1].functiongroup, 3);
    EXPECT_EQ(dwork[2].taglen, 224);
    EXPECT_EQ(app::state().cad.rangruncounttext, "11 Vertical Runs\r\n13 Vertical Runs (considering openings)\r\n");

    // Nothing with a quantity: one blank line, the notice still built; off, no notice.
    dwork = numbered({runline("FVVVRN1#1", 224)});
    // The end-splice flag is not reset after the step above, yet the result is the placeholder and
    // one blank line, without a note.
    dwork[1].qty = 0;
    cad::rangwriteout(rangline(), dwork);
    ASSERT_EQ(dwork.size(), 2u);
    EXPECT_TRUE(dwork[1].szgr.isblank());
    EXPECT_FALSE(app::state().cad.rangruncounttext.empty());
    // The call before left a notice behind, so the empty text shows that the write-out clears the
    // old one when the option is off.
    cad::cadsettings().cadopt086 = false;
    dwork = numbered({runline("FVVVRN1#1", 224)});
    cad::rangwriteout(rangline(), dwork);
    EXPECT_TRUE(app::state().cad.rangruncounttext.empty());
}

TEST_F(RangWriteout, GradeOfTheRangeLine) {
    // A material "5-60" beside "5", with its grade.
    auto& table = app::state().core.materialtable;
    // The search starts at 1, so 0 can stand for "not found". The first blank entry is the one
    // taken for the new material.
    int32_t five = 0, free = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].mat6.text() == "5") five = static_cast<int32_t>(i);
        if (!free && table[i].mat6.isblank()) free = static_cast<int32_t>(i);
    }
    ASSERT_GT(five, 0);
    ASSERT_GT(free, 0);
    // The whole entry is copied before the name is changed, so "5-60" has the same properties as
    // "5". The hash codes are set again afterwards, once the new name is in the table.
    table[static_cast<std::size_t>(free)] = table[static_cast<std::size_t>(five)];
    table[static_cast<std::size_t>(free)].mat6 = "5-60";
    app::setmaterialhashcodes();

    auto& ts = cad::takeoffstate();
    // Switched on so that the note line is tested as well: it gets just the grade "-60", while the
    // bars that came in as "5" become "5-60". The flag is still set for the second call, which is
    // why its bar is read at index 2.
    ts.rangendsplicegrouped = true;
    Lines dwork = numbered({runline("FVVVRN1#1", 224), runline("FHHHRN2#1", 464)});
    cad::rangwriteout(rangline("5-60"), dwork);
    ASSERT_EQ(dwork.size(), 4u);
    EXPECT_EQ(dwork[1].szgr.text(), "-60");
    EXPECT_EQ(dwork[2].szgr.text(), "5-60");
    EXPECT_EQ(dwork[3].szgr.text(), "5-60");
    dwork = numbered({runline("FVVVRN1#1", 224)});
    cad::rangwriteout(rangline("5"), dwork);
    EXPECT_EQ(dwork[2].szgr.text(), "5");
}

TEST_F(RangWriteout, StockOnlyShipping) {
    // 23 bars of 10 feet in #5: 230 feet, four bars of 60 feet.
    auto generated = [] {
        // Lengths are in quarter inches, so 480 is 10 feet and 2880 is 60 feet. The second line is
        // a single #6 bar of 10 feet.
        Barline l = runline("FVVVRN1#1", 480);
        l.qty = 23;
        l.cutlen = 480;
        Barline other = runline("FHHHRN2#1", 480);
        other.szgr = "6";
        other.cutlen = 480;
        return numbered({l, other});
    };
    // Input 27 asks for stock-only shipping and 2 gives the stock length; 17 limits it to vertical
    // runs, 10 and 8 set a vertical length and size. Bars are rounded up: 230 feet need 4 of 60
    // feet or 8 of 30. In the last case the bars are sorted by size, not by run codes: the #5 line
    // counts as horizontal despite its FVVV, and the 10 feet of #6 need one bar.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int32_t>> inputs;
        std::vector<std::tuple<int32_t, int32_t, std::string, std::string>> lines;  // qty, tag, size, note
    } cases[] = {
        {"one stock for both", {{27, 1}, {2, 2880}}, {{4, 2880, "5", "Stock for Horz & Vert"}}},
        {"vertical runs only", {{27, 1}, {2, 2880}, {17, 1}}, {{4, 2880, "5", "Stock for Vert runs"}}},
        {"a vertical stock of its own", {{27, 1}, {2, 2880}, {10, 1440}}, {{8, 1440, "5", "Stock for Vert runs"}}},
        {"a vertical size of its own", {{27, 1}, {2, 2880}, {8, 6}},
         {{4, 2880, "5", "Stock for Horz runs"}, {1, 2880, "6", "Stock for Vert runs"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Barline fcn = rangline();
        for (auto [k, v] : c.inputs) fcn.dfinputs[static_cast<std::size_t>(k)] = v;
        Lines lines = generated();
        cad::rangstocklengths(fcn, lines);
        // The generated lines are replaced, not added to: what remains is the placeholder and one
        // line for each stock.
        ASSERT_EQ(lines.size(), c.lines.size() + 1);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto& [qty, tag, size, note] = c.lines[i - 1];
            EXPECT_EQ(lines[i].qty, qty);
            EXPECT_EQ(lines[i].taglen, tag);
            EXPECT_EQ(lines[i].szgr.text(), size);
            EXPECT_EQ(lines[i].comment.text(), note);
            EXPECT_EQ(lines[i].callno, 7);
            EXPECT_EQ(lines[i].functiongroup, 3);
            EXPECT_EQ(lines[i].fab.text(), "F");
            EXPECT_EQ(lines[i].relcode, 2);
            EXPECT_EQ(lines[i].req, 0);
            EXPECT_EQ(lines[i].times, 0);
        }
    }
    // Not asked for, or no stock length: the lines stay.
    for (auto inputs : std::vector<std::vector<std::pair<int, int32_t>>>{{{27, 0}, {2, 2880}}, {{27, 1}}}) {
        // Each of the two conditions is missing once: a stock length without the request, then the
        // request without a length. The size of 3 and the quantity of 23 show the lines as they
        // came.
        Barline fcn = rangline();
        for (auto [k, v] : inputs) fcn.dfinputs[static_cast<std::size_t>(k)] = v;
        Lines lines = generated();
        cad::rangstocklengths(fcn, lines);
        EXPECT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].qty, 23);
    }
    // An exact multiple of the stock length: exactly that many bars.
    Barline fcn = rangline();
    fcn.dfinputs[27] = 1, fcn.dfinputs[2] = 2880;
    Lines exact = numbered({runline("FVVVRN1#1", 480)});
    // 24 * 480 = 11520 = 4 * 2880, so rounding up must not turn a tiny remainder into a fifth bar.
    exact[1].qty = 24, exact[1].cutlen = 480;
    cad::rangstocklengths(fcn, exact);
    EXPECT_EQ(exact[1].qty, 4);
    // A size the material table lacks weighs nothing: the lines stay.
    Lines unknown = numbered({runline("FVVVRN1#1", 480)});
    // The range line still asks for stock shipping with a valid length, so the unknown size is the
    // one thing that can keep the line in place.
    unknown[1].szgr = "Q9";
    cad::rangstocklengths(fcn, unknown);
    EXPECT_EQ(unknown[1].szgr.text(), "Q9");
}

}  // namespace
