// The CAD Callout button on the detailing screen: lines typed in the
// choices or clicked in the grid, the callout drawn where the user picks
// and tied to its lines (read back through ezdxf and after a reopen), the
// same callout drawn again under its number, a drawn bar that goes with
// its deleted line, and every way the command
// stops without changing the drawing or the call numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/language/text.h"
#include "app/state/calloutstate.h"
#include "cad/callouts/choices/calloutchoices.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/drawing/drawing.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/detailingsetup.h"
#include "support/scriptedview.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

const std::string crlf = "\r\n";
// The message box must match this text to the character, with the line breaks as CR LF. Yes leads
// to clicking the lines in the grid, No to typing them in the choices, and Cancel stops the
// command.
const std::string question = crlf + "You can TYPE the Starting and Ending Line Numbers" + crlf +
                             "--OR--  You can CLICK on Start line - CLICK on End line" + crlf + crlf +
                             "Do you want to CLICK the line numbers?" + crlf;
const char* const questiontitle = "DorozAZU Callout Lines";

// Each test loads a list, queues the expected boxes and the answers for the choices, scripts the
// picks in the view, and only then runs cmdAutocadcall_Click, which uses them all up in one go.
// ui.verify afterwards checks the queued boxes. The drawing is then judged in memory through doc,
// or from the saved file through readback.
class CalloutButton : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        doc = &testsupport::openreleasedrawing(view);
        // The link between a text and its callout is extended data under this application name,
        // which readback looks up again by the same name.
        doc->RegisterApp("DorozAZU");
        cad::setentitytypecodes();
        // No leader and no displacement after the point: one pick.
        testsupport::cadpref(41, "N");
        testsupport::cadpref(42, "N");
        // Answers the choices whenever the command shows them. The handler reads choose at that
        // moment, so a test may replace it up to the click on the button. An answer that closes
        // the form, such as Cancel, leaves it invisible and OK is then not pressed; with choose
        // empty, OK is pressed on the form as it stands.
        ui.onmodal<cad::CADfrmzALinputs>([this](cad::CADfrmzALinputs& f) {
            ++choicesshown;
            if (choose) choose(f);
            if (f.visible()) f.cmdOkay.userclick();
        });
    }
    // n lines of #5 bars, lengths 8-00 on, no call numbers.
    static std::vector<datafiles::Barline> plain(int32_t n) {
        // Lines count from 1, so the vector has one element more than there are lines and element
        // 0 stays unused.
        std::vector<datafiles::Barline> v(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i)
            v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5").taglen(384 + 16 * i);
        return v;
    }
    // The choices answered with these lines and format.
    void choosing(int first, int last, int format) {
        // The values are captured by copy because the answer runs later, when the form is shown
        // and this method has long returned. A format other than 2, 6 or 9 clicks no option and
        // leaves the form's own choice.
        choose = [first, last, format](cad::CADfrmzALinputs& f) {
            f.txtLinenumberstart.setText(std::to_string(first));
            f.txtLinenumberend.setText(std::to_string(last));
            if (format == 2) f.optFormat2.userclick();
            if (format == 6) f.optFormat6.userclick();
            if (format == 9) f.optFormat9.userclick();
        };
        // The flag is read here and not when the form opens, so a test has to set doconly before
        // it calls typed or drawcallout.
        if (doconly) {
            // The first answer is copied out before choose is overwritten; a wrapper that called
            // choose itself would call itself without end.
            auto typedin = choose;
            choose = [typedin](cad::CADfrmzALinputs& f) {
                typedin(f);
                f.chkDocumentationonly.userclick();
            };
        }
    }
    // No at the question, then the lines typed.
    void typed(int first, int last, int format = 6) {
        // Only queues the answers; nothing is drawn until the button is clicked. Since this also
        // sets choose, a test that wants another answer in the form must assign it after this
        // call.
        ui.expectmsgbox(question, questiontitle, platform::vbNo);
        choosing(first, last, format);
    }
    std::vector<platform::Entity*> texts() const {
        std::vector<platform::Entity*> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == platform::EntityKind::Text) found.push_back(e);
        return found;
    }
    std::vector<int16_t> callnos(int32_t first, int32_t last) {
        std::vector<int16_t> found;
        for (int32_t i = first; i <= last; ++i) found.push_back(line(i).callno);
        return found;
    }
    // The saved drawing through ezdxf: the audit's error count, and each
    // text with its link.
    nlohmann::json readback(const std::string& name) {
        // The path on the program's C: drive and root.host("C/...") name the same file, so Python
        // opens what was just saved.
        cad::caddoc()->SaveAs("C:\\" + name);
        const std::string script = root.host("C/read.py");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before Python starts. Texts without the extended data come back with an
        // empty link.
        std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = {"errors": len(doc.audit().errors), "texts": [],
       "polylines": len(doc.modelspace().query("LWPOLYLINE POLYLINE"))}
for e in doc.modelspace().query("TEXT"):
    link = [t.value for t in e.get_xdata("DorozAZU")] if e.has_xdata("DorozAZU") else []
    out["texts"].append({"handle": e.dxf.handle, "text": e.dxf.text, "link": link,
                         "insert": [round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4)]})
