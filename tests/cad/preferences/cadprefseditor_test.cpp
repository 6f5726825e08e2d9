// The CAD preferences editor: the shared preferences editor over the 400
// lines of PARMSCAD.TXT, saving whole values and reloading every CAD
// setting on close; its Find and printout; the setup menu's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/preferences/cadfrmsetup.h"
#include "cad/preferences/cadprefseditor.h"
#include "cad/preferences/cadsetup.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using cad::CADfrmGetparms;

const std::string prefspath = "C/ZORVA97/SYSTEM/PARMSCAD.TXT";
const std::string reportpath = "C/ZORVA97/SYSTEM/misc/TEMP.TXT";
const std::string crlf = "\r\n";

std::string pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class CadPrefsEditor : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM/misc");
        app::state().settings.reportfile = "C:\\ZORVA97\\SYSTEM\\misc\\TEMP.TXT";
        for (int n = 1; n <= 400; ++n) lines.push_back(pad("CAD PROMPT " + std::to_string(n), 40));
        set(4, "C:\\ZORVA97\\DATA\\CADDWGS\\" + std::string(26, 'X'));
        set(104, "25");
        set(200, "needle in a value");
        lines[299] = pad("only a HAYSTACK prompt", 40);
        writefile();
    }
    void set(int n, const std::string& value) { lines[n - 1] = pad(lines[n - 1].substr(0, 40), 40) + value; }
    void writefile() {
        std::string bytes;
        for (const auto& l : lines) bytes += pad(l, 100) + crlf;
        root.writefile(prefspath, bytes);
    }
    std::vector<std::string> filelines() { return platform::splitlines(root.readfile(prefspath)); }
    void edit(const std::function<void(CADfrmGetparms&)>& act) {
        ui.onmodal("CADfrmGetparms", [&](platform::Form& f) {
            act(dynamic_cast<CADfrmGetparms&>(f));
            if (f.loaded()) f.userclose();
        });
        cad::showcadprefseditor();
    }
    std::vector<std::string> report() { return platform::splitlines(root.readfile(reportpath)); }
    // The print questions, declining the printout itself.
    void print(CADfrmGetparms& f, const std::string& first, const std::string& last) {
        ui.expectinputbox("Starting Line Number", first);
        ui.expectinputbox("Ending Line Number", last);
        ui.expectmsgbox("Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" +
                            crlf + crlf + "Printout Setup File",
                        platform::vbNo);
        f.cmdPrintfile.userclick();
    }

    testsupport::TempRoot root{"CD"};
    std::vector<std::string> lines;
};

TEST_F(CadPrefsEditor, ClosingSavesWholeValuesAndReloadsTheSettings) {
    edit([&](CADfrmGetparms& f) {
        EXPECT_EQ(f.caption(), "DorozAZU Preferences Entry Screen");
        EXPECT_EQ(f.vaSpread1.GetText(1, 0), "DorozAZU Preference Prompt");
        EXPECT_EQ(f.vaSpread1.GetText(2, 0), "DorozAZU Preference Input");
        EXPECT_EQ(f.vaSpread1.maxRows(), 400);
        EXPECT_FALSE(f.cmdExit.visible());
        // The whole stored value is shown.
        EXPECT_EQ(f.vaSpread1.GetText(2, 4), "C:\\ZORVA97\\DATA\\CADDWGS\\" + std::string(26, 'X'));
        platform::Grid& g = f.vaSpread1;
        g.usercellclick(2, 4);
        g.usertype(std::string(50, '\b') + "d:\\dwgs\\\r");
        g.usercellclick(2, 2);
        g.usertype(" yes \r");
        g.usercellclick(2, 5);
        g.usertype("no\r");
        g.usercellclick(2, 6);
        g.usertype("YESTERDAY\r");
        g.usercellclick(2, 104);
        g.usertype("\b\b30\r");
    });
    const std::vector<std::string> file = filelines();
    ASSERT_EQ(root.readfile(prefspath).size(), 40800u);
    EXPECT_EQ(file[3], pad(pad("CAD PROMPT 4", 40) + "d:\\dwgs\\", 100));
    EXPECT_EQ(file[1], pad(pad("CAD PROMPT 2", 40) + "Y", 100));
    EXPECT_EQ(file[4], pad(pad("CAD PROMPT 5", 40) + "N", 100));
    EXPECT_EQ(file[5], pad(pad("CAD PROMPT 6", 40) + "YESTERDAY", 100));
    EXPECT_EQ(app::state().cad.mainpagesize, 30);
    EXPECT_EQ(app::state().cad.parmscadlines[4], file[3]);
}

