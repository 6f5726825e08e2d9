// The "Copy" button: callouts picked in the drawing copied or mirrored with
// their bar lines, the confirmation with its weight text, where the new
// lines go (and the question that can be switched off for the run) and the
// running weight that takes them in, the later copies of one press,
// ORTHOMODE and MIRRTEXT put back on every way out, and every refusal
// leaving the list, the drawing and the records as they were with the
// button enabled and the grid focused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/entityproperties.h"
#include "cad/preferences/cadsetup.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

// Separates the paragraphs of a message with one blank line. The message texts are compared in
// full, so the count of line ends matters.
const std::string two = "\r\n\r\n";
const std::string presstitle = "Copy/Mirror Callout(s) from Cad Screen selection";
const char* const choicetitle = "Copy --OR-- Copy and Mirror?";

// The copies of one press are numbered from 1, and the number stands in the title of the messages
// about that copy. The question about another copy has presstitle alone.
std::string title(int copy) { return presstitle + ". Copy # " + std::to_string(copy); }

// The caller passes range with its own leading space, as " 12 thru 40", because nothing separates
// it from the colon. The weight comes ready formatted, since the order of pounds and kilograms
// depends on the job's units.
std::string confirmation(int callouts, int lines, const std::string& range, const std::string& weight) {
    return std::to_string(callouts) + " = Total Callouts you selected to be Copied" + two + std::to_string(lines) +
           " = Total Barlist Lines which will be Copied" + two +
           "The Lines from which you are Copying fall into this range of Line Numbers:" + range + two + weight +
           " = Weight of All Lines to be Copied\r\n";
}

// Fixture with an open drawing and a bar list that share call number 5. A test loads lines, draws
// the callout, queues picks in view and answers in ui, and only then presses the button: the press
// runs through to its end using what was queued.
class CopyCallouts : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        opendrawing(false);
    }
    // The drawing and its program are let go before the base class takes down what it set up.
    void TearDown() override {
        cad::caddoc().reset();
        cad::cadapp().reset();
        ShownBarlist::TearDown();
    }
    // Can be called again inside a test to start over: the drawing is new and the side records are
    // emptied, so the next copy is numbered 6 again. The program flag is set first, so that the
    // type codes and the drawing are made with the chosen program in force.
    void opendrawing(bool intellicad) {
        app::state().cad.intellicad = intellicad;
        cad::setentitytypecodes();
        testsupport::openreleasedrawing(view);
        // A failure to register the name is passed over, so it does not end the setup.
        platform::skipfailure([] { cad::caddoc()->registeredapplications().Add(cad::xdataappname); });
        // The window takes in the coordinates the tests draw at and pick, from the callout near
        // (20, 100) to the hand-drawn line at (300, 300).
        view.ZoomWindow({-10, -10, 0}, {490, 340, 0});
        // Both lists keep an element 0 that belongs to no call number, so a record's index is its
        // call number. With callout 5 stored, drawnitems has 6 elements.
        app::state().cad.extras.assign(1, std::string());
        app::state().cad.drawnitems.assign(1, std::string());
    }
    // Callout 5: its text at (40, 110), its leader from (20, 100) to (30,
    // 110), placed at the text; a line drawn by hand far off.
    void drawcallout() {
        auto& space = cad::caddoc()->modelspace();
        cad::Entity text = space.AddText("2 #5 x 10-00", {40, 110, 0}, 2);
        // The link is what ties an entity to its callout: picking the leader alone can bring in
        // the text because both carry call number 5. The hand-drawn line below gets no link and so
        // belongs to no callout.
        cad::linkentitytoline(text, " 5", -1);
        cad::Entity leader = space.AddLeader({20, 100, 0, 30, 110, 0}, "", 2);
        cad::linkentitytoline(leader, " 5", 0);
        space.AddLine({300, 300, 0}, {310, 300, 0});
        cad::Drawnitemrecord r;
        r.calloutdrawn = 1;
        // The recorded place equals the text's insertion point, so a copy's record can be checked
        // by adding the displacement: 40 + 100 gives 140.
        r.drawnx = 40;
        r.drawny = 110;
        // The mirror test finds the original text again through this handle.
        r.handle1 = text.Handle();
        cad::setdrawnitem(5, r);
    }
    // The mark is made from the weight, so 345 lbs gives "M345" and a copied line can be matched
    // with its source.
    static Barline acc(int32_t pounds, int16_t callno) {
        return BarlineBuilder().qty(1).size("ACC").acclbs(pounds).callno(callno).mark("M" + std::to_string(pounds));
    }
    // Lines 1 to used (10 lbs each, under callout 1 but line 3 under 2:
    // leaving a line gives it a call number when it has none), then one
    // blank line; lines of callout 5 placed over them.
    void lines(int32_t used, const std::vector<std::pair<int32_t, Barline>>& callout5) {
        std::vector<Barline> v(static_cast<std::size_t>(used) + 2);
        for (int32_t i = 1; i <= used; ++i) v[static_cast<std::size_t>(i)] = acc(10, i == 3 ? 2 : 1);
        bending::clearbarline(v.back());
        // Placed last, so a callout 5 line replaces the whole filler line, call number included.
        for (const auto& [i, b] : callout5) v[static_cast<std::size_t>(i)] = b;
        load(v);
    }
    // The box ends at x = 35, short of the text at x = 40, so the rest of the callout has to be
    // found through its call number.
    void pickcallout() { view.box(15, 95, 35, 115).enter(); }  // the leader alone
    void pickall() { view.box(15, 95, 100, 115).enter(); }
    int32_t activeline() { return s().lineforgridrow(s().zgrid.activeRow()); }
    // Starts at 1 because element 0 is no line.
    std::vector<int32_t> callnos() {
        std::vector<int32_t> v;
        for (std::size_t i = 1; i < s().barlist().size(); ++i) v.push_back(s().barlist()[i].callno);
        return v;
    }
    // The state the form must be in after a press, whether it copied or refused: shown again, its
    // button usable and the focus on the grid.
    void expectclosed() {
        EXPECT_TRUE(s().cmdCopycallouts.enabled());
        EXPECT_EQ(s().activeControl(), &s().zgrid);
        EXPECT_TRUE(s().visible());
    }
    // Picks queued here answer the prompts of the next press in order, so they must be queued
    // before the click on the button.
    testsupport::ScriptedView view;
};

