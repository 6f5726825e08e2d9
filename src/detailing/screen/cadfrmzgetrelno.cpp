/*
 * Runs the screen where a release number is typed, or picked from a list of recent ones, and
 * handed back through currentdwgrelno in the application state. Loading puts that value in the
 * text box, and unloading stores the text again and has the recent list rewritten. The list lives
 * in recentreleases, with slot 0 unused, and is read from a text file at each activation. Its rows
 * have fixed columns, and picking, sorting and the printed report all cut them at the same
 * offsets, so a change of widths must reach all of them.
 */
#include "detailing/screen/cadfrmzgetrelno.h"
#include "detailing/screen/takeoffchart.h"

#include <algorithm>
#include <cstdio>

#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/language/sorting.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "jobs/screens/barlistrequest.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"

namespace detailing {

namespace {

using platform::skipfailure;

// The most rows the recent list keeps. The vector is made one larger, because its slots are
// counted from 1.
constexpr int listlines = 100;
constexpr std::size_t reportwidth = 78;
const char* const crlf = "\r\n";

// Trimmed, then padded with blanks or cut to width.
std::string field(const std::string& text, std::size_t width) {
    std::string f = app::trimnulls(text);
    f.resize(width, ' ');
    return f;
}

// Text already as wide as asked, or wider, comes back uncut; "9:05" at width 5 gains one blank in
// front.
std::string rightjustified(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The part of a release text before ",COPY" (before = true) or after it,
// when it stands at the second character or later; the whole text else.
std::string copypart(const std::string& text, bool before) {
    // The match needs capitals and no blank after the comma, so the caller uppercases and strips
    // blanks first. "T678-55,COPYT678-1" has the mark at 7, giving "T678-55" before it and, from 7
    // + 5 = 12, "T678-1" after it.
    const std::size_t at = text.find(",COPY");
    if (at == std::string::npos || at < 1) return text;
    return before ? text.substr(0, at) : text.substr(at + 5);
}

std::string nospaces(const std::string& text) { return app::replacetext(text, " ", ""); }

// Columns count from 1, and a column of 0 would wrap round. Text running past the end is cut, so
// the line keeps its length.
void place(std::string& line, std::size_t column, const std::string& text) {
    for (std::size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i) line[column - 1 + i] = text[i];
}

const std::string helptext =
    "Enter Job-Release Number above.\r\n"
    "Example job-release number: 1234-1\r\n"
    "\r\n" +
    std::string(50, '_') +
    "\r\n\r\n"
    "If this file is New, you can Copy this\r\n"
    "file from an existing DorozAZU file by\r\n"
    "entering, for example, the following:\r\n"
    "\r\n"
    "T678-55,COPY T678-1\r\n"
    "\r\n"
    "In the above example, T678-1 is the OLD file;\r\n"
    "T678-55 is the NEW file to be created\r\n"
    "\r\n"
    "ALL files will be copied: dwg, detailing list, etc.\r\n"
    "\r\n" +
    std::string(50, '_');

}  // namespace

// Turns a date value into a text of 17 characters, the width sortlist expects. The whole part
// gives the day and the fraction gives the seconds, rounded by adding 0.5: a fraction of 0.5625 is
// 48600 seconds, hour 13 and minute 30, shown as " 1:30 PM".
std::string releaselistfiletime(double datevalue) {
    const app::CalendarDate date = app::datefromvalue(datevalue);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
    const auto seconds = static_cast<long>((datevalue - static_cast<double>(app::dateserial(date))) * 86400.0 + 0.5);
    const int hours = static_cast<int>(seconds / 3600 % 24);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int twelve = hours % 12 == 0 ? 12 : hours % 12;
    char time[8];
    std::snprintf(time, sizeof time, "%d:%02d", twelve, minutes);
    return std::string(buffer) + " " + rightjustified(time, 5) + (hours >= 12 ? " PM" : " AM");
}

// Same width as releaselistfiletime, but the hour keeps two digits and its 24-hour value until
// 13:00: five past nine is "09:05 AM" here and " 9:05 AM" there, and ten past midnight is "00:10
// AM".
std::string releaselistnowtime(double datevalue) {
    const app::CalendarDate date = app::datefromvalue(datevalue);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", date.month, date.day, date.year % 100);
    const auto seconds = static_cast<long>((datevalue - static_cast<double>(app::dateserial(date))) * 86400.0 + 0.5);
    int hours = static_cast<int>(seconds / 3600 % 24);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", hours, minutes);
    std::string suffix = " AM";
    if (hours >= 12) {
        suffix = " PM";
        if (hours >= 13) std::snprintf(time, sizeof time, "%d:%02d", hours - 12, minutes);
    }
    return std::string(buffer) + " " + rightjustified(time, 5) + suffix;
}

CADfrmzgetrelno::CADfrmzgetrelno() : Form("CADfrmzgetrelno") {
    setCaption("Enter Release Number");
    setBorderStyle(platform::vbFixedDialog);
    // Lets the form see keys before the focused control does, which Form_KeyPress needs to turn
    // Enter into a move.
    setKeyPreview(true);
    Move(0, 0, 13020, 7300);
    // The tab indexes given here run from 0 to 14 without gaps or repeats. Form_KeyPress looks for
    // the next control by that number, so a new control needs the next free one.
    auto button = [](platform::CommandButton& b, const char* caption, int l, int t, int w, int h, int tab) {
        b.Move(l, t, w, h);
        b.setCaption(caption);
        b.setTabIndex(tab);
    };
    txtRelno.Move(9720, 1200, 3015, 375);
    txtRelno.setText("RELNO");
    txtRelno.setTabIndex(0);
    button(cmdOkay, "Okay", 10236, 240, 2500, 495, 1);
    List1.Move(120, 1680, 9375, 1740);
    // A fixed-pitch font keeps the blank-padded fields of the rows lined up in columns.
    List1.setFontName("Courier New");
    // Lets several rows be selected at once, as erasing release lines requires.
    List1.setMultiSelect(2);
    List1.setTabIndex(2);
    Label2.Move(120, 1080, 5295, 375);
    Label2.setCaption("If you see your Release below, you can choose it by Clicking on it.");
    Label2.setTabIndex(3);
    Label3.Move(8400, 1200, 1335, 375);
    Label3.setCaption("Enter Release>>>");
    Label3.setTabIndex(4);
    Frame1.Move(9720, 1560, 3015, 4335);
    Frame1.setCaption("");
    Frame1.setTabIndex(5);
    Label1.Move(240, 360, 2655, 3855);
    Label1.setTabIndex(6);
    button(cmdExitdorozazu, "Cancel, Exit DorozAZU", 120, 240, 2500, 495, 7);
    button(cmdPrintrelreport, "Print DorozAZU Releases Report", 3492, 240, 2500, 495, 8);
    button(cmdSortlistbyrelease, "Release Sort ", 120, 1440, 1215, 195, 9);
    button(cmdSortlistbyjobname, "Job Name Sort", 1560, 1440, 1215, 195, 10);
    button(cmdSortlistbymatusage, "Mat For Sort", 4200, 1440, 1215, 195, 11);
    button(cmdSortlistbydatetime, "Date Time Sort", 7560, 1440, 1215, 195, 12);
    button(cmdDeletelinesfromreleaselist, "<<< Erase some Release Line(s)", 9900, 6240, 2655, 495, 13);
    button(cmdJobandrelsscreens, "Job and Releases Screens", 6864, 240, 2500, 495, 14);

    auto guarded = [](std::function<void()> action, const char* what) {
        return platform::guardedhandler(std::move(action), what);
    };
    cmdOkay.onClick = [this] { cmdOkay_Click(); };
    cmdExitdorozazu.onClick = [this] { cmdExitdorozazu_Click(); };
    cmdJobandrelsscreens.onClick = guarded([this] { cmdJobandrelsscreens_Click(); }, "Job and Releases Screens");
    cmdPrintrelreport.onClick = guarded([this] { relreportprint(); }, "Print DorozAZU Releases Report");
    cmdSortlistbyrelease.onClick = guarded([this] { sortlist(1); }, "Release Sort");
    cmdSortlistbyjobname.onClick = guarded([this] { sortlist(2); }, "Job Name Sort");
    cmdSortlistbymatusage.onClick = guarded([this] { sortlist(3); }, "Mat For Sort");
    cmdSortlistbydatetime.onClick = guarded([this] { sortlist(4); }, "Date Time Sort");
    cmdDeletelinesfromreleaselist.onClick =
        guarded([this] { cmdDeletelinesfromreleaselist_Click(); }, "Erase some Release Line(s)");
    List1.onClick = [this] { skipfailure([&] { List1_Click(); }); };
}

// With a form to lie over, the screen starts 720 below its top and is 1440 shorter, but not under
// 6000: a height of 9000 gives 7560, and 7000 gives 6000. Without one it is centered on the
// display.
void CADfrmzgetrelno::Form_Load() {
    if (over) {
        Move(over->left(), over->top() + 720, over->width(), std::max(over->height() - 1440, 6000));
    } else {
        auto& ui = platform::ui();
        Move((ui.screenwidth() - width()) / 2, (ui.screenheight() - height()) / 2);
    }
    skipfailure([&] {
        // Fits the list and its neighbors to the height just set. At the built size of 7300 the
        // list gets 7300 - 1680 - 504 = 5116. The frame starts 72 higher and is 72 taller, so both
        // end at the same place; the list must therefore be sized first.
        List1.setHeight(std::max(height() - List1.top() - 504, 600));
        List1.setWidth(std::max(Frame1.left() - 144, 600));
        Frame1.setTop(List1.top() - 72);
        Frame1.setHeight(List1.height() + 72);
        cmdDeletelinesfromreleaselist.setTop(height() - cmdDeletelinesfromreleaselist.height() - 792);
    });
    auto& cad = app::state().cad;
    cad.currentdwgrelno = app::uppercase(app::trimnulls(cad.currentdwgrelno)) + " ";
    txtRelno.setText(cad.currentdwgrelno);
    // Selects the whole text, so that typing replaces the offered release.
    txtRelno.setSelStart(0);
    txtRelno.setSelLength(static_cast<int>(txtRelno.text().size()));
    Label1.setCaption(helptext);
}

void CADfrmzgetrelno::Form_Activate() {
    // Must be set before the list is read, since lastrelzget writes it in place of semicolons. It
    // has to stay one character long, or the column offsets used in sortlist no longer fit.
    listfieldseparator = " ";
    skipfailure([&] { lastrelzget(); });
    skipfailure([&] { lastrelzpopulatelistbox(); });
    skipfailure([&] {
        txtRelno.SetFocus();
        txtRelno.setSelStart(0);
        txtRelno.setSelLength(static_cast<int>(txtRelno.text().size()));
    });
}

std::string CADfrmzgetrelno::lastrelzpath() {
    return app::pathondrivec(app::state().settings.miscfolder) + "lastrelz.TXT";
}

void CADfrmzgetrelno::lastrelzget() {
    // Emptied before the file is looked at, so a missing or unreadable file gives an empty list
    // and not the rows of an earlier reading.
    recentreleases.assign(listlines + 1, "");
    std::string bytes;
    try {
        const std::string path = lastrelzpath();
        if (!app::fileexists(path)) return;
        bytes = platform::readwholefile(path, 1024 * 1024);
    } catch (const platform::Error&) {
        return;
    }
    const auto lines = platform::splitlines(bytes);
    std::size_t n = 0;
    // Looks at no more than the first 100 lines of the file. Blank lines count toward that limit
    // but take no slot, so the kept rows are packed from slot 1.
    for (std::size_t i = 0; i < lines.size() && i < listlines; ++i) {
        // The first comma-separated field, blanks and quotes around it removed.
        std::string line = app::trimnulls(lines[i].substr(0, lines[i].find(',')));
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
        line = app::replacetext(line, ";", listfieldseparator);
        if (app::isblank(app::replacetext(line, listfieldseparator, ""))) continue;
        recentreleases[++n] = line;
    }
}

// Blank slots get no row. Right after lastrelzget or sortlist, which both pack their rows, list
// row i shows slot i + 1.
void CADfrmzgetrelno::lastrelzpopulatelistbox() {
    List1.Clear();
    for (std::size_t i = 1; i < recentreleases.size(); ++i)
        if (!app::isblank(recentreleases[i])) List1.AddItem(recentreleases[i]);
}

// Builds one list row of 12 + 1 + 25 + 1 + 30 + 1 + 18 = 88 characters from the heads of the
// release's bar list file. A blank release gives an empty text.
std::string CADfrmzgetrelno::relnojobnamematfordatetime(const std::string& relno) const {
    if (app::isblank(relno)) return "";
    std::string jobname, matusage, when;
    bool found = false;
    skipfailure([&] {
        const std::string path = datafiles::barlistpath(relno);
        if (!app::fileexists(path)) return;
        datafiles::Jobrecord job;
        datafiles::Releaserecord release;
        datafiles::readbarlistheads(relno, job, release, false);
        jobname = job.Jobname.raw();
        matusage = release.Materialusage.raw();
        when = releaselistfiletime(platform::filedatetime(path));
        found = true;
    });
    // The found flag is set last, so a reading that fails halfway counts as no file: job name and
    // material are blanked and the present time stands in for the file's.
    if (!found) {
        jobname.clear();
        matusage.clear();
        when = releaselistnowtime(platform::clock().now());
    }
    return field(app::uppercase(relno), 12) + listfieldseparator + field(jobname, 25) + listfieldseparator +
           field(matusage, 30) + listfieldseparator + field(when, 18);
}

// Rewrites the recent list with the entered release on top, but only if its bar list file exists;
// otherwise the stored list is left alone. For a copy request the file tested is the old one and
// the release recorded is the new one: "T678-55,COPY T678-1" tests T678-1 and lists T678-55.
void CADfrmzgetrelno::lastrelzput() {
    auto& ui = platform::ui();
    ui.setcursor(platform::Cursor::Hourglass);
    const std::string entered = app::uppercase(nospaces(app::state().cad.currentdwgrelno));
    const std::string tested = app::trimnulls(copypart(entered, false));
    bool exists = false;
    skipfailure([&] { exists = !tested.empty() && app::fileexists(datafiles::barlistpath(tested)); });
    if (exists) {
        std::string bytes;
        for (int i = 1; i <= listlines; ++i) {
            std::string entry;
            if (i == 1) {
                entry = copypart(entered, true);
            } else if (static_cast<std::size_t>(i - 1) < recentreleases.size()) {
                // From the second row on, row i comes from slot i - 1, so slots 1 to 99 move down
                // by one and slot 100 drops out. Only the release field is taken, and the rest of
                // the row is built afresh from the release's file.
                entry = app::trimnulls(app::uppercase(recentreleases[static_cast<std::size_t>(i - 1)].substr(0, 12)));
            }
            if (app::isblank(entry)) continue;
            // A plain release number already in the list is passed over here, so it moves to the
            // top instead of standing twice.
            if (i > 1 && app::sametext(entry, app::state().cad.currentdwgrelno)) continue;
            // Commas inside a field become underscores because lastrelzget keeps only what stands
            // before the first comma; one in a job name would cost the rest of the row.
            bytes += app::replacetext(relnojobnamematfordatetime(entry), ",", "_") + crlf;
        }
        // A list that cannot be written leaves the old one.
        bool written = false;
        skipfailure([&] {
            platform::writewholefile(lastrelzpath(), bytes);
            written = true;
        });
        app::waitseconds(0.01f);
        if (written) {
            skipfailure([&] {
                const std::string path = lastrelzpath();
                // Drops the four characters of ".TXT" to put the backup's ending in their place.
                const std::string backup = path.substr(0, path.size() - 4) + ".BAK";
                const double today = platform::clock().now();
                // The casts drop the time of day, so whole days are compared: a backup dated three
                // days back is replaced, one dated two days back is kept.
                const bool stale =
                    !app::fileexists(backup) ||
                    static_cast<long>(today) - static_cast<long>(platform::filedatetime(backup)) > 2;
                if (stale) platform::copyfile(path, backup, false);
            });
        }
    }
    ui.setcursor(platform::Cursor::Default);
    app::waitseconds(0.01f);
}

// Takes the release from the first 12 characters of the clicked row and puts it in both the state
// and the text box; the screen stays open. While lines are being erased, clicks only select rows
// and must not change the release.
void CADfrmzgetrelno::List1_Click() {
    if (erasingreleaselines) return;
    std::string text = app::trimnulls(List1.list(List1.listIndex()));
    text = app::trimnulls(app::uppercase(text.substr(0, std::min<std::size_t>(12, text.size()))));
    for (const char* mark : {";", "|"}) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos && at >= 1) text = text.substr(0, at);
    }
    if (app::isblank(text)) return;
    app::state().cad.currentdwgrelno = text;
    txtRelno.setText(text);
}

