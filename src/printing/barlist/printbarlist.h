#pragma once
// The bar list printout of one release: printbarlist takes the release's
// lines and header texts, keeps the printable ones, sets the units and the
// page state, asks its choices and questions, and then hands the lines to
// the check list, the recut list or the landscape bar list (once a copy),
// or prints the portrait bar list itself: once a copy and once a length
// unit, into one preview document that it ends and shows.
//
// One call is one Barlistprintout: its members are the call's own values
// and its methods the steps they share. Every way out goes through the
// finish path (the document ended and, previewing, shown) and the clean-up
// path (the chosen style back); a step that fails ends the document
// unshown, puts the print settings, the style and the scrap percentage
// back and says what failed. The scrap percentage of the job replaces
// settings line 67 for this printout only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/units/unitpricing.h"
#include "app/language/variant.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace printing {

// Thrown when the printout cannot go on after it has said why: the
// document ends unshown and the settings go back, without a second message.
struct Printoutstopped {};

void printbarlist(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue, std::string& jobnumber,
                  std::string& releasenumber, std::string& customer, std::string& jobname,
                  std::string& materialusage, std::string& drawingnumber, std::string& sparetext1,
                  std::string& sparetext2, std::string& materialcode, std::string& grade,
                  std::vector<std::string>& releasenotes, int16_t askquestions, int16_t keepdocumentopen,
                  datafiles::Jobrecord& job, datafiles::Releaserecord& release);

class Barlistprintout {
public:
    Barlistprintout(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue, std::string& jobnumber,
                    std::string& releasenumber, std::string& customer, std::string& jobname,
                    std::string& materialusage, std::string& drawingnumber, std::string& sparetext1,
                    std::string& sparetext2, std::string& materialcode, std::string& grade,
                    std::vector<std::string>& releasenotes, int16_t askquestions, int16_t keepdocumentopen,
                    datafiles::Jobrecord& job, datafiles::Releaserecord& release);
    void run();

    // The arguments.
    std::vector<datafiles::Barline>& argumentlines;
    const app::Variant& sparevalue;
    std::string& jobnumber;
    std::string& releasenumber;
    std::string& customer;
    std::string& jobname;
    std::string& materialusage;
    std::string& drawingnumber;
    std::string& sparetext1;
    std::string& sparetext2;
    std::string& materialcode;
    std::string& grade;
    std::vector<std::string>& releasenotes;
    bool askquestions;
    bool keepdocumentopen;
    datafiles::Jobrecord& job;
    datafiles::Releaserecord& release;

    // The printable lines, from 1 (element 0 unused).
    std::vector<datafiles::Barline> lines;
    bool zeroquantity = false;  // a line with a size has no pieces
    int16_t pagelength = 72;    // print rows
    int16_t copies = 1;         // bodies the program produces
    int16_t pass = 1;           // 2: the metric pass of "BOTH"
    int16_t copynumber = 0;
    int16_t chosenstyle = 1;
    int16_t opt037onentry = 0;  // every copy starts from this bar list number
    int16_t bodyrow = 0;        // the first row below what the body printed

    // Answers of the questions.
    std::string title;
    std::string noteline;
    std::string tagid;
    bool bendscheduleheading = false;
    bool suppressvarymessages = false;
    std::string freight;
    std::string tax;
    std::string specialpricingfile;
    std::string shipmentfilter;
    bool completejob = false;
    std::string tagdateheading;
    app::Unitprices unitprices;

    // The steps of the main flow.
    enum class Exit { finish, cleanup };
    Exit mainflow();
    void pickprintablelines();
    void unitsetup();
    bool unitpricingrun() const;
    bool anyschedule() const;

    // The choices and questions (barlistquestions.cpp).
    void setchoicedefaults();
    void askbendscheduleheading();
    void askunitpricing();
    void setbarlistdate();
    // False when a typed date is no date: the printout stops.
    bool askcompletejob();
    bool askzeroquantity();
    void prepareprinterdialog();
    void asktitle();
    void asknoteline();
    void asktagid();
    void askeighths();
    void askvarymessages();

    // The load list, master bundle check list or shop listing that the
    // choices put in place of the bar list (barlisttagprintouts.cpp).
    enum class Tagprintout { none, bundlechecklist, loadlistforcode, loadlist, shoplisting };
    Tagprintout tagprintout() const;
    // The printer dialog's title of that printout; "" for none.
    std::string tagprintouttitle() const;
    void runtagprintout();

    // The runs and documents (barlistruns.cpp).
    void landscapecopies();
    void portraitpasses();
    void portraitprint();
    void finishdocument();
    void exitfinish();
    void exitcleanup();
    // A step failed: the document ends unshown and the settings go back.
    void abandon(const std::string& reason);

