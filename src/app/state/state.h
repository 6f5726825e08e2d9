#pragma once
// The program-wide state: every variable the screens and routines share
// (current job and release, unit and size modes, drives and folders,
// settings variables, loaded tables), grouped by the subsystem that owns
// it, reached through app::state(). Tests start each case from a fresh
// state with app::resetstate().
//
// A fresh state is the state at process start: every flag false, every
// number 0, every text empty, every array unallocated, every record
// cleared. Arrays indexed from 1 are std::vectors whose element 0 is unused
// (app/language/arrays.h); an empty vector is an array not yet allocated.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/units/materialrecord.h"
#include "app/state/settingsstate.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "platform/printing/printer.h"

namespace platform::automation {
class Application;
class Document;
class Entity;
}  // namespace platform::automation

namespace cad {
class Pickentity;
struct Picksource;
struct Cadsettings;
struct Takeoffstate;
class frmZZprintbendtypes;
}  // namespace cad

namespace printing {
class FVSP;
class frmPrinterdialogbox;
class frmViewfile;
class frmViewfilebig;
class frmzBLinputs;
class frmzDLinputs;
}  // namespace printing

namespace app {

struct CoreState {
    // Timed display box: text and showing time handed to the box screen.
    std::string displayboxtext;
    float displayboxseconds = 0.0f;

    // File search dialog: the caller sets 1 to 4 (caption, drive, folder,
    // file pattern); closing the dialog sets 5 (the file selected, without
    // folder, "" when none) and 6 (the folder its file list shows).
    std::string seekresult1;
    std::string seekresult2;
    std::string seekresult3;
    std::string seekresult4;
    std::string seekresult5;
    std::string seekresult6;

    // The answer of the last continue question (askcontinue): true for Yes.
    bool continueanswer = false;

    // The open job and release, read when a release is opened; cleared
    // records until then. The job's mode letters drive the unit modes.
    datafiles::Jobrecord currentjob;
    datafiles::Releaserecord currentrelease;

    // Unit modes, set from currentjob by setunitmodes: exactly one size flag
    // and one length flag is true once it has run (imperial when no job is
    // open). Metric lengths are millimetres, imperial ones quarter inches.
    bool sizeimperial = false;
    bool sizesoftmetric = false;
    bool sizehardmetric = false;
    bool lengthimperial = false;
    bool lengthmetric = false;
    // The open job asks for quarter-inch precision (its Qtr field is "Y"):
    // whole-inch rounding is then off whatever settings line 15 says.
    bool jobqtrflag = false;

    // Program modes. cadedition is on for the whole run; the printouts and
    // reports that switch any of these save and restore them around their
    // work.
    bool cadedition = false;
    bool modebarlisting = false;
    bool modedetailing = false;
    bool modeestimating = false;

    // A read-only run: writers of bar lists, the job master, materials and
    // prices return without writing. Once accepted at start-up it stays on
    // whatever the settings say later.
    bool readonlysession = false;

    // The detailing screen is closing: a wait for the user on it returns.
    bool barlstclosing = false;

    // Materials list table: rows from 1, columns 1 to 9 (element 0 of each
    // row unused); column 1 the name, column 2 its description.
    std::vector<std::vector<std::string>> sizetable;
    // The table has been built in this run; built from the material table
    // (not the file) for size mode 1 imperial, 2 soft or 3 hard metric.
    bool sizetableloaded = false;
    bool sizetablefrommaterials = false;
    int16_t sizetablesizemode = 0;

    // Pricing parameters (pricparm.TXT, 100 rows of 3 texts) and the
    // pointer of ppptr.TXT (1 to 3); read at start-up and only kept.
    datafiles::OneBased<datafiles::OneBased<std::string, 3>, 100> pricingparms;
    int16_t pricingpointer = 0;
    // Waste percentage by imperial bar size 1 to 20: [size][1] plain,
    // [size][2] epoxy-coated; loaded when markuppersize.txt exists. The
    // file is looked for once a run (markuppersizeread).
    datafiles::OneBased<datafiles::OneBased<double, 2>, 20> markuppersize;
    bool markuppersizeloaded = false;
    bool markuppersizeread = false;