// Only the control with the next tab index is tried. If it is hidden, or its name starts with
// Label or Opt, the focus stays where it is.
void CADfrmzgetrelno::Form_KeyPress(int& keyascii) {
    if (keyascii != platform::vbKeyReturn) return;
    // Enter moves on as Tab does, to the next tab index (0 after the last).
    const platform::Control* active = activeControl();
    const int count = static_cast<int>(controls().size());
    const int next = active ? (active->tabIndex() + 1 >= count ? 0 : active->tabIndex() + 1) : 0;
    for (platform::Control* c : controls()) {
        if (c->tabIndex() != next) continue;
        const std::string& name = c->name();
        if (c->effectivelyvisible() && name.rfind("Label", 0) != 0 && name.rfind("Opt", 0) != 0)
            skipfailure([&] { c->SetFocus(); });
        break;
    }
    // Clearing the code swallows the Enter, so the focused control does not act on it as well.
    keyascii = 0;
}

// Closing is enough, because Form_Unload reads the text box and hands the release back.
void CADfrmzgetrelno::cmdOkay_Click() { Unload(); }

// An unload called from code does not report the close box as its cause, so Form_QueryUnload will
// not set these flags; they are set here before unloading.
void CADfrmzgetrelno::cmdExitdorozazu_Click() {
    auto& cad = app::state().cad;
    cad.exitrequested = true;
    cad.cadquitonclose = true;
    Unload();
}

