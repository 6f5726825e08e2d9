// The materials screen's row entry: every changed cell is checked and
// stored at once into its line of the material table; Insert and Delete
// move whole lines; the save check writes MATERIAL.TXT only when the table
// differs from the copy taken when the screen opened. The table's last
// line is kept empty, because inserting a line discards it.
#include <algorithm>

#include "app/language/arrays.h"
#include "app/units/materiallookups.h"
#include "app/units/materials.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "jobs/tables/frmmaterial.h"
#include "platform/forms/ui.h"

namespace jobs {

namespace {

const std::string crlf = "\r\n";

// Gives a reference to the shared table, not a copy, so changes made through it are seen at once
// by all other users of the state.
std::vector<app::Materialrecord>& table() { return app::state().core.materialtable; }

}  // namespace

// Runs the checks that belong to one column first, then the rule for the last line, and only then
// hands the cell on to be stored. A check that fails clears the cell and carries on, so that the
// empty value is what gets stored.
void frmMaterial::zgrid_Change(int col, int row) {
    if (row < 1 || row > 25) return;
    const int32_t line = materialforgridrow(row);
    if (col == 1) {
        // Only the first character is judged, in upper case, so "rebar" counts as R. An empty
        // category is accepted without a message.
        const std::string t = app::uppercase(app::trimnulls(app::leftchars(zcelltext(row, 1), 1)));
        if (!t.empty() && t != "R" && t != "M" && t != "A" && t != "L") {
            app::soundalert();
            platform::msgbox("Warning: Please re-enter this Category." + crlf + crlf +
                                 "The only valid entries for this field are: R or M or A or L" + crlf,
                             platform::vbCritical, "Material File");
            zgrid.SetText(1, row, "");
        } else if (t == "R" && line > 98) {
            app::soundalert();
            platform::msgbox("Warning: If you use the Shipper/Invoice Subsystem, then" + crlf + crlf +
                                 "please consider re-entering this Category R item on a line number between 1 and "
                                 "98." +
                                 crlf + crlf +
                                 "In general, Rebar items (Category R), should not be entered past line number 98." +
                                 crlf + crlf + crlf +
                                 "All Rebar items past line number 98 will be grouped with 'OTHER' in the" + crlf +
                                 crlf + "Shipper system screen Totals Chart and Truck Load Report printout." + crlf +
                                 crlf,
                             platform::vbExclamation, "Material File Warning");
        }
    }
    if (col == 18) {
        // The quantity is rounded before the test, with halves going to the even number: 0.5
        // becomes 0 and is not checked, 1.5 becomes 2 and is.
        const double q = app::roundhalfeven(app::val(zcelltext(row, 18)));
        if (q != 0) {
            const std::string category = app::uppercase(app::trimnulls(zcelltext(row, 1)));
            const std::string shortname = app::uppercase(app::trimnulls(zcelltext(row, 3)));
            // R and M may have a quantity, A may unless its short name is ACC, and L or an empty
            // category may not.
            const bool allowed = category == "R" || category == "M" || (category == "A" && shortname != "ACC");
            if (!allowed) {
                app::soundalert();
                const std::string reason =
                    shortname == "ACC" ? "For 'ACC' you are not allowed to set the Tag quantity per bundle"
                                       : "Only REBAR or Mesh or Accessories items allow you to set the Tag quantity "
                                         "per bundle";
                platform::msgbox("Warning: Qty/Bundle will be reset to zero!" + crlf + crlf + reason + crlf,
                                 platform::vbCritical, "Material File");
                zgrid.SetText(18, row, "");
                app::waitseconds(0.75f);
            }
        }
    }
    // Text typed here stays in the grid, but this handler does not store it. It still goes through
    // the column checks above.
    if (line == lastline()) {
        app::soundalert();
        platform::msgbox("Warning: Last line of Material File must be left empty!" + crlf + "Please erase this line!",
                         platform::vbOKOnly, "Material File");
        return;
    }
    aroweditedperformallchanges(line, col);
}

// Takes one grid cell into the table: line is a table line, not a grid row, and code is the grid
// column. The cell is checked, stored and then shown again from the table.
void frmMaterial::aroweditedperformallchanges(int32_t line, int code) {
    if (line < 1 || line > lastline()) return;
    const int row = gridrowformaterial(line);
    std::string t = app::rtrimnulls(zcelltext(row, code));
    // With a password file, new text in columns 1 to 3 is taken only if the stored cell is blank
    // and the columns are unlocked. A stored "#4" typed over with "#5" goes back to "#4" even when
    // they are unlocked.
    if (passwordfileexists && !app::isblank(t) && code >= 1 && code <= 3) {
        if (!app::isblank(materialcelltext(line, code)) || !columnsunlocked) {
            materialtogridcell(line, code);
            app::soundalert();
            return;
        }
    }
    if (code == 12 && !app::isblank(t)) {
        for (int32_t k = 1; k <= lastline(); ++k) {
            if (k == line) continue;
            if (app::sametext(table()[static_cast<std::size_t>(k)].keycode.raw(), t)) {
                platform::msgbox("Keycode is duplicated on line #" + app::strnumber(k), platform::vbOKOnly, t);
                zgrid.SetText(12, row, "");
                break;
            }
        }
    }
    // This call is given no text and works from the grid cell, so a keycode cleared just above is
    // stored as empty. It must therefore come after the duplicate search.
    gridcelltomaterial(line, code);
    app::countmaterials();
    // The cell shows what was stored (upper case, rounded, refused as empty).
    materialtogridcell(line, code);
}

void frmMaterial::deletearraylines(int32_t first, int32_t last) {
    const int32_t end = lastline();
    if (first < 1 || first > last || last > end) return;
    auto& t = table();
    const int32_t gap = last - first + 1;
    for (int32_t k = last + 1; k <= end; ++k) t[static_cast<std::size_t>(k - gap)] = t[static_cast<std::size_t>(k)];
}

void frmMaterial::insertline() {
    if (passwordfileexists && !columnsunlocked) {
        app::soundalert();
        return;
    }
    const int32_t end = lastline();
    auto& t = table();
    // The lines pushed down must not carry anything off the table's end.
    if (end < 2 || !materiallineempty(t[static_cast<std::size_t>(end)]) ||
        !materiallineempty(t[static_cast<std::size_t>(end - 1)])) {
        app::soundalert();
        platform::msgbox("Materials File Full", platform::vbExclamation, "Material File");
        return;
    }
    const int32_t p = currenttopline + zgrid.activeRow() - 1;
    if (p < 1 || p > end) return;
    for (int32_t k = end; k >= p + 1; --k) t[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k - 1)];
    t[static_cast<std::size_t>(p)].clear();
    app::countmaterials();
    showpageformaterial(currenttopline);
    app::beep();
}

