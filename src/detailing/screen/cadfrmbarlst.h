#pragma once
// The detailing screen, the program's start-up screen. Loading it runs the
// whole start-up: forminitsub reads the settings and every table in a fixed
// order (later readers rely on the drives, folders and options of earlier
// ones) and refuses a second copy on the same data root; formloadsub lays
// the screen out. Its first activation asks for a release and opens it;
// closing it leaves the release, saves the bar list and the drawing, quits
// the CAD program and ends the program.
//
// The grid zgrid shows one page of the release's bar lines (page size
// rows, from the top line). The screen has two layouts (the main one with
// every control, and a popup strip of the grid across the top of the
// display, switched by F12) and a row of option and menu commands; the
// rest of its commands come with the row entry.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/drawing/automation/cadautomation.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"
#include "platform/forms/scrollbar.h"

namespace cad {
struct Redoscreen;
}

namespace detailing {

// Columns of the bar-list grid.
constexpr int gridcolumns = 43;

// The station's last-release file lastcad.TXT (the misc folder on drive C):
// the release the release entry screen offers first. A blank release
// leaves it as it is.
void writelastcadrelease(const std::string& relno);
// Copies a .DET and its .DEE and .DEC, when there, into DETBACK with the tag
// added to their names.
void copydetailingset(const std::string& detpath, const std::string& tag);
// The path with ".DET" replaced by ext (case-blind), or "" when it has none.
std::string sidefile(const std::string& detpath, const std::string& ext);
// Where copydetailingset puts the .DET (ext ".DET"), .DEE or .DEC of a
// detailing file under a tag.
std::string detbackcopy(const std::string& detpath, const std::string& tag, const std::string& ext = ".DET");

class RowEdit;

// The key moves the cursor off its row: Up, Down, Page Up, Page Down,
// Home, End, Insert, Delete and the numeric pad's plus.
bool Isleavinglinekey(int key);

class CADfrmBarlst : public platform::Form {
public:
    CADfrmBarlst();
    ~CADfrmBarlst() override;

    // Controls, placed as the designed layout (barlstlayout.h) puts them.
    // Created back to front: a later control covers an earlier one.
    platform::PictureBox imgBendpic{*this, "imgBendpic"};
    platform::ComboBox ComboTextht{*this, "ComboTextht"};
    platform::Grid zgrid{*this, "zgrid"};
    platform::Grid zgridfcn{*this, "zgridfcn"};
    platform::Grid Zgriddims{*this, "Zgriddims"};
    platform::VScrollBar vsbCurrenttopindex{*this, "vsbCurrenttopindex"};
    platform::ListBox lstFunctioncodes{*this, "lstFunctioncodes"};
    platform::ListBox lstMats{*this, "lstMats"};
    platform::CommandButton cmdNewrelease{*this, "cmdNewrelease"};
    platform::CommandButton cmdEntrytips{*this, "cmdEntrytips"};
    platform::CommandButton cmdAccessoriesonoroff{*this, "cmdAccessoriesonoroff"};
    platform::CommandButton cmdConvertIM{*this, "cmdConvertIM"};
    platform::CommandButton cmdLenmode{*this, "cmdLenmode"};
    platform::CommandButton cmdMatlistonoff{*this, "cmdMatlistonoff"};
    platform::CommandButton cmdSetup{*this, "cmdSetup"};
    platform::CommandButton cmdInsertbendtypes{*this, "cmdInsertbendtypes"};
    platform::CommandButton cmdAutocadcall{*this, "cmdAutocadcall"};
    platform::CommandButton cmdCadsetfocus{*this, "cmdCadsetfocus"};
    platform::CommandButton cmdRecutalllines{*this, "cmdRecutalllines"};
    platform::CommandButton cmdRecutallbutRorIlines{*this, "cmdRecutallbutRorIlines"};
    platform::TextBox FieldPrompt{*this, "FieldPrompt"};
    platform::CommandButton cmdScadpreferenceline12onoff{*this, "cmdScadpreferenceline12onoff"};
    platform::CommandButton cmdCopycallouts{*this, "cmdCopycallouts"};
    platform::CommandButton cmdStretchedit{*this, "cmdStretchedit"};
    platform::CommandButton cmdTotalweight{*this, "cmdTotalweight"};
    platform::CommandButton cmdMiscmenu{*this, "cmdMiscmenu"};
    platform::CommandButton cmdCadscr{*this, "cmdCadscr"};
    platform::CommandButton cmd3Donoff{*this, "cmd3Donoff"};
    platform::TextBox txtJobRelInfo{*this, "txtJobRelInfo"};
    platform::CommandButton cmdzBendingdetails{*this, "cmdzBendingdetails"};
    platform::CommandButton cmdTextht{*this, "cmdTextht"};
    platform::CommandButton cmTotwtrefresh{*this, "cmTotwtrefresh"};
    platform::TextBox txtWtrunningtotal{*this, "txtWtrunningtotal"};
    platform::CommandButton cmdZorva97{*this, "cmdZorva97"};
    platform::CommandButton cmdSavefile{*this, "cmdSavefile"};
    platform::TextBox txtWhichline{*this, "txtWhichline"};
    platform::CommandButton cmdTakeoff{*this, "cmdTakeoff"};
    platform::CommandButton cmdLibrary{*this, "cmdLibrary"};
    platform::Label lblVersion{*this, "lblVersion"};
    // The comment box beside each grid row, indices 1 to page size
    // (element 0 unused).
    std::vector<std::unique_ptr<platform::TextBox>> txtComment;

