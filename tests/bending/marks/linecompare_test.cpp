// The one definition of "the same bar": field order decides which
// difference is reported, texts compare case-blind and trimmed, a blank
// coating equals "B", estmult 1 is stored back as 0, and the fields the
// comparison never reads (slot 0 of the arrays, line, call and group
// numbers, REL, CAD handle, accessory pounds) never make lines differ.
// Also the reversed-bar tests, the blank and note-only tests and clearing,
// none of which may change the caller's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Adds no setup of its own. Some tests switch modeestimating or cadedition on and do not switch
// them back, while others need modeestimating off, so the tests count on the base fixture to start
// each one with fresh state.
class LineCompare : public testsupport::AppTest {};

// A complete line: every compared field holds something.
BarlineBuilder fullline() {
    // Returns the builder, not a finished line, so that a test can wrap it and override single
    // fields, as in BarlineBuilder(fullline()).ep("B"). The tables below depend on these values: a
    // change to qty 11 makes a difference only because qty is 10 here. The multiplier is left
    // unset and reads as 0, which the estmult test relies on.
    return BarlineBuilder()
        .fab("T")
        .lab("L1")
        .ep("E")
        .adde("X")
        .structure("WALL 1")
        .req(2)
        .line(7)
        .plusminus("")
        .times(3)
        .qty(10)
        .size("#5")
        .taglen(400)
        .cutlen(396)
        .mark("5A1")
        .type("17")
        .note("NORTH FACE")
        .dims({100, 200, 100})
        .varygroup(0)
        .dfinput(1, 0);
}

// One row of the difference table: a name for the failure trace, the edit made to the second line,
// and the message expected. An empty message means that the lines must still differ but that no
// text is given for the reason.
struct Difference {
    const char* what;
    std::function<void(Barline&)> change;
    const char* message;
};

