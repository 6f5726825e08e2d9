#pragma once
// The detailing list printout (darlstsu): one call is one
// Detailinglistprintout, whose members are the call's own values and whose
// methods are its steps. run() takes the steps in their fixed order, each
// through runstep, which skips a step that fails and goes on with the
// next, as the printout always has; a step that abandons the printout
// (a cancelled dialog) or finishes it early sets stopprinting or finished,
// and no further step runs. Every way out, an exception included, ends in
// endstep(): the text copy written, the bend types printed, the document
// ended and previewed, the print settings put back.
//
// The working copy detlines and the selected printlines count from 1
// (element 0 unused), as the screen's list does; the screen's own lines
// are never changed. Line numbers, counts and page numbers are 32-bit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/variant.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace printing {

class Detailinglistprintout {
public:
    Detailinglistprintout(std::vector<datafiles::Barline>& screenlines, std::string& jobnumbertext,
                          std::string& releasenumbertext, std::string& customertext, std::string& jobnametext,
                          std::string& materialusagetext, std::string& dwgnotext, std::string& matcodetext,
                          std::string& gradetext, int16_t tfbendingdetailsnoask);
    void run();

    // The arguments.
    std::vector<datafiles::Barline>& screenlines;
    std::string& jobnumbertext;
    std::string& releasenumbertext;
    std::string& customertext;
    std::string& jobnametext;
    std::string& materialusagetext;
    std::string& dwgnotext;
    std::string& matcodetext;
    std::string& gradetext;
    bool tfbendingdetailsnoask;

    std::vector<datafiles::Barline> detlines;
    std::vector<datafiles::Barline> printlines;
    bool stopprinting = false;  // abandoned: only the end step follows
    bool finished = false;      // done early (totals only, tag pages)
    bool tagpages = false;      // the piece-mark tag pages instead of the lines
    bool printsettingskept = false;

    // Page geometry and selection.
    int32_t pagerows = 0;
    int32_t notecolumn = 0;
    bool anydetlabel = false;
    bool includeqty0 = false;

    // Answers of the questions.
    std::string labeltitle;
    std::string releaseheading;
    std::string headingword;
    bool headingeverypage = false;
    bool indentstandard = false;
    double labelindenttyped = 0;
    int32_t bottomleftchoice = 0;

    // The totals chart.
    bool hideweights = false;
    bool nototalschart = false;

    // The line loop: the line and row reached, the page's title, the first
    // and last line handed to the rows, the lines the rows left out or
    // joined into an earlier row, and the bent-first list's pass.
    int32_t lineindex = 0;
    int32_t rowat = 0;
    std::string pagetitle;
    int32_t firstprintedindex = 0;
    int32_t lastprintedindex = 0;
    int32_t skippedlines = 0;
    int32_t joinedlines = 0;
    bool bentpass = false;
    int32_t blockheadrow = 0;   // heading row of the bent-first table
    bool totalsonpageone = false;

    // The fields of the row being printed, their columns and right
    // alignment (-1).
    std::vector<std::string> rowfields;
    std::vector<double> rowfieldcol;
    std::vector<int16_t> rowfieldright;

    // The row of the current line: its right-hand note, the one field an
    // 8.5x14 comment row prints, the note kept on the row or held for a
    // row of its own, the caret marks found, the comment pieces joined.
    std::string rownote;
    int32_t singlefield = 0;
    bool noteonrow = false;
    bool noteheld = false;
    std::string heldnote;
    int32_t caretcount = 0;
    int32_t joinedpieces = 0;
    // The line's values: 1 pieces a set, 2 size number, 3 cut length, 4 bent
    // (1) or straight, 5 tag length; its dimensions A to R (R in F's slot
    // when set) and its weight in the printed unit.
    std::array<int32_t, 10> linevalues{};
    std::array<int32_t, 13> linedims{};
    double printedlineweight = 0;
    std::string linemark;
    std::string linetype;

