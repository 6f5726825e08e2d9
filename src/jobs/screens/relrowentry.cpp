// Release row entry: what a changed cell of the releases grid does to its
// release and the release's files (adding, renaming, deleting, the "*CI"
// copy, dates, initials and notes), the offer of a new release number on
// the blank last line, and the default values offered on entering a column.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/startup/keyboard.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/cadconnection.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/deletefiles.h"
#include "datafiles/jobfiles/jobtotals.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/renumberjob.h"
#include "datafiles/settings/settings.h"
#include "exchange/jobtracker.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/relcolumns.h"
#include "platform/files/clock.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

const char* const crlf = "\r\n";

std::string today() { return app::datevaluetext8(platform::clock().now()); }

// The whole number an answer begins with; 0 when it begins with none.
int32_t leadingnumber(const std::string& text) {
    const std::string t = app::trimnulls(text);
    // At most nine digits are taken, so the largest result, 999999999, still fits an int32_t. "12
    // lines" gives 12; "-3" and an empty answer give 0.
    std::size_t n = 0;
    while (n < t.size() && n < 9 && t[n] >= '0' && t[n] <= '9') ++n;
    return n == 0 ? 0 : static_cast<int32_t>(std::stol(t.substr(0, n)));
}

// The folder of a path, with its final backslash.
std::string folderof(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name after the last backslash without its extension.
std::string baseof(const std::string& path) {
    std::string name = datafiles::filenameonly(path);
    // Only the last extension goes: "12-1.DET.damaged" gives "12-1.DET", while a name without a
    // dot comes back whole.
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// The text offered for a new release and also the mark of a number not yet completed: job "1234"
// gives "1234-", or plain "1234" when one of the three naming settings is on. Row entry compares
// against it to tell adding from renaming and to see that a number was erased, so the offer and
// those tests must keep using the same text.
std::string frmRelmaster::placeholder() const {
    const auto& s = app::state().settings;
    const std::string job = app::uppercase(jobnumber());
    return s.releasenamejob3 || s.releasenamejob4 || s.releasenamejob5 ? job : job + "-";
}

// An empty result means that no drawing goes with the release, and the callers test for it.
// Whether it is empty depends on the settings alone, not on the path passed in, so the old and the
// new number of a rename either both have a drawing path or both have none.
std::string frmRelmaster::releasedrawing(const std::string& barlistfile) const {
    std::string folder;
    bool subfolders = false;
    datafiles::parmscad(folder, subfolders);
    if (app::isblank(folder)) return std::string();
    // Only drawings on the data drive follow their release.
    if (!app::sametext(app::leftchars(folder, 2), app::leftchars(app::state().settings.datadrive, 2)))
        return std::string();
    // The configured CAD folder only decides whether there is a drawing path; the path itself is
    // built from the bar list's own. The markers are in capitals, and the callers pass an
    // uppercased path.
    std::string drawings = app::replacetext(folderof(barlistfile), "\\BARLISTS\\", "\\CADDWGS\\");
    if (subfolders) drawings += app::uppercase(jobnumber()) + "\\";
    return drawings + baseof(barlistfile) + cad::drawingextension;
}

// Entry -----------------------------------------------------------------------

void frmRelmaster::aroweditedperformallchanges(int32_t index, int col) {
    // Releases count from 1, so index 0 is refused along with anything past the last line.
    if (index < 1 || index > recordcount()) return;
    const int row = gridrowforrel(index);
    std::string text = app::rtrimnulls(zcelltext(row, col));
    // Kept as a copy because the record's number is overwritten further down, while the tests, the
    // rename and the putting back of the cell all need the number as it was.
    const std::string oldnumber = releasearray()[static_cast<std::size_t>(index)].Releasenumber.raw();
    bool renamed = false;
    if (col == 1) {
        if (!app::isblank(text)) {
            const std::string typed = text;
            text = app::cleanfilename(text);
            zgrid.SetText(col, row, text);
            // A reserved device name cleans to nothing after its message:
            // that is no erasure of the number.
            if (app::isblank(text) && !app::isblank(oldnumber)) {
                zgrid.SetText(col, row, app::rtrimnulls(oldnumber));
                return;
            }
        }
        // Nothing has to be renamed when the line had no number, held only the offered job part,
        // or gets the number it already has. Such an entry skips the delete and rename branch and
        // goes straight on to the record.
        const bool adding = app::sametext(oldnumber, placeholder()) || app::isblank(oldnumber) ||
                            app::sametext(text, oldnumber);
        // The offered job part stays in the cell while the user types: a
        // whole number typed after it would carry the job part twice.
        const std::string job = app::uppercase(placeholder());
        // With "1234-" offered and "1234-5" typed after it, the cell reads "1234-1234-5"; cutting
        // one job part of five characters leaves "1234-5".
        if (adding && !job.empty() && app::uppercase(text).starts_with(job + job)) {
            text = text.substr(job.size());
            zgrid.SetText(col, row, text);
        }
        if (!adding) {
            // Erased back to the job part alone, the number is erased.
            if (app::isblank(text) || app::sametext(text, placeholder())) {
                // Nothing below may run after this call: if the deletion went through, index no
                // longer stands for the release that was edited, and if it was refused the cell
                // has its old number back.
                deleterelease(index, col, oldnumber);
                return;
            }
            // On false the cell already shows the old number again and the record was not touched,
            // so returning here keeps grid, record and files in agreement.
            if (!renamerelease(index, col, oldnumber, text)) return;
            renamed = true;
        }
    }
    step([&] { gridcelltorel(index, col); });
    auto& rel = releasearray()[static_cast<std::size_t>(index)];
    // The cases are column codes, not grid positions; codeofcol translates, so a different column
    // layout still reaches the right case.
    switch (codeofcol(col)) {
        case 1: releasenumberentered(index, text); break;
        // A "*CI" copy can lengthen the release array and so move its records, which is why rel
        // must not be used after this call.
        case 4: materialusageentered(index, text); break;
        case 7:
            // A lone "." or "-" stands for today. The date is then read back from the cell,
            // because text still holds the typed character.
            if (app::sametext(text, ".") || app::sametext(text, "-")) zgrid.SetText(col, row, today());
            rel.dateordered = app::datetext8(zcelltext(row, col));
            reltogridrow(index);
            break;
        case 8:
            // An entry that does not begin with a digit is kept as typed, so a word can stand in
            // place of a date; anything else is turned into a date.
            rel.datetagged = app::startswithnondigit(text) ? text : app::datetext8(text);
            reltogridrow(index);
            break;
        case 14:
            if (app::state().settings.jobtallyavailable) {
                const std::string t = app::uppercase(app::trimnulls(text));
                // The prefix is required but not stored: "dw1234" becomes "1234", while "1234" or
                // "DW" alone is refused and the cell emptied. The record is then filled from the
                // cell, so a refused entry does not stay in it either.
                if (app::leftchars(t, 2) == "DW" && t.size() > 2) {
                    zgrid.SetText(col, row, t.substr(2));
                } else {
                    step([] { app::soundalert(); });
                    platform::msgbox(t + " is an Invalid Order Number Entry" + crlf + crlf +
                                         "Please consult system administrator",
                                     platform::vbOKOnly, "Invalid Order Number");
                    zgrid.SetText(col, row, "");
                }
                rel.orderno = zcelltext(row, col);
                reltogridrow(index);
            }
            break;
        case 15:
            if (app::sametext(text, ".") || app::sametext(text, "-")) zgrid.SetText(col, row, today());
            rel.datetodeliver = app::datetextordefault(zcelltext(row, col));
            reltogridrow(index);
            break;
        case 16:
            rel.datetofab = app::datetext8(text);
            reltogridrow(index);
            break;
        case 19: {
            const std::string t = app::trimnulls(text);
            if (app::isblank(t) || !app::isnumeric(app::Variant(t))) break;
            const double line = app::val(t);
            if (line < 1 || line > recordcount()) break;
            // The range was tested before rounding, and since both of its ends are whole numbers
            // the rounded line is still within it.
            const auto& from = releasearray()[static_cast<std::size_t>(app::cint(line))];
            rel.inputby = from.inputby;
            rel.notes = from.notes;
            reltogridrow(index);
            break;
        }
        default: break;
    }
    // The files were renamed already: the release file follows at once, so
    // that a crash never leaves the two disagreeing.
    if (renamed) step([&] { saverellst(); });
}

void frmRelmaster::releasenumberentered(int32_t index, const std::string& text) {
    const auto& s = app::state().settings;
    auto& releases = releasearray();
    auto& rel = releases[static_cast<std::size_t>(index)];
    rel.Releasenumber = text;
    if (!rel.Releasenumber.isblank()) {
        // The line being entered gives way, not the one that had the number first; one match is
        // enough to end the search. A rename has made the same test before touching its files, so
        // here it mainly serves newly added numbers.
        for (int32_t i = 1; i <= app::ubound(releases); ++i) {
            if (i == index || !app::sametext(releases[static_cast<std::size_t>(i)].Releasenumber.raw(), text))
                continue;
            platform::msgbox("Duplicate Release Name");
            rel.Releasenumber = "";
            // The short form too, or the next reading would bring the duplicate back.
            if (app::sametext(rel.relno8.raw(), text)) rel.relno8 = "";
            break;
        }
    }
    // The whole list is gone through at every entry, not just the edited line, and Cancel only
    // ends the remaining warnings; no number is changed. With job "1234", "1234-1" passes and
    // "123-1" is compared as "123-" and warned about. Without a job number the compared part is
    // empty and nothing is reported.
    if (s.opt235) {
        const std::string job = app::uppercase(jobnumber());
        for (int32_t i = 1; i <= app::ubound(releases); ++i) {
            const std::string part = app::leftchars(
                app::uppercase(app::trimnulls(releases[static_cast<std::size_t>(i)].Releasenumber.raw())),
                static_cast<int32_t>(job.size()));
            if (app::isblank(part) || app::sametext(part, job)) continue;
            if (platform::msgbox("Warning: Release Number does not start with Job Number",
                                 platform::vbOKCancel + platform::vbExclamation,
                                 "Release Number on " + std::to_string(i)) == platform::vbCancel)
                break;
        }
    }
    // Writes the record back to its row, so that a number blanked as a duplicate also disappears
    // from the cell.
    reltogridrow(index);
    showreleasecount();
}

void frmRelmaster::materialusageentered(int32_t index, const std::string& text) {
    // The "*CI" form is a command, not a material usage, so it branches off before the duplicate
    // search.
    if (app::leftchars(app::uppercase(app::trimnulls(text)), 3) == "*CI") {
        copyreleaseinfo(index, text);
        return;
    }
    const auto& releases = releasearray();
    const auto& rel = releases[static_cast<std::size_t>(index)];
    // Blank entries are not compared, or every other line still without a material usage would be
    // reported. A real duplicate is only announced, once for each matching line, and the entry
    // stands.
    if (rel.Materialusage.isblank()) return;
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        if (i == index || !app::sametext(releases[static_cast<std::size_t>(i)].Materialusage.raw(), rel.Materialusage.raw()))
            continue;
        platform::msgbox("Caution: Duplicate Material Usage found on line " + std::to_string(i) + crlf + crlf +
                             rel.Materialusage.text(),
                         platform::vbOKOnly, "Caution: Duplicate Material Usage");
    }
}

// Rename and delete ---------------------------------------------------------------

bool frmRelmaster::taggedrefused(int32_t index, int col, const std::string& oldnumber, const std::string& celltext) {
    // True means that the change is refused and the old number is back in the cell, so the caller
    // only has to return. The check applies only with this setting on.
    if (!app::state().settings.opt528) return false;
    const std::string t = app::trimnulls(celltext);
    // A typed number ending in "_" skips the tagged check. Deletion passes an empty text, so this
    // way is open to renames only.
    if (!t.empty() && t.back() == '_') return false;
    const std::string oldpath = app::uppercase(datafiles::barlistpath(app::trimnulls(oldnumber)));
    // The tagged lines are looked up in the .DAT file of the same name. The path was uppercased
    // first, so the extension is found however it was written.
    if (!datafiles::barlisthastaggedlines(app::replacetext(oldpath, ".DET", ".DAT"))) return false;
    platform::msgbox("You can't DELETE or RENAME a Release which has been TAGGED!", platform::vbOKOnly,
                     "Releases Screen");
    zgrid.SetText(col, gridrowforrel(index), app::rtrimnulls(oldnumber));
    return true;
}

// All tests and the question come before the first file is touched, and each way out with false
// leaves the old number in the cell. True means that the caller may give the line its new number,
// even if single files could not be renamed; those are listed to the user.
bool frmRelmaster::renamerelease(int32_t index, int col, const std::string& oldnumber, const std::string& text) {
    const int row = gridrowforrel(index);
    auto putback = [&] { zgrid.SetText(col, row, app::rtrimnulls(oldnumber)); };
    const std::string oldtrim = app::trimnulls(oldnumber);
    const std::string newtrim = app::trimnulls(text);
    const std::string newpath = app::uppercase(datafiles::barlistpath(newtrim));
    const std::string oldpath = app::uppercase(datafiles::barlistpath(oldtrim));
    if (taggedrefused(index, col, oldnumber, text)) return false;
    // Another line's number would leave this line's files under its name.
    const auto& releases = releasearray();
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        if (i != index && app::sametext(releases[static_cast<std::size_t>(i)].Releasenumber.raw(), newtrim)) {
            platform::msgbox("Duplicate Release Name");
            putback();
            return false;
        }
    }
    // Any file under the new number, drawing included, would be replaced by the rename.
    std::vector<std::string> present;
    app::listfiles(folderof(newpath) + baseof(newpath) + ".*", present);
    const std::string newdrawing = releasedrawing(newpath);
    // The names from listfiles start at index 1, so element 0 is passed over. The list must hold
    // at least that element, or begin() + 1 would point past its end.
    const bool taken = std::any_of(present.begin() + 1, present.end(), [](const std::string& n) { return !n.empty(); }) ||
                       (!newdrawing.empty() && app::fileexists(newdrawing));
    if (taken) {
        platform::msgbox("You can't Change the name to an Existing Release Number!", platform::vbOKOnly,
                         "Releases Screen");
        putback();
        return false;
    }
    std::string cadfolder;
    bool subfolders = false;
    step([&] { datafiles::parmscad(cadfolder, subfolders); });
    const std::string title = "Rename Release " + oldtrim + " to " + newtrim;
    const std::string note = app::isblank(cadfolder) ? "Note: This will NOT rename the DorozAZU drawing"
                                                     : "Note: This will ALSO rename the DorozAZU drawing";
    // No is the preset button, so a stray Enter renames nothing; any answer but Yes puts the old
    // number back.
    if (platform::msgbox(note + crlf + crlf + crlf + title + crlf + crlf + "Are you SURE?",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2, title) != platform::vbYes) {
        putback();
        return false;
    }
    std::vector<std::string> kept;
    int renamed = 0;
    const std::string olddrawing = releasedrawing(oldpath);
    // A failed rename does not stop the others: the path goes into kept for the report at the end,
    // and only successes count towards the closing message.
    if (!olddrawing.empty() && app::fileexists(olddrawing)) {
        if (datafiles::renamefileover(olddrawing, newdrawing)) ++renamed;
        else kept.push_back(olddrawing);
    }
    std::vector<std::string> names;
    step([&] { app::listfiles(folderof(oldpath) + baseof(oldpath) + ".*", names); });
    const std::string oldbase = baseof(oldpath);
    const std::string newbase = baseof(newpath);
    for (std::size_t k = 1; k < names.size(); ++k) {
        // A name shorter than the old base, an empty entry included, cannot belong to the release,
        // and substr would throw on it.
        if (names[k].size() < oldbase.size()) continue;
        // Everything after the release number stays, a kept copy's double
        // extension (".DET.damaged") included.
        const std::string extension = names[k].substr(oldbase.size());
        const std::string from = folderof(oldpath) + names[k];
        bool done = false;
        // Only the base is exchanged: renaming 12-1 to 12-2 turns "12-1.DET.damaged" into
        // "12-2.DET.damaged", in the folder where it already was.
        step([&] { done = datafiles::renamefileover(from, folderof(oldpath) + newbase + extension); });
        if (done) ++renamed;
        else kept.push_back(from);
    }
    // A release without files yet only changes its number.
    if (renamed > 0)
        platform::msgbox("Release " + datafiles::filenameonly(oldpath) + " has just been RENAMED TO: " +
                             datafiles::filenameonly(newpath),
                         platform::vbOKOnly, "Rename Release");
    reportfilesleft(kept);
    return true;
}