    // Form-level state.
    int32_t pagesize = 0;            // `page size`: grid rows and comment boxes
    bool popuplayout = false;
    double lastsavetime = 0.0;       // the clock's date and time (now()) of the last save
    double lastweightrefresh = 0.0;  // the clock's date and time of the last weight-total refresh
    // Whole seconds from a date and time of the clock (now()) to now, so
    // that midnight and long intervals count as they are.
    static double secondssince(double datetime);
    bool mustend = false;            // the CAD connection failed: close without questions
    bool firstactivationdone = false;
    std::string detfilename;         // the open release's detailing file; "" when none
    bool recuttingon = false;
    bool accessoriesshown = false;
    bool lengthmodeswitched = false;
    bool closing = false;            // a close is under way
    bool savebarlstinprogress = false;
    bool endingrun = false;          // the run ends after a failure: nothing is saved any more
    // Keys of the grid (barlistkeys.cpp).
    int lastgridkey = 0;             // the last key of zgrid_KeyDown; 0 after a typed character
    bool advancekeypending = false;  // the key that ended the edit moves forward
    bool calloutlinetyped = false;   // typing into a line whose callout is on the drawing
    int32_t editedcallno = 0;        // call number of the line last changed
    // The line shown in grid row 1: the scroll bar's value, never a copy.
    int32_t topline() const { return vsbCurrenttopindex.value(); }
    int32_t currentgridrow = 0;      // the grid row last activated; 0 before the first
    int32_t highlightedgridrow = 0;  // the grid row in the active-row colour; 0 none
    int32_t pendingnewline = 0;      // the last line was edited: its index + 1; 0 none
    bool leavinglinebusy = false;    // the checks for leaving a line are running
    int32_t secondeditedcallno = 0;  // a call number whose callouts await regeneration
    bool hasaccessorylines = false;  // the bar list holds an accessory line
    double extrarowsheight = 0.0;    // added for the main layout's rows beyond 25
    bool truckwarningsoff = false;   // no more truck-weight warnings this run
    bool settingtextheight = false;  // the text-height list selects its current entry
    // The prompt of each grid column by column code 0 to 50.
    std::vector<std::string> columnprompts = std::vector<std::string>(51);
    // The bar lines of the open release, line n at index n.
    std::vector<datafiles::Barline>& barlist();

    // A notice the prompt line shows when the screen is first laid out
    // (a new data root was laid down); empty for none.
    std::string startnotice;
    // Bar-list files written by savebarlst.
    int barlistsaves = 0;
    // Ends the run at once, without the closing sequence (the second-copy
    // refusal, no release chosen). The program exits; tests record it.
    std::function<void()> endrun;
    // endrun has been called: nothing more happens on this screen.
    bool runended = false;

    // Start-up.
    void forminitsub();
    void formloadsub();
    std::string Mode() const { return "CAD DETAILING"; }
    void setmodes();
    std::string captionaddmacro(const std::string& caption);
    void setvalueforxor25lines();
    void setprompts();

