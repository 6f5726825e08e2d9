// The detailing list printout's driver over the sample settings: the
// presets the choices dialog shows, the layout kept in settings line 32 on
// disk (nothing else changed), the unit factors, the printer dialog's
// inputs, the orientation and paper of each list kind, and the end step on
// every way out: the document ended and previewed, italics off, the print
// settings as before, the text copy detlist.TXT replaced whole or, when it
// cannot be written, kept with one message naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/settings/settings.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailingchoices.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "printing/detailinglist/placementlists.h"
#include "printing/core/printerdialog.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/filefaults.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;

std::string golden(const std::string& name) {
    std::ifstream in(std::string(FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
using printing::frmPrinterdialogbox;
using printing::frmzDLinputs;

class DetailingList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        datafiles::writedefaultsettingsfile();
        datafiles::readparms();
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        v().printpreview = true;
        lines = {Barline{}, testsupport::BarlineBuilder().qty(2).size("#5").taglen(480).mark("A1")};
        // The sheets' totals chart never asks to go on page one here.
        setline(611, "N");
        ui.onmodal<frmzDLinputs>([this](frmzDLinputs& f) {
            ++choicesshown;
            if (choose) choose(f);
            if (f.loaded()) f.cmdOkay.userclick();
        });
        ui.onmodal<frmPrinterdialogbox>([this](frmPrinterdialogbox& f) {
            ++printerdialogs;
            dialog = {p().printtitle, p().dialogfontline, p().printcopies, p().dialogshowcopies,
                      p().dialogshoworientation};
            if (atprinterdialog) atprinterdialog();
            (cancelprinter ? f.cmdCancel : f.cmdOkay).userclick();
        });
        ui.onmodal("FVSP", [this](platform::Form& f) {
            const platform::Printer& s = printing::printsurface();
            previews.push_back({s.PageCount(), static_cast<int16_t>(s.pages().empty() ? 0 : s.pages()[0].orientation), s.PaperSize(),
                                s.pages().empty() ? 0.0 : s.pages()[0].commands.size() * 1.0});
            f.Hide();
        });
    }
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& v() { return app::state().settings; }
    std::string parms() { return root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT"); }
    static std::string line(const std::string& file, int n) {
        return file.substr(static_cast<std::size_t>(n - 1) * 102, 100);
    }
    void setline(int n, const std::string& value) {
        std::string& l = v().parmslines[static_cast<std::size_t>(n)];
        l = l.substr(0, 40) + value;
        l.resize(100, ' ');
        datafiles::saveparms();
        datafiles::initsettings();
    }
    // The questions of the label list and bending details, answered plainly.
    void expectkindquestions(platform::OptionButton frmzDLinputs::*kind) {
        if (kind == &frmzDLinputs::optLabellist)
            ui.expectinputboxtitled("Label List Heading", "LABEL LIST")
                .expectmsgboxtitled("LABEL LIST", platform::vbNo)
                .expectmsgboxtitled("Bending Details/ Label List Printout", platform::vbYes)
                .expectmsgboxtitled("Label List Printout", platform::vbYes)
                .expectinputboxtitled("Label List Indent", "");
        if (kind == &frmzDLinputs::optBendingdetails)
            ui.expectmsgboxtitled("Bending Details/ Label List Printout", platform::vbYes);
    }
    void print(bool noask = false) {
        std::string job = "J1", rel = "J1-1", text;
        printing::darlstsu(lines, app::Variant(), job, rel, text, text, text, text, text, text, text, text,
                           noask ? -1 : 0);
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedPrintSystem printers{{{"Office",
                                                {platform::paperLetter, platform::paperLegal, platform::paperTabloid},
                                                true}}};
    std::vector<Barline> lines;
    std::function<void(frmzDLinputs&)> choose;
    std::function<void()> atprinterdialog;
    bool cancelprinter = false;
    int choicesshown = 0, printerdialogs = 0;
    struct Dialog {
        std::string title, fontline;
        int16_t copies = 0;
        bool showcopies = false, showorientation = true;
    } dialog;
    struct Preview {
        int pages = 0;
        int16_t orientation = 0, paper = 0;
        double commands = 0;
    };
    std::vector<Preview> previews;
};

TEST_F(DetailingList, LayoutIsKeptInLineThirtyTwoAndNothingElseChanges) {
    struct Case {
        platform::OptionButton frmzDLinputs::*chosen;
        std::string kept;
    };
    // A short line 32 is padded, so the layout lands whole from column 41.
    std::string& l32 = v().parmslines[32];
    l32 = l32.substr(0, 20);
    datafiles::saveparms();
    const std::string before = parms();
    const std::vector<Case> cases = {
        {&frmzDLinputs::optLandscape85x14, "85x14"},
        {&frmzDLinputs::optLandscape, "Y     "},
        {&frmzDLinputs::optLabellist, "N     "},
        {&frmzDLinputs::optCutsheet, "C     "},
        {&frmzDLinputs::OptLandscape11x17, "11X17"},
    };
    for (const Case& c : cases) {
        choose = [&](frmzDLinputs& f) { (f.*c.chosen).userclick(); };
        expectkindquestions(c.chosen);
        print();
        const std::string after = parms();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(line(after, 32).substr(40, c.kept.size()), c.kept);
        EXPECT_EQ(line(after, 32).substr(0, 40), line(before, 32).substr(0, 40));
        for (int n = 1; n <= 800 && static_cast<std::size_t>(n) * 102 <= before.size(); ++n)
            if (n != 32) { EXPECT_EQ(line(after, n), line(before, n)) << n; }
    }
    // The 8.5x14 layout comes back from the line as it was chosen.
    choose = [](frmzDLinputs& f) { f.optLandscape85x14.userclick(); };
    print();
    choose = [](frmzDLinputs& f) { EXPECT_TRUE(f.optLandscape85x14.value()); };
    print();

    // The "Bent" way: no choices dialog, the line says "N".
    choicesshown = 0;
    p().detbendingdetails = -1;
    v().detlandscape = v().det11x17 = v().det85x14 = v().detcutsheet = false;
    print(true);
    EXPECT_EQ(choicesshown, 0);
    EXPECT_EQ(line(parms(), 32).substr(40, 6), "N     ");
}

TEST_F(DetailingList, PresetsOfTheChoices) {
    auto& core = app::state().core;
    core.lengthimperial = true;
    core.sizeimperial = false;
    core.sizehardmetric = true;
    int16_t pounds = 9;
    choose = [&](frmzDLinputs&) { pounds = p().detweightslbs; };
    print();
    EXPECT_EQ(pounds, 0);  // hard metric: kilograms
    setline(608, "Y");
    print();
    EXPECT_EQ(pounds, -1);  // line 608: the length mode decides

    // The totals page is off for the lists with page titles, whatever was ticked.
    platform::OptionButton frmzDLinputs::*kinds[] = {&frmzDLinputs::optBendingdetails, &frmzDLinputs::optLabellist,
                                                     &frmzDLinputs::optVarystrbarslist, &frmzDLinputs::optPortrait};
    for (auto kind : kinds) {
        choose = [&](frmzDLinputs& f) {
            (f.*kind).userclick();
            f.chkTotalspageyes.setValue(platform::vbChecked);
        };
        expectkindquestions(kind);
        print();
        EXPECT_EQ(p().dettotalspage, kind == &frmzDLinputs::optPortrait ? -1 : 0);
    }
}

TEST_F(DetailingList, UnitFactors) {
    struct Case {
        bool imperialjob, lengthsimperial, legal, pounds;
        int16_t convert;
        double factor;
    };
    const std::vector<Case> cases = {
        {true, true, false, true, 0, 1.0},       {true, false, false, true, -1, 0.4536},
        {false, true, false, false, -1, 2.2046}, {false, false, false, true, 0, 1.0},
        // The 8.5x14 sheet follows the weight choice.
        {true, false, true, true, -1, 1.0},      {true, true, true, false, 0, 0.4536},
        {false, false, true, true, 0, 2.2046},
    };
    std::string text;
    printing::Detailinglistprintout printout(lines, text, text, text, text, text, text, text, text, 0);
    for (const Case& c : cases) {
        app::state().core.lengthimperial = c.imperialjob;
        p().detlengthsimperial = c.lengthsimperial ? -1 : 0;
        p().detweightslbs = c.pounds ? -1 : 0;
        v().det85x14 = c.legal;
        printout.unitfactors();
        EXPECT_EQ(p().dlconvertunits, c.convert);
        EXPECT_DOUBLE_EQ(p().dlweightfactor, c.factor);
    }
}

TEST_F(DetailingList, PrinterDialogInputsAndCancel) {
    setline(175, "3");
    platform::Printer& s = printing::printsurface();
    s.setFontName("Arial");
    s.setFontSize(11);
    s.setFontItalic(true);
    s.setPaperSize(platform::paperLetter);
    choose = [](frmzDLinputs& f) { f.optLandscape.userclick(); };
    cancelprinter = true;
    print();
    EXPECT_EQ(printerdialogs, 1);
    EXPECT_EQ(dialog.title, "Detailing List");
    EXPECT_EQ(dialog.fontline, "Courier   9.75 Point");
    EXPECT_EQ(dialog.copies, 3);
    EXPECT_TRUE(dialog.showcopies);
    EXPECT_FALSE(dialog.showorientation);
    // Cancel: no page drawn, but the end step ran.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 1);
    EXPECT_EQ(previews[0].commands, 0);
    EXPECT_FALSE(s.documentopen());
    EXPECT_FALSE(s.FontItalic());
    EXPECT_EQ(s.FontName(), "Arial");
    EXPECT_EQ(s.FontSize(), 11);

    // The portrait placing list shows the detailing-list font.
    setline(26, "Times");
    setline(13, "8");
    choose = [](frmzDLinputs& f) { f.optPortrait.userclick(); };
    print();
    EXPECT_EQ(dialog.fontline, "Times   8 Point");
}

TEST_F(DetailingList, CancelledChoicesStillEndTheDocument) {
    platform::Printer& s = printing::printsurface();
    s.setFontName("Arial");
    s.setFontSize(11);
    s.setFontItalic(true);
    s.setPaperSize(platform::paperLegal);
    s.setCopies(2);
    choose = [](frmzDLinputs& f) { f.cmdCancel.userclick(); };
    print();
    EXPECT_EQ(printerdialogs, 0);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].commands, 0);
    EXPECT_EQ(p().detcancelled, -1);
    EXPECT_FALSE(s.FontItalic());
    EXPECT_EQ(s.FontName(), "Arial");
    EXPECT_EQ(s.FontSize(), 11);
    EXPECT_EQ(s.PaperSize(), platform::paperLegal);
    EXPECT_EQ(s.Copies(), 2);
    // No bend-type sheets for an abandoned printout.
    EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"frmzDLinputs", "FVSP"}));
}

