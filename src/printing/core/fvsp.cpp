/*
 * Shows the print surface's document for preview and prints page ranges of it. Printouts reach the
 * surface through printsurface(), which has fvsp() create the screen on first use; Form_Activate()
 * then keeps the screen open only if the document's preview flag is on. The page buttons and keys
 * change VSPrinter's page and view and end in setcontrols(), which reads the captions back from
 * that control. Closing clears the flag and then replaces the document, so the next fvsp() call
 * builds a new screen.
 */
#include "printing/core/fvsp.h"

#include <algorithm>
#include <memory>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "exchange/sqlmirror.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"

namespace printing {

namespace {

const char* const rangeprompt = "Enter Starting page number, Ending page number to print (separate with comma)";
const char* const rangetitle = "Print Page(s)";

// The page range an answer asks for, from..to, in a document of n pages.
void readrange(std::string s, int n, int& from, int& to) {
    // One-based place of the first comma, 0 for none. Counted this way, a place equal to the
    // length means that the comma ends the text, and substr(c) begins just behind it.
    auto comma = [&] {
        const auto at = s.find(',');
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    };
    int c = comma();
    // A trailing comma is dropped, and a lone number other than 0 then becomes both ends: "5,"
    // turns into "5" and then "5,5", which prints page 5 alone.
    if (c > 0 && c == static_cast<int>(s.size())) {
        s.erase(s.size() - 1);
        c = comma();
    }
    if (c == 0 && app::roundhalfeven(app::val(s)) != 0) {
        s = s + "," + s;
        c = comma();
    }
    // With no comma left, or nothing in front of it, the whole document is meant: "0" and ",5"
    // both give 1 to n.
    if (c <= 1 || c >= static_cast<int>(s.size())) {
        from = 1;
        to = n;
        return;
    }
    from = app::isinteger16(app::Variant(s.substr(0, static_cast<std::size_t>(c - 1))));
    to = app::isinteger16(app::Variant(s.substr(static_cast<std::size_t>(c))));
    // The end is cut to n before the start is compared with it. With 10 pages, "4,99" gives 4 to
    // 10, and "12,15" becomes 12 to 10 and so 1 to 10. An end below 1 is kept, as in "4,0", which
    // gives 1 to 0; cmdPrint_Click() turns that away because from exceeds to.
    if (to > n) to = n;
    if (from > to || from < 1) from = 1;
}

bool containspdf(const std::string& name) { return app::uppercase(name).find("PDF") != std::string::npos; }

}  // namespace

FVSP::FVSP() : Form("FVSP") {
    setCaption("ZORVA 97 Print Preview");
    Label1.setCaption("Double LEFT Click Below to Zoom IN Double RIGHT Click Below to Zoom OUT");
    Label1.Move(120, 120, 3015, 495);
    cmdShowallonoroff.setCaption("Show All  Is Off");
    cmdShowallonoroff.Move(3600, 120, 1335, 375);
    cmdPageup.setCaption("Page UP");
    cmdPageup.Move(5040, 120, 1335, 375);
    cmdPagedn.setCaption("Page DOWN");
    cmdPagedn.Move(6480, 120, 1335, 375);
    Label2.setCaption("Page X of Y");
    Label2.Move(8040, 240, 1215, 255);
    Label3.setCaption("Copies =");
    Label3.Move(9240, 240, 615, 375);
    txtCopies.setText("1");
    txtCopies.Move(9960, 240, 255, 285);
    cmdPrint.setCaption("Print Page(s)");
    cmdPrint.Move(10560, 120, 1215, 375);
    VSPrinter.Move(120, 600, 11655, 7000);

    cmdShowallonoroff.onClick = platform::guardedhandler([this] { cmdShowallonoroff_Click(); }, caption());
    cmdPageup.onClick = platform::guardedhandler([this] { cmdPageup_Click(); }, caption());
    cmdPagedn.onClick = platform::guardedhandler([this] { cmdPagedn_Click(); }, caption());
    cmdPrint.onClick = platform::guardedhandler([this] { cmdPrint_Click(); }, caption());
    // The guarded body takes no arguments, so the key passes through a local variable and is
    // written back afterwards for the control to see.
    VSPrinter.onKeyDown = [this](int& keycode, int shift) {
        int key = keycode;
        platform::guardedhandler([&] { VSPrinter_KeyDown(key, shift); }, caption())();
        keycode = key;
    };
}

void FVSP::Form_Load() {
    // Each double click on the page zooms by 15 percent.
    VSPrinter.setZoomStep(15);
    // Only the button is switched off while the exchange is active; paging and zooming still work.
    if (exchange::edbactive()) cmdPrint.setEnabled(false);
}

void FVSP::Form_Activate() {
    // Without the preview flag there is nothing to show, so the screen closes itself before it is
    // sized or filled.
    if (!VSPrinter.document().Preview()) {
        Unload();
        return;
    }
    platform::UserInterface& ui = platform::ui();
    Move(0, 0, ui.screenwidth(), ui.screenheight());
    // Comes after the screen's own Move, because the page area is worked out from the new width
    // and height.
    VSPrinter.Move(VSPrinter.left(), VSPrinter.top(), width() - VSPrinter.left() - 360,
                   height() - VSPrinter.top() - 720);
    ui.setcursor(platform::Cursor::Default);
    // A printout that asked no copies question still prints one.
    txtCopies.setText(app::strnumber(std::max<int16_t>(app::state().printing.printcopies, 1)));
    // The document's own count stays at 1 because cmdPrint_Click() makes the copies itself, with
    // one PrintDoc call for each.
    VSPrinter.document().setCopies(1);
    setcontrols();
}

void FVSP::Form_QueryUnload(int&, int) { VSPrinter.document().setPreview(false); }

void FVSP::Form_Unload(int&) {
    // The document goes with the screen; the next use of the surface finds
    // no loaded screen and starts a fresh one (fvsp()).
    VSPrinter.document() = platform::Printer();
}

// Must run after every change of page or view, as the captions are not tied to the control.
// strnumber() puts a blank before the number, hence "Page" and " of" without one behind them.
void FVSP::setcontrols() {
    const int count = VSPrinter.PageCount();
    if (VSPrinter.pageView() == platform::pageviewAll) {
        Label2.setCaption(app::strnumber(count) + " Pages");
        cmdShowallonoroff.setCaption("Show All is ON");
    } else {
        Label2.setCaption("Page" + app::strnumber(VSPrinter.PreviewPage()) + " of" + app::strnumber(count));
        cmdShowallonoroff.setCaption("Show All is OFF");
    }
}

void FVSP::cmdPagedn_Click() {
    // Paging leaves the Show All view first, even when there is no further page to go to.
    VSPrinter.setPageView(platform::pageviewOne);
    const int count = VSPrinter.PageCount();
    if (count != 0) {
        if (VSPrinter.PreviewPage() < count) VSPrinter.setPreviewPage(VSPrinter.PreviewPage() + 1);
        else app::soundalert();
    }
    setcontrols();
}

void FVSP::cmdPageup_Click() {
    VSPrinter.setPageView(platform::pageviewOne);
    if (VSPrinter.PageCount() != 0) {
        if (VSPrinter.PreviewPage() >= 2) {
            VSPrinter.setPreviewPage(VSPrinter.PreviewPage() - 1);
        } else if (showall) {
            showall = false;
        } else {
            app::soundalert();
        }
    }
    setcontrols();
}

void FVSP::cmdShowallonoroff_Click() {
    if (VSPrinter.pageView() == platform::pageviewAll) {
        VSPrinter.setPageView(platform::pageviewOne);
        VSPrinter.setPreviewPage(1);
    } else {
        showall = true;
        VSPrinter.setPreviewPage(1);
        VSPrinter.setPageView(platform::pageviewAll);
    }
    setcontrols();
}

void FVSP::cmdPrint_Click() {
    app::State& s = app::state();
    platform::Printer& surface = VSPrinter.document();
    // For a printer with "PDF" in its name the release number is put on the clipboard before the
    // questions, so it is there even if the user then gives up the range prompt.
    if (s.settings.jtmusing && containspdf(surface.PrinterName())) {
        platform::ui().clearclipboard();
        platform::ui().setclipboardtext(app::trimnulls(s.core.currentrelease.Releasenumber.raw()));
    }
    const int n = surface.PageCount();
    const std::string answer =
        app::trimnulls(platform::inputbox(rangeprompt, rangetitle, "1," + app::strnumber(n)));
    // A blank answer, or a comma alone, prints nothing; it has to be caught here because
    // readrange() would take either as the whole document.
    if (app::isblank(answer) || answer == ",") return;
    int from = 1, to = n;
    readrange(answer, n, from, to);

    const double copies = app::roundhalfeven(app::val(txtCopies.text()));
    // Checked on the rounded value, so "0.4" counts as 0 and is refused. The upper limit also
    // keeps the conversion to int in the loop below within range.
    if (!(copies >= 1 && copies <= 32767)) {
        app::soundalert();
        platform::msgbox("Copies must be a number from 1 to 32767.", platform::vbExclamation, rangetitle);
        return;
    }
    if (from > to) {
        app::soundalert();
        platform::msgbox("There is no page to print from " + answer + ".", platform::vbExclamation, rangetitle);
        return;
    }
    for (int copy = 1; copy <= static_cast<int>(copies); ++copy) {
        const bool hide = s.settings.opt565;
        if (hide) VSPrinter.setVisible(false);
        const bool printed = surface.PrintDoc(from, to);
        if (hide) VSPrinter.setVisible(true);
        // The printer's failure was shown once; further copies would fail alike.
        if (!printed) break;
    }
    // Last step, because unloading replaces the document that surface refers to.
    if (s.settings.opt173) Unload();
}

void FVSP::VSPrinter_KeyDown(int& keycode, int) {
    if (keycode == platform::vbKeyPageUp) cmdPageup_Click();
    else if (keycode == platform::vbKeyPageDown) cmdPagedn_Click();
}

FVSP& fvsp() {
    auto& screen = app::state().printing.fvsp;
    // An unloaded screen is replaced, never shown again. The replacement can destroy the old
    // object, so a reference from here or from printsurface() must not be kept beyond the closing
    // of the screen.
    if (!screen || !screen->loaded()) {
        screen = std::make_shared<FVSP>();
        screen->Load();
    }
    return *screen;
}

platform::Printer& printsurface() { return fvsp().VSPrinter.document(); }

}  // namespace printing