    // The material table, entries from 1 (1500 once loaded), and one more
    // than the index of its last entry with a short name (0 when none).
    std::vector<Materialrecord> materialtable;
    int32_t materialcount = 0;
    // Counts the loads and recounts of the material table, so that an
    // index remembered from an earlier table is never taken for this one.
    int32_t materialtableversion = 0;
};

// Tables of the settings and data-drive files.
struct DatafilesState {
    // Per-computer override: the alternate metric bar-size set.
    bool altsizeset = false;
    // Names of alternate sizes 1 to 12 (element 0 unused); empty until
    // parmsOS.txt was read.
    std::vector<std::string> altsizelist;
    // Macro formulas 1 to 900 (element 0 unused) and the macro file they
    // came from, without its folder.
    std::vector<std::string> macroformulas;
    std::string macrofolder;
    // Stock and lap length by bar size: stocklaptable[row][1] stock,
    // [row][2] lap; rows 1-13 quarter inches, 14-21 millimetres.
    datafiles::OneBased<datafiles::OneBased<int32_t, 2>, 21> stocklaptable;
    // The stock-and-lap editor's three tables: stocklapsets[row][column][set].
    datafiles::OneBased<datafiles::OneBased<datafiles::OneBased<int32_t, 3>, 2>, 21> stocklapsets;
    // The custom bend types of the shape master file, from 1.
    std::vector<datafiles::Shapemasterrecord> shapemaster;
    // Lines 1 to 200 of the backup settings file bupS.TXT (element 0 unused).
    std::vector<std::string> backupsettingslines;
    // Zip mode: the names of the last 30 zip-kind data-drive files met in
    // the run (their archives are known to exist), and the slot last written.
    datafiles::OneBased<std::string, 30> zipseennames;
    int32_t zipseencursor = 0;
    // Archive copies: the CAD drawing folder and its one-folder-a-job
    // switch, read once in the run.
    std::string archivedrawingfolder;
    bool archivedrawingsubfolders = false;
    // Files found damaged or unreadable in the run (upper-cased paths), so
    // the user is told once per file, and unreadable files are not written
    // back by their loaders.
    std::vector<std::string> damagedreported;
    std::vector<std::string> unreadablefiles;
};

// Bend types and bend arithmetic.
struct BendingState {
    // Smooth bars: row n (2 to 12) holds [1] the name "nS" and [2] its
    // diameter of n eighths of an inch with the inch mark; row 1 is empty.
    datafiles::OneBased<datafiles::OneBased<std::string, 2>, 12> smoothbarnames;
    // Dimension letters of the numbered bend types 1 to 37, made on first
    // use and kept for the run; empty until then.
    std::vector<std::string> numbereddimletters;
    // Pin sizes read at start-up, [size 1-18][bend class 1-3] (index 0
    // unused): pin diameters in quarter inches (millimetres with the
    // alternate size set) and the deduction of one 90-degree bend in inches
    // (millimetres); 0 where the files give nothing.
    std::array<std::array<int16_t, 4>, 19> pindiameters{};
    std::array<std::array<float, 4>, 19> bend90deductions{};
    // Answers of the new-line mark check that hold for the rest of the run
    // (never saved): each is set by a Yes to its "for the duration of this
    // session" question; nextmarkanswer is the last N/NN answer.
    struct MarkCheckSwitches {
        bool emptytomatchingauto = false;
        bool emptymarksoff = false;
        std::string nextmarkanswer;
        bool nextmarkauto = false;
        bool nextmarkautoasked = false;
        bool nextmarkoff = false;
    } markchecks;
    // Switches of the bar-line validation that hold for the rest of the run
    // (never saved). The short-hook and zero-tag-length switches are the
    // settings' opt617 and opt606, which each interpretation resets.
    struct ValidationSwitches {
        bool zeroquantitywarningsoff = false;
        bool spiralwarningsoff = false;
        bool spiralquestionasked = false;
        int32_t jhookchoice = 0;  // the last J hook choice; 3 stops the dialog
    } validationswitches;
    // The bundling table the stock-length test read last: its name, its
    // file's date and time, and its stock-length pairs.
    struct StockLengthCache {
        std::string name;
        double filedate = 0;
        bool loaded = false;
        datafiles::OneBased<datafiles::OneBased<datafiles::OneBased<int32_t, 5>, 2>, 30> pairs;
    } stocklengthcache;
};

// The detailing screen's data.
struct DetailingState {
    // The bar lines of the open release, line n at index n.
    std::vector<datafiles::Barline> barlist;
    // Bars are drawn in 3D (not saved).
    bool threedview = false;
    // Sizes show in the other size system (switched with the other-unit
    // view of the grid); the callouts' size texts follow it.
    bool reversedsizeview = false;
    // A bar-list line a misc-menu tool asks the screen to go to (0: none),
    // and the bar-list file the misc menu's commands work on.
    int32_t gotoline = 0;
    std::string miscmenufile;
    // The extension, from its ".", of the last ASA file named in the run
    // (".XXX" until one is named).
    std::string asafileextension;
    // Designed screen width over the display's, measured when the main
    // layout is first computed; the main layout was enlarged (ratio below 0.9).
    double screenwidthratio = 0.0;
    bool screenenlarged = false;
    // The CAD suffix typed with the current row ("DD", "PD" ...).
    std::string pickedstructure;
};

// Function codes.
struct FunctioncodesState {
    // The function-code list with descriptions, entries 1 to 34.
    std::vector<std::string> functioncodes;
    // Lines of a function-code group.
    std::vector<datafiles::Barline> fcngrouplines;
    // The lines a PANL line generated last, from 1, for the drawing.
    std::vector<datafiles::Barline> fcngeneratedlines;
    // Diagonal bars of each opening (1-6) and corner (1-4) chosen in the
    // last PANL expansion; read only while diagonalchoicesmade is set.
    datafiles::OneBased<datafiles::OneBased<int32_t, 4>, 6> diagonalbarchoices;
    bool diagonalchoicesmade = false;
};

// The CAD side: preferences and the connected CAD program.
struct CadState {
    // The bend-type sheet screen while it is loaded (cad::bendtypesheet()).
    std::shared_ptr<cad::frmZZprintbendtypes> bendtypesheet;
    // CAD preference lines 1 to 400 (element 0 unused).
    std::vector<std::string> parmscadlines;
    // IntelliCAD when true, AutoCAD otherwise; every drawing call branches on it.
    bool intellicad = false;
    // Start-up offers read-only mode.
    bool askreadonly = false;
    // The REL field is used in place of the F field.
    bool relfieldoption = false;
    // Grid rows of the detailing screen in its main and popup layouts.
    int32_t mainpagesize = 0;
    int32_t popuppagesize = 0;
    // CAD preference line 12 "Y": callouts show the REQ multiplier.
    bool reqcolumn = false;
    // CAD preference line 29: the callout text height (12 when 0).
    float cadopt029 = 0.0f;
    // CAD preference line 102: widen the main layout to the display, with a
    // margin in inches (never above 0).
    bool screenwiden = false;
    double screenwidenmargin = 0.0;
    // The open release's drawing settings, items from 1; item 1 is the
    // callout text height.
    std::vector<std::string> calloutitems;
    // Every other CAD preference as a setting (cad/preferences/cadsettings.h), made on
    // first use.
    std::shared_ptr<cad::Cadsettings> cadsettings;
    // lengthimperial as it was when the modes were last set; the callouts read it.
    bool cadlengthimperial = false;
    // lengthimperial as the bar bend-string routine last took it; the
    // dimension-text readers go by it.
    bool dimlengthmode = false;
    // Quit the CAD program on closing even when no release is open.
    bool cadquitonclose = false;
    // CAD preference line 139 "Y": lock the job while one of its releases is open.
    bool cadopt139 = false;
    // CAD preference line 134 "Y": the CutLen column is always hidden.
    bool hidecutlen = false;
    // The connected CAD program and its open drawing, one pair per program
    // (the automation façade over the drawing engine serves both); empty
    // until connected.
    std::shared_ptr<platform::automation::Application> icadapp, acadapp;
    std::shared_ptr<platform::automation::Document> icaddoc, acaddoc;
    // The connection failed and every screen was closed.
    bool cadconnectfailed = false;
    // The user's choice on the release entry screen to leave the program
    // (never cleared in a run).
    bool exitrequested = false;
    // A read-only run found no drawing for the release: the run must end.
    bool dwgmustexit = false;
    // The callout range chosen on the callout choices screen.
    int32_t calloutfirstline = 0;
    int32_t calloutlastline = 0;
    // The other callout choices, kept for the run (the range above and
    // cadlengthimperial belong with them). Flags are true = on. The older
    // screens number the options: 1 boxes, 2 sort, 3 notes, 4 comments,
    // 5 bent, 6 straight, 7 mark lines, 8 weight, 9 TIMES field, 10 TIMES
    // in the quantity.
    int32_t calloutlinecount = 0;    // lines of the open bar list when the choices were shown
    int32_t calloutformat = 0;       // 1 to 9; 0 none chosen yet; 11 while a bar is recorded
    std::string calloutheading;      // blank: no heading
    bool calloutdoconly = false;     // drawn, but tied to no bar line
    bool calloutdrawboxes = false;
    bool calloutsort = false;        // like rows sorted and added together
    bool calloutnotes = false;       // the NOTE field shown
    bool calloutcomments = false;    // comment lines shown
    bool calloutbent = false;
    bool calloutstraight = false;
    bool calloutmarklines = false;
    bool calloutweight = false;
    bool callouttimes = false;       // TIMES shown as a field of its own
    bool callouttimesinqty = false;  // TIMES multiplied into the quantity
    bool calloutselectondwg = false; // only the lines behind callouts picked in the drawing
    std::string calloutfvalue;       // only lines with this F ("*": none); blank: all
    bool calloutcancelled = false;
    bool calloutrangeoffered = false;  // the range-bar format may be picked
    // The drawing-extras (.DEE) and drawn-items (.DEC) tables of the open
    // release, each record its packed bytes (34 and 258), element 0 unused.
    std::vector<std::string> extras;
    std::vector<std::string> drawnitems;
    // The picked-structure block: the entity picked in the drawing for a
    // function line, or the point object picked for D and DD (null when
    // nothing was picked); the point in drawing units, its point mode and
    // the rotation in degrees.
    std::shared_ptr<cad::Pickentity> pickedentity;
    double pickedpointx = 0.0;
    double pickedpointy = 0.0;
    int16_t pickedkind = 0;
    double pickedrotation = 0.0;
    // What the picks leave for the row entry (cad/picks/picksource.h); made on
    // first use.
    std::shared_ptr<cad::Picksource> picksource;
    // The run-count summary a range takeoff leaves, shown after it.
    std::string rangruncounttext;
    // What the structure takeoff tells the run drawer and its write-out
    // (cad/takeoff/takeoffstate.h), made on first use.
    std::shared_ptr<cad::Takeoffstate> takeoffstate;
    // The release last opened in the detailing screen: the text handed to
    // the release entry screen and back.
    std::string currentdwgrelno;
    // The lightweight polyline drawn last (the column takeoff scales it).
    std::shared_ptr<platform::automation::Entity> lastpolyline;
    // The point the entities of the structure outline drawn last scale about.
    double scalebasex = 0.0, scalebasey = 0.0;
    // The coating code of the callout being drawn: its texts take the
    // coating's colour ("" outside a callout).
    std::string calloutcoating;
};

// Printing.
// The print surface's settings saved around a printout (blank until the
// first save).
struct Savedprintsettings {
    int16_t papersize = 0;
    double fontsize = 0.0;
    std::string fontname;
    int16_t copies = 0;
};

struct PrintingState {
    // The print-preview screen, whose control is the print surface of every
    // printout: created hidden on first use (printing::fvsp()), discarded
    // with its document when it closes.
    std::shared_ptr<printing::FVSP> fvsp;
    // Company header lines: companyheaders[company][line], companies 1 to
    // 200, lines 1 to 5 (element 0 of each unused).
    std::vector<std::vector<std::string>> companyheaders;
    // Control codes for direct printer output (none on this system).
    std::vector<std::string> printercodes;
    Savedprintsettings savedprintsettings;
    // The copies chosen in the printer dialog.
    int16_t printcopies = 0;
    // The printer dialog's inputs and answers, and the dialog while it is
    // loaded (a fresh one for every printout).
    std::string printtitle;
    std::string dialogprintername;
    std::string dialogfontline;
    bool dialogshowfont = false;
    bool dialogshowcopies = false;
    bool dialogshoworientation = false;
    bool dialogportrait = false;
    bool printcancelled = false;
    std::shared_ptr<printing::frmPrinterdialogbox> printerdialog;
    // The text viewer and the grid viewer while they are loaded; closing
    // one releases it, so the next use starts from its design state.
    std::shared_ptr<printing::frmViewfile> viewfile;
    std::shared_ptr<printing::frmViewfilebig> viewfilebig;
    // What the grid viewer shows and how (set by its callers, never by the
    // viewer): the file, the caption's start, the characters of column 1
    // and where column 3 begins (0: no split), every column's width
    // (0: default), the window's top, left and width (twips), and the
    // flags sizing the height to the lines, showing the Exit button for
    // the Enter key and showing the Print Screen button.
    std::string viewfilename;
    std::string viewtitle;
    int16_t viewwidth1 = 0;
    int16_t viewwidth2 = 0;
    int16_t viewcolwidth = 0;
    double viewvalue1 = 0.0;
    double viewvalue2 = 0.0;
    double viewvalue3 = 0.0;
    bool viewflag1 = false;
    bool viewflag2 = false;
    bool viewflag3 = false;
    // Set by the reports around their weight totals: coatings are then
    // counted by their detailed class.
    int16_t reportmodeflag3 = 0;
    // Also set around weight totals: 1 weighs estimates by bend type with
    // function lines unexpanded and every material in the grand total;
    // 2 keeps stock/mill bars out of a class of their own.
    int16_t reportmodeflag1 = 0;
    int16_t reportmodeflag2 = 0;
    // Print choice: the bending details carry the bend dimensions, so the
    // bend pictures print no notes or captions of their own (-1 on).
    int16_t detbendpictures = 0;
    // The bar list printout's choices: set to their defaults by the
    // printout, then by its choices dialog on every way out (Cancel too).
    // Flags are -1 or 0.
    int16_t blprintopt1 = 0;       // lengths in feet-inches, else millimetres
    int16_t bllengthsboth = 0;     // the list twice: imperial, then metric
    int16_t blprintopt2 = 0;       // weights in pounds, else kilograms
    int16_t bldotschedule = 0;     // the DOT bar schedule
    int16_t blbendschedule = 0;    // the bending schedule
    int16_t bltotalspageonly = 0;  // only the weight totals page
    int16_t blhideweights = 0;
    int16_t blpagelength = 0;      // lines a page of the two schedules, 30 or more
    int16_t blstyle = 0;           // layout 1 to 5, 4 the landscape bar list
    int16_t blunionrecutlist = 0;  // the recut list in place of the bar list
    int16_t blchecklist = 0;
    int16_t blunitpricing = 0;
    int16_t blcutlengths = 0;      // cut lengths, else tag lengths
    int16_t blprintbendtypes = 0;  // the bend types used, after the list
    int16_t blcancelled = 0;       // the printout stops
    // The detailing list printout's choices, set the same way by its
    // dialog. Its first four layouts are the settings' detlandscape,
    // detcutsheet, det11x17 and det85x14 (settings line 32); with none of
    // the seven layout flags on the layout is portrait.
    int16_t detbendingdetails = 0;
    int16_t detlabellist = 0;
    int16_t detvarystraight = 0;
    int16_t detlengthsimperial = 0;
    int16_t detsizesimperial = 0;
    int16_t detweightslbs = 0;      // the weight unit of the 8.5 x 14 layout
    int16_t dettotalspage = 0;
    int16_t dettotalspageonly = 0;
    int32_t detfirstline = 0;       // the range of bar lines printed
    int32_t detlastline = 0;
    int16_t detnopagenumbers = 0;
    int16_t detprintbendtypes = 0;
    int16_t detcancelled = 0;
    // The detailing list printout's module state: set by darlstsu before
    // its first page, read by its layouts and print primitives. Columns
    // are tenths of an inch, rows eighths; flags -1 or 0.
    int16_t dlbentfirst = 0;       // bent-first landscape list: every text bold
    int16_t dlportrait = 0;        // the document came out portrait
    double dlrow = 0;              // base row of the first line under the header
    int32_t dlrowcount = 0;
    int32_t dlpagenumber = 0;
    int16_t dlpagestarted = 0;
    int16_t dllastline = 0;        // the last printed line is being printed
    int32_t dlrightcolumn = 0;     // right edge of the rows
    double dllabelindent = 0;      // label list indent
    double dlleftoffset = 0;       // left offset of every text
    int16_t dlconvertunits = 0;    // lengths print in the other unit system
    double dlweightfactor = 0;     // printed weights are multiplied by it
    int32_t dlvaryblock = 0;
    int16_t dllabelnonotes = 0;    // label list without its notes
    int16_t dlmarkedline = 0;      // the line printed is emphasised
    int16_t dlprintshapes = 0;     // extra column of each line: the bend shape,
    int16_t dlprintrelfield = 0;   // the REL field
    int16_t dlprintlineweight = 0; // or the line weight
    // The two choices dialogs while they are loaded; each showing starts
    // from a fresh one.
    std::shared_ptr<printing::frmzBLinputs> blinputs;
    std::shared_ptr<printing::frmzDLinputs> dlinputs;
    // The text attributes of the print surface kept by a printout that
    // prints one text in a style of its own (one set, not a stack).
    struct Printfontslots {
        int16_t angle = 0;  // tenths of a degree
        float size = 0.0f;
        std::string name;
        bool bold = false;
        bool italic = false;
        bool strikethrough = false;
        bool underline = false;
        int16_t weight = 0;
        int16_t charset = 0;
    } printfontslots;
    // The bend label and erase tables of the printed bend pictures, rows 1
    // to labelrowcount of 160 characters (row 0 unused), built on first use
    // in a run (labelrowsbuilt then 1) and again for the bend types whose
    // rows depend on the bar.
    std::vector<std::string> labelrows;
    std::vector<std::string> eraserows;
    int16_t labelrowsbuilt = 0;
    int16_t labelrowcount = 0;