print(json.dumps(out))
)PY";
        // Output that is not JSON, as when the script fails before its print, makes parse throw
        // and the test fail.
        return nlohmann::json::parse(
            testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/" + name) + "'"));
    }
    bool focusongrid() { return s().activeControl() == &s().zgrid; }
    // Handles of the lines' own texts.
    std::vector<std::string> handles(int32_t first, int32_t last) {
        std::vector<std::string> found;
        for (int32_t i = first; i <= last; ++i) found.push_back(app::trimnulls(line(i).cadentityhandle.raw()));
        return found;
    }
    // Looks through the model space only, so a text that was erased counts as gone even if a line
    // still holds its handle.
    bool indrawing(const std::string& handle) {
        for (platform::Entity* e : doc->modelspace())
            if (e->handle() == handle) return true;
        return false;
    }
    // The callout of lines first to last drawn as a user would: typed,
    // format 6, placed at (x, y).
    void drawcallout(int first, int last, double x = 100, double y = 50) {
        // The click is scripted before the command runs because the command asks for the point
        // while it is running.
        typed(first, last);
        view.click(x, y);
        s().cmdAutocadcall_Click();
        ui.verify();
    }

    testsupport::ScriptedView view;
    // Points to the drawing opened in SetUp and does not follow a later change of cad::caddoc().
    platform::Document* doc = nullptr;
    std::function<void(cad::CADfrmzALinputs&)> choose;
    int choicesshown = 0;
    bool doconly = false;  // the choices ticked documentation only
};