// Stricter than insertline: with a password file, deleting is refused even when the columns are
// unlocked.
void frmMaterial::deleteline() {
    if (passwordfileexists) {
        app::soundalert();
        platform::msgbox("Deleting a Material Line is not allowed", platform::vbOKOnly, "");
        return;
    }
    int32_t d = currenttopline + zgrid.activeRow() - 1;
    if (d < 1 || d > lastline()) return;
    const std::string title =
        "Delete Line" + app::strnumber(d) + "    Item: " + app::trimnulls(table()[static_cast<std::size_t>(d)].mat12.raw());
    if (platform::msgbox(title + crlf + crlf + "Are you SURE",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         title) != platform::vbYes)
        return;
    deletearraylines(d, d);
    app::countmaterials();
    d = std::min(d, lastline());
    // The page top is chosen from the line before the deleted place, and the page is shown before
    // the cursor is set, since the grid row of a line depends on which line is at the top.
    currenttopline = static_cast<int16_t>(pagetopformaterial(d - 1));
    showpageformaterial(currenttopline);
    zactivaterowcol(gridrowformaterial(d), 1);
}

// A line with only a short name takes it as its long name too. Lines with neither stay as they
// are, so empty lines remain empty for insertline.
void fillblanklongnames(std::vector<app::Materialrecord>& lines) {
    for (auto& m : lines)
        if (m.mat12.isblank() && !m.mat6.isblank()) m.mat12 = m.mat6.text();
}

void frmMaterial::savemateriallst() {
    // Filled in before the comparison, so a name added here counts as a change and is saved.
    fillblanklongnames(table());
    fputahmaterialifchanged();
}

// Returns false only when the file could not be written. True means the caller may go on: nothing
// had changed, the changes were saved, or a read-only run dropped them.
bool frmMaterial::fputahmaterialifchanged() {
    auto& t = table();
    bool differs = false;
    for (int32_t i = 1; i <= lastline(); ++i) {
        // A line beyond the end of the snapshot counts as changed. This test must stay first,
        // because it also keeps the index into the snapshot within range.
        if (i > app::ubound(materialsnapshot) ||
            !app::samematerial(t[static_cast<std::size_t>(i)], materialsnapshot[static_cast<std::size_t>(i)])) {
            differs = true;
            break;
        }
    }
    if (!differs) return true;
    // These two run only once a difference is found, so whatever they set in the table cannot
    // itself count as an edit.
    step([] { app::accessorymaterials(); });
    app::setmaterialhashcodes();
    if (app::state().core.readonlysession) {
        // Nothing can be written; the file's contents come back.
        if (snapshottaken)
            platform::msgbox("This is a read-only run: the changes you made to the Material File have NOT been "
                             "saved.",
                             platform::vbExclamation, "Saving Material File");
        step([] { app::loadmaterialfile(); });
        return true;
    }
    if (!app::writematerialfile()) {
        // The writer has said why; the edits stay in the table.
        return false;
    }
    // The message and the fresh load of the size table depend on the snapshot having been taken;
    // the material file is loaded again in either case.
    if (snapshottaken) {
        platform::msgbox("The Changes You Made to the Material File have been Saved", platform::vbOKOnly,
                         "Saving Material File");
        app::state().core.sizetableloaded = false;
        step([] { app::loadsizetablefile(); });
    }
    step([] { app::loadmaterialfile(); });
    return true;
}

}  // namespace jobs