TEST_F(CopyCallouts, APickedLeaderBringsItsCalloutAndLines) {
    // Lines 12, 20 (a function line: counted, no weight) and 40 of callout 5.
    lines(40, {{12, acc(12000, 5)},
               {20, BarlineBuilder().code("LINE").qty(1).size("ACC").acclbs(1000).callno(5).functiongroup(4)},
               {40, acc(345, 5)}});
    // Fab and release code are set on a source line to show that the copy starts without them
    // while the source keeps its own.
    line(12).fab = "X";
    line(12).relcode = 7;
    drawcallout();
    pickcallout();
    // From (5, 5) to (105, 15) is a displacement of (100, 10), so the text goes from (40, 110) to
    // (140, 120) and the leader's start from (20, 100) to (120, 110).
    view.click(5, 5).click(105, 15);
    const std::string choice =
        "You can COPY all objects," + two + "--OR--" + two + "you can COPY and MIRROR all objects." + two +
        "\r\nIf you choose to Copy objects, you will select a base pont and a displacement point for the Copy." + two +
        "If you choose to Mirror objects, you will select 2 points to define the Mirroring Line." + two +
        "\r\nDo you want to Copy rather than Copy and Mirror all objects?" + two;
    ui.expectmsgbox(confirmation(1, 3, " 12 thru 40", "12,345 lbs = 6.2 tons  ( 5,599 kg = 5.6 metric tons )"),
                    title(1), platform::vbOK);
    ui.expectmsgbox(choice, choicetitle, platform::vbYes);
    // The total is 40, not 41: the blank last line is not counted.
    ui.expectmsgbox("Currently, the DorozAZU screen has highlighted Line 1 of 40 Total Lines" + two +
                        "These 3 new lines you're adding would be inserted BEFORE line 1" + two +
                        "Instead, would you prefer that these new Lines be added at the END of the file?" + two,
                    title(1), platform::vbYes);
    ui.expectmsgbox("Procedure Successfully Completed", title(1), platform::vbOK);
    ui.expectmsgbox("One copy of the original callout(s) has just been made." + two +
                        "Would you like to make ANOTHER COPY of these same bars?",
                    presstitle, platform::vbNo);
    // Refreshed first, so that a difference after the press can come only from the copied lines
    // and not from a total that was out of date.
    s().cmTotwtrefresh.userclick();
    const std::string weightbefore = s().txtWtrunningtotal.text();
    s().cmdCopycallouts.userclick();
    ui.verify();

    // The running weight shows the copied lines, as its refresh button would.
    const std::string weightafter = s().txtWtrunningtotal.text();
    // The total must already have changed before the refresh below. Without this check, a press
    // that left the old total standing would go unnoticed until the comparison after it.
    EXPECT_NE(weightafter, weightbefore);
    s().cmTotwtrefresh.userclick();
    EXPECT_EQ(s().txtWtrunningtotal.text(), weightafter);

    // The new lines after line 40, before the blank last line.
    ASSERT_EQ(s().barlist().size(), 45u);
    const int32_t from[] = {12, 20, 40};
    for (int32_t k = 0; k < 3; ++k) {
        const Barline& made = line(41 + k);
        const Barline& source = line(from[k]);
        // Callout 5 has the highest number in use, so the copy gets 6, and its three lines share
        // it as the sources share 5.
        EXPECT_EQ(made.callno, 6);
        EXPECT_EQ(made.acclbs, source.acclbs);
        EXPECT_EQ(made.mark.text(), source.mark.text());
        EXPECT_EQ(made.code.text(), source.code.text());
        EXPECT_TRUE(made.fab.isblank());
        EXPECT_EQ(made.relcode, 0);
    }
    EXPECT_EQ(line(42).functiongroup, 5);
    EXPECT_EQ(line(12).fab.text(), "X");
    EXPECT_TRUE(bending::islineblank(line(44)));
    // The cursor ends on the blank line below the new ones: 40 + 3 + 1 = 44.
    EXPECT_EQ(activeline(), 44);
    expectclosed();
    // The selection prompt comes before the two points, so those are read from the end of the
    // list.
    ASSERT_GE(view.prompts.size(), 3u);
    EXPECT_EQ(view.prompts[view.prompts.size() - 2], "Copy Bars - Pick a BASE POINT");
    EXPECT_EQ(view.prompts.back(), "Copy Bars - Pick a DISPLACEMENT POINT");
    // The bar list form must be out of the way at each pick, or it would cover the drawing;
    // expectclosed has checked that it is back afterwards.
    for (const auto& showing : view.formsatpicks)
        EXPECT_EQ(std::find(showing.begin(), showing.end(), "CADfrmBarlst"), showing.end());
    const cad::Drawnitemrecord item = cad::drawnitem(6);
    EXPECT_EQ(item.drawnx, 140);
    EXPECT_EQ(item.drawny, 120);

    // The saved drawing: both callouts, each entity tied to its own call
    // number; the hand-drawn line was not picked and stays single.
    cad::caddoc()->SaveAs("C:\\copied.dxf");
    const std::string script = root.host("C/copied.py");
    // The saved file is read by ezdxf, so the result does not rest on the program's own reading of
    // it. The script prints the number of audit errors, then one sorted row per entity with type,
    // position and call number. Values containing HANDLE are left out of the link, which leaves
    // the call number.
    std::ofstream(script) << R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(len(doc.audit().errors))
rows = []
for e in doc.modelspace():
    link = ""
    if e.has_xdata("DorozAZU"):
        for code, value in e.get_xdata("DorozAZU"):
            if code == 1000 and "HANDLE" not in value:
                link = value.strip()
    x, y = (e.dxf.insert.x, e.dxf.insert.y) if e.dxftype() == "TEXT" else \
        (e.vertices[0][0], e.vertices[0][1]) if e.dxftype() == "LEADER" else (e.dxf.start.x, e.dxf.start.y)
    rows.append("%s %g %g %s" % (e.dxftype(), x, y, link))
print("\n".join(sorted(rows)))
)PY";
    // The row for the hand-drawn line ends in a space because its link is empty. The order is that
    // of the sorted text, which puts the copy at 120 before the original at 20.
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/copied.dxf") + "'"),
              "0\nLEADER 120 110 6\nLEADER 20 100 5\nLINE 300 300 \nTEXT 140 120 6\nTEXT 40 110 5\n");
}