void CADfrmzgetrelno::Form_QueryUnload(int& /*cancel*/, int unloadmode) {
    // The close box is the screen's Cancel, not its Okay.
    if (unloadmode != platform::vbFormControlMenu) return;
    auto& cad = app::state().cad;
    cad.exitrequested = true;
    cad.cadquitonclose = true;
}

void CADfrmzgetrelno::Form_Unload(int& /*cancel*/) {
    // Every way of closing hands back the text and records it.
    app::state().cad.currentdwgrelno = app::trimnulls(txtRelno.text());
    // Runs after the state is updated, since lastrelzput takes the entered release from there.
    skipfailure([&] { lastrelzput(); });
}

// Sorts the rows on one column: 1 release, 2 job name, 3 material usage, anything else date and
// time. Each column remembers its last direction, so a second click on the same button reverses
// it. The new order is held in memory and reaches the file only when lastrelzput next writes it.
void CADfrmzgetrelno::sortlist(int column) {
    std::vector<std::string> keys(recentreleases.size()), lines(recentreleases.size());
    for (std::size_t i = 1; i < recentreleases.size(); ++i) {
        // The 88 added blanks, a full row's width, keep the cuts below within the text even for a
        // short or empty row.
        const std::string line = app::uppercase(recentreleases[i]) + std::string(88, ' ');
        lines[i] = recentreleases[i];
        switch (column) {
            case 1: keys[i] = line.substr(0, 12); break;
            case 2: keys[i] = line.substr(13, 25); break;
            case 3: keys[i] = line.substr(39, 30); break;
            default: {
                const std::string d = line.substr(70, 17);
                // Puts the year first and AM or PM ahead of the hour, so that comparing texts
                // follows the calendar: "03/09/24  1:30 PM" becomes "24/03/09PM  1:30 ".
                std::string key = d.substr(6, 2) + "/" + d.substr(0, 5) + d.substr(15, 2) + d.substr(8, 7);
                key.resize(20, ' ');
                keys[i] = key;
                break;
            }
        }
    }
    std::vector<int32_t> order(recentreleases.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    app::sortstrings(keys, order, !lastsortascending_[column]);
    lastsortascending_[column] = !lastsortascending_[column];
    std::vector<std::string> sorted(1);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The order entries are slot numbers from before the sort, which leads back to the full
        // row as it was, not in capitals. Blank rows are dropped, so the rows end up packed.
        const std::string line = app::trimnulls(lines[static_cast<std::size_t>(order[i])]);
        if (!app::isblank(line)) sorted.push_back(line);
    }
    sorted.resize(std::max<std::size_t>(sorted.size(), listlines + 1));
    recentreleases = sorted;
    lastrelzpopulatelistbox();
    skipfailure([&] { txtRelno.SetFocus(); });
}

