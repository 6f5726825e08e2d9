#pragma once
// One edit of a bar-list grid row, applied to the line behind it. The
// steps share the edit's state; each step or column block ends in one of
// four ways (Rowstep). The blocks of the columns run in a fixed order;
// only the L, Ep and TagLen columns meet two of them.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace detailing {

class CADfrmBarlst;

// How a step ends: the next step runs; the line is recomputed and redrawn
// (the common tail); the edit ends at once; or the tail is skipped and
// the edit ends with its final step.
enum class Rowstep { next, tail, end, finish };

class RowEdit {
public:
    RowEdit(CADfrmBarlst& screen, int32_t arrayindex, int xcol);
    void run();

    CADfrmBarlst& s;
    // The edited line; an entry that replaces lines may move it.
    int32_t arrayindex;
    const int xcol;
    int workcol = 0;
    std::string celltext;
    int32_t qtybefore = 0;
    int32_t tagbefore = 0;
    std::string codebefore;
    std::string typbefore;
    std::string markbefore;
    std::string fcncode;
    int16_t fcnindex = 0;
    bool pagerefresh = false;
    bool zoomtocallout = false;
    bool repeatedonpage = false;
    std::vector<int32_t> rowstorefresh;
    bool pickopenings = false;  // a RANG size ended in PO
    // The line as the edit found it, and whether the edit made it a line
    // first: a takeoff given up at its pick puts it back.
    datafiles::Barline linebefore;
    bool grewlist = false;
    bool takeoffdropped = false;

    // The edited line; arrayindex lies within the list once the preamble ran.
    datafiles::Barline& line();

    // The blocks of the length, labor, coating and Mark columns
    // (rowmarkentry.cpp). markentry runs the mark checks of the Mark cell as
    // the grid shows it: generated and coded marks, the mark against the
    // bar size, and the copy from the first other line with the mark.
    Rowstep weightentry();
    Rowstep typedlengthflags();
    Rowstep laborcoatingentry();
    Rowstep markentry();
    // False when the check erased the mark.
    bool marksizecheck();
    // The labor, coating and size cells (rowfieldchecks.cpp).
    Rowstep laborcheck();
    Rowstep coatingcheck();
    Rowstep sizeentry();
    // The bend-type cell (rowbendtype.cpp).
    Rowstep bendtypeentry();
    // The Qty column's commands (rowqtycommands.cpp).
    Rowstep qtycommands();
    void spanspacingcommand();
    // V: a set of lines varying evenly between the two lines above
    // (rowvarylengths.cpp).
    Rowstep varylengths();
    void buildvaryset(int16_t total, int16_t variance, int16_t evenlyh, int16_t longestfirst, int16_t wholeinch,
                      int16_t towardshorter, bool placeholder);
    // MA, a number formula and CALC, tried last (rowpopupmacro.cpp).
    Rowstep formulaentries();
    Rowstep popupmacro();
    // Moving and copying lines (movecopylines.cpp): false when celltext is
    // no move or copy entry (in the Code column only "'C" and "'M" are);
    // otherwise the edit goes on to the common tail.
    bool movecopylines(bool codecolumn);

private:
    Rowstep preamble();
    Rowstep commentbox();
    Rowstep readcell();
    Rowstep unchangedcell();
    Rowstep functionlinelocks();
    // A typed entry that its cell cannot hold: refused with a word.
    Rowstep typedentrycheck();
    Rowstep storecell();
    Rowstep columnblocks();
    Rowstep recutcode();
    Rowstep shipentry();
    // A bend-dimension column (rowdimensionentry.cpp).
    Rowstep dimensionentry();
    // The Code column (rowfunctioncode.cpp) and the structures picked for
    // its function lines (rowstructurepick.cpp).
    // Short entries (rowshorthand.cpp).
    Rowstep cellshorthands();
    Rowstep spanspacingentry();
    Rowstep codeandcoatingshorthands();
    bool copyneighbourline(const std::string& upper);
    Rowstep codecolumn();
    Rowstep functioncodeentry();
    bool asksize();
    Rowstep endcodecolumn();
    void rangoutline();
    // Nothing picked for a RANG line, or Esc at a takeoff's size or inputs:
    // the takeoff ends, the line as before, the cursor on it.
    void droptakeoff();
    void mesharea();
    Rowstep afterpick();
    // Tells that a line not computed yet (no call number, or no size to
    // draw) draws nothing for the suffix, and takes back what the draw
    // request left.
    void notcomputed(const std::string& suffix);
    // A structure to be drawn on a line not computed yet: its inputs open
    // again for it to be computed. True when it now has its call number.
    bool computebeforedraw(const std::string& suffix);
    // A structure to be drawn (D, DD, or a draw choice) with no point
    // picked: the user is told, and may pick it now. True when picked.
    bool pointmissed();
    // A refused entry: the cursor stays in the cell, after the message.
    void refusefield(const std::string& message, int style = 0, const std::string& title = "");
    void picksizelength();
    void tail();
    Rowstep noteonnextline();
    void refresh();
    void finish();
};

// A quantity-column command word: it sets no quantity of its own.
bool isqtycommandword(const std::string& celltext);

}  // namespace detailing
