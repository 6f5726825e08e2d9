#pragma once
// The design the job master and releases screens share: the grid zgrid
// shows one page of an in-memory record array (records from 1), the
// scroll bar vsbCurrenttopindex holds the index shown in grid row 1 (its
// Min 1, its Max the array's upper bound), each grid column shows a column
// code (rmNTOcolno) that a custom layout file may move, resize or hide,
// and every changed cell is handed to the screen's row entry.
//
// Page arithmetic keeps the phase of the current top: pages start at
// top + k * page size. A row past the last record shows its row number
// and empty cells; moving down from the last record adds one empty record
// when the last one has a number, never two in a row.
//
// A screen derives from GridScreen and supplies its array through the
// hooks below (count, blank test, row and cell display, row entry,
// sizing); the rules the screens differ in are hooks too.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/settings/columnlayouts.h"
#include "platform/files/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/scrollbar.h"

namespace jobs {

// The rows of a page: line 566 when it lies in 1 to 50, else 25.
int32_t pagesizefor(int32_t screenlines);

class GridScreen : public platform::Form {
public:
    GridScreen(std::string name, int32_t columncodes);

    platform::Grid zgrid{*this, "zgrid"};
    platform::VScrollBar vsbCurrenttopindex{*this, "vsbCurrenttopindex"};
    platform::TextBox FieldPrompt{*this, "FieldPrompt"};

    // Form-level state.
    int32_t pagesize = 25;           // `page size`: grid rows
    int lastgridkey = 0;             // the previous key of zgrid_KeyDown; a character clears it
    int32_t lastcoloredrow = 0;      // the grid row carrying the current-row shading
    int32_t rmcolcount = 0;          // column codes of the screen
    bool rmcustomlayout = false;     // a custom column layout is in force
    std::vector<datafiles::Columnlayout> rmlayout;  // the layout file's entries, from 1
    std::vector<int32_t> rmNTOcolno;                // column code of each grid column, 0..rmcolcount
    std::vector<std::string> fieldhelptexts = std::vector<std::string>(51);
    // The grid row whose record was just deleted by erasing its number:
    // the move that ended the erasure neither asks for a number there nor
    // leaves the row (0 when none).
    int deletedrow = 0;

    // The scroll bar's value: the index shown in grid row 1.
    int32_t topindex() const { return vsbCurrenttopindex.value(); }

    // Page arithmetic (indexes of the record array, rows of the grid).
    int32_t pagetopfor(int32_t index) const;
    int32_t gridrowfor(int32_t index) const;
    int32_t recordforgridrow(int32_t row) const;
    bool samescreen(int32_t a, int32_t b) const;
    void showpagefor(int32_t index);

    // Activation.
    void zactivaterowcol(int row, int col);
    void zactivateindex(int32_t index, int col);
    void zactivaterowcolsetbackgroundcolor(int32_t row);
    int Leftmostcolpermode() const { return 1; }
    virtual int Rightmostcolpermode() const { return zgrid.maxCols(); }
    void leftmostcolpermodeset();
    void zpromptit(int col);
    // For LeaveCell: true, once, for the move in the number column that
    // ended the erasure on deletedrow; deletedrow is cleared by any move.
    bool moveendederasure(int col, int row, int newrow);

    // Columns and the layout file.
    void zgridhidecol(int col);
    bool iscolhidden(int col) const;
    void rmNTOcolnoset();
    int32_t rmOTNcolno(int32_t code) const;
    void rmcustomcollenset(int32_t code);
    // Reads the layout file into rmlayout and puts it in force when it is
    // valid, titled "Custom" and its maps agree; otherwise the standard
    // layout stays. Nothing is said either way.
    void readlayout(const std::string& path);
    // The scroll bar beside the grid's rows; formload first narrows the grid.
    void adjustscrollbar(bool formload);
    // For more than 25 rows: grows the grid by growth (twips), taking fewer
    // rows (and saving them in settings line 566) on a short screen, and
    // moves the controls below it down.
    void growgridformorerows(double& growth);
    void movecontrolsbelowgrid(double growth);

    // Events of the grid and the scroll bar.
    void vsbCurrenttopindex_Change();
    void zgrid_KeyDown(int& keycode, int shift);
    void zgrid_KeyPress(int& keyascii);
    void zgrid_Click(int col, int row);
    void zgrid_DblClick(int col, int row);
    void zgrid_Change(int col, int row);
    virtual void zgrid_RightClick(int clicktype, int col, int row, double x, double y) {}

    // Shows in box the number of records there are, each a noun: the
    // array keeps one blank record when there is none, and the blank row
    // offered for a new record is none either.
    void showrecordcount(platform::TextBox& box, const std::string& noun) const;

    // The screen's array.
    virtual int32_t recordcount() const = 0;
    virtual bool recordisblank(int32_t index) const = 0;
    virtual void recordtogridrow(int32_t index) = 0;
    virtual void recordtogridcell(int32_t index, int col) = 0;
    virtual void aroweditedperformallchanges(int32_t index, int col) = 0;
    virtual void resetarraytotallines(int32_t& last) = 0;
    virtual void deletearraylines(int32_t first, int32_t last) = 0;
    // Record index takes the record before it; clear empties one.
    virtual void copyrecord(int32_t to, int32_t from) = 0;
    virtual void clearrecord(int32_t index) = 0;

protected:
    // Rules the screens differ in.
    virtual void openrecordfromgrid() {}              // double click
    virtual void recordchanged(int32_t index) {}      // after a changed row
    virtual bool shadingoff() const { return false; }
    virtual int shadingdepth() const { return 0; }
    virtual platform::Color unshadedcolor() const { return platform::vbWhite; }
    // The active row's colour at depth d (245 down to 155).
    virtual platform::Color shadedcolor(int d) const { return platform::rgb(d, d, d); }
    virtual void afteractivation(int row, int col);   // step after the cell is active
    virtual bool uprewritesfirst() const { return true; }
    virtual bool plusmovesin(int col) const { return true; }
    // The plus sign in the last row first rewrites the cell from its record.
    virtual bool plusrewriteslast() const { return false; }
    virtual void numbereddelete() {}                  // Delete on a numbered record
    virtual bool customlengthapplies(int32_t code) const { return true; }
    // A record the count box counts.
    virtual bool recordcounts(int32_t index) const { return !recordisblank(index); }

    // Runs a step, skipping it when it fails.
    template <class F>
    static void step(F&& f) {
        platform::skipanyfailure(f);
    }
    void setvalue(int32_t value);

private:
    // A key the screen handles by moving the active cell.
    bool movingkey(int keycode) const;
};

}  // namespace jobs