    // Releases.
    void newreleasesub(bool firsttime);
    void zzgetrelno(std::string& relno);
    void zzcadlastrelget(std::string& relno);
    void zzcadlastrelput(const std::string& relno);
    void filenamegetallfilesdetdecdee(bool tfalsobackupfiles);
    // Tells why a release read from the SQL mirror has no lines while its
    // file has some.
    void linesnotinmirror();
    void copyallfiles(const std::string& relnofrom, const std::string& relnoto);
    // The checks before a release is left; a veto keeps it open. The job
    // lock is given back by the caller once the release is saved.
    void leavingreleasesub(bool& opcancelled, bool& showtakeoffcharttf);
    // Gives back the job lock this station took, if any.
    void givebackjoblock();
    bool releasechanged = false;     // a row was entered since the release opened
    bool bentmarkschanged = false;   // a bent mark changed since the last bend schedule
    int32_t weightatopen = 0;        // whole pounds when the release was opened
    int32_t autosavecount = 0;       // autosaves made with the drawing saved every other time
    std::string joblockjob;          // the job whose lock this station took; "" none
    // Writes the bar list and its side files. final: trailing blank lines go
    // first (a following line with only F, LAB, EP, REL, TIMES or REQ stays
    // when tfconsiderextrafieldsfornonemptyline). Nothing in a read-only
    // run, without a file or in the other-unit view.
    void savebarlst(bool final, bool tfconsiderextrafieldsfornonemptyline);
    // savebarlst with the drawing (when withdrawing; closed after with
    // closedrawing) as one save: a failure or a kill on the way leaves the
    // list, its side files and the drawing all of the save before. False
    // when something could not be saved (the user was told).
    bool savereleasefiles(bool final, bool tfconsiderextrafieldsfornonemptyline, bool withdrawing,
                          bool closedrawing);
    // savebarlst would write the list.
    bool barlistsaveable(bool final) const;
    std::string Jobrelinfoline();
    void takeoffchartsub();
    // Leaving a line (leavingline.cpp): the redraw of the callouts the
    // edit made stale, and the offer to split a straight bar longer than
    // the longest shipped bar into stock bars (its lines left in dwork).
    void leavinglineredocalloutmaybe(int32_t line);
    void longstraightbarmaybesplit(int32_t& line, bool& split);
    // The next leave-cell event keeps the cursor in its cell, once.
    bool cancelnextleave = false;
    // The cell whose typing was told of its character limit (row 0: none),
    // so one typing is told once.
    int32_t limittoldrow = 0;
    int limittoldcol = 0;
    void zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    // Mark prefixes over a range of lines, and the text describing a line
    // (markprefix.cpp). The callout-state switch is read by the redraws.
    void markprefixask(int32_t startline, int32_t endline, std::string& prefix, bool& add,
                       bool lettertorightofsize);
    std::string Markdata(int32_t line);
    // Set by the mark-prefix change and the find and replace around their
    // redraw of a detailing callout: each line's text is rewritten in place.
    bool redoeachlinetext = false;
    // Erasing and redrawing callouts when their lines change
    // (cad/callouts/calloutredo.h, calloutredo.cpp here).
    cad::Redoscreen redoscreen();
    void CADeraseandredocallout(int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                                bool donotdeletemainstructure, bool donoteraseleader);
    void deletecalloutsfromdrawingorredoforlines(int32_t startline, int32_t endline);
    void switchcallsimperialtofrommetric(bool switchtonotfrom);
    // What the callout tables ask of the screen (cad/callouts/calloutlines.h):
    // the mark with "MK" under CAD preference line 55, and whether the
    // lines of a function code are listed bottom up.
    std::string MKmarkprefixmaybe(const std::string& mark) const;
    bool calloutreverseorderoflines(const std::string& code) const;
    // The callout text file of the chosen range, and the lines behind the
    // callouts the user picks in the drawing (callouttextfile.cpp); the
    // lines of the last picked bend schedule are kept.
    void CADcreatecallouttxtfile(std::string& activatethisafter, bool& tfsuccess, std::vector<int32_t>& mcallnos);
    void zonscreenselectcalloutbarlines(std::vector<int32_t>& linestoset);
    std::vector<int32_t> pickedschedulelines;
    // Find and replace in the notes and comments (findinnotes.cpp): the
    // texts offered again as defaults, and where a search that jumped to a
    // line goes on (cleared whenever a search ends).
    void Findtextinnoteorcommentmaybereplace();
    std::string findsearchtext;
    std::string findreplacetext;
    std::string findlastsearchtext;
    int32_t findlastline = 0;
    // Lines of another bar list file inserted before a line of the open
    // list, and maybe erased from that file (insertfile.cpp).
    void insertfileatlinex(const std::string& zfile, int32_t insertline, int32_t copyfilestartline,
                           int32_t copyfileendline, bool deletelinesfrompreexistingfile, bool eraseffields);
    // The lines of an F field value copied into a bar list or another
    // detailing file; or, automatically, one bar list per value
    // (selectivetakeoff.cpp).
    void detailingselectivetakeoff(const std::string& zfilebar, const std::string& zfiledet,
                                   const std::string& ffieldindex, bool replacefile,
                                   bool createallbarlistsperrelvalues);
    // An F field code added to or removed from a block of lines
    // (ffieldcodes.cpp); the blanks are taken out of prefix.
    void SorTask(int32_t startline, int32_t endline, std::string& prefix, bool& add);
    // A block of lines deleted after one to three questions (deletelines.cpp).
    void deletearraylinesask(int32_t startline, int32_t endline);
    // The TIMES, REQ or quantity of a block multiplied (mult) or divided by
    // a factor (multiplydividelines.cpp); the field chosen ("X", "R", "Q")
    // is offered again the next time.
    void multiplydividelinesask(int32_t startline, int32_t endline, int16_t factor, bool mult);
    std::string multiplydividechoice;
    // Saving (barlistsave.cpp): the Save button's routine and the backup
    // copies of the files just saved. Gives up after this many writes.
    static constexpr int savewriteattempts = 5;
    void cmdsavefilesub();
    // Saves when more than the autosave interval passed since the last save.
    void autosavemaybe();
    void backupmaybe();
    // The copies of a .DET and its .DEE and .DEC in DETBACK, named with the
    // tag added ("1" loaded, "2" saved, "3" opened).
    void backupcopyofdetdecdee(const std::string& zfilefrom, const std::string& extaddsuffix);
    // Whether the last save wrote the whole file.
    bool lastsavecomplete = false;
    // savebarlst runs inside savereleasefiles' save.
    bool insavegroup = false;
    // savereleasefiles runs (it may run inside another: a close's save).
    int savingreleasefiles_ = 0;
    // The close has gone past what can refuse it and saves: a close asked
    // from one of its waits is refused, never a second save.
    bool closesaving_ = false;
    void reportsavefailure(const std::string& path, const std::string& failure);
    // The save before a close or a release change failed: the screen stays
    // with the work, saying so; at a signal the work goes to a recovery copy.
    void staywithunsavedwork(const std::string& title);
    void keeprecoverycopy();
    // Puts a backup of the release's files back (reverttobackup.cpp).
    void reverttobackupfile();
    // The drawing library (librarybutton.cpp): the "Library" button asks
    // for export or import, saves the bar list and runs the one chosen.
    void cmdLibrary_Click();
    void cmdInsertbendtypes_Click();
    // Stretches a drawn structure or bar picked in the drawing and writes
    // the change back into its line (stretchedit.cpp).
    void cmdStretchedit_Click();
    // Draws the chart of the bend types (from 1) at the drawing's text
    // height, asked first when none is set; the screen steps aside meanwhile.
    void insertbendtypeblocksintodwg(std::vector<std::string>& ztypes, bool tfallbendtypes);
    void cmdLibraryExportSUB();
    void cmdLibraryImportSUB();
    // Callouts picked in the drawing copied or mirrored with their lines
    // (copycallouts.cpp). The pick (selcount entities the user picked, then
    // those the copy added), the mirror choice and the base point serve
    // every copy of one press.
    void cmdCopycallouts_Click();
    void cmdCopycalloutsSUB(bool& tfcopymade, int32_t& copycount);
    // dwork's lines put in before insertline, or at the end of the list when
    // the user prefers; insertline becomes where they went.
    void copiedlinesinsert(int32_t& insertline, int32_t linescounted, const std::string& title, int32_t& inserted);
    std::vector<platform::automation::Entity> copypicked;
    int32_t selcount = 0;
    bool copymirror = false;
    double copybasex = 0, copybasey = 0;
    bool addtoendquit = false;   // copied lines go before the highlighted line without a question
    bool addtoendasked = false;  // the user was offered to stop the question