TEST_F(DetailingList, OrientationAndPaperOfEachKind) {
    struct Case {
        platform::OptionButton frmzDLinputs::*chosen;
        int16_t orientation, paper;
    };
    using platform::orientLandscape, platform::orientPortrait;
    const std::vector<Case> cases = {
        {&frmzDLinputs::optPortrait, orientPortrait, platform::paperLetter},
        {&frmzDLinputs::optLabellist, orientPortrait, platform::paperLetter},
        {&frmzDLinputs::optVarystrbarslist, orientPortrait, platform::paperLetter},
        {&frmzDLinputs::optBendingdetails, orientLandscape, platform::paperLetter},
        {&frmzDLinputs::optLandscape, orientLandscape, platform::paperLetter},
        {&frmzDLinputs::optCutsheet, orientLandscape, platform::paperLetter},
        {&frmzDLinputs::optLandscape85x14, orientLandscape, platform::paperLegal},
        {&frmzDLinputs::OptLandscape11x17, orientLandscape, platform::paperTabloid},
    };
    printing::printsurface().setPaperSize(platform::paperLetter);
    for (const Case& c : cases) {
        previews.clear();
        choose = [&](frmzDLinputs& f) { (f.*c.chosen).userclick(); };
        expectkindquestions(c.chosen);
        print();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].orientation, c.orientation);
        EXPECT_EQ(previews[0].paper, c.paper);
        EXPECT_EQ(p().dlportrait, c.orientation == orientPortrait ? -1 : 0);
        // The paper is put back afterwards.
        EXPECT_EQ(printing::printsurface().PaperSize(), platform::paperLetter);
    }
}