TEST_F(LineCompare, FirstDifferenceDecidesTheResultAndMessage) {
    // The row changing both size and tag length shows the order: size is compared first, so its
    // message wins. The dim row uses slot 12, which fullline does not fill, and the dfinputs rows
    // use slots 1 and 49 because slot 0 is not compared.
    const std::vector<Difference> cases = {
        {"fab", [](Barline& l) { l.fab = "X"; }, "'F' fields are different"},
        {"lab", [](Barline& l) { l.lab = "L2"; }, "Labor codes are different"},
        {"ep", [](Barline& l) { l.ep = ""; }, "Epoxy codes are different"},
        {"req", [](Barline& l) { l.req = 3; }, ""},
        {"code", [](Barline& l) { l.code = "LINE"; }, ""},
        {"plusminus", [](Barline& l) { l.plusminus = "-"; }, ""},
        {"times", [](Barline& l) { l.times = 4; }, ""},
        {"estmult", [](Barline& l) { l.estmult = 2.0f; }, ""},
        {"qty", [](Barline& l) { l.qty = 11; }, ""},
        {"szgr", [](Barline& l) { l.szgr = "#6"; }, "Size/Grade are different"},
        {"szgr and taglen", [](Barline& l) { l.szgr = "#6"; l.taglen = 1; }, "Size/Grade are different"},
        {"taglen", [](Barline& l) { l.taglen = 404; }, "Taglengths are different"},
        {"cutlen", [](Barline& l) { l.cutlen = 400; }, "Cutlengths are different"},
        {"taglenentered", [](Barline& l) { l.taglenentered = -1; }, ""},
        {"cutlenentered", [](Barline& l) { l.cutlenentered = -1; }, ""},
        {"mark", [](Barline& l) { l.mark = "5A2"; }, "Marks are different"},
        {"typ", [](Barline& l) { l.typ = "2"; }, "Bend Types are different"},
        {"comment", [](Barline& l) { l.comment = "SOUTH"; }, "Notes are different"},
        {"commentexpanded", [](Barline& l) { l.commentexpanded = "MORE"; }, ""},
        {"dim", [](Barline& l) { l.dim[12] = 1; }, "Bend Dimension(s) are different"},
        {"markexists", [](Barline& l) { l.markexists = "Y"; }, ""},
        {"varygroup", [](Barline& l) { l.varygroup = 1; }, ""},
        {"k9", [](Barline& l) { l.k9 = 1; }, ""},
        {"rccode", [](Barline& l) { l.rccode = "R"; }, ""},
        {"rcshoplen", [](Barline& l) { l.rcshoplen = 1; }, ""},
        {"dfinputs 1", [](Barline& l) { l.dfinputs[1] = 1; }, ""},
        {"dfinputs 49", [](Barline& l) { l.dfinputs[49] = 1; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lines are built anew for each row, since the edit changes b and the comparison
        // itself may write to the lines it is given.
        Barline a = fullline(), b = fullline();
        c.change(b);
        // Starts with a text no comparison produces, so a row expecting an empty message also
        // proves that the old message is cleared.
        std::string message = "stale";
        EXPECT_FALSE(bending::comparelines(a, b, message));
        EXPECT_EQ(message, c.message);
        // Runs with the lines swapped, so the difference must be found whichever line carries the
        // edit.
        EXPECT_FALSE(bending::samebarline(b, a));
    }
}

TEST_F(LineCompare, FieldsOutsideTheComparisonNeverMakeLinesDiffer) {
    // Each edit would be a visible change to the record, yet the pair must still compare equal.
    // The padding row sets the mark to " 5a1" against "5A1" and writes a small t straight into the
    // bytes of fab, against "T". The structure row holds only while modeestimating is off.
    const std::vector<std::pair<const char*, std::function<void(Barline&)>>> cases = {
        {"dfinputs 0", [](Barline& l) { l.dfinputs[0] = 5; }},
        {"dim 0", [](Barline& l) { l.dim[0] = 5; }},
        {"line", [](Barline& l) { l.line = 99; }},
        {"callno", [](Barline& l) { l.callno = 4; }},
        {"functiongroup", [](Barline& l) { l.functiongroup = 4; }},
        {"relcode", [](Barline& l) { l.relcode = 4; }},
        {"acclbs", [](Barline& l) { l.acclbs = 4; }},
        {"cadentityhandle", [](Barline& l) { l.cadentityhandle = "0000ABCD"; }},
        {"lineweightlbs", [](Barline& l) { l.lineweightlbs = 4; }},
        {"detlabel", [](Barline& l) { l.detlabel = "R1"; }},
        {"text case and padding", [](Barline& l) { l.mark = " 5a1"; l.fab.clear(); l.fab.bytes[0] = 't'; }},
        {"structure outside estimating", [](Barline& l) { l.structure = "WALL 2"; }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Barline a = fullline(), b = fullline();
        change(b);
        // Equal lines must clear the message too, so that a caller does not show the reason left
        // over from an earlier comparison.
        std::string message = "stale";
        EXPECT_TRUE(bending::comparelines(a, b, message));
        EXPECT_EQ(message, "");
    }
}

TEST_F(LineCompare, StructureAndAddeCountOnlyWhileEstimating) {
    // Has to be set before the comparison, which reads the mode from the shared state and not from
    // an argument.
    app::state().core.modeestimating = true;
    Barline a = fullline(), b = BarlineBuilder(fullline()).structure("WALL 2");
    std::string message = "stale";
    EXPECT_FALSE(bending::comparelines(a, b, message));
    EXPECT_EQ(message, "");
    // Starts again from fullline, so the structure is "WALL 1" on both lines and adde alone, Y
    // against X, makes them differ.
    b = BarlineBuilder(fullline()).adde("Y");
    EXPECT_FALSE(bending::comparelines(a, b, message));
}

TEST_F(LineCompare, CoatingBlankEqualsBlackOnly) {
    struct Case {
        const char *a, *b;
        bool same;
    } cases[] = {{"", "b", true}, {"B ", "", true}, {"", "", true}, {"E", "", false}, {"B", "E", false}, {"e", "E", true}};
    // Sets the coating on both lines, because fullline already carries "E". Blank and "B" match in
    // either order and in either case, but blank against "E" differs, so a blank is not a
    // wildcard.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        Barline a = BarlineBuilder(fullline()).ep(c.a), b = BarlineBuilder(fullline()).ep(c.b);
        std::string message;
        EXPECT_EQ(bending::comparelines(a, b, message), c.same);
        EXPECT_EQ(message, c.same ? "" : "Epoxy codes are different");
    }
}

TEST_F(LineCompare, EstimatingMultiplierOneIsStoredBackAsZero) {
    Barline a = BarlineBuilder(fullline()).estmult(1.0f), b = fullline();
    std::string message;
    // The comparison takes its lines by non-const reference and changes them: a goes in with 1 and
    // comes out with 0, which then equals the 0 in b. A caller that needs the entered 1 must
    // compare a copy.
    EXPECT_TRUE(bending::comparelines(a, b, message));
    EXPECT_EQ(a.estmult, 0.0f);
    EXPECT_EQ(b.estmult, 0.0f);
    // The normalising happens before the multiplier is compared, not when
    // an earlier field already differs.
    Barline c = BarlineBuilder(fullline()).estmult(1.0f).fab("Q");
    // Fab is Q against T, so the comparison ends there, before it reaches the multiplier, and the
    // 1 in c survives.
    EXPECT_FALSE(bending::comparelines(c, b, message));
    EXPECT_EQ(c.estmult, 1.0f);
    // 1.5 stays as it is.
    Barline d = BarlineBuilder(fullline()).estmult(1.5f);
    EXPECT_FALSE(bending::comparelines(d, b, message));
    EXPECT_EQ(d.estmult, 1.5f);
}

TEST_F(LineCompare, WithoutDimensionsOnlyTheDimensionsAreIgnored) {
    Barline a = fullline(), b = BarlineBuilder(fullline()).dim('A', 1);
    std::string message;
    // The same pair is compared twice and differs only in dimension A. The last argument decides
    // whether dimensions count: false makes the lines equal, true makes them differ with the
    // dimension message.
    EXPECT_TRUE(bending::comparelinefields(a, b, message, false));
    EXPECT_FALSE(bending::comparelinefields(a, b, message, true));
    EXPECT_EQ(message, "Bend Dimension(s) are different");
}

TEST_F(LineCompare, SameLineExceptFabAndRelLeavesTheLinesAlone) {
    const Barline a = BarlineBuilder(fullline()).fab("A").relcode(3).estmult(1.0f);
    const Barline b = BarlineBuilder(fullline()).fab("B").relcode(4);
    std::string message;
    // The originals are const and comparelines needs lines it may write to, so it gets copies.
    // samelineexceptfrel accepts the const lines directly.
    Barline a1 = a, b1 = b;
    EXPECT_FALSE(bending::comparelines(a1, b1, message));
    EXPECT_EQ(message, "'F' fields are different");
    // Besides fab and REL, the multipliers are 1 and 0 here, so the rule that 1 equals 0 holds in
    // this comparison as well, but without the result being stored in the caller's line.
    EXPECT_TRUE(bending::samelineexceptfrel(a, b));
    EXPECT_EQ(a.estmult, 1.0f);
    // Quantity is still compared: 1 against the 10 from fullline is enough to fail.
    EXPECT_FALSE(bending::samelineexceptfrel(a, BarlineBuilder(b).qty(1)));
}

TEST_F(LineCompare, ReversedBarsOfTypes1And2AndT17) {
    // Builds a bar with end dimensions A and G around a fixed B of 100. Two such bars are reversed
    // when A of one equals G of the other and the other way round, so 10/20 matches 20/10 but not
    // another 10/20.
    auto bar = [](const char* type, int32_t a, int32_t g) {
        return BarlineBuilder().type(type).dim('A', a).dim('B', 100).dim('G', g).build();
    };
    EXPECT_TRUE(bending::matchesreversedbar(bar("1", 10, 20), bar("1", 20, 10)));
    EXPECT_TRUE(bending::matchesreversedbar(bar("2", 10, 20), bar("2 ", 20, 10)));
    EXPECT_TRUE(bending::matchesreversedbar(bar("t17", 10, 20), bar("T17", 20, 10)));
    EXPECT_FALSE(bending::matchesreversedbar(bar("1", 10, 20), bar("1", 10, 20)));
    EXPECT_FALSE(bending::matchesreversedbar(bar("1", 10, 10), bar("1", 10, 10)));  // A = G never matches
    EXPECT_FALSE(bending::matchesreversedbar(bar("17", 10, 20), bar("17", 20, 10)));
    EXPECT_FALSE(bending::matchesreversedbar(bar("1", 10, 20), bar("2", 20, 10)));
    // Only the dimensions are compared.
    Barline other = BarlineBuilder(bar("1", 20, 10)).qty(5).mark("X");
    // Quantity and mark differ here and the match still holds, so a caller that wants the same bar
    // turned round must check the remaining fields itself.
    EXPECT_TRUE(bending::matchesreversedbar(bar("1", 10, 20), other));
}

TEST_F(LineCompare, ReversedTies) {
    // Builds a tie in which B, C, D and E vary. A reversed tie has B swapped with C and D swapped
    // with E, both at once: 5, 7, 1, 2 matches 7, 5, 2, 1.
    auto tie = [](const char* type, int32_t b, int32_t c, int32_t d, int32_t e) {
        return BarlineBuilder().type(type).qty(4).size("#4").dim('A', 6).dim('B', b).dim('C', c).dim('D', d).dim(
            'E', e);
    };
    std::string message = "untouched";
    EXPECT_TRUE(bending::matchesreversedtbar(tie("T1", 5, 7, 1, 2), tie("T1", 7, 5, 2, 1), message));
    EXPECT_EQ(message, "");
    // Only B and C are swapped here; D and E stay 1 and 2, so half a reversal fails and is
    // reported as a dimension difference.
    EXPECT_FALSE(bending::matchesreversedtbar(tie("T2", 5, 7, 1, 2), tie("T2", 7, 5, 1, 2), message));
    EXPECT_EQ(message, "Bend Dimension(s) are different");
    // With B and C both 5, swapping D and E alone is not accepted as a reversal.
    EXPECT_FALSE(bending::matchesreversedtbar(tie("T1", 5, 5, 1, 2), tie("T1", 5, 5, 2, 1), message));
    // Other fields must agree first.
    Barline other = BarlineBuilder(tie("T1", 7, 5, 2, 1)).mark("Z");
    EXPECT_FALSE(bending::matchesreversedtbar(tie("T1", 5, 7, 1, 2), other, message));
    EXPECT_EQ(message, "Marks are different");
    // Types that do not qualify leave the message alone.
    message = "untouched";
    // The type is checked before anything is written, so a false result with the old message still
    // in place means that the test did not apply, not that the dimensions were found to differ.
    EXPECT_FALSE(bending::matchesreversedtbar(tie("T3", 5, 7, 1, 2), tie("T3", 7, 5, 2, 1), message));
    EXPECT_EQ(message, "untouched");
}

TEST_F(LineCompare, BlankLinesHoldOnlyPlaceHoldingFields) {
    // Sets each field that may be filled without making a line count as in use. Coating "B"
    // belongs here because it equals blank; the check below with "E" shows that another coating
    // does not.
    const Barline placeholders =
        BarlineBuilder().line(12).req(2).times(3).estmult(1.5f).varygroup(4).ep("B").structure("WALL");
    EXPECT_TRUE(bending::islineblank(Barline{}));
    EXPECT_TRUE(bending::islineblank(placeholders));
    // The blank test must not write to the line it is given, so the multiplier keeps its value.
    EXPECT_EQ(placeholders.estmult, 1.5f);
    // Fields the comparison never reads may hold anything.
    EXPECT_TRUE(bending::islineblank(BarlineBuilder(placeholders).callno(3).relcode(2).acclbs(5).detlabel("X")));
    EXPECT_FALSE(bending::islineblank(BarlineBuilder(placeholders).qty(1)));
    EXPECT_FALSE(bending::islineblank(BarlineBuilder(placeholders).ep("E")));
    // Slot 49 of dfinputs is compared and slot 0 is not, so the same value of 1 makes the line
    // non-blank in one and leaves it blank in the other.
    EXPECT_FALSE(bending::islineblank(BarlineBuilder(placeholders).dfinput(49, 1)));
    EXPECT_TRUE(bending::islineblank(BarlineBuilder(placeholders).dfinput(0, 1)));
    app::state().core.modeestimating = true;
    EXPECT_FALSE(bending::islineblank(placeholders));  // the structure counts now
}

TEST_F(LineCompare, NoteOnlyLines) {
    const Barline note = BarlineBuilder().note("SEE DETAIL 4").fab("T").line(3);
    EXPECT_TRUE(bending::isnoteonlyline(note));
    // Labor code, coating, REL and the call-out fields may accompany the note. A quantity or an
    // expanded comment turns the line into something else.
    EXPECT_TRUE(bending::isnoteonlyline(BarlineBuilder(note).lab("L").ep("E").relcode(2).callno(1).calloutondrawing()));
    EXPECT_FALSE(bending::isnoteonlyline(BarlineBuilder(note).qty(4)));
    EXPECT_FALSE(bending::isnoteonlyline(BarlineBuilder(note).commentexpanded("MORE")));
    EXPECT_FALSE(bending::isnoteonlyline(BarlineBuilder().fab("T")));  // no note

    // The stricter of the two note tests: it allows place-holding fields such as REQ beside the
    // note but rejects fab, which isnoteonlyline accepts.
    EXPECT_TRUE(bending::islineblankexceptnote(BarlineBuilder().note("X").req(2)));
    EXPECT_FALSE(bending::islineblankexceptnote(BarlineBuilder().note("X").fab("T")));
    EXPECT_FALSE(bending::islineblank(note));
}

TEST_F(LineCompare, ClearingKeepsPlaceHoldingFields) {
    const Barline full = BarlineBuilder(fullline())
                             .estmult(2.5f)
                             .cadentityhandle("00001234")
                             .callno(5)
                             .calloutondrawing()
                             .functiongroup(7);
    Barline line = full;
    bending::clearlinekeepfields(line);
    // Built by hand from an empty line, so a field that is wrongly kept shows up as well as one
    // wrongly lost. The CAD handle and call-out fields are absent because cadedition is off.
    Barline expected;
    expected.structure = full.structure;
    expected.req = 2;
    expected.times = 3;
    expected.estmult = 2.5f;
    expected.line = 7;
    expected.fab = full.fab;
    expected.adde = full.adde;
    EXPECT_EQ(line, expected);

    app::state().core.cadedition = true;
    // Restores the full line first, since the call above has already removed the CAD fields that
    // must now survive. The expected line is extended, not rebuilt.
    line = full;
    bending::clearlinekeepfields(line);
    expected.cadentityhandle = full.cadentityhandle;
    expected.callno = 5;
    expected.calloutondrawing = -1;
    expected.functiongroup = 7;
    EXPECT_EQ(line, expected);

    line = full;
    bending::clearbarline(line);
    // Unlike the call above, this one keeps nothing, even with cadedition still on. Comparing the
    // encoded bytes also catches blanks left where NULs belong.
    EXPECT_EQ(line.encode(), std::string(Barline::size, '\0'));
    datafiles::Jobrecord job;
    job.Jobname = "X";
    bending::clearjobrecord(job);
    EXPECT_EQ(job.encode(), std::string(datafiles::Jobrecord::size, '\0'));
    datafiles::Releaserecord release;
    release.relno8 = "1";
    bending::clearreleaserecord(release);
    EXPECT_EQ(release, datafiles::Releaserecord{});
}

TEST_F(LineCompare, BendAndRecutPredicates) {
    // Any non-blank type counts as a bend, even "STR"; a type of blanks only does not.
    EXPECT_TRUE(bending::linehasbend(BarlineBuilder().type("STR")));
    EXPECT_FALSE(bending::linehasbend(BarlineBuilder().type("  ")));
    EXPECT_FALSE(bending::linehasbend(Barline{}));

    EXPECT_FALSE(bending::linehasrecutdata(Barline{}));
    EXPECT_TRUE(bending::linehasrecutdata(BarlineBuilder().rccode("I")));
    // A negative shop length counts as well, so the test is for non-zero, not for positive.
    EXPECT_TRUE(bending::linehasrecutdata(BarlineBuilder().rcshoplen(-4)));
    EXPECT_TRUE(bending::linehasrecutdata(BarlineBuilder().k9(1)));
    // The code "NONE" counts as no function code, so recut data is reported; with "LINE" the same
    // data is not.
    EXPECT_TRUE(bending::plainlinehasrecut(BarlineBuilder().k9(1).code("NONE")));
    EXPECT_FALSE(bending::plainlinehasrecut(BarlineBuilder().k9(1).code("LINE")));

    // The first seven dimensions and R are filled but do not count, and K at -1 does not count
    // either. The loop below then shows that a 1 in J, O, H or K is enough on its own.
    EXPECT_FALSE(bending::anyoffourset(BarlineBuilder().dims({1, 1, 1, 1, 1, 1, 1}).dim('R', 5).dim('K', -1)));
    for (char letter : {'J', 'O', 'H', 'K'}) EXPECT_TRUE(bending::anyoffourset(BarlineBuilder().dim(letter, 1)));
}

}  // namespace