void CADfrmzgetrelno::cmdDeletelinesfromreleaselist_Click() {
    erasingreleaselines = true;
    // Its destructor runs on each way out of the method, including the early returns, so the
    // button and the normal handling of clicks come back.
    struct Ending {
        CADfrmzgetrelno& form;
        ~Ending() {
            skipfailure([&] { form.cmdDeletelinesfromreleaselist.setEnabled(true); });
            skipfailure([&] { form.txtRelno.SetFocus(); });
            form.erasingreleaselines = false;
        }
    } ending{*this};
    const std::string title = "Remove line(s) from list of recent Releases";
    const std::string question =
        "You will select one or more releases to be removed from the list\r\n\r\n"
        "Note that no data files will be erased during this procedure.\r\n\r\n\r\n"
        "If you click Yes below, you will have 5 seconds to select the lines to be deleted.\r\n\r\n"
        "Click Yes if you want to proceed, or No to cancel.\r\n\r\n";
    if (platform::msgbox(question, platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes) return;
    cmdDeletelinesfromreleaselist.setEnabled(false);
    app::soundfinished();
    skipfailure([] { app::showdisplaybox("Select line(s) now", 0.3f); });
    // The selection is read only after this wait, which lasts a second longer than the message
    // promises.
    app::waitseconds(6.0f);
    std::string chosen;
    for (int i = 0; i < List1.listCount(); ++i)
        if (List1.selected(i)) chosen += List1.list(i).substr(0, 13) + crlf;
    if (chosen.empty()) {
        app::soundalert();
        platform::msgbox("No lines were selected!", platform::vbExclamation,
                         "Remove line(s)  - No lines were selected!");
        return;
    }
    if (platform::msgbox(chosen + "\r\n\r\nErase these Lines? Are you sure?",
                         platform::vbYesNo + platform::vbDefaultButton2, title) != platform::vbYes)
        return;
    for (int i = List1.listCount() - 1; i >= 0; --i) {
        if (!List1.selected(i)) continue;
        if (static_cast<std::size_t>(i + 1) < recentreleases.size()) recentreleases[static_cast<std::size_t>(i + 1)].clear();
        List1.setSelected(i, false);
    }
    // When the file is written, the slots just cleared are skipped as blank. The list box is
    // refilled afterwards from the same slots.
    lastrelzput();
    lastrelzpopulatelistbox();
}

// Builds the whole report as one text, with 25 rows to a page and a form feed between pages. The
// loop runs one past the last row and adds a blank line there, so an empty list still gives one
// page with headings.
void CADfrmzgetrelno::relreportprint() {
    const std::string title = "DorozAZU Releases Report";
    const app::CalendarDate today = app::datefromvalue(platform::clock().now());
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day, today.year);
    std::string report;
    int page = 0;
    const int count = List1.listCount();
    for (int i = 1; i <= count + 1; ++i) {
        if ((i - 1) % 25 == 0) {
            if (page > 0) report += '\f';
            ++page;
            std::string head(reportwidth, ' ');
            place(head, 1, "DorozAZU Releases Listing");
            const std::string printed = "Report Printed " + std::string(date) + "      PAGE " + std::to_string(page);
            // Makes the text end at column 76 whatever the page number's length: with a one-digit
            // page it is 37 characters long and starts at column 40.
            place(head, 76 - printed.size() + 1, printed);
            std::string columns(reportwidth, ' ');
            // The headings stand at the list row's offsets 0, 13, 39 and 70, counted from 1.
            place(columns, 1, "Release");
            place(columns, 14, "Job Name");
            place(columns, 40, "Material Usage");
            place(columns, 71, "Date");
            report += head + crlf + columns + crlf;
        }
        const std::string line = i <= count ? List1.list(i - 1) : std::string();
        // Cutting at 78 leaves 8 characters of the last field, which starts at offset 70: the date
        // prints and the time does not.
        report += line.substr(0, std::min(reportwidth, line.size())) + crlf;
    }
    publishreport(report, title);
    skipfailure([&] { txtRelno.SetFocus(); });
}