    // The grid: its layout in every mode (barlistgrid.cpp). Grid row r
    // shows line topline() + r - 1; the line after the last is the empty
    // row where a new line is typed.
    void setupgrid();
    void setmodevisible();
    void zgridhidecol(int col, bool hidden = true);
    void zgridhidecolundo(int col);
    int Leftmostcolpermode() const;
    int Leftmostcolpermodeminus() const { return 9; }
    int Epcolindex() const;
    int timescolfcn() const;
    int reqcolfcn() const;
    int Markcolindex() const { return 20; }
    void resetarraytotallines(int32_t& last);
    void renumberlines();
    // Line and row arithmetic on the current top line and page size.
    int32_t pagetopforline(int32_t line) const;
    int32_t gridrowforline(int32_t line) const;
    int32_t lineforgridrow(int32_t row) const;
    bool samescreen(int32_t a, int32_t b) const;

    // Paging and the active cell (barlistgrid.cpp).
    void showpageforline(int32_t line);
    void linetogridrow(int32_t line);
    void zactivaterowcol(int32_t row, int col);
    void zactivateindex(int32_t line, int col);
    void zactivaterowcolsetbackgroundcolormaybe(int32_t row);
    // Ends the typing under way in the grid's active cell as leaving the
    // cell would (its change event, so row entry takes the value); true
    // when there was typing to end.
    bool endcelltyping();
    void zpromptit(int col);
    // Other lines of the page with the line's mark: found, and their
    // indexes in list(1) to list(n) (element 0 unused).
    void markrepeatedonpage(int32_t line, bool& found, std::vector<int32_t>& list);
    void vsbCurrenttopindex_Change();
    // The row's comment box over its row; cell colours of the row display;
    // the whole grid locked in a view-only run; the checks run when the
    // cursor leaves a line.
    void Settxtcomment(int32_t row);
    void colorcelliftaglencutlenentered(int32_t row, int col, int32_t line);
    // Held dimensions (helddimensions.cpp): the FB or CR mark a trailing H
    // or K of a typed dimension sets on its line (the letter is taken off
    // the text), and the text colour of a dimension cell by its mark, in
    // zgrid (column 25-36) or, with tfvertdims, in the dimension grid's
    // current cell for dimension thisdimx.
    void setorclearholddimension(std::string& zdim, int32_t arrayindex, int32_t dimindex);
    void colorcellifholdthisdimension(int32_t row, int col, int32_t line, int32_t tfvertdims, int32_t thisdimx);
    void colorcelllinenumbermaybe(int32_t row, int col, int32_t line);
    void readonlylockgridmaybe();
    void Leavingline(int32_t line);
    // The text with its backslash shorthand codes and fraction codes expanded.
    std::string Shorthandmaybe(const std::string& text) const;