TEST_F(CadPrefsEditor, ClosingWithoutEditsRewritesTheWholeFile) {
    root.writefile(prefspath, pad("CAD PROMPT 1", 40) + "X\r\n");
    edit([](CADfrmGetparms&) {});
    const std::string bytes = root.readfile(prefspath);
    ASSERT_EQ(bytes.size(), 40800u);
    EXPECT_EQ(bytes.substr(0, 102), pad(pad("CAD PROMPT 1", 40) + "X", 100) + crlf);
}

TEST_F(CadPrefsEditor, FindWalksTheSavedLinesPromptsIncluded) {
    const std::string title = "Parameters Search";
    edit([&](CADfrmGetparms& f) {
        // From row 1: one pass, no offer to go on from line 1.
        ui.expectinputbox("Enter search string", "Search the Parameters", "haystack");
        ui.expectmsgbox("HAYSTACK found on Line 300" + crlf + crlf + "Continue Searching for : HAYSTACK", title,
                        platform::vbOK);
        ui.expectmsgbox("HAYSTACK: No more occurrences found", platform::vbOK);
        f.cmdFind.userclick();
        EXPECT_EQ(f.vaSpread1.activeRow(), 300);

        // A value typed since opening is not searched until saved.
        f.vaSpread1.usercellclick(2, 10);
        f.vaSpread1.usertype("FRESHVALUE\r");
        f.vaSpread1.SetActiveCell(2, 1);
        ui.expectinputbox("Enter search string", "freshvalue");
        ui.expectmsgbox("FRESHVALUE: No more occurrences found", platform::vbOK);
        f.cmdFind.userclick();

        f.vaSpread1.SetActiveCell(2, 400);
        ui.expectinputbox("Enter search string", "X");
        ui.expectmsgbox("X: No more occurrences found" + crlf + crlf + "(search started on line 401)",
                        platform::vbOK);
        ui.expectmsgbox("Continue Searching for X on LINE 1", title, platform::vbCancel);
        f.cmdFind.userclick();
        EXPECT_EQ(f.cmdFind.caption(), "Find");
    });
}

TEST_F(CadPrefsEditor, HardcopyRangesHeadingAndLineNumbers) {
    set(7, std::string(29, 'Z'));
    set(8, std::string(30, 'Z'));
    writefile();
    edit([&](CADfrmGetparms& f) {
        print(f, "5", "3");
        EXPECT_EQ(report().size(), 5u + 1);
        EXPECT_EQ(report()[0], std::string(30, ' ') + "DOROZAZU SETUP FILE");
        EXPECT_EQ(report()[1], std::string(30, ' ') + std::string(19, '*'));
        EXPECT_EQ(report().back(), std::string(75, '*'));

        print(f, "", "");
        const auto all = report();
        EXPECT_EQ(all.size(), 400u + 8 * 5 + 7 + 1);
        int formfeeds = 0;
        for (const auto& l : all) formfeeds += l == "\f";
        EXPECT_EQ(formfeeds, 7);
        EXPECT_EQ(all[5], pad("CAD PROMPT 1", 70) + "[1]");
        EXPECT_EQ(all[11], pad("CAD PROMPT 7", 40) + std::string(29, 'Z') + " [7]");
        EXPECT_EQ(all[12], pad("CAD PROMPT 8", 40) + std::string(30, 'Z'));
    });
}

TEST_F(CadPrefsEditor, SetupMenuOpensTheEditorAndTheSettingsFollowAtOnce) {
    ui.onmodal("CADfrmSetup", [](platform::Form& f) {
        auto& setup = dynamic_cast<cad::CADfrmSetup&>(f);
        EXPECT_EQ(setup.cmdCADSetuppreferences.caption(), "DorozAZU Setup Preferences");
        EXPECT_EQ(setup.cmdSettextheight.caption(), "Set Text Height and Width Scale Factor");
        setup.cmdCADSetuppreferences.userclick();
        setup.cmdExit.userclick();
    });
    ui.onmodal("CADfrmGetparms", [](platform::Form& f) {
        auto& g = dynamic_cast<CADfrmGetparms&>(f).vaSpread1;
        g.usercellclick(2, 104);
        g.usertype("\b\b30\r");
        f.userclose();
    });
    cad::CADfrmSetup setup;
    setup.Show(platform::vbModal);
    EXPECT_EQ(filelines()[103], pad(pad("CAD PROMPT 104", 40) + "30", 100));
    EXPECT_EQ(app::state().cad.mainpagesize, 30);
}

}  // namespace