    // The portrait rows (barlistrowcells.cpp). The caller fills rowcells
    // (cells 0 to 17: 0 the length in the other unit, 1 quantity, 2 size,
    // 3 length, 4 mark, 5 bend type, 6 to 16 the dimensions A B C D E F G
    // J O H K, 17 weight) and cellrow; the printers place the cells by the
    // style's columns (tenths of an inch, cellright: right-aligned).
    std::vector<std::string> rowcells = std::vector<std::string>(18);
    std::vector<double> cellcolumns = std::vector<double>(18);
    std::vector<int16_t> cellright = std::vector<int16_t>(18);
    int16_t cellrow = 0;
    void clearrowcells();
    void portraitcolumns();
    void printrowcells();
    void printshortrow();

    // The values of the line being printed (barlistlinevalues.cpp).
    struct Linevalues {
        std::string mark;
        std::string type;
        double quantity = 0;
        double size = 0;           // the size number
        double cutlength = 0;
        double bent = 0;           // 1 with a bend type
        double printedlength = 0;  // tag or cut length
        double weight = 0;         // in the printed unit, waste included
        std::array<int32_t, 13> d{};  // A B C D E F G J O H K R in 1 to 12
        // The printed length as the length cell shows it: converted, whole
        // inches, quarter fractions under settings line 143.
        std::string lengthtext() const;
    } linevalues;
    // Shared with the bar line row: the size and weight running since the
    // last size total, the line being printed, and the weight summary's
    // row that compact rows keep once it is set.
    std::string runningsize;
    double runningweight = 0;
    int32_t currentline = 0;
    bool fixedrow = false;
    void portraitlinevalues(int32_t i);
    void compactrow(int32_t i);
    void varygrouprow(int32_t i);
    void blankrow();
    void sizetotalcheck();
    void sizetotalrow();

    // The column headings (barlistheadings.cpp).
    void portraitbarheadings();
    void shortheadings();

    // The page header (barlistpageheader.cpp) and the title the body gives it.
    std::string scheduletitle;
    void pageheader();
    void releaselineblock();
    void tagidblock();
    // The headers of layout 2 and style 3 (barlistlayout2header.cpp);
    // companylines loads the job's five company lines (from 1).
    std::vector<std::string> companyheaderlines;
    void companylines();
    void layout2header();
    void formheader();

    // The body (barlistportraitbody.cpp): its sections, page breaks, note
    // row and release notes. varymessages: "Vary Group Follows" rows;
    // piececounts: the quantities are piece counts, printed without
    // separator rows.
    bool varymessages = false;
    bool piececounts = false;
    std::string pendingnote;
    void portraitbody();
    std::string sectiontitle() const;
    bool pageisfull() const;
    void mainsection();
    void noterow();
    void notesfromrelease(int16_t last);

    // The bar line row (barlistbarrow.cpp).
    void barlinerow(int32_t i);
    std::string rowsizetext(const datafiles::Barline& line) const;
    std::string lengthcelltext() const;

    // The straight bar and mesh sections (barliststraight.cpp).
    void straightsection();
    void straightline(int32_t i);
    void straightpageend();
    void straightcells(int32_t i, bool emptyblock);
    void straightblankblock(int16_t column, int16_t row);
    void meshsection();

    // The weight summary (barlistweightsummary.cpp) and the notes under it
    // (barlistclosing.cpp). The totals and the coating split last from
    // summaryweighttotals to portraitweightsummary.
    bending::Weighttotalsarray totals;
    bool coatingsplit = false;
    void weightsummary();
    void summaryweighttotals();
    void portraitweightsummary();
    std::string summarysizelabel(int32_t item, int coating) const;
    void closingnotes(int16_t& r);

    // The unit price listing (barlistunitprices.cpp): the row replaces the
    // bar line's cells and adds to the totals (pounds and extended amount)
    // that the totals rows after each pass print and clear.
    double unitpriceweight = 0;
    double unitpriceamount = 0;
    const std::vector<std::string>* unitpriceentry(const datafiles::Barline& line) const;
    void unitpricerow(int32_t i);
    void unitpricetotals();

    // A page's start (barlistbody.cpp), the cut sheet's header and its
    // D.O.T. block (cutsheetheader.cpp).
    void startpage(bool headings);
    void cutsheetheader();
    void dotblock();
    // Hands the distinct bend types of lines first..last to the bend-type
    // sheet, which prints sheetcopies of them.
    void printbendtypesforlines(int16_t printflag, int32_t first, int32_t last, const std::string& sheettitle,
                                int16_t sheetcopies = 1, int16_t value1 = 0, int16_t value2 = 0);

private:
    double scrapsaved_ = 0;
};

// The other printouts of the lines: the landscape bar list, the recut list
// and the check list.
void printlandscapebarlist(const std::vector<datafiles::Barline>& lines, Barlistprintout& call, int16_t copies,
                           int16_t pass, const std::string& tagid, int16_t copynumber, bool suppressvarymessages);
void printrecutlist(const std::vector<datafiles::Barline>& lines, Barlistprintout& call);
void printchecklist(const std::vector<datafiles::Barline>& lines, bool askquestions,
                    const std::string& releasenumber);

// Some line has a bend type that is not blank and not a known shape.
bool hasnonstandardbendtype(const std::vector<datafiles::Barline>& lines);

}  // namespace printing