void frmRelmaster::deleterelease(int32_t index, int col, const std::string& oldnumber) {
    const auto& s = app::state().settings;
    const int row = gridrowforrel(index);
    const std::string oldtrim = app::trimnulls(oldnumber);
    // The empty cell text keeps the trailing "_" exception from applying to a deletion.
    if (taggedrefused(index, col, oldnumber, "")) return;
    if (platform::msgbox("Are you SURE", platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         "Delete Release " + oldtrim) != platform::vbYes) {
        zgrid.SetText(col, row, app::rtrimnulls(oldnumber));
        return;
    }
    // The deletion and the job's new totals wait on a silent tracker once.
    exchange::Jtmround round;
    // With the tracker in use the release is deleted there at once. If its login failed, the
    // deletion is queued instead, which needs a job number to file it under; otherwise the tracker
    // is left out.
    if (s.jtmusing) step([&] { exchange::jtmdeletejobrelease(oldtrim, jobnumber(), false); });
    else if (s.jtmloginfailed && !app::isblank(jobnumber()))
        step([&] { exchange::jtmqueuedeletion(jobnumber(), oldtrim); });
    std::vector<std::string> kept;
    step([&] { kept = datafiles::deletereleasebarlists(oldtrim); });
    deletearraylines(index, index);
    // The page is worked out from the line above, which still exists even when the last line of
    // the list was the one deleted.
    if (gridrowforrel(index) != 1) step([&] { setvalue(pagetopforrel(index - 1)); });
    step([&] { showpageforrel(topindex()); });
    // Saved before the message about files left in place, so the stored list is already up to date
    // while that message waits for an answer.
    step([&] { saverellst(); });
    step([] { datafiles::updatejobtotals(); });
    reportfilesleft(kept);
    deletedrow = gridrowforrel(index);
    step([&] { zactivaterowcol(gridrowforrel(index), 1); });
}