    // The bar list printouts' page state: program-wide, it outlives a
    // printout. Columns are tenths of an inch, rows eighths.
    // The style of the current printout (1 to 5, 4 landscape): settings
    // line 28 (0 gives 1), then the style chosen last in the run; -1 while
    // a DOT or bend schedule prints.
    int16_t barliststyle = 0;
    // Left offsets of portrait pages (at most one is not 0).
    double pageleftoffset = 0.0;
    double style5leftoffset = 0.0;
    // The unit pricing list prints all its text at 11 point.
    bool elevenpoint = false;
    // Portrait layout 2, whose labels need the page count: a counting pass
    // runs the body once drawing nothing.
    bool layout2 = false;
    bool countingpass = false;
    int16_t pagecount = 0;
    // Pages finished so far; the current page still needs its label.
    int16_t pagenumber = 0;
    bool pagelabelpending = false;
    int16_t lineonpage = 0;
    // First row of the page body (13; 5 in the schedules).
    int16_t toprows = 0;
    // Straight-bar items placed on the page in the multi-column list.
    int16_t nostr = 0;
    // Caption of the weight column ("LB", "KG" or empty when weights hide).
    std::string weightunit;
    // The cell printed is a bend dimension; the row printed is a vary row.
    bool dimensioncell = false;
    bool varyrow = false;
    // Landscape and recut pages: the shift of every landscape column
    // (3.0 while the landscape bar list draws, else 0), whether the
    // landscape and recut primitives draw (off in a counting pass), and the
    // eighths shown as a fraction behind the dimension printed (0: none).
    double landscapeshift = 0.0;
    bool landscapedrawing = false;
    bool recutdrawing = false;
    int32_t dimensionmarker = 0;
    // The DOT and bend schedules of this printout (copies of the choices).
    bool dotschedule = false;
    bool bendschedule = false;
    // Style 1 with settings line 157: a rule 1.5 right of a box's left edge.
    bool style1option157 = false;
    // Lengths and weights print in the other unit system than the job's;
    // weights are multiplied by weightfactor (1, 0.4536 or 2.2046).
    bool convertlengths = false;
    bool convertweights = false;
    double weightfactor = 0.0;
    bool printeighths = false;
    // The date the headers print.
    std::string barlistdate;
    // Printing the bar list of every release into one document.
    bool everyreleaserun = false;
    bool firstreleaseprint = false;
    bool lastreleaseprint = false;
    // The printouts a bar list printout hands its lines to (its body and
    // page headers, the weight summary, the bend-type sheets, the landscape
    // bar list, the recut list) note each call here, one text a call, in
    // the order they ran.
    std::vector<std::string> barlistcalls;
    // On only while a bar list printout prints ruled rows; the shop listing
    // then rules its tag rows too.
    bool blruledrows = false;