    // The page header: the SAC text, the columns of the left block and of
    // the company lines, the page's width; the threading and labour text,
    // the same on every page. A bent-first table continued on a new page.
    std::string sactext;
    int32_t logocolumn = 0;
    int32_t headercolumn = 0;
    int32_t headerwidth = 0;
    std::string threadingtext;
    bool threadingmade = false;
    bool bentfirstnewpage = false;

    // The bent-first list. The location table is a fixed table: 100 pairs
    // of location and piece, a grid of 100 rows (1 the bar keys, 2 to 99
    // the pairs' quantities, 100 the totals) by 33 key columns; what does
    // not fit is dropped. One entry of bentmarks per picture cell printed
    // (mark, total quantity, size), kept for the whole printout.
    static constexpr int32_t locationpairlimit = 100;
    static constexpr int32_t locationcolumnlimit = 33;
    int32_t locationpagecount = 0;
    std::vector<std::array<std::string, 3>> locationpairs =
        std::vector<std::array<std::string, 3>>(locationpairlimit + 1);
    int32_t locationpaircount = 0;
    std::vector<std::array<std::string, locationcolumnlimit + 1>> locationgrid =
        std::vector<std::array<std::string, locationcolumnlimit + 1>>(101);
    int32_t locationkeycount = 0;
    int32_t lastlocationrow = 0;
    std::vector<std::array<std::string, 4>> bentmarks = std::vector<std::array<std::string, 4>>(1);
    int32_t bentmarkcount = 0;
    int32_t cellspercolumn = 0;
    int32_t cellcount = 0;
    int32_t cellcolumn = 0;
    int32_t cellrow = 0;
    bool cellsstarted = false;
    int32_t blockrowoffset = 0;

    // The totals by size, class, measure and coating of the printed lines
    // (and of their stock-length bars on the cut sheet with line 595), split
    // by coating when the breakout was chosen; the chart's row and left
    // offset.
    bool breakoutbymaterial = false;
    bending::Weighttotalsarray dltotals;
    bending::Weighttotalsarray dlstocktotals;
    int32_t chartrow = 0;
    double chartleft = 0;

    // The weight-by-size table of the sheet footers: the whole list's
    // weight (0 until computed), the sheet's lines, and the entries 2 to 11
    // for sizes #2 to #11, 12 OTHER, 13 SHEET, 14 LOAD (1 unused).
    double listweight = 0;
    std::vector<datafiles::Barline> sheetlines;
    std::array<double, 15> sizeweights{};
    // The sheet counters of the footers and sheet headers: the current
    // sheet (0 until a footer has counted one), the sheet count, the
    // sheets printed and the sheet number remembered from the last footer.
    int32_t sheetnumber = 0;
    int32_t totalsheets = 0;
    int32_t sheetcounter = 0;
    int32_t lastsheetnumber = 0;
    // A totals page is printing its footer.
    bool totalspagefooter = false;
    // The lines printed before the current one on the sheet layouts, and
    // the page-break marker lines of the list.
    int32_t sheetline = 0;
    int32_t pagebreakcount = 0;

    // The page-one test of the totals chart: the rows the chart needs, the
    // row its foot stands on, the layout's one-page budget, whether lines
    // and chart fit under it.
    int32_t totalschartrows = 0;
    int32_t chartfootrow = 0;
    int32_t onepagelimit = 0;
    bool fitsononepage = false;

    // The company header lines of the job (1 to 5).
    std::vector<std::string> headerlines = std::vector<std::string>(6);

    // The text copy detlist.TXT: collected while the printout runs, written
    // whole by the end step.
    bool detlistopen = false;
    std::string detlisttext;
    // The line being built field by field; empty between lines. A row
    // that ends without its note leaves its fields to begin the next line.
    std::string detlistbuffer;