void frmRelmaster::reportfilesleft(const std::vector<std::string>& kept) {
    if (kept.empty()) return;
    std::string text = std::string("These files could not be moved or renamed and are still in place:") + crlf + crlf;
    for (const std::string& path : kept) text += path + crlf;
    platform::msgbox(text, platform::vbOKOnly + platform::vbExclamation, "Files Left in Place");
}

// The "*CI" copy -------------------------------------------------------------------

void frmRelmaster::copyreleaseinfo(int32_t index, const std::string& text) {
    const std::string source =
        app::cleanfilename(app::replacetext(app::uppercase(app::trimnulls(text)), "*CI", ""));
    std::string sourcepath = datafiles::barlistpath(source);
    if (app::isblank(source) || !app::fileexists(sourcepath)) {
        app::soundalert();
        return;
    }
    // k stays 0 when the source is not on a line above this one. The bar list file exists all the
    // same, so exactly one line is copied from it and no count is asked for.
    int32_t count = 1;
    int32_t k = 0;
    // The base name, without ".DET" as well as ".DAT": the CAD edition's bar
    // lists are .DET files, whose name alone would match no release.
    const std::string sourcename = datafiles::barlistbasename(sourcepath);
    for (int32_t i = 1; i <= index - 1; ++i) {
        if (app::sametext(releasearray()[static_cast<std::size_t>(i)].Releasenumber.raw(), sourcename)) {
            k = i;
            break;
        }
    }
    if (k >= 1) {
        const int32_t most = std::min<int32_t>(index - k, 20);
        const std::string title = "Copy Release Information for HOW MANY Line(s)";
        const std::string prompt = "Starting from line " + std::to_string(k) + " on the Turqoise screen," + crlf + crlf +
                                   "HOW MANY Total Release lines do you want to copy:";
        count = leadingnumber(platform::inputbox(prompt, title, "1"));
        // An answer without a leading digit, such as an empty one, counts as 0 and is asked again;
        // the loop ends only with a count from 1 to most.
        while (count < 1 || count > most) {
            step([] { app::soundalert(); });
            platform::msgbox("Please try again. You either clicked Cancel or entered " + std::to_string(count) + crlf +
                                 crlf + "Minimum lines to copy is 1, Maximum lines you can copy in this case is " +
                                 std::to_string(most),
                             platform::vbExclamation + platform::vbOKOnly, title);
            count = leadingnumber(platform::inputbox(prompt, title, "1"));
        }
    }
    for (int32_t m = 1; m <= count; ++m) {
        const int32_t target = index + m - 1;
        if (target > recordcount()) {
            int32_t grown = target;
            resetarraytotallines(grown);
        }
        // The first pass uses the file found from the typed text; later ones take the number from
        // the next line after k. A count above 1 is only possible with k at 1 or more, so the
        // index is valid.
        if (m > 1)
            sourcepath = datafiles::barlistpath(app::cleanfilename(
                app::trimnulls(releasearray()[static_cast<std::size_t>(k + m - 1)].Releasenumber.raw())));
        datafiles::Jobrecord job;
        datafiles::Releaserecord copied;
        bool read = false;
        step([&] {
            datafiles::readbarlistheads(sourcepath, job, copied, false);
            read = true;
        });
        // The flag is set only after the reading has come back. If it broke off, this line stays
        // as it was and the copy goes on with the next.
        if (!read) continue;
        // Taken only after the array may have been lengthened, since growth could leave an earlier
        // reference pointing at freed memory.
        auto& into = releasearray()[static_cast<std::size_t>(target)];
        // The line keeps its own number and weights: copied weights would
        // count twice in the job's tonnage.
        copied.Releasenumber = into.Releasenumber;
        copied.relno8 = into.relno8;
        copied.totals = into.totals;
        copied.lightbenttotallbs = into.lightbenttotallbs;
        copied.epoxytotallbs = into.epoxytotallbs;
        copied.epoxytotallbsshipp = into.epoxytotallbsshipp;
        copied.lasttagnumber = into.lasttagnumber;
        // The whole record is replaced, the "*CI" text in the material usage included. A field
        // that belongs to the line itself has to be put back into copied above this assignment, or
        // it is lost.
        into = copied;
        if (static_cast<int32_t>(relinfochanged.size()) <= target)
            relinfochanged.resize(static_cast<std::size_t>(target) + 1, false);
        relinfochanged[static_cast<std::size_t>(target)] = true;
        releaseschanged = true;
        reltogridrow(target);
    }
}