// Shows the job and release screens and waits until they close, then returns the release picked
// there, or an empty text if none was. The request is emptied beforehand, so a pick from an
// earlier opening cannot come back.
std::string jobandreleasescreens(const std::string& job) {
    auto& jobs = app::state().jobs;
    jobs.startedfromcad = true;
    // The screen is made anew at each opening and gone once it closes.
    struct Clear {
        // Lowers the flag even when the screen throws, where the plain reset further down would
        // not be reached.
        bool& flag;
        ~Clear() { flag = false; }
    } clear{jobs.startedfromcad};
    jobs::barlistrequest().clear();
    {
        jobs::frmRadazudiv screen;
        screen.releasesforjob = job;
        screen.Show(platform::vbModal);
    }
    jobs.startedfromcad = false;
    // A release picked on the releases screen is opened as if typed here.
    const std::string release = jobs::barlistrequest();
    jobs::barlistrequest().clear();
    return release;
}

// With no release picked, this screen stays open. Otherwise the release goes into the text box
// before closing as Okay does, because Form_Unload reads it from there.
void CADfrmzgetrelno::cmdJobandrelsscreens_Click() {
    app::beep();
    const std::string text =
        "You will now be able to enter one or more jobs and/or one or more releases.\r\n\r\n\r\n"
        "For the new releases you add, as you exit the Releases screen,\r\n\r\n"
        "you will be given the option to create the Detailing (.det) file, \r\n\r\n"
        "which is required prior to working on a new release in DorozAZU Detailing.\r\n\r\n";
    if (platform::msgbox(text, platform::vbOKCancel, "Job and Releases Screens") != platform::vbOK) return;
    const std::string release = jobandreleasescreens();
    if (release.empty()) return;
    txtRelno.setText(release);
    cmdOkay_Click();
}

}  // namespace detailing
