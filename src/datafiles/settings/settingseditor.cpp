/*
 * Shows numbered preference lines in a two-column grid, where the prompt is locked and the value
 * can be edited, and offers a search and a printout. A Preferenceseditor supplies the titles, the
 * line table and the save, reload and refresh steps, so the same form can serve another table.
 * Form_Load reloads the lines and fills the grid; edits stay in the grid until Saveandrefresh
 * copies them back, saves and refreshes. Printing and closing both go through Saveandrefresh,
 * while the search and the printout read the stored lines.
 */
#include "datafiles/settings/settingseditor.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/smallsettings.h"
#include "functioncodes/engine/yesnotext.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"

namespace datafiles {

namespace {

constexpr int32_t linecount = 800;
constexpr std::size_t linewidth = 100;
constexpr std::size_t promptwidth = 40;
// A value is what fits from column 41 to the end of its line.
constexpr int valuewidth = static_cast<int>(linewidth - promptwidth);
constexpr int32_t linesperpage = 50;
const std::string crlf = "\r\n";

// Element 0 is kept beside the numbered lines, so 800 lines need 801 elements. A longer table is
// not shortened, and the reference returned is to the caller's own vector.
std::vector<std::string>& widened(std::vector<std::string>& lines, int32_t count) {
    if (lines.size() < static_cast<std::size_t>(count) + 1)
        lines.resize(static_cast<std::size_t>(count) + 1, std::string(linewidth, ' '));
    return lines;
}

Preferenceseditor settingseditor() {
    Preferenceseditor e;
    e.formname = "frmGetparms";
    e.designcaption = "ZORVA 97 - Input Preferences";
    e.caption = "ZORVA 97 Preferences Entry Screen";
    e.promptheader = "ZORVA 97 Preference Prompt";
    e.inputheader = "ZORVA 97 Preference Input";
    e.printheading = "SETUP FILE PRINTOUT";
    e.linecount = linecount;
    e.exitbutton = true;
    // Hands out the live settings lines, not a copy, so what the form writes is what saveparms
    // stores and initsettings interprets.
    e.lines = []() -> std::vector<std::string>& { return app::state().settings.parmslines; };
    e.save = [] { saveparms(); };
    e.reload = [] { readparms(); };
    e.refresh = [] { initsettings(); };
    return e;
}

// Cuts as well as pads: the result has exactly the given width.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string leftpart(const std::string& text, std::size_t count) { return padded(text.substr(0, count), count); }

// The size test also keeps substr from throwing on a line shorter than the prompt.
std::string valuepart(const std::string& line) {
    return line.size() > promptwidth ? line.substr(promptwidth) : std::string();
}

}  // namespace

frmGetparms::frmGetparms() : frmGetparms(settingseditor()) {}

// The base class takes the form name before the editor is moved into editor_; the body must
// therefore use editor_, not the parameter.
frmGetparms::frmGetparms(Preferenceseditor editor) : Form(editor.formname), editor_(std::move(editor)) {
    setCaption(editor_.designcaption);
    setKeyPreview(false);
    vaSpread1.Move(120, 120, 8000, 6000);
    cmdFind.setCaption("Find");
    cmdPrintfile.setCaption("Print Hardcopy");
    cmdExit.setCaption("Esc to Exit");
    for (platform::CommandButton* b : {&cmdFind, &cmdPrintfile, &cmdExit}) b->Move(0, 0, 1800, 375);
    // Without an exit button the other two sit above the grid: they end at 120 + 375 = 495 and the
    // grid starts at 600.
    if (!editor_.exitbutton) {
        vaSpread1.Move(600, 600, 8000, 6000);
        cmdPrintfile.Move(600, 120, 1215, 375);
        cmdFind.Move(2520, 120, 1215, 375);
        cmdExit.setVisible(false);
    }

    cmdFind.onClick = platform::guardedhandler([this] { cmdFind_Click(); }, programtitle());
    cmdPrintfile.onClick = platform::guardedhandler([this] { cmdPrintfile_Click(); }, programtitle());
    cmdExit.onClick = platform::guardedhandler([this] { cmdExit_Click(); }, programtitle());
}

// Asks the editor for its table and widens it again on every call, so indexing up to linecount
// holds even after a reload or save has changed the table.
std::vector<std::string>& frmGetparms::editorlines() { return widened(editor_.lines(), editor_.linecount); }

void frmGetparms::Form_Load() {
    platform::UserInterface& ui = platform::ui();
    setCaption(editor_.caption);
    if (editor_.exitbutton) {
        Move(0, 0, ui.screenwidth(), ui.screenheight() - 360);
    } else {
        Move(0, 0, ui.screenwidth(), ui.screenheight());
    }

    // Must come before setupgrid, which copies the lines into the grid once; later changes to the
    // lines do not show there.
    editor_.reload();

    if (editor_.exitbutton) {
        vaSpread1.setHeight(height() - cmdFind.height() - 1152);
    } else {
        vaSpread1.setHeight(height() - cmdPrintfile.height() - 1080);
    }
    setupgrid();
    // The grid as wide as its columns need, the screen no wider than that.
    const int gridwidth = vaSpread1.colwidthtwips(0) + vaSpread1.colwidthtwips(1) + vaSpread1.colwidthtwips(2) +
                          16 * platform::twipsperpixel + 2 * platform::twipsperpixel;
    vaSpread1.setWidth(gridwidth);
    // The form only ever shrinks here: a grid 8000 wide at left 120 wants 120 + 8400 = 8520, which
    // is used on a form 12000 wide (limit 11400) but not on one 8800 wide (limit 8360).
    const double wanted = vaSpread1.left() + 1.05 * vaSpread1.width();
    if (wanted < 0.95 * width()) setWidth(static_cast<int>(wanted));

    if (!editor_.exitbutton) {
        setHeight(static_cast<int>(vaSpread1.height() * 1.15 + vaSpread1.top()));
        return;
    }
    const int buttontop = vaSpread1.top() + vaSpread1.height() + 120;
    cmdFind.Move(vaSpread1.left(), buttontop);
    cmdPrintfile.Move(cmdFind.left() + cmdFind.width() + 120, buttontop);
    cmdExit.setCancel(true);
    cmdExit.Move(vaSpread1.left() + vaSpread1.width() - cmdExit.width(), buttontop);
}

void frmGetparms::setupgrid() {
    const int32_t count = editor_.linecount;
    platform::Grid& g = vaSpread1;
    g.setReDraw(false);
    g.setFontName("courier");
    g.setFontSize(9.75);
    g.setMaxCols(2);
    g.setMaxRows(count);
    g.setScrollBars(platform::ScrollBarsVertical);
    g.setEditModeReplace(false);
    g.setColWidth(1, 42);
    g.setColWidth(2, 42);
    g.SetText(1, 0, editor_.promptheader);
    g.SetText(2, 0, editor_.inputheader);
    g.setCol(1);
    // Row -1 addresses the whole column. It stays selected when the column changes to 2, so the
    // lock covers every prompt and the length limit every value.
    g.setRow(-1);
    g.setLock(true);
    g.setCol(2);
    // The whole value a line can hold, so an edit never cuts a stored value.
    g.setTypeMaxEditLen(valuewidth);

    const std::vector<std::string>& lines = editorlines();
    for (int32_t n = 1; n <= count; ++n) {
        g.SetText(1, n, app::rtrimnulls(app::leftchars(lines[n], static_cast<int32_t>(promptwidth))));
        g.SetText(2, n, app::rtrimnulls(valuepart(lines[n])));
    }
    g.setReDraw(true);
    // Set once the cells hold the stored values; from here on Saveandrefresh may copy them back.
    gridfilled_ = true;
    g.SetActiveCell(2, 1);
}

// Copies the grid values into the lines, then saves before refreshing, the order the settings
// interpretation expects. Without the guard, a form closed before its grid was filled would blank
// every value.
void frmGetparms::Saveandrefresh() {
    if (!gridfilled_) return;
    std::vector<std::string>& lines = editorlines();
    for (int32_t n = 1; n <= editor_.linecount; ++n) {
        const std::string value = functioncodes::yesnotext(vaSpread1.GetText(2, n));
        // The prompt comes from the stored line, not the grid. Both parts are padded, 40 + 60, so
        // the line is again exactly 100 characters and the value starts at column 41.
        lines[n] = leftpart(lines[n], promptwidth) + leftpart(value, linewidth - promptwidth);
    }
    editor_.save();
    app::waitseconds(0.1f);
    editor_.refresh();
    app::waitseconds(0.5f);
}

// Looks through prompt and value together, ignoring case because searchtext is already upper case.
// Returns false when the user stops at a hit and true when the range is used up, which tells
// cmdFind_Click whether to offer the lines above. An empty range, such as 801 to 800, goes
// straight to the closing message.
bool frmGetparms::searchlines(int32_t first, int32_t last) {
    const std::vector<std::string>& lines = editorlines();
    for (int32_t n = first; n <= last; ++n) {
        if (app::uppercase(lines[n]).find(searchtext) == std::string::npos) continue;
        app::soundfinished();
        platform::skipfailure([&] { vaSpread1.SetActiveCell(2, n); });
        cmdFind.setCaption("Searching for '" + searchtext + "'");
        const int answer = platform::msgbox(searchtext + " found on Line " + std::to_string(n) + crlf + crlf +
                                                "Continue Searching for : " + searchtext,
                                            platform::vbOKCancel, "Parameters Search");
        if (answer == platform::vbCancel) return false;
    }
    app::soundalert();
    std::string message = searchtext + ": No more occurrences found";
    if (first > 1) message += crlf + crlf + "(search started on line " + std::to_string(first) + ")";
    platform::msgbox(message, platform::vbOKOnly, programtitle());
    return true;
}

void frmGetparms::cmdFind_Click() {
    platform::skipfailure([&] {
        searchtext = app::uppercase(
            app::trimnulls(platform::inputbox("Enter search string", "Search the Parameters", previoussearchtext)));
    });
    if (app::isblank(searchtext)) {
        app::soundalert();
    } else {
        // Remembered only for a real entry, so a blank or cancelled prompt still offers the
        // earlier text next time.
        previoussearchtext = searchtext;
        // Taken before searching, because each hit moves the active cell. From row 300 the search
        // covers 301 to 800, then 1 to 300 if the user agrees, so no line is visited twice.
        const int32_t r = vaSpread1.activeRow();
        if (r >= 2) {
            if (searchlines(r + 1, editor_.linecount)) {
                const int answer = platform::msgbox("Continue Searching for " + searchtext + " on LINE 1",
                                                    platform::vbOKCancel, "Parameters Search");
                if (answer != platform::vbCancel) searchlines(1, r);
            }
        } else {
            searchlines(1, editor_.linecount);
        }
    }
    searchtext.clear();
    cmdFind.setCaption("Find");
    platform::skipfailure([&] { vaSpread1.SetFocus(); });
}

void writesettingsprintout(int32_t first, int32_t last) { writepreferencesprintout(settingseditor(), first, last); }

// The caller must keep first at 1 or more and last within linecount, since lines are indexed
// unchecked. If first is past last, the report holds just the heading and the closing row of
// stars.
void writepreferencesprintout(const Preferenceseditor& editor, int32_t first, int32_t last) {
    const std::vector<std::string>& lines = widened(editor.lines(), editor.linecount);
    std::vector<std::string> out;
    auto heading = [&] {
        out.push_back(std::string(30, ' ') + editor.printheading);
        out.push_back(std::string(30, ' ') + "*******************");
        out.push_back("");
        std::string columns(75, ' ');
        // Each replaced length equals that of its text, so the later headings keep their columns.
        columns.replace(0, 23, "Setup Parameters Prompt");
        columns.replace(40, 24, "Setup Parameters Setting");
        columns.replace(70, 4, "Line");
        out.push_back(columns);
        out.push_back("");
    };
    heading();
    int32_t printed = 0;
    for (int32_t n = first; n <= last; ++n) {
        // The break comes before a further line rather than after the 50th, so exactly 50 lines
        // leave no page with a heading alone; 101 lines break before the 51st and the 101st.
        if (printed > 0 && printed % linesperpage == 0) {
            out.push_back("\f");
            heading();
        }
        ++printed;
        std::string text = leftpart(lines[n], promptwidth) + app::rtrimnulls(valuepart(lines[n]));
        text = app::rtrimnulls(leftpart(text, 75));
        // The number goes in column 71, under "Line". Text reaching column 70, a value of 30
        // characters or more, keeps that space and is printed without its number.
        if (text.size() < 70) text = padded(text, 70) + "[" + std::to_string(n) + "]";
        out.push_back(text);
    }
    out.push_back(std::string(75, '*'));
    const std::string bytes = platform::joinlines(out);
    const std::string& file = app::state().settings.reportfile;
    app::retryfilestep([&] { platform::writewholefile(file, bytes); });
}

void frmGetparms::cmdPrintfile_Click() {
    const int32_t linecount = editor_.linecount;
    // Saving first puts the current grid edits into the lines that are printed.
    Saveandrefresh();
    const std::vector<std::string>& lines = editorlines();
    // Stays 0 when every line is blank; the offered end of 0 is then turned into linecount below.
    int32_t lastused = 0;
    for (int32_t n = linecount; n >= 1 && lastused == 0; --n)
        if (!app::isblank(lines[n])) lastused = n;
    // An empty or cancelled answer reads as 0.
    int32_t first = app::tointeger(app::val(platform::inputbox("Starting Line Number", "", "1")));
    int32_t last =
        app::tointeger(app::val(platform::inputbox("Ending Line Number", "", " " + std::to_string(lastused))));
    // Out-of-range answers widen to the full table: with 800 lines, 0 to 900 becomes 1 to 800.
    if (first < 1 || first > linecount) first = 1;
    if (last < 1 || last > linecount) last = linecount;
    try {
        writepreferencesprintout(editor_, first, last);
    } catch (const platform::Error& e) {
        platform::msgbox("The printout could not be written to " + app::state().settings.reportfile + ": " +
                             e.what(),
                         platform::vbExclamation, programtitle());
        // Stops here so that a report file left from an earlier run is not printed instead.
        return;
    }
    printing::printreportfile(false, app::state().settings.opt035 ? -1 : 0, 6, app::state().settings.reportfile,
                              "Printout Setup File", 9999);
    platform::skipfailure([&] { vaSpread1.SetFocus(); });
}

// Saves nothing itself; that is left to Form_QueryUnload.
void frmGetparms::cmdExit_Click() { Unload(); }

void frmGetparms::Form_QueryUnload(int& cancel, int unloadmode) {
    // Leaving always saves; a failure is told and the screen still closes.
    try {
        // Catches more than platform::Error, so no standard exception from saving can stop the
        // close; cancel is left untouched.
        Saveandrefresh();
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbExclamation, programtitle());
    }
}

void frmGetparms::Form_Unload(int& cancel) {}

void showsettingseditor() {
    auto screen = std::make_unique<frmGetparms>();
    screen->Show(platform::vbModal);
    // Covers a screen that was hidden rather than unloaded when Show returned, before the pointer
    // destroys it.
    if (screen->loaded()) screen->Unload();
}

}  // namespace datafiles