TEST_F(CalloutButton, TypedLinesDrawnAtThePickedPointAndTiedToThem) {
    auto v = plain(6);
    v[1].callno = 4;
    load(v);
    typed(3, 5);
    view.click(100, 50);
    s().cmdAutocadcall_Click();
    ui.verify();
    EXPECT_EQ(callnos(1, 6), (std::vector<int16_t>{4, 0, 5, 5, 5, 0}));
    EXPECT_EQ(cad::drawnitem(5).drawnformat, 6);
    // One prompt for the point and no more, as preferences 41 and 42 are both N.
    EXPECT_EQ(view.prompts.size(), 1u);
    EXPECT_TRUE(s().visible());
    EXPECT_FALSE(s().calloutcommandrunning);

    const nlohmann::json back = readback("typed.dxf");
    EXPECT_EQ(back["errors"], 0);
    ASSERT_EQ(back["texts"].size(), 3u);
    // The texts are expected in line order, so index k belongs to line k + 3.
    for (std::size_t k = 0; k < 3; ++k) {
        const nlohmann::json& t = back["texts"][k];
        // The call number is the last value of the link, written with a leading blank.
        EXPECT_EQ(t["link"].back(), " 5");
        EXPECT_EQ(t["insert"][0], 100);
        EXPECT_EQ(t["handle"], app::trimnulls(line(static_cast<int32_t>(k) + 3).cadentityhandle.raw()));
    }

    // Saved, closed and opened again: the lines' handles, the extras
    // records and the drawn-items record still find the texts.
    cad::savecalloutsfile("C:\\ZORVA97\\DATA\\1001-1.DEC");
    cad::saveextrasfile("C:\\ZORVA97\\DATA\\1001-1.DEE");
    cad::caddoc()->SaveAs("C:\\reopen.dxf");
    cad::caddoc()->Close(false);
    // Both lists are emptied so that what is checked below can only come from the files. The
    // detailing lines themselves stay in memory, and their handles must still fit the reopened
    // drawing.
    app::state().cad.drawnitems.clear();
    app::state().cad.extras.clear();
    cad::loadcallouts("C:\\ZORVA97\\DATA\\1001-1.DEC");
    cad::loadextras("C:\\ZORVA97\\DATA\\1001-1.DEE");
    // From here on the test goes through cad::caddoc(), because doc still stands for the drawing
    // that was closed.
    cad::caddoc() = cad::cadapp()->documents().Open("C:\\reopen.dxf");
    EXPECT_EQ(cad::drawnitem(5).drawnformat, 6);
    int linked = 0;
    for (std::size_t k = 1; k < app::state().cad.extras.size(); ++k) {
        const cad::Extrasrecord r = cad::unpackextras(app::state().cad.extras[k]);
        // Records of other callouts are passed over; exactly three must remain, one for each text,
        // and each handle must lead to an entity whose link gives 5 again.
        if (r.extraline != 5) continue;
        ++linked;
        std::string tag;
        EXPECT_EQ(cad::Coval(cad::caddoc()->HandleToObject(app::trimnulls(r.handle)), tag), 5);
    }
    EXPECT_EQ(linked, 3);
    for (int32_t i = 3; i <= 5; ++i) {
        const cad::Entity text = cad::caddoc()->HandleToObject(app::trimnulls(line(i).cadentityhandle.raw()));
        EXPECT_NE(text.TextString().find("#5"), std::string::npos) << i;
    }
}

TEST_F(CalloutButton, TheSameCalloutAgainIsDrawnUnderItsNumber) {
    load(plain(6));
    drawcallout(3, 5);
    // The handles are taken before the second drawing, which gives the lines new ones.
    const auto first = handles(3, 5);
    drawcallout(3, 5, 200, 80);
    // The lines already carry 1 from the first drawing, and the second keeps it instead of taking
    // 2.
    EXPECT_EQ(callnos(3, 5), (std::vector<int16_t>(3, 1)));
    ASSERT_EQ(texts().size(), 3u);
    // A count of three texts would also fit if the old ones had merely stayed, so the old handles
    // must be gone and the new ones present.
    for (const std::string& h : first) EXPECT_FALSE(indrawing(h)) << h;
    for (const std::string& h : handles(3, 5)) EXPECT_TRUE(indrawing(h)) << h;
    EXPECT_EQ(texts()[0]->p1.x, 200);
    EXPECT_EQ(cad::drawnitem(1).drawnx, 200);
}