    // The list kinds, from the choices.
    bool bendingdetails() const;
    bool labellist() const;
    bool varystraight() const;
    bool cutsheet() const;
    bool tabloid() const;  // 11x17
    bool legal() const;    // 8.5x14
    bool landscapeplacing() const;
    bool portraitplacing() const;
    // Bending details, label list or varying straight bars list.
    bool pagetitlekinds() const;

    // Runs one step; a step that fails is skipped.
    void runstep(void (Detailinglistprintout::*step)());

    // The driver's steps, in order.
    void keepsettingsonentry();
    void clearcolumnflags();
    void copylines();
    void sortaccumulatestep();
    void resetmodulestate();
    void presetchoices();
    void showchoices();
    void keeplayout();
    void unitfactors();
    void opentextcopy();
    void prepareprinterdialog();
    void showprinter();
    void keepsettings();
    void resolvecutsheetoptions();
    void setorientation();
    void bentfirstmode();
    void questions();
    void startdocument();
    void pagegeometry();
    void selectprintlines();
    void firstrow();
    void totalsfirst();
    void totalsonly();
    void pageonetotals();
    void printbody();
    void totalsafter();
    // Every way out ends here; it never throws.
    void endstep();

    // Steps of the sorting, questions, lines, pages and totals, filled by
    // their own files; empty until then.
    void sortaccumulateranges();
    void resetweighttable();
    void askkindquestions();
    void askplacementquestions();
    void computetotals();
    void printtotalsoutput();
    void pageend();
    void askpageonetotals();
    void lineloop();
    void printtagpages();
    void printlastpagenumber();

    // The line loop and what it calls for each line and page.
    void printlistlines();
    void computelinevalues();
    void printpageheader();
    void printcolumnheadings();
    void printpagefooter();
    void printbarlinerow();
    // Fills rowfieldcol and rowfieldright for the layout.
    void setrowcolumns();
    // The rows of a line and what they print.
    void nextrow();
    void barlinefieldtexts();
    void rowoutput();
    void printrowfields();
    void printrowextra();
    void noteonlyrow();
    void commentrow();
    void picturerow();
    std::string joinedcomment(const std::string& comment);
    // The bent-first list's picture cells and straight rows; the heading
    // of the picture block that begins the cells of a page.
    void bentfirstcells();
    void startpicturecells();
    // The header of each layout; the placing lists print their own.
    void printplacinglistheader();
    void printcutsheetheader();
    void printlegalheader();
    void printtabloidheader();
    // The sheet footers and what they share.
    void printlegalnotes();
    void printtabloidtitleblock();
    void printcutsheetfooter();
    std::string sheettext() const;
    std::string materialline() const;
    void printbendingdetailstitle();
    void printlabellisttitle();
    void printvarystraighttitle();
    void printbentfirstheader();
    // The location table of the bent-first list's first page: the placing
    // locations and pieces of the notes, the bar keys of the coded notes
    // with each pair's quantity, and the table itself.
    void collectlocations();
    void collectlocationmarks();
    void printlocationtable();
    // The totals: the breakout question, the totals of the printed lines,
    // the coating code of a row label, the notes under a chart, the totals
    // page or (sheet layouts) the totals chart.
    void checktotalsonpageone();
    void askbreakoutbymaterial();
    void computedltotals();
    std::string appendcoatingcode(const std::string& label, int coating) const;
    void printtotalsnotes();
    void printtotalspage();
    void printtotalschart();
    void printmtrflags();
    void printweightsummary();
    // The weight-by-size table: the list's weight, the sheet's table, and
    // its labels and values from the origin column on the seven footer
    // rows from firstrow; printsheetsizetable takes the sheet's lines.
    void listtotalweight();
    void weightbysize();
    void printsizetablelabels(double origin, double firstrow);
    void printsizetablevalues(double origin, double firstrow);
    void printsheetsizetable(double origin, double firstrow);
    // Hands one field of a row to the text copy; endofline writes the line.
    void detlistline(std::string& text, int32_t field, bool endofline);

private:
    void writetextcopy();
};

}  // namespace printing