    // Cell text both ways (barlistcells.cpp).
    std::string linecelltext(int32_t line, int col);
    void celltexttoline(int32_t line, int col, std::string& text);
    void gridcelltoline(int32_t line, int col);
    void linetogridcell(int32_t line, int col);
    std::string zcelltext(int32_t row, int col);
    // Keys and typed cells (barlistkeys.cpp). A cell reaches its line only
    // through the row entry, and only when it changes the line.
    void zgrid_Change(int col, int row);
    void zgrid_KeyDown(int& keycode, int shift);
    void zgrid_KeyPress(int& keyascii);
    void typedpastlimit(int& keyascii, int32_t row, int col);
    void zgrid_KeyUp(int& keycode, int shift);
    void zgrid_LostFocus() {}
    bool Zcellchanged(const std::string& usertext, int32_t arrayindex, int zcol);
    // Row entry (rowentry.cpp): applies an edited cell to its line, runs
    // the column's own rules, recomputes the line and redraws it. Column 1
    // to 43, -1 for the comment box, 999 for the whole line.
    void aroweditedperformallchanges(int32_t index, int col);
    bool markcheckpending = false;   // a field marks depend on changed; the next recompute offers the mark
    bool markjustentered = false;    // the line was just made a copy of another line of its mark
    bool markcopyrefused = false;    // the user refused that copy
    std::string changedmarktext;     // the mark whose other lines row entry last changed
    // Lines startline to endline removed with their callouts (linearray.cpp).
    void deletearraylinesandcallouts(int32_t startline, int32_t endline);
    // The comment box's text into the line shown at a grid row (commentbox.cpp).
    void Savecommentexpanded(int32_t row);
    // The box of a grid row hands its text to row entry when it is left.
    void txtComment_KeyDown(int32_t row, int& keycode, int shift);
    void txtComment_LostFocus(int32_t row);
    // The rest of the box's events (commentboxevents.cpp).
    void txtComment_Change(int32_t row);
    void txtComment_GotFocus(int32_t row);
    void txtComment_Click(int32_t row);
    void txtComment_KeyPress(int32_t row, int& keyascii);
    bool commentchanged = false;      // the box's text changed since it got the focus
    bool commententerhandled = false;  // Enter or Down already handed the box to row entry
    int commentboxentries = 0;         // the boxes' texts handed to row entry
    // Leaving a cell (leavecell.cpp): the wait on the dimension grid and
    // the line it edits.
    bool dimsentryactive = false;
    int32_t dimsline = 0;
    datafiles::Barline dimsworkline;
    // The wait ends when the dimension grid loses the focus: the line is
    // entered again when it changed and the cursor goes to the next row.
    void dimsentryfinish();
    void zgriddimsinputsgetmodify(int32_t line);
    void loadbendpic(const std::string& typ, std::string& lab);
    // The dimension grid (dimsgrid.cpp): one row a dimension letter the
    // line's bend type uses (the letter list in fpromptlabel, types in
    // fpromptypex, shared with the function input grid), laid out beside
    // the active row; each change goes to the line at once
    // (dimsgridchange.cpp).
    void zgriddimssetupprompts(int32_t arrayindex, int16_t& count, std::vector<int16_t>& types,
                               std::vector<std::string>& labels);
    void zgriddimsconfigure(const std::vector<int16_t>& types, const std::vector<std::string>& labels,
                            int32_t arrayindex);
    void zgriddimspromptit(int row);
    void Zgriddims_Change(int col, int row);
    void Zgriddims_DblClick(int col, int row);
    void Zgriddims_GotFocus();
    void Zgriddims_KeyDown(int& keycode, int shift);
    void Zgriddims_KeyPress(int& keyascii);
    void Zgriddims_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel);
    void Zgriddimschangesub(int col, int row);
    bool zgriddimsconfigured = false;  // the grid was laid out once this run
    // Clicks and double clicks (gridclicks.cpp), and the callout range
    // chosen with them for the callout command.
    void zgrid_Click(int col, int row);
    void zgrid_DblClick(int col, int row);
    void cmdAutocadcall_Click();
    // The callout command's wait for the first and last line to be clicked
    // (calloutbutton.cpp).
    enum class Clickedlines { Clicked, Cancelled, Closing };
    Clickedlines waitforclickedlines();
    // A double click's length conversion of a cell, and the drawing of a line's bar.
    void showlengthconversion(int32_t row, int col);
    void drawlinebar(int32_t line);
    bool calloutrangeready = false;
    double calloutrangetime = 0.0;   // the clock's date and time (now()) of the first Ca# click
    int32_t calloutrangefirst = 0;
    int32_t calloutrangelast = 0;
    bool calloutcommandrunning = false;  // the callout command waits for its lines to be clicked
    int32_t calloutstartline = 0;        // the callout command's first and last line; 0 none yet
    int32_t calloutendline = 0;
    bool dblclickbusy = false;       // a bar is being drawn
    // Right-clicks (gridrightclick.cpp, gridrightclickdrawing.cpp): the
    // command of the clicked column on the clicked line. While one waits
    // for an answer or a pick, further right-clicks are ignored.
    void zgrid_RightClick(int clicktype, int col, int row, double mousex, double mousey);
    bool rightclickbusy = false;
    // The searches of the TagLen and Mark columns; false when a match was
    // kept as the active line (No).
    bool rightclicksearch(int32_t line, int col);
    void searchclosingoffers(std::string title, int32_t matchline, bool bymark,
                             const std::function<bool(int32_t)>& matches);
    void rightclickdrawbar(int32_t line);
    void rightclickmovecallout(int32_t line);
    void rightclickblinkcallout(int32_t line);
    void rightclickcolourbyffield(int32_t line);
    void rightclickerasetextcallout(int32_t line);
    void hideforpicks();
    void showafterpicks();
    // The screen's buttons (screenbuttons.cpp). establishrelname: the
    // release to be set up in the stand-alone program ("" none).
    void cmdTakeoff_Click();
    void cmdNewrelease_Click();
    void cmdSavefile_Click();
    void cmdZorva97_Click();
    // Brings the drawing window to the front ("CAD Scr", "CAD Screen"),
    // trying three times more 0.05 s apart; false when it is not there.
    bool zcadsetfocus();
    // The totals chart of the whole bar list into the report file.
    void charttofile();
    // The misc menu's tools over a selection on the drawing
    // (drawingselections.cpp): the F column written into the lines behind
    // the selected callouts, and a report of their F values, call numbers,
    // line numbers and weights.
    void zsetfcolfromcadscreen();
    void Dwgselshowcallnoslinenosfnos();
    std::string establishrelname;
    bool newreleasebusy = false;
    // Copies the release's detailing file (with its drawing and side files
    // when asked) to a drive letter or folder (Option1) or back from there
    // (copytofromdrive.cpp).
    void copytofromfloppyask(std::string& fdrive, bool Option1, bool alsocopydwgdeedec);
    // The grid after a copy: the top line's page redrawn, its Lin cell active.
    void refreshaftercopy();
    // Redraws a line when it is on the page shown; two lines on one page.
    void arraytogrid1lineifonsamepage(int32_t line);
    bool onsamepage(int32_t a, int32_t b) const;
    // Old F field texts become REL codes once, when the REL option is on.
    void convertfabtofablongmaybe();
    // The materials list (materialslistbox.cpp): the size-table rows that
    // begin with the typed text, under the active row; a click on it is
    // taken by the row entry of the Sz/Gr cell.
    void Zmatlistrebuildandshow(const std::string& partial);
    void lstMats_MouseDown(int button, int shift, double x, double y);
    void lstMats_LostFocus();
    bool matlistclicked = false;
    // A new line takes some fields of the bar line above it (linefromabove.cpp).
    void setsomefieldssameaslineabove(int32_t& temp);