TEST_F(CalloutButton, ABarDrawnForALineStaysWhenTheLineIsCalledOut) {
    // Returns handles rather than a count, so that comparing two results shows the very same bar
    // is still there and was not erased and drawn anew.
    auto bars = [&] {
        std::vector<std::string> found;
        for (platform::Entity* e : doc->modelspace())
            if (e->kind == platform::EntityKind::Polyline2d) found.push_back(e->handle());
        return found;
    };
    // The bar on the first line of the callout, which keeps its number,
    // and on the last, whose number gives way to the first line's higher
    // one (as leaving line 9 gives it).
    for (int32_t barline : {9, 11}) {
        SCOPED_TRACE(barline);
        // Both passes share one drawing, so the bar and texts of the first pass are cleared before
        // the counts of the second.
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        auto v = plain(11);
        // Gives the plain line a bent shape with its three dimensions while its quantity and size
        // stay as they were.
        v[static_cast<std::size_t>(barline)] =
            BarlineBuilder(v[static_cast<std::size_t>(barline)]).type("17").dim('B', 48).dim('C', 144).dim('D', 48);
        load(v);
        // Double click on Typ: the bar with its label, under a call number
        // of its own.
        view.click(1, 2).click(5, 2);
        ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "");
        s().zgrid_DblClick(21, s().gridrowforline(barline));
        const auto bar = bars();
        ASSERT_EQ(bar.size(), 1u);
        ASSERT_GT(line(barline).callno, 0);
        ASSERT_EQ(texts().size(), 1u);
        const std::string label = texts()[0]->handle();
        if (barline == 11) line(9).callno = 20;

        drawcallout(9, 11);
        const int16_t callno = line(9).callno;
        EXPECT_EQ(callnos(9, 11), std::vector<int16_t>(3, callno));
        EXPECT_EQ(bars(), bar);
        // The callout's own texts take the label's place.
        EXPECT_FALSE(indrawing(label));
        EXPECT_EQ(texts().size(), 3u);
        for (const std::string& h : handles(9, 11)) EXPECT_TRUE(indrawing(h)) << h;

        // Drawn again, the callout still leaves the bar.
        drawcallout(9, 11, 200, 80);
        EXPECT_EQ(bars(), bar);
        EXPECT_EQ(texts().size(), 3u);
        const nlohmann::json back = readback("drawnbar.dxf");
        EXPECT_EQ(back["errors"], 0);
        EXPECT_EQ(back["texts"].size(), 3u);
    }
}

