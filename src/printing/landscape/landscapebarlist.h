#pragma once
// One copy of the landscape bar list: the lines of the release across the
// whole width of a landscape page, bent bars a row each with their
// dimensions in columns A to K, straight bars in short rows of up to three
// blocks side by side. A copy runs twice, a counting pass that draws
// nothing (landscapedrawing off) and the drawing pass; both walk the same
// rows, so the page count of the first is that of the second.
//
// One call is one Landscapebarlistprintout over the bar list printout that
// started it (its printable lines, header texts, release notes, job and
// release). Its members are the call's state; its methods the rows and
// blocks it prints. Landscape line L of a page prints at print row
// 2 x L + toprows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

// The straight section found no room on a page: the copy starts again
// with the header and weight summary alone on page 1.
struct Landscaperestart {};

class Landscapebarlistprintout {
public:
    Landscapebarlistprintout(Barlistprintout& call, int16_t copies, int16_t pass, const std::string& tagid,
                             int16_t copynumber, bool novarymessages);
    // Other printouts draw unshifted again.
    ~Landscapebarlistprintout();
    Landscapebarlistprintout(const Landscapebarlistprintout&) = delete;
    Landscapebarlistprintout& operator=(const Landscapebarlistprintout&) = delete;

    // The arguments: the printout (lines from 1, header texts, release
    // grade, notes 1 to 10, job and release) and the copy.
    Barlistprintout& call;
    std::vector<datafiles::Barline>& lines;
    int16_t copies = 1;
    int16_t pass = 1;
    std::string tagid;
    int16_t copynumber = 1;
    bool novarymessages = false;

    int16_t rowsperpage = 24;
    int16_t pagenumber = 0;
    int16_t headingline = 0;
    int16_t sectionrows = 0;
    std::string lastsizeprinted;
    bool barrowprinted = false;
    bool instraightsection = false;
    bool inmeshsection = false;
    bool inclosingblocks = false;
    bool inspecialsection = false;
    int32_t lightbentsplit = 0;
    // The last bent row left too little of its page: the straight bars
    // start on a new one.
    bool straightonnewpage = false;

    // Counts of the pre-scan.
    int32_t bentcount = 0, lastbent = 0;
    bool anybent = false;
    int32_t straightcount = 0, laststraight = 0;
    bool anystraight = false;
    int32_t specialcount = 0, lastspecial = 0;
    int32_t othercount = 0;
    bool anyother = false, anymesh = false;
    int16_t lastnote = 0;

    // The notes compacted to the top (the exchange of notes 8 and 9 in the
    // counting pass) and the lines counted by their section.
    void landscapeprescan();

    // The print row of the current landscape line.
    double landscaperow() const;
    // The line's weight with waste in the printed unit.
    double landscapelineweight(const datafiles::Barline& line) const;
    // The size text without grade numbers under shop option 10.
    std::string stripgradecode(const std::string& text) const;
    // A straight-bar row of block b (1 to 3), c lines below the current:
    // line a, the vary-group text of line -a, or an empty block for 0.
    void printlandscapelistrow(const std::vector<datafiles::Barline>& rows, int16_t a, int16_t b, int16_t c,
                               int16_t d, double weightfactor, const std::string& selector);

    // The bar line rows (landscapebarrow.cpp). Cells 0 to 17: 0 the R
    // dimension when it stays out of F, 1 quantity, 2 size, 3 length, 4
    // mark, 5 type, 6 to 16 the dimensions A to K, 17 weight.
    Barlistprintout::Linevalues linevalues;
    std::array<std::string, 18> cells;
    std::array<int32_t, 18> markers{};
    void landscapelinevalues(int32_t i);
    void landscapebarrow(int32_t i);
    enum class Row { bar, separator };
    void landscaperowout(Row kind, int32_t i, bool varystart);
    void landscapecells();
    void landscapebarheadings();
    void landscapevaryrow(int32_t i);
    void landscapeblankrow();

    // The D.O.T. block under the header of page 1.
    void landscapedotblock();

    // Starts a page: its number and, in a bar section, the bar headings.
    void landscapepagestart();

    // The copy (landscapebarlist.cpp): the counting pass, the document,
    // the drawing pass, the bend-type sheet and the document's end.
    void print();
    void landscapepass();
    int16_t totalpages = 0;
    bool linesoption = false;     // settings line 591 at entry
    bool meshownpage = false;     // settings line 78 gave the mesh a page
    bool restarted = false;       // the copy started again once
    int32_t receivedbylines = 0;  // extra lines of the received-by text
    void bentsection();
    void specialsection();
    void closingblocks();

    // The straight bars in three blocks (landscapestraight.cpp). Slots from
    // 1: line i, -i the vary-group heading of line i, 0 a blank.
    std::vector<int32_t> slots;
    int32_t slotcount = 0;  // S
    int32_t filled = 0;
    int32_t rowsperblock = 0;
    void straightsection();
    void landscapestraightsetup();
    bool landscapestraightslot(int32_t i);
    void landscapestraightblock();
    void landscapenextblockpage();

    // The header (landscapeheader.cpp).
    double headerleft = 0, headermiddle = 42, headerright = 100;
    void landscapeheadercolumns();
    void landscapeheader();

    // The weight summary of page 1 (landscapesummary.cpp).
    bending::Weighttotalsarray totals;
    bending::Weighttotalsarray stocktotals;
    double columnstep = 23;
    bool continued = false;
    double summaryrow = 0;
    bool accessoriesincluded = false;
    double meshweighttotal = 0;
    void landscapeweightsummary();
    void landscapesummaryheading();
    double landscapesummaryshift(int k, int j) const;
    double summarycellvalue(int32_t m, int t, int k, int j, double factor) const;
    void summarycells(int32_t m, int t, int lastj, double factor);
    std::string summarysizelabel(int32_t m, int t) const;

    // Mesh, accessory and closing rows (landscapeclosing.cpp).
    void landscapemeshsection();
    void landscapemeshheadings();
    void landscapemeshrow(int32_t i);
    void landscapetextrow(const std::string& text);
    void landscapetextcells();
    void landscapenotesblock();
    void landscapestamp();
    void landscapeweighttotals();
    void landscapetotalnote();

    // Cells 1 to 17: where each prints (tenths of an inch before the
    // shift) and whether its right edge is there.
    struct Column {
        double position;
        bool right;
    };
    static std::array<Column, 18> landscapecolumns();
    // The length cell of line values: converted, whole inches, fractions.
    std::string landscapelengthtext() const;

private:
    // The page-break rules after a bar row.
    void barrowbreak(int32_t i);
};

}  // namespace printing