    // The tags, bundles and load code that the load list, the master bundle
    // check list and the shop listing print. No screen or file of the
    // program fills them; whoever prints these lists sets them first.
    // tagnumbers[tag][field]: tags from 1, fields 1 to 21 (1 tag number or
    // a range "first-last", 2 quantity, 3 size, 4 length, 5 mark, 6 bend
    // type, 7 weight, 9 bar class 1 straight, 2 heavy bent, 3 light bent,
    // 4 other, 5 a summary row, 10 to 21 the bend dimensions A to R).
    std::vector<std::array<std::string, 22>> tagnumbers;
    // bundlelist[entry][field]: entries from 1, one a tag of a master
    // bundle; field 1 the master bundle number, 3 the index of the tag's
    // bar line, 4 its pieces.
    std::vector<std::array<int32_t, 5>> bundlelist;
    std::string bundlecontrolcode;
    std::string bundlenumbersuffix;
    // Which of the three the bar list printout prints instead of the bar
    // list (-1 on, 0 off).
    int16_t loadlistchoice = 0;
    int16_t bundlechecklistchoice = 0;
    int16_t shoplistingchoice = 0;
    // The load code printed large on the load list, with its colour names.
    std::string loadcodetext;
    std::string loadcodecolor1;
    std::string loadcodecolor2;
    std::string loadcodecolor3;
};

// The job master and releases screens' data.
struct JobsState {
    // The job master screen's jobs, job line n at index n.
    std::vector<datafiles::Jobrecord> radazudivjobs;
    // The releases screen's releases of the current job, release line n at index n.
    std::vector<datafiles::Releaserecord> releases;
    // This station holds the job-master modify permission.
    bool radazudivmodifyheld = false;
    // The job whose unit pricing file the unit pricing screen opens ("" for
    // "default"); set only while the job master screen shows that screen.
    std::string unitpricejob;
    // The current job's record number in the job master; 0 when none is set.
    int32_t currentjobrecordno = 0;
    // The job master screen was opened from the release entry screen and is
    // still open.
    bool startedfromcad = false;
    // The job master screen's window as it was last closed in this run
    // (twips; 0 until the first close), and the last job sort chosen (0
    // none, 1 job number, 2 job name, 31 contractor, 32 company index, 41
    // date).
    double jobformwidth = 0.0;
    double jobformheight = 0.0;
    double jobformtop = 0.0;
    double jobformleft = 0.0;
    int16_t lastjobsort = 0;
    // The releases screen's window as it was last closed in this run
    // (twips; 0 until the first close).
    double relformwidth = 0.0;
    double relformheight = 0.0;
    double relformtop = 0.0;
    double relformleft = 0.0;
    // What the release selection screen lists and what it hands back: its
    // caption, the job whose releases it lists, the mode ("" for the
    // release report), whether it was cancelled, and the release numbers
    // picked, from index 1.
    std::string relselecttitle;
    std::string relselectjob;
    std::string relselectmode;
    bool relselectcancelled = false;
    std::vector<std::string> relselected;
};

struct State {
    CoreState core;
    SettingsState settings;
    DatafilesState datafiles;
    BendingState bending;
    DetailingState detailing;
    FunctioncodesState functioncodes;
    CadState cad;
    PrintingState printing;
    JobsState jobs;
};

namespace detail {
// The one State, owned by state.cpp; read here so that state() is inlined
// into the loops that ask it for every bar line.
extern State* currentstate;
}  // namespace detail

inline State& state() { return *detail::currentstate; }
void resetstate();

}  // namespace app