// Each case stops the press at a later point than the one before, or by another answer, and the
// same checks follow. The cases share one list and one drawing, so a case that left something
// behind would also upset those after it.
TEST_F(CopyCallouts, RefusalsChangeNothing) {
    lines(40, {{12, acc(12000, 5)}, {40, acc(345, 5)}});
    drawcallout();
    const std::vector<int32_t> before = callnos();
    const int entities = cad::caddoc()->modelspace().Count();
    // Taken after the callout is drawn, so the counts include its record and entities.
    const std::size_t records = app::state().cad.extras.size();
    struct Case {
        const char* name;
        std::function<void()> script;
        int alerts;
    } const cases[] = {
        {"nothing picked",
         [&] {
             view.enter();
             ui.expectmsgbox("No Callouts Selected!", title(1), platform::vbOK);
         },
         1},
        {"no callout among the picks",
         [&] {
             // This box holds only the hand-drawn line. The confirmation still appears with zeros,
             // and even OK ends in a cancel.
             view.box(295, 295, 315, 305).enter();
             ui.expectmsgbox(
                 confirmation(0, 0, " 0 thru 0", "0 lbs = 0.0 tons  ( 0 kg = 0.0 metric tons )"), title(1),
                 platform::vbOK);
             ui.expectmsgbox("Procedure canceled", title(1), platform::vbOK);
         },
         0},
        {"cancelled, metric job",
         [&] {
             // In a metric job the kilograms come first and the pounds stand in brackets, the
             // reverse of the other confirmation.
             app::state().core.lengthmetric = true;
             pickcallout();
             ui.expectmsgbox(confirmation(1, 2, " 12 thru 40",
                                          "5,599 kg = 5.6 metric tons  ( 12,345 lbs = 6.2 tons )"),
                             title(1), platform::vbCancel);
             ui.expectmsgbox("Procedure canceled", title(1), platform::vbOK);
         },
         0},
        {"no base point",
         [&] {
             pickcallout();
             // Esc answers the base point prompt, after both questions have been answered, so
             // nothing may have been copied by then.
             view.esc();
             ui.expectmsgboxtitled(title(1), platform::vbOK);
             ui.expectmsgboxtitled(choicetitle, platform::vbYes);
             ui.expectmsgbox("Points not picked; Procedure canceled.", title(1), platform::vbOK);
         },
         0},
        {"no call numbers left",
         [&] {
             s().barlist()[3].callno = cad::lastcallno;
             pickcallout();
             ui.expectmsgboxtitled(title(1), platform::vbOK);
             ui.expectmsgboxtitled(choicetitle, platform::vbYes);
             ui.expectmsgbox("No more call numbers: this release already uses call number 32767.", "Call numbers",
                             platform::vbOK);
         },
         0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ui.clearshown();
        // The metric and the call number cases change shared state, so it is put back before the
        // script runs, not after, or the script's own change would be lost.
        app::state().core.lengthmetric = false;
        s().barlist()[3].callno = 2;
        k.script();
        s().cmdCopycallouts.userclick();
        ui.verify();
        EXPECT_EQ(static_cast<int>(ui.sounds().size()), k.alerts);
        s().barlist()[3].callno = 2;
        EXPECT_EQ(callnos(), before);
        EXPECT_EQ(cad::caddoc()->modelspace().Count(), entities);
        EXPECT_EQ(app::state().cad.extras.size(), records);
        // Elements 0 to 5: no record was added for a callout 6.
        EXPECT_EQ(app::state().cad.drawnitems.size(), 6u);
        expectclosed();
    }
}

// Walks one run through the answers in order; each copy depends on the flags and lines left by
// those before it.
TEST_F(CopyCallouts, WhereTheNewLinesGo) {
    lines(120, {{7, acc(500, 5)}});
    drawcallout();
    const std::string quittitle = "'Add lines to End of File' - Quit asking?";
    const std::string quit = "For the duration of this DorozAZU session (until you exit DorozAZU):" + two +
                             "Do you want to quit being asked 'Add lines to End of File'?";
    // Each copy adds one line under the next call number.
    int16_t callno = 5;
    // The copies land 100 to the right, outside the pick box at x = 15 to 35, so each press finds
    // only callout 5 with its single line. The questions about the place are queued between the
    // choice and the success message, where the press asks them.
    auto copyonce = [&](int32_t highlighted, const std::function<void()>& questions) {
        s().zactivateindex(highlighted, 11);
        pickcallout();
        view.click(5, 5).click(105, 5);
        ui.expectmsgboxtitled(title(1), platform::vbOK);
        ui.expectmsgboxtitled(choicetitle, platform::vbYes);
        questions();
        ui.expectmsgbox("Procedure Successfully Completed", title(1), platform::vbOK);
        ui.expectmsgboxtitled(presstitle, platform::vbNo);
        s().cmdCopycallouts.userclick();
        ui.verify();
        // Raised after the press, so callno is then the number of the copy just made: 6 after the
        // first.
        ++callno;
    };
    // Yes: after line 120, before the blank last line.
    copyonce(25, [&] {
        ui.expectmsgbox("Currently, the DorozAZU screen has highlighted Line 25 of 120 Total Lines" + two +
                            "These 1 new lines you're adding would be inserted BEFORE line 25" + two +
                            "Instead, would you prefer that these new Lines be added at the END of the file?" + two,
                        title(1), platform::vbYes);
    });
    EXPECT_EQ(line(121).callno, callno);

    EXPECT_TRUE(bending::islineblank(line(122)));
    // No: before line 25; the offer to stop asking comes once a run.
    copyonce(25, [&] {
        ui.expectmsgboxtitled(title(1), platform::vbNo);
        ui.expectmsgbox(quit, quittitle, platform::vbNo);
    });
    // The new line takes the place of the highlighted one, which moves down.
    EXPECT_EQ(line(25).callno, callno);
    // Only the question about the end is queued: the offer to stop asking was already made and
    // must not come again.
    copyonce(25, [&] { ui.expectmsgboxtitled(title(1), platform::vbNo); });
    EXPECT_EQ(line(25).callno, callno);
    EXPECT_EQ(line(26).callno, callno - 1);
    // Once the user quits being asked, the lines go before the highlighted one.
    s().addtoendasked = false;
    // With the asked flag cleared, the offer comes once more, and Yes now sets the choice for the
    // copies that follow.
    copyonce(25, [&] {
        ui.expectmsgboxtitled(title(1), platform::vbNo);
        ui.expectmsgbox(quit, quittitle, platform::vbYes);
    });
    // An empty set of questions: an unexpected message box would not match the script.
    copyonce(30, [] {});
    EXPECT_EQ(line(30).callno, callno);
    // Below the last used line nothing is asked either.
    s().addtoendquit = false;
    // The blank line at the end. Asking is switched on again just above, so the silence here comes
    // from the cursor's place and not from the earlier choice.
    const int32_t last = static_cast<int32_t>(s().barlist().size()) - 1;
    copyonce(last, [] {});
    EXPECT_EQ(line(last).callno, callno);
    EXPECT_TRUE(bending::islineblank(line(last + 1)));
    // One line was added: the size was last + 1 and is now last + 2.
    EXPECT_EQ(s().barlist().size(), static_cast<std::size_t>(last + 2));
}

TEST_F(CopyCallouts, MirrorInBothProgramsPutsTheSettingsBack) {
    for (bool intellicad : {false, true}) {
        SCOPED_TRACE(intellicad ? "IntelliCAD" : "AutoCAD");
        opendrawing(intellicad);
        lines(40, {{12, acc(100, 5)}});
        drawcallout();
        auto& doc = *cad::caddoc();
        // Both variables start at the opposite of what mirroring needs, so a change during the
        // picks and a return afterwards can both be seen.
        doc.SetVariable("ORTHOMODE", 0);
        doc.SetVariable("MIRRTEXT", 1);
        std::vector<double> duringpicks;
        // Records a pair of values at each pick, ORTHOMODE first.
        view.onpick = [&] {
            duringpicks.push_back(cad::caddoc()->GetVariable("ORTHOMODE"));
            duringpicks.push_back(cad::caddoc()->GetVariable("MIRRTEXT"));
        };
        s().addtoendquit = true;
        pickall();
        // The second point is 1 across and 50 up, so ORTHO moves it to (100, 50). The mirror line
        // is x = 100 and x becomes 200 - x: the text's 40 gives 160.
        view.click(100, 0).click(101, 50);  // ORTHO makes it vertical
        ui.expectmsgboxtitled(title(1), platform::vbOK);
        ui.expectmsgboxtitled(choicetitle, platform::vbNo);
        ui.expectmsgbox("Procedure Successfully Completed", title(1), platform::vbOK);
        ui.expectmsgboxtitled(presstitle, platform::vbNo);
        s().cmdCopycallouts.userclick();
        ui.verify();
        // The second press below must not add to the list already compared, and the function
        // refers to a variable that ends with this round.
        view.onpick = nullptr;
        // Three picks: the selection still sees the user's 0 and 1, and the two points see
        // ORTHOMODE 1 and MIRRTEXT 0.
        EXPECT_EQ(duringpicks, (std::vector<double>{0, 1, 1, 0, 1, 0}));
        EXPECT_EQ(doc.GetVariable("ORTHOMODE"), 0);
        EXPECT_EQ(doc.GetVariable("MIRRTEXT"), 1);
        EXPECT_EQ(cad::drawnitem(6).drawnx, 160);
        EXPECT_EQ(line(1).callno, 6);

        // The mirrored text reads forwards, its middle across the line.
        const std::string copyhandle = app::trimnulls(cad::drawnitem(6).handle1);
        const cad::Entity copy = doc.HandleToObject(copyhandle);
        const cad::Entity original = doc.HandleToObject(app::trimnulls(cad::drawnitem(5).handle1));
        EXPECT_EQ(copy.TextString(), "2 #5 x 10-00");
        // The cosine accepts an angle of 0 or a full turn alike, and rejects text turned upside
        // down.
        EXPECT_NEAR(std::cos(copy.Rotation()), 1, 1e-9);
        platform::automation::Point l1, u1, l2, u2;
        original.GetBoundingBox(l1, u1);
        copy.GetBoundingBox(l2, u2);
        // The text is not reversed, so its box and not its direction shows the mirroring: the
        // middle x of the two boxes must add up to 200.
        EXPECT_NEAR((l2.x + u2.x) / 2, 200 - (l1.x + u1.x) / 2, 1e-6);

        // Points not given: the settings are put back all the same.
        ui.clearshown();
        // The original is still in the pick box, while the first copy lies beyond its right edge
        // at x = 100.
        pickall();
        view.esc();
        ui.expectmsgboxtitled(title(1), platform::vbOK);
        ui.expectmsgboxtitled(choicetitle, platform::vbNo);
        ui.expectmsgbox("Points not picked; Procedure canceled.", title(1), platform::vbOK);
        s().cmdCopycallouts.userclick();
        ui.verify();
        EXPECT_EQ(doc.GetVariable("ORTHOMODE"), 0);
        EXPECT_EQ(doc.GetVariable("MIRRTEXT"), 1);
        expectclosed();
        s().addtoendquit = false;
    }
}

TEST_F(CopyCallouts, LaterCopiesOfOnePress) {
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirror" : "copy");
        // A new drawing and empty records for each round, so the copies are 6 and 7 in both.
        opendrawing(false);
        lines(40, {{12, acc(100, 5)}});
        drawcallout();
        s().addtoendquit = true;
        // Prompts and bases of the first round would otherwise be counted in the second.
        view.prompts.clear();
        view.bases.clear();
        pickcallout();
        if (mirror)
            view.click(100, 0).click(100, 50).click(0, 200).click(50, 200);
        else
            view.click(5, 5).click(105, 5).click(5, 55);
        ui.expectmsgboxtitled(title(1), platform::vbOK);
        ui.expectmsgboxtitled(choicetitle, mirror ? platform::vbNo : platform::vbYes);
        ui.expectmsgbox("Procedure Successfully Completed", title(1), platform::vbOK);
        ui.expectmsgbox("One copy of the original callout(s) has just been made." + two +
                            "Would you like to make ANOTHER COPY of these same bars?",
                        presstitle, platform::vbYes);
        // The second copy has its own number in the title, while the question after it gives the
        // count made so far.
        ui.expectmsgbox("Procedure Successfully Completed", title(2), platform::vbOK);
        ui.expectmsgbox("2 copies of the original callout(s) have been made." + two +
                            "Would you like to make ANOTHER COPY of these same bars?",
                        presstitle, platform::vbNo);
        s().cmdCopycallouts.userclick();
        ui.verify();
        // A plain copy asks for the base point once and then only for displacements; mirroring
        // needs both points of a new line for each copy.
        const std::vector<std::string> prompts =
            mirror ? std::vector<std::string>{"Mirror Copy - Pick first of 2 Points",
                                              "Mirror Copy - Pick second of 2 Points",
                                              "Mirror Copy - Pick first of 2 Points",
                                              "Mirror Copy - Pick second of 2 Points"}
                   : std::vector<std::string>{"Copy Bars - Pick a BASE POINT", "Copy Bars - Pick a DISPLACEMENT POINT",
                                              "Copy Bars - Pick a DISPLACEMENT POINT"};
        ASSERT_EQ(view.prompts.size(), prompts.size() + 1);  // after the selection
        EXPECT_EQ(std::vector<std::string>(view.prompts.begin() + 1, view.prompts.end()), prompts);
        if (!mirror) {
            // The last pick is drawn from the base point given for the first copy, (5, 5), which
            // shows that it was kept.
            ASSERT_TRUE(view.bases.back().has_value());
            EXPECT_EQ(view.bases.back()->x, 5);
            EXPECT_EQ(view.bases.back()->y, 5);
        }
        // Each copy numbers on from the one before; both come from the originals.
        EXPECT_EQ(cad::drawnitem(6).drawnx, mirror ? 160 : 140);
        // The second copy moves by (0, 50) or is mirrored about y = 200, where 400 - 110 = 290.
        // Its x stays 40 both ways; had it been made from the first copy, x would be 140 or 160.
        EXPECT_EQ(cad::drawnitem(7).drawnx, 40);
        EXPECT_EQ(cad::drawnitem(7).drawny, mirror ? 290 : 160);
        int32_t six = 0, seven = 0;
        // Adds 1 for each line that carries the number; one source line must give one line per
        // copy.
        for (int32_t c : callnos()) six += c == 6, seven += c == 7;
        EXPECT_EQ(six, 1);
        EXPECT_EQ(seven, 1);
        expectclosed();
        s().addtoendquit = false;
    }
}

