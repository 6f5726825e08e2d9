#pragma once
// The weight summary printout's test fixture: a data root with the default
// settings, the printer dialog answered (Okay, or Cancel when asked), the
// finished document read from the preview screen, and readers of its
// texts by content and by where they end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/settings/settings.h"
#include "exchange/estimatinglist.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace estimatinglisttest {

using platform::PrintCommand;

// Where a text ends, measured in its own font.
inline double rightedge(const PrintCommand& c) {
    platform::Printer measure;
    measure.setFontName(c.font.name);
    measure.setFontSize(c.font.size);
    return c.x1 + measure.TextWidth(c.text);
}

inline void expectcorners(const PrintCommand& c, const std::vector<double>& corners) {
    const double got[] = {c.x1, c.y1, c.x2, c.y2};
    for (std::size_t n = 0; n < 4; ++n) EXPECT_NEAR(got[n], corners[n], 1e-6) << n;
}

// A small BMP picture (2 x 1 pixels).
inline std::string bmpfile() {
    std::string b = "BM";
    auto le32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [&](uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    le32(62), le32(0), le32(54);
    le32(40), le32(2), le32(1), le16(1), le16(24), le32(0), le32(8), le32(2835), le32(2835), le32(0), le32(0);
    b += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
    return b;
}

class EstimatingList : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        datafiles::writedefaultsettingsfile();
        datafiles::readparms();
        app::state().settings.printpreview = true;
        app::state().core.lengthimperial = true;
        ui.onmodal<printing::FVSP>([this](printing::FVSP& screen) {
            document = screen.VSPrinter.document();
            ++previews;
            screen.Unload();
        });
        ui.onmodal<printing::frmPrinterdialogbox>([this](printing::frmPrinterdialogbox& f) {
            caption = f.caption();
            copies = f.txtCopies.text();
            copiesshown = f.txtCopies.visible();
            orientationshown = f.optPortrait.visible() || f.optLandscape.visible();
            fontline = f.txtFontnameandsize.text();
            if (cancel) f.cmdCancel.userclick();
            else f.cmdOkay.userclick();
        });
        totals.redim(3, bending::Weighttotalsarray::fewcoatings);
    }
    void setline(int n, const std::string& value) {
        std::string& line = app::state().settings.parmslines[static_cast<std::size_t>(n)];
        line.resize(40, ' ');
        line = line.substr(0, 40) + value;
        datafiles::initsettings();
    }
    void print(bool seventy = false, bool grand = false) {
        exchange::printestimatinglist("", "", "", "", "", "", true, "Weight Summary", totals, "JOB 12", "  Rel 1, 2",
                                      seventy, grand);
    }
    // The texts of a page.
    std::vector<PrintCommand> texts(int page = 1) const { return document.texts(page); }
    // The first text of the page that reads so; fails the test when none does.
    PrintCommand find(const std::string& text, int page = 1) const {
        for (const PrintCommand& c : texts(page))
            if (c.text == text) return c;
        ADD_FAILURE() << "no text \"" << text << "\" on page " << page;
        return {};
    }
    bool has(const std::string& text, int page = 1) const {
        for (const PrintCommand& c : texts(page))
            if (c.text == text) return true;
        return false;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedPrintSystem printers{{{"Office", {1, 3, 5}, true}}};
    bending::Weighttotalsarray totals;
    platform::Printer document;
    int previews = 0;
    bool cancel = false;
    std::string caption, copies, fontline;
    bool copiesshown = false, orientationshown = true;
};

}  // namespace estimatinglisttest
