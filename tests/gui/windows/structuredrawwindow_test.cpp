// A GRID line entered with D after its size, in the detailing screen's real
// window on the sample release, its drawing in a scripted view: when Esc
// leaves the point it is drawn at, or its inputs are left without Act Y,
// the user is told what was not drawn and how to draw it, and the drawing
// and the line's drawn record hold only what was drawn.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "cad/sidefiles/drawnitems.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "gui/detailingwindow.h"
#include "platform/drawing/drawing.h"
#include "platform/forms/instance.h"
#include "support/scriptedview.h"

namespace {

const std::string crlf = "\r\n";

// The questions of the entry answered by their titles, in order, once the
// release is open; any other is answered with its default and recorded.
class AnsweringDisplay : public testsupport::WideDisplay {
public:
    struct Answer {
        std::string title;
        std::string text;  // an input box's answer
        int button = platform::vbOK;
    };
    std::deque<Answer> script;
    std::vector<std::string> titles;    // every box shown while answering
    std::vector<std::string> messages;  // the prompts of the message boxes
    bool answering = false;

    int msgbox(const std::string& prompt, int style, const std::string& title) override {
        if (!answering) return WideDisplay::msgbox(prompt, style, title);
        titles.push_back(title);
        messages.push_back(prompt);
        if (!script.empty() && script.front().title == title) {
            const int button = script.front().button;
            script.pop_front();
            return button;
        }
        return (style & 7) == platform::vbYesNo ? platform::vbNo : platform::vbOK;
    }
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override {
        if (!answering) return WideDisplay::inputbox(prompt, title, defaulttext);
        titles.push_back(title);
        if (!script.empty() && script.front().title == title) {
            const std::string text = script.front().text;
            script.pop_front();
            return text;
        }
        return defaulttext;
    }
};

class StructureDrawWindow : public testsupport::SampleReleaseWindow {
protected:
    void SetUp() override {
        SampleReleaseWindow::SetUp();
        platform::setui(&answers);
    }
    AnsweringDisplay answers;
};

std::string notdrawnnopoint(int32_t line) {
    return "Line " + std::to_string(line) + ": the GRID structure was NOT drawn," + crlf +
           "since no point was picked to draw it at." + crlf + crlf + "Pick the point now?";
}

std::string notdrawnnotcomputed(int32_t line) {
    return "Line " + std::to_string(line) + ": the GRID structure was NOT drawn," + crlf +
           "since the line has not been computed yet." + crlf + crlf +
           "To draw it, enter the line again with D after its size," + crlf + "and answer Y at Act Y/N.";
}

std::size_t outlines(platform::Document& doc) {
    std::size_t n = 0;
    for (platform::Entity* e : doc.modelspace()) n += e->kind == platform::EntityKind::LwPolyline;
    return n;
}

struct Case {
    const char* why;
    bool picked;     // the point picked, not left by Esc
    int computeat;   // the opening of the inputs answered Y at Act (0: none)
    int pickagain;   // the answer to "Pick the point now?" (0: not asked)
    std::vector<std::string> said;  // the titles of the messages about drawing
    bool drawn;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.why; }

class StructureDrawCases : public StructureDrawWindow, public ::testing::WithParamInterface<Case> {};

TEST_P(StructureDrawCases, AGridNotDrawnIsSaidAndCanStillBeDrawn) {
    const Case& c = GetParam();
    {
        testsupport::ScriptedView view;
        detailing::CADfrmBarlst screen;
        screen.endrun = [] {};
        screen.Show();
        ASSERT_FALSE(screen.detfilename.empty()) << "the sample release did not open";
        ASSERT_NE(answers.window(screen), nullptr);
        platform::Document* doc = cad::activedrawing();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(view.document(), doc);
        const std::size_t before = outlines(*doc);

        // Line 5 made blank; GRID typed in its Code cell.
        const int32_t at = 5;
        screen.barlist()[at] = datafiles::Barline{};
        screen.linetogridrow(at);
        if (c.picked)
            view.click(0, 0);
        else
            view.esc();
        if (c.pickagain == platform::vbYes) view.click(0, 0);

        // Its inputs, each time they open: 20-0 by 10-0 at 1-0, Y at Act
        // on the opening computeat names; then the grid is left.
        int openings = 0;
        bool filling = false;
        QTimer inputs;
        QObject::connect(&inputs, &QTimer::timeout, [&] {
            if (filling || !screen.zgridfcn.visible() || screen.activeControl() != &screen.zgridfcn) return;
            filling = true;
            ++openings;
            auto type = [&](int col, const std::string& text) {
                screen.zgridfcn.SetActiveCell(col, 1);
                screen.zgridfcn.usertype(text + "\r");
            };
            type(1, "20-0");
            type(2, "10-0");
            type(3, "1-0");
            if (openings == c.computeat) type(13, "Y");
            if (screen.zgridfcn.visible() && screen.activeControl() == &screen.zgridfcn)
                screen.zgrid.usercellclick(screen.zgrid.activeCol(), screen.zgrid.activeRow());
            filling = false;
        });
        inputs.start(50);

        answers.script = {{"Detailing Function: GRID", "#5D"}, {"Rotation", "0"}};
        if (c.pickagain) answers.script.push_back({"Structure Not Drawn", "", c.pickagain});
        if (c.pickagain == platform::vbYes) answers.script.push_back({"Rotation", "0"});
        answers.answering = true;
        screen.zgrid.SetActiveCell(11, screen.gridrowforline(at));
        screen.zgrid.usertype("GRID\r");
        QCoreApplication::processEvents();
        answers.answering = false;
        inputs.stop();

        EXPECT_TRUE(answers.script.empty()) << answers.script.size() << " questions never asked, the first "
                                            << (answers.script.empty() ? "" : answers.script.front().title);
        std::vector<std::string> said, notdrawn;
        for (const std::string& t : answers.titles)
            if (t == "Structure Not Drawn" || t == "Line Not Computed") said.push_back(t);
        for (const std::string& m : answers.messages)
            if (m.find("NOT drawn") != std::string::npos) notdrawn.push_back(m);
        EXPECT_EQ(said, c.said);
        // The last word on a structure not drawn says what and how to draw it.
        if (!c.drawn) {
            ASSERT_FALSE(notdrawn.empty());
            EXPECT_EQ(notdrawn.back(), c.picked ? notdrawnnotcomputed(at) : notdrawnnopoint(at));
        }

        const datafiles::Barline& line = screen.barlist()[at];
        EXPECT_EQ(app::trimnulls(line.code.raw()), "GRID");
        EXPECT_EQ(outlines(*doc), before + (c.drawn ? 1u : 0u));
        const bool computed = c.computeat > 0;
        ASSERT_EQ(line.callno > 0, computed);
        if (computed) {
            // Its generated lines follow it, under its call number; the
            // drawn record names the outline only when one was drawn.
            EXPECT_EQ(screen.barlist()[at + 1].callno, line.callno);
            const std::string handle = app::trimnulls(cad::drawnitem(line.callno).handle1);
            EXPECT_EQ(!app::isblank(handle), c.drawn) << handle;
            if (c.drawn) {
                platform::Entity* last = nullptr;
                for (platform::Entity* e : doc->modelspace())
                    if (e->kind == platform::EntityKind::LwPolyline) last = e;
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(handle, last->handle());
            }
        }
        // Nothing of the pick is left for the next entry.
        EXPECT_TRUE(app::state().detailing.pickedstructure.empty());
        EXPECT_EQ(app::state().cad.pickedentity, nullptr);
    }
    platform::releaseinstancelock();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StructureDrawCases,
    ::testing::Values(
        Case{"EscAtThePointNotPickedAgain", false, 1, platform::vbNo, {"Structure Not Drawn"}, false},
        Case{"EscAtThePointPickedAgain", false, 1, platform::vbYes, {"Structure Not Drawn"}, true},
        Case{"InputsLeftThenComputedWhenTheyOpenAgain", true, 2, 0, {"Line Not Computed"}, true},
        Case{"InputsLeftTwice", true, 0, 0, {"Line Not Computed", "Line Not Computed"}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.why); });

}  // namespace