    // The function input grid (fcninputgrid.cpp, fcninputediting.cpp):
    // the prompt list of the code being edited, positions 1 to
    // questioncount (element 0 unused), and the grid's layout.
    int16_t questioncount = 0;
    std::vector<int16_t> fpromptypex;
    std::vector<std::string> fpromptlabel;
    bool zgridfcnstructurelayout = false;
    bool zgridfcndone = false;         // the user left the input grid
    bool zgridfcncancelled = false;    // ... by Esc: nothing it held is taken
    // Prompts whose stored value was too large to show: kept unless typed over.
    std::vector<bool> zgridfcnunshown;
    // The line the row entry hands to the input editing, and its index.
    datafiles::Barline rowentryline;
    int32_t rowentryindex = 0;
    void zgridfcnsetupprompts(int16_t zcode, int16_t& count, std::vector<int16_t>& types,
                              std::vector<std::string>& labels);
    void Zgridfcncodespanspacingqtyptr(int32_t Dzgridfcnarrayindex, int16_t& spanptr, int16_t& spacingptr,
                                       int16_t& qtyptr);
    int16_t Zgridfcncodestockorlapptr(int32_t arrayindex, bool stocknotlap);
    void zgridfcnconfigure(int16_t zcode, const std::vector<int16_t>& fprompttype,
                           const std::vector<std::string>& labels, int32_t arrayindex, bool sizechanged,
                           bool tfpromptsonly);
    // Edits the inputs of function line arrayindex in the input grid, waits
    // for the user to leave it, stores the answers and, on "Y" in the
    // closing position, computes the line.
    void zgridfcnfunctioninputsgetmodifyandcompute(int32_t arrayindex, bool sizechanged);
    // Computes function line arrayindex and puts its generated lines right
    // after it, in place of those of its previous computation
    // (generatedlines.cpp).
    void zgridfcnfunctioninputsgetmodifyandcomputesubforcomputinglines(int32_t arrayindex);
    int32_t fcncomputations = 0;       // computations run
    // The lines of the last computation, from 1.
    std::vector<datafiles::Barline> dwork;
    void dworksetderivedindicatorandcallno(int16_t zcallno);
    bool zdworkhasmatchinglines();
    void zaccumulatematchinglinesindwork();
    // dwork's lines inserted at insertline (unless skipsingleblankline asks
    // to skip a single blank one), and lines startline to endline removed;
    // both renumber the list (linearray.cpp).
    void insertarraylines(const int32_t& insertline);
    void deletearraylines(int32_t startline, int32_t endline);
    bool skipsingleblankline = false;  // the next insertion skips a single blank line
    // The function-code list (functioncodelist.cpp): code becomes the
    // code of the typed text, or of the list's row the user picks; SCODE
    // its number (1 NONE with an empty code, 0 the heading row).
    void zpickfunctioncode(std::string& code, int16_t& SCODE);
    void lstFunctioncodes_GotFocus();
    void lstFunctioncodes_LostFocus();
    void lstFunctioncodes_KeyDown(int& keycode, int shift);
    void lstFunctioncodes_MouseDown(int button, int shift, double x, double y);
    bool fcnlistlostfocus = false;
    bool fcnlistrightclick = false;
    bool fcnpickbusy = false;
    void zgridfcn_Change(int col, int row);
    void zgridfcn_LostFocus();
    // Puts the input grid away unread (the program is ending for the system).
    void leavefcninputgrid();
    void zgridfcn_KeyDown(int& keycode, int shift);
    void zgridfcn_KeyPress(int& keyascii);

