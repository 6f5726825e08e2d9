// The materials list lstMats of the detailing screen: while a size is
// typed, the size-table rows that begin with the typed text, placed under
// the active row; a click on it lets the row entry take the size from it.
#include <algorithm>
#include <string>

#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr double dimunit = 144;  // twips a layout step

// A row's entry: its name in characters 1 to 7 (a longer name runs to the
// ninth), "|" in the eighth, then its description.
std::string matlistentry(const std::string& name, const std::string& description) {
    std::string entry(9, ' ');
    const std::string n = app::trimnulls(name);
    entry.replace(0, std::min<std::size_t>(n.size(), 9), n.substr(0, 9));
    entry[7] = '|';
    return entry + app::trimnulls(description);
}

std::string cell(const std::vector<std::string>& row, std::size_t col) { return col < row.size() ? row[col] : ""; }

}  // namespace

void CADfrmBarlst::Zmatlistrebuildandshow(const std::string& partial) {
    skipfailure([&] { app::loadsizetablefile(); });
    const std::string p = app::uppercase(app::trimnulls(partial));
    skipfailure([&] { lstMats.Clear(); });
    const auto& table = app::state().core.sizetable;
    std::size_t widest = 0;
    for (std::size_t i = 1; i < table.size(); ++i) widest = std::max(widest, app::trimnulls(cell(table[i], 1)).size());
    for (std::size_t i = 1; i < table.size(); ++i) {
        skipfailure([&] {
            const std::string name = app::uppercase(app::trimnulls(cell(table[i], 1)));
            if (app::isblank(p) || app::sametext(name.substr(0, p.size()), p))
                lstMats.AddItem(matlistentry(cell(table[i], 1), cell(table[i], 2)));
        });
    }
    if (lstMats.listCount() >= 1) skipfailure([&] { lstMats.setListIndex(0); });
    skipfailure([&] { lstMats.ZOrder(0); });
    int top = 0, height = 0;
    skipfailure([&] { top = app::clng(((zgrid.activeRow() + 3) * 1.98 - 2.41) * dimunit); });
    skipfailure([&] {
        height = app::clng(lstMats.listCount() * 0.2 * 1440);
        const int bottom = platform::ui().screenheight() - 360;
        if (top + height > bottom) height = bottom - top;
    });
    skipfailure([&] {
        lstMats.Move(app::clng(5428.8), top, app::clng((static_cast<double>(widest) * 1.9 + 2) * dimunit),
                     std::max(height, 0));
    });
    skipfailure([&] { lstMats.setVisible(true); });
}

void CADfrmBarlst::lstMats_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {
    matlistclicked = true;
}

void CADfrmBarlst::lstMats_LostFocus() { zgrid.SetFocus(); }

}  // namespace detailing
