/*
 * Implements what the picking screens have in common: button captions, event wiring, the look of
 * the grid and removal from the list. Clicks go through the handlers set in the constructor,
 * several of which are virtual and filled in by the derived screen. Okay and Cancel both end in
 * Unload, and the unload handler has the derived screen store its picks, so a cancellation must be
 * marked before that.
 */
#include "jobs/screens/picklistscreen.h"

#include <utility>

#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace jobs {

using platform::skipfailure;

PicklistScreen::PicklistScreen(std::string name) : Form(std::move(name)) {
    cmdSelectallmand1.setCaption("Select ALL");
    cmdOkay.setCaption("Okay");
    cmdUnselectallCommand2.setCaption("Unselect ALL");
    cmdCancel.setCaption("Cancel");
    zgrid.onClick = [this](int col, int row) { zgrid_Click(col, row); };
    zgrid.onDblClick = [this](int col, int row) { zgrid_DblClick(col, row); };
    List1.onClick = [this] { List1_Click(); };
    List1.onDblClick = [this] { List1_DblClick(); };
    cmdSelectallmand1.onClick = [this] { cmdSelectallmand1_Click(); };
    cmdUnselectallCommand2.onClick = [this] { cmdUnselectallCommand2_Click(); };
    cmdOkay.onClick = [this] { cmdOkay_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void PicklistScreen::setupgridlook(int cols, int rows) {
    skipfailure([&] {
        zgrid.setFontName("Courier");
        zgrid.setFontSize(12);
        zgrid.setFontBold(false);
    });
    skipfailure([&] {
        zgrid.setMaxCols(cols);
        zgrid.setMaxRows(rows);
        zgrid.setScrollBars(platform::ScrollBarsVertical);
        zgrid.setBlockMode(false);
        zgrid.setGrayAreaBackColor(platform::vbButtonFace);
    });
    skipfailure([&] {
        // Column and row -1 address the whole grid, so both must be set before the lock and the
        // colours that follow.
        zgrid.setCol(-1);
        zgrid.setRow(-1);
        zgrid.setLock(true);
        zgrid.setBackColor(platform::rgb(0, 0, 255));
        zgrid.setForeColor(platform::rgb(255, 255, 255));
        zgrid.setLockForeColor(platform::rgb(0, 255, 255));
        zgrid.setLockBackColor(platform::rgb(0, 0, 255));
        const int sides =
            platform::CellBorderLeft | platform::CellBorderRight | platform::CellBorderTop | platform::CellBorderBottom;
        zgrid.SetCellBorder(-1, -1, -1, -1, sides, platform::rgb(0, 0, 0), platform::CellBorderStyleSolid);
    });
}

bool PicklistScreen::listhas(const std::string& item) const {
    // Compares with sametext, so the derived screens judge duplicates by the program's own text
    // rule.
    for (int i = 0; i < List1.listCount(); ++i)
        if (app::sametext(List1.list(i), item)) return true;
    return false;
}

void PicklistScreen::List1_Click() {
    const int index = List1.listIndex();
    // The index is negative when no item is selected, and then there is nothing to remove.
    if (index >= 0) List1.RemoveItem(index);
}

void PicklistScreen::cmdOkay_Click() {
    platform::Hourglass hourglass;
    Unload();
}

void PicklistScreen::cmdCancel_Click() {
    // Must come before Unload, because unloading stores the picks and the flag has to be set by
    // then.
    markcancelled();
    Unload();
}

void PicklistScreen::Form_Unload(int& /*cancel*/) {
    leavingform();
    platform::ui().setcursor(platform::Cursor::Default);
}

}  // namespace jobs
