// A function code's manual section in the big viewer: the reading rules
// (marker and start number, end number anywhere later, case-blind, at most
// 500 lines, trailing blank lines dropped), the report file it shows, the
// viewer settings set for it and put back, the missing manual, and the
// manual a fresh installation lays down with a section for every code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"
#include "support/noticesseen.h"
#include "support/temproot.h"
#include "tools/macros/fcnmanual.h"

namespace {

// Writes small manuals to disk, asks for a function code's section and checks what reaches the
// viewer. The fixture lays down a default installation, then answers the modal viewer with a
// handler that copies the view settings, title and file text into members, because the settings
// are back at 0 once the viewer is gone. Tests go through manual() and show() to reach the viewer,
// or call fcnmanualsection() for the bare lines.
class FcnManual : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        datafiles::readparms();
        ui.onmodal("frmViewfilebig", [this](platform::Form& f) {
            const auto& v = app::state().printing;
            // Each entry is a condition that has to hold while the form is up, so a correct run
            // gives eight true values.
            during = {v.viewflag1, v.viewflag2, v.viewflag3, v.viewvalue1 == 0, v.viewvalue2 == 0,
                      v.viewvalue3 == 0.9 * ui.screenwidthtwips, v.viewcolwidth == 105, v.viewwidth1 == 0};
            title = v.viewtitle;
            shown = app::readtextfile(v.viewfilename);
            f.Hide();
        });
    }
    void manual(const std::string& text) { platform::writewholefile(tools::fcnmanualfile(), text); }
    // The viewer's text for the code, its title line left out.
    std::string show(const std::string& code) {
        // Emptied first, so that a viewer that doesn't open can't return the text of the call
        // before.
        shown.clear();
        tools::showfcnmanual(code, dummy);
        const std::size_t first = shown.find("\r\n");
        return first == std::string::npos ? shown : shown.substr(first + 2);
    }

    testsupport::TempRoot root{"C"};
    platform::Form dummy{"dummy"};
    std::vector<bool> during;
    std::string title, shown;
};

TEST_F(FcnManual, SectionsByTheTable) {
    // The NULs are joined on as a counted string, since a plain literal would be cut at the first
    // one when it becomes a std::string.
    std::string text = std::string("Intro 6.10 mentioned without the marker\r\n"
                                   "ZORVA 97 >> 16.10 Line and grid   \r\n") +
                       "  line guidelines  " + std::string(2, '\0') + "\r\n"
                       "\r\n"
                       "more about lines\r\n"
                       "\r\n"
                       "   \r\n"
                       "see section 6.12 for grix\r\n"
                       "zorva 97 >> 6.80 footing pads\r\n"
                       "pads\r\n"
                       "6.12 inside a pad section\r\n"
                       "Estimating follows\r\n"
                       "after\r\n";
    manual(text);
    struct Case {
        const char* code;
        const char* body;
    };
    // The LINE section starts at the marker line, where 16.10 contains 6.10, and stops before "see
    // section 6.12", which has no marker. The blank line inside it stays, the two at its end go.
    // In the FPAD section 6.12 is plain text, and the line with Estimating ends it.
    const Case cases[] = {
        {"LINE", "ZORVA 97 >> 16.10 Line and grid\r\n  line guidelines\r\n\r\nmore about lines\r\n\r\n"},
        {" GRID\0", "ZORVA 97 >> 16.10 Line and grid\r\n  line guidelines\r\n\r\nmore about lines\r\n\r\n"},
        {"FPAD", "zorva 97 >> 6.80 footing pads\r\npads\r\n6.12 inside a pad section\r\n\r\n"},
        {"NONE", "\r\n"},
        {"rang", "\r\n"},
        {"", "\r\n"},
        {"GRIX", "\r\n"},  // no marker line holds 6.12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The blank line after the title and the one closing the text don't belong to the section,
        // so a code without a section leaves just these two.
        EXPECT_EQ(show(c.code), std::string("\r\n") + c.body);
    }
    // The last case left the title of GRIX behind, so LINE is shown again.
    show("LINE");
    EXPECT_EQ(title, "*****************  LINE: Guidelines from the ZORVA 97 Manual for Function Code LINE "
                     "*****************");
    // Set while the viewer shows, all back to 0 after.
    EXPECT_EQ(during, std::vector<bool>(8, true));
    const auto& v = app::state().printing;
    EXPECT_FALSE(v.viewflag1 || v.viewflag2 || v.viewflag3);
    EXPECT_EQ(v.viewvalue1 + v.viewvalue2 + v.viewvalue3 + v.viewcolwidth, 0);
    EXPECT_TRUE(ui.sounds().empty());
}

TEST_F(FcnManual, AtMostFiveHundredLines) {
    std::string text = "ZORVA 97 >> 6.25 ellipses\r\n";
    for (int i = 1; i < 600; ++i) text += "line " + std::to_string(i) + "\r\n";
    manual(text);
    const std::vector<std::string> lines = tools::fcnmanualsection("ELLI");
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.back(), "line 499");
}

TEST_F(FcnManual, MissingManualSoundsTheAlert) {
    platform::removefile(tools::fcnmanualfile());
    // The viewer still opens and gets its title, with no section between the two blank lines.
    EXPECT_EQ(show("LINE"), "\r\n\r\n");
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_NE(title.find("LINE: Guidelines"), std::string::npos);
}

TEST_F(FcnManual, FreshManualHasEverySection) {
    app::state().core.cadedition = true;
    const char* codes[] = {"LINE", "GRID", "GRIX", "VARY", "DNUT", "CIRC", "RADI", "SPRL", "MESH", "COLV",
                           "RTI",  "RTIS", "CTI",  "CTIS", "3RT",  "3RTS", "BDT",  "BDTS", "MLEN", "OCTA",
                           "HEXA", "CMUV", "MACR", "C",    "RANG", "ELLI", "PANL", "BEAM", "DRPR", "COLM",
                           "FCON", "STIF", "FPAD"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        const std::vector<std::string> lines = tools::fcnmanualsection(code);
        // Ends the test on a short section, because lines[0] and back() below need elements.
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind("ZORVA 97 >> 6.", 0), 0u) << lines[0];
        // The code's own entry, with its inputs below it.
        bool listed = false;
        // The two blanks and the bracket keep C from matching CIRC, and RTI from matching RTIS.
        for (const std::string& line : lines) listed = listed || line.rfind(std::string(code) + "  (", 0) == 0;
        EXPECT_TRUE(listed);
        EXPECT_FALSE(lines.back().empty());
    }
    // Joined into one string so that a failure prints the whole section.
    std::string line1;
    for (const std::string& line : tools::fcnmanualsection("LINE")) line1 += line + "\n";
    EXPECT_NE(line1.find("    1. "), std::string::npos) << line1;
    // The last section ends before the ESTIMATING heading.
    EXPECT_EQ(app::readtextfile(tools::fcnmanualfile()).rfind("ZORVA 97 >> ESTIMATING\r\n"),
              app::readtextfile(tools::fcnmanualfile()).size() - 24);
    // A site's own manual is never replaced.
    manual("own\r\n");
    tools::writedefaultfcnmanual();
    EXPECT_EQ(app::readtextfile(tools::fcnmanualfile()), "own\r\n");
}

}  // namespace