// Every function group number in use: the copy's lines could only share
// groups with others, so nothing is copied.
TEST_F(CopyCallouts, NoFunctionGroupNumbersLeftChangesNothing) {
    lines(40, {{12, BarlineBuilder(acc(12000, 5)).functiongroup(4)}, {40, acc(345, 5)}});
    drawcallout();
    std::vector<Barline> v = s().barlist();
    std::vector<Barline> others;
    for (int32_t g = 1; g <= 32767; ++g)
        if (g != 4) others.push_back(BarlineBuilder(acc(1, 1)).functiongroup(static_cast<int16_t>(g)));
    v.insert(v.end() - 1, others.begin(), others.end());
    load(v);
    // Counted after the long list is loaded, so it is the size the press must leave.
    const std::size_t before = s().barlist().size();
    const int entities = cad::caddoc()->modelspace().Count();
    const std::size_t records = app::state().cad.extras.size();
    // No points are queued: the refusal comes after the choice and before the first point.
    pickcallout();
    ui.expectmsgboxtitled(title(1), platform::vbOK);
    ui.expectmsgboxtitled(choicetitle, platform::vbYes);
    ui.expectmsgbox("No more function group numbers: this release already uses every number up to 32767.",
                    "Function groups", platform::vbOK);
    s().cmdCopycallouts.userclick();
    ui.verify();
    EXPECT_EQ(s().barlist().size(), before);
    // The source line must keep its group, as a refused copy may not renumber it either.
    EXPECT_EQ(s().barlist()[12].functiongroup, 4);
    EXPECT_EQ(cad::caddoc()->modelspace().Count(), entities);
    EXPECT_EQ(app::state().cad.extras.size(), records);
    EXPECT_EQ(app::state().cad.drawnitems.size(), 6u);
    expectclosed();
}

}  // namespace