    // Layouts.
    void cadfrmbarlstmakesmall(bool small);
    void f12waspressed();
    void barpopupsetformandgridheights();
    void zzzcadfrmbarlstadjustmanycontrolstopsettingdownward();
    void Topbuttonshide();
    void Topbuttonsshow();
    void Somebuttonsset();
    void zordertext(bool tofront);
    // The main layout as first computed (false until then).
    bool mainlayoutcomputed() const { return mainlayoutcomputed_; }

    // Commands.
    // The length-mode view and the unit converter (lengthmode.cpp). While
    // the view lasts: the caption it replaced, the direction its questions
    // name, and whether the drawing's callouts were reversed with it.
    void cmdLenmode_Click();
    void cmdConvertIM_Click();
    // Recut mode and its two buttons (recutrules.cpp).
    void recuttingonoroffsub();
    void cmdRecutallbutRorIlines_Click();
    void cmdRecutalllines_Click();
    void applyrecutruletolines(bool everyline);
    // The whole-list checks (errorscan.cpp): the recompute of bent lines
    // (both counters counted up from the caller's values), the error and
    // adjustment scan (cancelscan set when the user stopped it) and the
    // checks of one of its lines.
    void massageallbentlines(int16_t& bentlines, int16_t& lengthenteredlines);
    void errorandadjustmentscan(bool& cancelscan);
    void errorandadjustmentcheck(int32_t index, bool& cancelscan);
    std::string lenmodesavedcaption;
    std::string lenmodereversedirection;
    bool lenmodecalloutsreversed = false;
    void fcncodelist();
    void cmd3Donoff_Click();
    void cmdMatlistonoff_Click();
    void cmdScadpreferenceline12onoff_Click();
    void cmdAccessoriesonoroff_Click();
    void cmdEntrytips_Click();
    void cmdMiscmenu_Click();
    // The bar list printout of the open list, and its sort question; the
    // placement and detailing lists of the open list (true: the bending
    // details without questions), and the "Bent" button's bending details.
    void barlistprintoutwrapper();
    // The open list as it stood while a bar list printout has it for its
    // own (sorted, accumulated, its notes left out): a save meanwhile (the
    // last resort of a signal, closing from where it stands) saves this.
    const std::vector<datafiles::Barline>* listbeforeprintout = nullptr;
    void Sortandaccumulatemaybe();
    void wrapdarlstsu(bool tfbendingdetailsnoask);
    void cmdzBendingdetails_Click();
    void cmdSetup_Click();
    void cmdTextht_Click();
    void ComboTextht_Click();
    void ComboTextht_KeyDown(int& keycode, int shift);
    void ComboTextht_LostFocus();
    void cmdTotalweight_Click();
    void cmTotwtrefresh_Click();
    void cmdtotwtrefreshsub();
    void warniflisttooheavymaybe();
    void Form_KeyDown(int& keycode, int shift) override;