// A bar drawn for a line goes when the line is deleted, with or without a
// callout over it; deleting another line of its callout leaves it.
TEST_F(CalloutButton, ABarDrawnForALineGoesWithTheLine) {
    struct Case {
        const char* what;
        int32_t calloutlast;  // 0: no callout
        int32_t deleted;
        std::size_t bars, texts;  // left in the saved drawing
    } cases[] = {
        {"no callout", 0, 9, 0, 0},
        {"its own callout", 9, 9, 0, 0},
        {"first line of a longer callout", 11, 9, 0, 2},
        {"another line of its callout", 11, 10, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        auto v = plain(11);
        v[9] = BarlineBuilder(v[9]).type("17").dim('B', 48).dim('C', 144).dim('D', 48).mark("5A1");
        load(v);
        view.click(1, 2).click(5, 2);
        ui.expectinputboxtitled("Draw bar in SECTION VIEW or PLAN VIEW or 3D?", "");
        s().zgrid_DblClick(21, s().gridrowforline(9));
        // A number on the line shows that the double click did draw the bar; without this check
        // the cases expecting no bar could pass on a bar that was never drawn.
        ASSERT_GT(line(9).callno, 0);
        // Without a callout the bar's own label is the text that has to disappear with it.
        if (c.calloutlast > 0) drawcallout(9, c.calloutlast);

        ui.expectmsgbox("Are you SURE", "Delete Line  " + std::to_string(c.deleted), platform::vbYes);
        // Delete in the line's number column, as the user deletes a line.
        s().zgrid.SetActiveCell(9, s().gridrowforline(c.deleted));
        s().zgrid.userkey(platform::vbKeyDelete);
        ui.verify();
        const nlohmann::json back = readback("deletedbar.dxf");
        EXPECT_EQ(back["errors"], 0);
        // Counted in the saved file, so a polyline left behind there is found too.
        EXPECT_EQ(back["polylines"], c.bars);
        EXPECT_EQ(back["texts"].size(), c.texts);
    }
}

TEST_F(CalloutButton, ClickedRows) {
    // Clicks at ticks 2 and 4 come before any reminder is due. In the third case the first click
    // waits until tick 12, so one reminder for the starting line comes first and is answered with
    // OK.
    struct Case {
        const char* name;
        int clickstart, clickend;  // ticks of a second at which rows are clicked; 0 never
        std::vector<std::pair<std::string, int>> reminders;  // text and answer
        bool drawn;
    } cases[] = {
        {"two clicks", 2, 4, {}, true},
        {"the last line first", 2, 4, {}, true},
        {"reminded, then clicked", 12, 14, {{"Waiting for you to click starting line", platform::vbOK}}, true},
        {"cancelled at the second reminder", 2, 0,
         {{"Waiting for you to click ending line", platform::vbCancel}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(plain(6));
        ui.expectmsgbox(question, questiontitle, platform::vbYes);
        for (const auto& r : c.reminders) ui.expectmsgbox(r.first, "DorozAZU Call", r.second);
        const bool reversed = std::string(c.name) == "the last line first";
        int ticks = 0;
        int lineschosen = 0;
        // Plays the user while the command waits: each pass moves the clock on by 1 and clicks a
        // row when its tick has come. Without the advance no reminder would fall due.
        ui.ondoevents = [&] {
            // Events handled outside the wait are not counted, so the ticks measure waiting time
            // only.
            if (!s().calloutcommandrunning) return;
            clock.advance(1);
            ++ticks;
            if (ticks == c.clickstart) s().zgrid_Click(15, reversed ? 5 : 3);
            if (ticks == c.clickend) s().zgrid_Click(15, reversed ? 3 : 5);
        };
        choose = [&](cad::CADfrmzALinputs& f) {
            // Packs both boxes into one number, start times ten plus end. Clicking 5 and then 3
            // must also give 35 and not 53, so the lines are put in order before the choices show
            // them.
            lineschosen = std::stoi(app::trimnulls(f.txtLinenumberstart.text())) * 10 +
                          std::stoi(app::trimnulls(f.txtLinenumberend.text()));
        };
        if (c.drawn) view.click(100, 50);
        // Focus starts on the button, so finding it on the grid after a cancelled callout shows
        // that the command moved it there.
        s().cmdAutocadcall.SetFocus();
        s().cmdAutocadcall_Click();
        // The handler refers to local variables of this loop pass and must not outlive them.
        ui.ondoevents = nullptr;
        ui.verify();
        EXPECT_FALSE(s().calloutcommandrunning);
        if (c.drawn) {
            EXPECT_EQ(lineschosen, 35);
            EXPECT_EQ(callnos(2, 6), (std::vector<int16_t>{0, 1, 1, 1, 0}));
            EXPECT_EQ(texts().size(), 3u);
        } else {
            // Cancelling the reminder ends the command before the choices are reached.
            EXPECT_EQ(choicesshown, 0);
            EXPECT_TRUE(focusongrid());
            EXPECT_TRUE(texts().empty());
        }
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        // The drawn cases each raise this count, so the cancelled case could not find 0 without
        // the reset.
        choicesshown = 0;
        app::state().cad.calloutfirstline = app::state().cad.calloutlastline = 0;
    }
}

TEST_F(CalloutButton, AClosingScreenEndsTheWaitAtOnce) {
    load(plain(4));
    ui.expectmsgbox(question, questiontitle, platform::vbYes);
    int ticks = 0;
    double closedat = 0;
    ui.ondoevents = [&] {
        // The screen begins to close on the third pass of the wait, and the time is noted then.
        // Later passes return early, so the noted time is not overwritten.
        if (!s().calloutcommandrunning || ++ticks != 3) return;
        app::state().core.barlstclosing = true;
        closedat = clock.secondsSinceMidnight();
    };
    s().cmdAutocadcall_Click();
    const double ended = clock.secondsSinceMidnight();
    ui.ondoevents = nullptr;
    // This flag belongs to the application's state and not to the screen, so it is put back before
    // anything else runs.
    app::state().core.barlstclosing = false;
    ui.verify();  // no reminder
    // Shows that the wait did reach its third pass; otherwise the comparison of times below would
    // say nothing.
    EXPECT_GT(closedat, 0);
    EXPECT_LT(ended - closedat, 0.1);
    EXPECT_FALSE(s().calloutcommandrunning);
    EXPECT_EQ(choicesshown, 0);
}

TEST_F(CalloutButton, ADocumentationCalloutTouchesNoNumbers) {
    load(plain(6));
    drawcallout(3, 5);
    const auto drawnhandles = handles(3, 5);
    const std::size_t records = app::state().cad.drawnitems.size();
    // Set after the first callout, which has to be a real one with numbers and a record that can
    // be compared.
    doconly = true;
    drawcallout(2, 5);
    EXPECT_EQ(callnos(2, 5), (std::vector<int16_t>{0, 1, 1, 1}));
    EXPECT_EQ(texts().size(), 7u);
    for (const std::string& h : drawnhandles) EXPECT_TRUE(indrawing(h)) << h;
    EXPECT_EQ(app::state().cad.drawnitems.size(), records);
    EXPECT_EQ(cad::drawnitem(1).drawnformat, 6);
}

TEST_F(CalloutButton, StoppedCalloutsChangeNothing) {
    struct Case {
        const char* name;
        // Called only after the list is loaded and the starting state noted, so a script may queue
        // boxes and also change a line.
        std::function<void()> script;
    };
    const std::string many = "Warning: There are More than 10 different callout numbers in this callout";
    Case cases[] = {
        {"cancel at the question", [&] { ui.expectmsgbox(question, questiontitle, platform::vbCancel); }},
        {"cancel in the choices",
         [&] {
             typed(2, 6);
             // Replaces the answer that typed has just set; the form is closed by it, so OK is not
             // pressed afterwards.
             choose = [](cad::CADfrmzALinputs& f) { f.cmdCancel.userclick(); };
         }},
        {"two vary groups",
         [&] {
             typed(2, 4, 9);
             ui.expectmsgbox("Warning: This is not a valid varygroup. Must Cancel", "Vary Group Callout not suitable!",
                             platform::vbOK);
         }},
        {"vary group 0",
         [&] {
             typed(5, 6, 9);
             ui.expectmsgbox("Warning: This is not a valid varygroup. Must Cancel", "Vary Group Callout not suitable!",
                             platform::vbOK);
         }},
        {"many call numbers",
         [&] {
             typed(1, 14);
             ui.expectmsgbox(many, "Callout Has Many Different Call Numbers!", platform::vbCancel);
         }},
        {"no point picked",
         [&] {
             typed(2, 6);
             view.esc();
         }},
        {"a bend schedule without bent bars",
         [&] {
             // The lines from plain are all straight, so a bend schedule finds nothing to list.
             typed(2, 6, 2);
             ui.expectmsgbox("No Bent Bars For Bend Schedule", "DorozAZU Callout", platform::vbOK);
         }},
        {"no call numbers left",
         [&] {
             line(14).callno = cad::lastcallno;
             typed(2, 6);
             ui.expectmsgbox("No more call numbers: these lines would need call numbers beyond 32767.", "Call numbers",
                             platform::vbOK);
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = plain(14);
        v[2].varygroup = v[3].varygroup = 1;
        v[4].varygroup = 2;
        for (int i = 7; i <= 14; ++i) v[static_cast<std::size_t>(i)].callno = static_cast<int16_t>(10 + i);
        v[1].callno = 2;
        v[3].callno = 3;  // from line 1 on, 11 changes of call number
        load(v);
        drawcallout(5, 6);  // lines 5 and 6 get 25
        app::calloutstate().noexistingcalloutwarning = true;
        const auto before = callnos(1, 14);
        const auto drawn = handles(5, 6);
        const auto formats = cad::drawnitem(25).drawnformat;
        c.script();
        s().cmdAutocadcall.SetFocus();
        s().cmdAutocadcall_Click();
        ui.verify();
        line(14).callno = 24;  // as it was before the last number was taken
        EXPECT_EQ(callnos(1, 14), before);
        EXPECT_EQ(texts().size(), 2u);
        for (const std::string& h : drawn) EXPECT_TRUE(indrawing(h)) << h;
        EXPECT_EQ(cad::drawnitem(25).drawnformat, formats);
        EXPECT_TRUE(focusongrid());
        EXPECT_TRUE(s().visible());
        // A refused vary-group callout and a bend schedule are back to the
        // detailing callout.
        EXPECT_EQ(app::state().cad.calloutformat, 6);
        app::calloutstate().noexistingcalloutwarning = false;
        // The cases share one drawing and one application state, so the texts, the answer, the
        // line range and the heading are cleared for the next one.
        for (platform::Entity* e : doc->modelspace()) e->Delete();
        choose = nullptr;
        app::state().cad.calloutfirstline = app::state().cad.calloutlastline = 0;
        app::state().cad.calloutheading.clear();  // a chart's heading stays
    }
}

TEST_F(CalloutButton, LapScheduleBesideABendSchedule) {
    auto v = plain(4);
    for (std::size_t i : {2u, 3u}) v[i] = BarlineBuilder(v[i]).type("17").dim('B', 48).dim('C', 144).dim('D', 48);
    v[4].szgr = "#8";
    // The preference is on for both callouts, which leaves the format as the difference between
    // them.
    testsupport::cadpref(126, "Y");
    auto drawntexts = [&] {
        std::vector<std::string> found;
        for (platform::Entity* e : texts()) found.push_back(e->text);
        return found;
    };
    auto has = [](const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    };
    // A detailing callout never has one.
    load(v);
    typed(2, 3);
    view.click(0, 0);
    s().cmdAutocadcall_Click();
    ui.verify();
    EXPECT_FALSE(has(drawntexts(), "LAP"));
    // Removes the first callout's texts so that they are not taken for part of the chart.
    for (platform::Entity* e : doc->modelspace()) e->Delete();

    // The chart lists the sizes of the whole list, the straight #8 too.
    typed(2, 3, 2);
    view.click(0, 0);
    s().cmdAutocadcall_Click();
    ui.verify();
    const auto chart = drawntexts();
    EXPECT_TRUE(has(chart, "LAP"));
    std::vector<std::string> sizes;
    // The bend schedule may write bar sizes of its own, so sizes are collected in drawing order
    // and only the last two are compared.
    for (const std::string& t : chart)
        if (t == "#5" || t == "#8") sizes.push_back(t);
    // Stops the test before end() - 2 could point ahead of the beginning of a shorter list.
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sizes.end() - 2, sizes.end()), (std::vector<std::string>{"#5", "#8"}));
    // The next callout starts as a detailing callout again.
    EXPECT_EQ(app::state().cad.calloutformat, 6);
    EXPECT_EQ(app::state().cad.calloutfirstline, 0);
}

TEST_F(CalloutButton, ElevenCallNumbersAskOnce) {
    auto v = plain(13);
    // Every line has its own number, 13 in all, which is over the limit of 10.
    for (int i = 1; i <= 13; ++i) v[static_cast<std::size_t>(i)].callno = static_cast<int16_t>(i);
    load(v);
    typed(1, 13);
    ui.expectmsgbox("Warning: There are More than 10 different callout numbers in this callout",
                    "Callout Has Many Different Call Numbers!", platform::vbOK);
    view.click(0, 0);
    s().cmdAutocadcall_Click();
    ui.verify();
    // After OK all lines take the number of the first line, 1, and not a new one above 13.
    EXPECT_EQ(callnos(1, 13), std::vector<int16_t>(13, 1));
    EXPECT_EQ(texts().size(), 13u);
}

}  // namespace