// The new release offer -------------------------------------------------------------

void frmRelmaster::addrelsubnew() {
    const int row = zgrid.activeRow();
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    const int32_t i = relforgridrow(row);
    const auto& releases = releasearray();
    // The offer is made only on the last line, and only while that line has no number.
    if (i < 1 || i != app::ubound(releases) || !releases[static_cast<std::size_t>(i)].Releasenumber.isblank()) return;
    if (i == 1) {
        zgrid.SetActiveCell(1, row);
    } else {
        // The line above shows how this job numbers its releases: with job "1234", "1234-7" leads
        // to an offer, while "A7" does not contain the job number and the user is left alone. A
        // blank number above does not stand in the way.
        const auto& before = releases[static_cast<std::size_t>(i - 1)];
        if (!before.Releasenumber.isblank() &&
            app::uppercase(before.Releasenumber.raw()).find(app::uppercase(jobnumber())) == std::string::npos)
            return;
    }
    const std::string suggestion = placeholder();
    if (!app::askcontinue("Add New Release " + suggestion + "   (At Line " + std::to_string(i) + ")")) return;
    // The first line is looked at again after the question, so that a number which has arrived in
    // the cell or the record meanwhile is not overwritten.
    if (i == 1 && (!app::isblank(zgrid.GetText(zgrid.activeCol(), row)) ||
                   !releasearray()[1].Releasenumber.isblank()))
        return;
    zgrid.SetText(zgrid.activeCol(), row, suggestion);
    step([] { app::waitseconds(0.02f); });
}