    // Closing.
    void Form_QueryUnload(int& cancel, int unloadmode) override;
    void Form_Unload(int& cancel) override;
    void Form_Terminate();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    friend class RowEdit;
    // One start-up loader, named for the reader; a failure goes on to the next.
    void step(const std::string& name, const std::function<void()>& action);
    void quitcadprogram();
    void endtherun();
    bool gridlocked() const;
    void insertblankline(int32_t line);
    void deletelineorgroup(int32_t line);

    void placedesignedcontrols();
    // Moves the scroll bar (its change event redraws the page), widening
    // its range first when the list outgrew it.
    void settopline(int32_t line);
    // After a block operation: the cursor on the line's Lin cell, its page
    // shown (a line beyond the list becomes the last line).
    void cursortoblockline(int32_t line);
    // A comment box for every grid row, at the first box's designed place
    // until its row shows a comment line.
    void makecommentboxes();
    int32_t lastline() const;
    void focusgrid();
    // A box's key handler runs: its loss of focus waits until the handler
    // is done, as the events came in the original.
    void commentkeyevent(int32_t row, const std::function<void()>& handler);
    void commentrowentry(int32_t row);
    void commentcallnoremember(int32_t row);
    bool commentkeybusy_ = false;
    int32_t commentlostfocuspending_ = 0;
    int32_t commentfocusrow_ = 0;  // the box that got the focus last; 0 none
    // The line's record and the form's colour as the dimension grid found them.
    datafiles::Barline dimskeptline_;
    platform::Color dimsformbackcolor_ = 0;

    bool terminating_ = false;
    // The main layout's screen width, height, left, top and grid top,
    // width, height, kept once computed.
    bool mainlayoutcomputed_ = false;
    double mainscreenwidth_ = 0, mainscreenheight_ = 0, mainscreenleft_ = 0, mainscreentop_ = 0;
    double maingridtop_ = 0, maingridwidth_ = 0, maingridheight_ = 0;
};

}  // namespace detailing