TEST_F(DetailingList, TextCopyIsReplacedWholeOrKept) {
    setline(30, "Y");
    root.writefile("C/ZORVA97/SYSTEM/misc/detlist.TXT", "OLD COPY\r\n");
    print();
    EXPECT_NE(root.readfile("C/ZORVA97/SYSTEM/misc/detlist.TXT").find("A1"), std::string::npos);

    // A full disk keeps the old copy; the printout finishes with one message.
    root.writefile("C/ZORVA97/SYSTEM/misc/detlist.TXT", "OLD COPY\r\n");
    atprinterdialog = [] { testsupport::injectwritefailure(testsupport::WriteStage::Create, ENOSPC); };
    ui.expectmsgboxtitled("Detailing List", platform::vbOK);
    print();
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/detlist.TXT"), "OLD COPY\r\n");
    ASSERT_EQ(previews.size(), 2u);
    const std::string message = ui.messages().back();
    EXPECT_NE(message.find("C:\\ZORVA97\\SYSTEM\\misc\\detlist.TXT"), std::string::npos) << message;
    EXPECT_NE(message.find("could not be written"), std::string::npos) << message;

    // Line 30 off: the file is left alone.
    atprinterdialog = nullptr;
    setline(30, "N");
    print();
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/detlist.TXT"), "OLD COPY\r\n");
}