// Default offers ---------------------------------------------------------------------

void frmRelmaster::zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel) {
    auto& s = app::state().settings;
    const auto& core = app::state().core;
    // The move that ended an erasure stays on the row the delete left.
    if (moveendederasure(col, row, newrow)) {
        cancel = true;
        return;
    }
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    const int32_t i = relforgridrow(row);
    if (i < 1 || i > recordcount()) return;
    auto& rel = releasearray()[static_cast<std::size_t>(i)];
    // Only a move to the right within the same row is held back; leaving a line without a number
    // for another row brings no message.
    if (col == 1 && newcol >= 2 && newrow == row && rel.Releasenumber.isblank()) {
        platform::msgbox("Release Number must not be empty");
        zactivaterowcol(row, 1);
    }
    // Offers come only when moving on to the next column, or to any column further right in a
    // custom layout. A target outside the grid gets code 0, which matches none of the offers.
    const bool forward = newcol == col + 1 || (rmcustomlayout && newcol > col);
    const int32_t code = newcol >= 1 && newcol <= relcolumncount ? codeofcol(newcol) : 0;
    if (s.opt085 && forward && (code == 5 || code == 6 || code == 14 || code == 19)) {
        auto offer = [](const std::string& question, const std::string& value) {
            return platform::msgbox(question + value, platform::vbYesNo, "Default Value " + value) == platform::vbYes;
        };
        if (code == 5 && rel.Matcode.isblank()) {
            // The configured code is offered if there is one, otherwise "B". The offers change the
            // record only; the cell is filled from it after all of them.
            const std::string value = app::isblank(s.opt577) ? std::string("B") : app::trimnulls(s.opt577);
            if (offer("Material Code: Use ", value)) rel.Matcode = app::uppercase(value);
        } else if (code == 6 && rel.grade.isblank()) {
            // The default depends on the bar sizes in use: 420, or 400 for hard metric, or for
            // imperial 60, or 100 with material FX, F2 or F4. A material code accepted just before
            // already counts, and a configured grade takes the place of all of these.
            std::string grade = "420";
            if (core.sizeimperial) {
                const std::string mat = app::uppercase(app::trimnulls(rel.Matcode.raw()));
                grade = mat == "FX" || mat == "F2" || mat == "F4" ? "100" : "60";
            } else if (core.sizehardmetric) {
                grade = "400";
            }
            if (!app::isblank(s.opt085text)) grade = app::trimnulls(s.opt085text);
            const std::string examples = core.sizehardmetric ? "Example Grade Field inputs are: 400, 420, 300, 520"
                                                             : "Example Grade Field inputs are: 60, 40, 706, 75, 100";
            const std::string text =
                std::string("CAUTION: You MUST Leave this Grade EMPTY if you will be mixing different grades in this "
                            "release!") +
                crlf + crlf +
                "If you enter the Grade here on the release screen, that grade will be assumed to apply for EVERY "
                "barlist line!" +
                crlf + crlf + crlf + examples + crlf + crlf + "Choose YES only if the Grade will be " + grade +
                " For EVERY bar line in this release.";
            if (platform::msgbox(text, platform::vbYesNo, "Default Value for Grade: " + grade) == platform::vbYes)
                rel.grade = grade;
        } else if (code == 14 && rel.orderno.isblank()) {
            // A positive setting is a running order number: with 1001 stored, 1001 is offered, and
            // only Yes moves it on to 1002. Otherwise the job number is offered and nothing is
            // counted.
            const bool next = s.opt540 > 0;
            const std::string value = next ? std::to_string(s.opt540) : app::trimnulls(core.currentjob.Jobnumber.raw());
            if (offer("Order Number: Use ", value)) {
                rel.orderno = value;
                releaseschanged = true;
                if (next) step([&] { nextordernumber(); });
            }
        } else if (code == 19 && rel.inputby.isblank() && !app::isblank(s.opt045)) {
            const std::string value = app::trimnulls(s.opt045);
            if (offer("Detailer: Use ", value)) rel.inputby = app::uppercase(value);
        }
    }
    if (forward && (code == 5 || code == 6 || code == 14 || code == 19)) step([&] { reltogridcell(i, newcol); });
    zpromptit(newcol);
}

void frmRelmaster::nextordernumber() {
    auto& s = app::state().settings;
    // The count goes up in memory in any case; without a settings line to hold it, nothing is
    // written.
    s.opt540 += 1;
    if (s.parmslines.size() <= 540) return;
    std::string& line = s.parmslines[540];
    // The number's text form, leading blank and all, from column 41; a line
    // too short for it is lengthened, within its 100 characters.
    const std::string number = " " + std::to_string(s.opt540);
    if (line.size() < 40 + number.size()) line.resize(std::min<std::size_t>(100, 40 + number.size()), ' ');
    // Written over the old value in place, and whatever follows it on the line is kept: " 1000"
    // needs one column more than " 999". The lengthening above leaves more than 40 characters, so
    // the unsigned subtraction cannot wrap round.
    line.replace(40, std::min(number.size(), line.size() - 40), number.substr(0, line.size() - 40));
    datafiles::saveparms();
}

}  // namespace jobs
