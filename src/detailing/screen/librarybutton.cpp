// The "Library" button: exports the open release's drawing with its bar
// lines to the drawing library, or imports a library drawing into it
// (cad/library/). The bar list is saved first, so that the library item
// takes the list as it stands, and the import's lines join the grid.
#include <exception>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/weights/weights.h"
#include "cad/connection/releasedrawing.h"
#include "cad/library/libraryexport.h"
#include "cad/library/libraryimport.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

// The choice typed, rounded to a whole number; -1 for one too large to be
// a choice (asked again).
int32_t librarychoice(const std::string& answer) {
    try {
        return app::clng(app::val(answer));
    } catch (const platform::Error&) {
        return -1;
    }
}

}  // namespace

void CADfrmBarlst::cmdLibrary_Click() {
    int row = 0, col = 0;
    skipfailure([&] {
        row = zgrid.activeRow();
        col = zgrid.activeCol();
    });
    const std::string prompt = crlf + "Library drawing: Import or Export" + crlf + crlf + crlf +
                               "1) EXPORT this drawing, saving it to the Library" + crlf + crlf +
                               "2) IMPORT from the Library into this drawing" + crlf + crlf + "3) Cancel" + crlf +
                               crlf + crlf + "Please enter your choice below (1-3)" + crlf + crlf;
    int32_t choice = 0;
    do {
        choice = librarychoice(platform::inputbox(prompt, "DorozAZU Library: Export or Import", ""));
    } while (choice < 0 || choice > 3);

    if (choice == 1 || choice == 2) {
        skipfailure([&] { cmdLibrary.setEnabled(false); });
        try {
            const std::string folder = cad::dwglibraryfolder();
            if (!app::folderexists(folder)) app::makefolder(folder);
            const int saves = barlistsaves;
            savebarlst(false, true);
            // The item's bar list is the saved file: an old one would not
            // match the drawing.
            const bool savefailed = barlistsaves == saves && !lastsavecomplete && !app::isblank(detfilename) &&
                                    !lengthmodeswitched && !app::state().core.readonlysession;
            if (choice == 2) cmdLibraryImportSUB();
            else if (!savefailed) cmdLibraryExportSUB();
            else app::soundalert();
        } catch (const std::exception& e) {
            app::soundalert();
            skipfailure([&] {
                platform::msgbox(std::string("The Library command stopped:") + crlf + crlf + e.what(),
                                 platform::vbExclamation, "DorozAZU Library");
            });
        }
        // The button works again after a failure too.
        skipfailure([&] { cmdLibrary.setEnabled(true); });
    }
    skipfailure([&] { Show(platform::vbModeless); });
    focusgrid();
    if (choice == 1) skipfailure([&] { zactivaterowcol(row, col); });
}

void CADfrmBarlst::cmdLibraryExportSUB() {
    cad::exportlibrarydrawing(barlist(), detfilename);
    // The call numbers the export gave show in the grid.
    skipfailure([&] { showpageforline(topline()); });
}

void CADfrmBarlst::cmdLibraryImportSUB() {
    cad::Libraryimportscreen screen;
    screen.hide = [this] { hideforpicks(); };
    screen.show = [this] { showafterpicks(); };
    screen.linesappended = [this](int32_t /*first*/, int32_t last) {
        int32_t total = last;
        resetarraytotallines(total);
        renumberlines();
        skipfailure([&] {
            std::string text;
            bending::totalweightdialog(true, barlist(), text, "");
            txtWtrunningtotal.setText(text);
        });
        showpageforline(last);
        showpageforline(last);
        zactivateindex(last, Leftmostcolpermode());
    };
    cad::importlibrarydrawing(barlist(), detfilename, screen);
}

}  // namespace detailing