// The portrait placing list's copy: the heading row, each bar row and the
// comment row at the columns of the fixed layout, CRLF, trailing blanks
// trimmed. The golden file is laid out by hand from the column table.
TEST_F(DetailingList, TextCopyOfAPortraitPlacingList) {
    setline(30, "Y");
    Barline comment;
    comment.commentexpanded = "TOP AND BOTTOM";
    lines = {Barline{},
             testsupport::BarlineBuilder().qty(2).size("#5").taglen(480).mark("A1"),
             comment,
             testsupport::BarlineBuilder().req(3).qty(12).size("#4").type("17").dim('A', 48).dim('B', 144).taglen(192).mark("B22")};
    print();
    EXPECT_EQ(root.readfile("C/ZORVA97/SYSTEM/misc/detlist.TXT"),
              golden("detlist-portrait.TXT"));
}

// Settings line 550: the ranges are merged before the choices, whose last
// line counts the shorter list; line 302 on a portrait list: tag pages in
// place of the list and its totals. The screen's lines stay as they were.
TEST_F(DetailingList, RangesBeforeTheChoicesAndTagPagesInPlaceOfTheList) {
    setline(550, "Y");
    setline(302, "Y");
    const Barline bar = testsupport::BarlineBuilder().qty(2).size("#5").taglen(480).mark("A1");
    lines = {Barline{}, bar, bar, testsupport::BarlineBuilder(bar).mark("A2").note("PM,12-B5,3")};
    ui.expectinputboxtitled("Sort and accumulate ranges of Lines for printout", "1,2");
    int32_t lastline = 0;
    choose = [&](frmzDLinputs&) { lastline = p().detlastline; };
    print();
    EXPECT_EQ(lastline, 2);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].qty, 2);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 1);
    std::vector<std::string> texts;
    for (const auto& t : printing::printsurface().texts(1)) texts.push_back(t.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "B5"), 4);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "J1-"), 4);
}

}  // namespace
