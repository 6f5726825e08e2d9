// Selective takeoff: the lines of the open detailing list whose F field
// holds a value are copied into the production bar list (.DAT) of their
// release, or into another detailing file, replacing its lines or
// appending to them; automatically, one bar list for every value in the
// list. Bar lists made for releases the job's release file does not know
// are offered for it at the end.
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecounts.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
const std::string twobreaks = std::string(crlf) + crlf;

std::string jobnumber() { return app::state().core.currentjob.Jobnumber.text(); }

// Trimmed and in capitals, so that a1 and A1 count as the same value. The selection typed by the
// user has to be put through the same steps before it is compared with this.
std::string ffieldof(const datafiles::Barline& line) { return app::uppercase(app::trimnulls(tools::getffield(line))); }

// One takeoff into the file of name; true when a file was written.
bool takeoffonce(std::vector<datafiles::Barline>& dwork, const std::vector<datafiles::Barline>& lines,
                 bool detailingtarget, const std::string& name, const std::string& selection, bool replacefile,
                 std::string& path) {
    const std::string title =
        detailingtarget ? "Selective Takeoff to Detailing File" : "Selective Takeoff to Barlist File";
    const std::string word = detailingtarget ? "Detailing" : "Barlist";
    path = datafiles::barlistpath(name);
    // A bar list shares the detailing file's name and differs in its extension, so the path is
    // built once and .DET is swapped for .DAT.
    if (!detailingtarget) path = app::replacetext(path, ".DET", ".DAT");

    // Looked up once and relied on to the end: it decides the prompt, whether old lines are read
    // in, and how the file is written.
    const bool exists = app::fileexists(path);
    if (!exists && platform::msgbox(name + " - File Not Found. Create It?", platform::vbYesNo + platform::vbQuestion,
                                    title) != platform::vbYes)
        return false;
    // Tagged lines matter for a production bar list, so a detailing target skips this check.
    // Cancel is the default button, and it returns before anything is changed.
    if (exists && !detailingtarget && datafiles::barlisthastaggedlines(path)) {
        skipfailure([] { app::soundalert(); });
        if (platform::msgbox("Warning! Existing Barlist " + name + " has one or more barlines which have been TAGGED!" +
                                 twobreaks + "It is Strongly Suggested you CANCEL and investigate!",
                             platform::vbOKCancel + platform::vbCritical + platform::vbDefaultButton2,
                             "Selective Takeoff WARNING") != platform::vbOK) {
            platform::msgbox("Selective Takeoff procedure has been Cancelled.", platform::vbOKOnly,
                             "Selective Takeoff Cancelled");
            return false;
        }
    }
    const int32_t existing = exists ? datafiles::barlistlinecount(path) : 0;
    std::string prompt;
    // The erase warning appears when more than one line would be lost. Replacing a file with 0 or
    // 1 lines leaves the prompt empty, and the box then asks just the closing question.
    if (replacefile && exists && existing > 1)
        prompt = "NOTE: All Pre-existing" + app::strnumber(existing) + " Lines will be ERASED from " + word +
                 " file " + name;
    else if (!replacefile || !exists)
        prompt = "Takeoff Lines to " + word + " file";
    if (platform::msgbox(prompt + crlf + "Are you SURE", platform::vbYesNo + platform::vbQuestion,
                         tools::ffieldcaption("Takeoff F field index = ") + selection + "  to  " + word + " file " +
                             name) != platform::vbYes)
        return false;

    // Slot 0 is not a bar line; lines count from 1, and next is the slot the following taken line
    // goes into.
    dwork.assign(2, datafiles::Barline{});
    int32_t next = 1;
    if (exists && !replacefile) {
        datafiles::readbarlistlines(path, dwork, false);
        // Appended lines follow the old ones: with 12 lines in the file, the first new one goes to
        // slot 13.
        next = existing + 1;
    }
    const std::string wanted = app::uppercase(app::trimnulls(selection));
    int32_t taken = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        // A bar list receives material lines alone, while a detailing file also keeps the other
        // lines that carry the value.
        if (!detailingtarget && !bending::ismaterialline(line)) continue;
        if (ffieldof(line) != wanted) continue;
        // Slot next must exist before it is referred to, so next at 5 needs a size of 6. The
        // reference b is taken after the resize, because growing the vector can move its contents.
        if (static_cast<int32_t>(dwork.size()) <= next) dwork.resize(static_cast<std::size_t>(next) + 1);
        datafiles::Barline& b = dwork[static_cast<std::size_t>(next)];
        b = line;
        // These fields are cleared in the copy; the line in the open list keeps its own values.
        b.fab = "";
        b.relcode = 0;
        if (!detailingtarget) {
            // A production bar list carries the whole piece count in the quantity.
            if (b.req > 0) b.qty = b.req * b.qty;
            // Set to 0 once it is multiplied into the quantity, so that the factor cannot be
            // counted twice if the line is taken off again.
            b.req = 0;
            // With qty 4, req 3 and times 2, the step above has made qty 12 and this one makes it
            // 24. A factor of 0 leaves the quantity alone instead of wiping it out.
            if (b.times > 0) b.qty = b.times * b.qty;
            b.times = 0;
        }
        ++next;
        ++taken;
    }
    // Returning here comes before any writing, so a selection that matches nothing leaves an
    // existing file with its lines even though replacing it was confirmed.
    if (taken == 0) {
        skipfailure([] { app::soundalert(); });
        platform::msgbox(tools::ffieldcaption("No record(s) found for F field index = ") + selection,
                         platform::vbOKOnly, title + " - No Record(s)");
        return false;
    }
    dwork.resize(static_cast<std::size_t>(next));
    try {
        // A replaced file is written whole in one step, so that a failed
        // write leaves the old one.
        if (replacefile && exists)
            datafiles::replacebarlistlines(path, dwork);
        else
            datafiles::writebarlistlines(path, dwork);
    } catch (const platform::Error& e) {
        platform::msgbox("The takeoff could not be written to " + path + ":" + crlf + e.what() + twobreaks +
                             "The file is as it was.",
                         platform::vbOKOnly + platform::vbCritical, title);
        // False also keeps this path out of the list of releases offered at the end.
        return false;
    }
    platform::msgbox(app::strnumber(taken) + tools::ffieldcaption(" record(s) found for F field index = ") + selection,
                     platform::vbOKOnly, title);
    return true;
}

// Offers the releases of the bar lists just made for the job's release
// file, then the finished sound.
void releasecheck(const std::vector<std::string>& created, bool askmaterialusage) {
    if (!created.empty()) {
        const std::string job = jobnumber();
        std::vector<datafiles::Releaserecord> releases;
        skipfailure([&] { datafiles::readrelease(job, releases); });
        std::vector<std::string> kept;
        for (const std::string& path : created) {
            // A return inside this block ends the turn of one path, not the loop, and a failure on
            // one path likewise leaves the others to be offered.
            skipfailure([&] {
                if (!app::fileexists(path)) return;
                // The folder and the extension are removed to get the release number: a file
                // 12-a.dat gives 12-A.
                const std::string release = app::replacetext(
                    app::replacetext(app::uppercase(datafiles::filenameonly(path)), ".DET", ""), ".DAT", "");
                // The user may have typed a name belonging to another job. Such a release has no
                // place in this job's file, so with job 45 a file 12-A is passed over.
                if (!app::sametext(app::leftchars(release, static_cast<int32_t>(job.size())), job)) return;
                for (std::size_t i = 1; i < releases.size(); ++i)
                    if (releases[i].Releasenumber.text() == release) return;
                // Two values can be sent to the same file name, which puts its path in the list
                // twice. Once accepted, the release is not offered again.
                for (const std::string& k : kept)
                    if (k == release) return;
                if (platform::msgbox("Release " + release + " is not currently in your turqoise Releases screen file." +
                                         twobreaks + "Would you like to add Release " + release +
                                         " to your Releases screen file?",
                                     platform::vbYesNo + platform::vbQuestion,
                                     "Add " + release + " to your turqoise Releases screen file?") == platform::vbYes)
                    kept.push_back(release);
            });
        }
        if (!kept.empty()) {
            // Records past the last used one are dropped so that new releases follow it directly.
            // With 7 used, the size becomes 8 counting slot 0, and the first addition goes to slot
            // 8.
            const int32_t used = datafiles::lastusedrelease(releases);
            releases.resize(static_cast<std::size_t>(used) + 1);
            for (const std::string& release : kept) {
                datafiles::Releaserecord record;
                record.Releasenumber = release;
                if (askmaterialusage) {
                    skipfailure([&] {
                        const std::string usage = app::trimnulls(platform::inputbox(
                            "For Release " + release + twobreaks + "You can enter the Material Usage field below" +
                                twobreaks,
                            "Rel =" + release + "  Enter the Material Usage", record.Materialusage.text()));
                        // A blank answer keeps what the new record holds, and the release is added
                        // either way.
                        if (!usage.empty()) record.Materialusage = usage;
                    });
                }
                releases.push_back(record);
            }
            // Written once, after all accepted releases have been added; when none is accepted the
            // release file is not rewritten.
            skipfailure([&] { datafiles::writerelease(job, releases); });
            skipfailure([] { app::waitseconds(0.05f); });
        }
    }
    skipfailure([] { app::soundfinished(); });
}

}  // namespace

// Works in one of two ways: a single takeoff into the one file named, or a run over every distinct
// F value with a file name confirmed for each. Both go through the same helper, and the files it
// remembers are handed to the release check at the end.
void CADfrmBarlst::detailingselectivetakeoff(const std::string& zfilebar, const std::string& zfiledet,
                                             const std::string& ffieldindex, bool replacefile,
                                             bool createallbarlistsperrelvalues) {
    std::vector<std::string> created;
    auto takeoff = [&](bool detailingtarget, const std::string& name, const std::string& selection, bool remember) {
        std::string path;
        bool written = false;
        // An exception leaves written false, so a takeoff that breaks off is treated like a
        // declined one and a run over several values goes on.
        skipfailure([&] {
            written = takeoffonce(dwork, barlist(), detailingtarget, name, selection, replacefile, path);
        });
        // The shared work list is emptied down to slot 0 after each takeoff, including one that
        // failed, so no lines carry over to the next.
        dwork.assign(1, datafiles::Barline{});
        if (written && remember) created.push_back(path);
    };

    const std::string bar = app::trimnulls(zfilebar);
    const std::string det = app::trimnulls(zfiledet);
    if (!createallbarlistsperrelvalues) {
        // Exactly one of the two names must be given, together with an F value; both names, or
        // neither, end in a message with nothing written.
        if (!bar.empty() && !det.empty()) {
            skipfailure([] { app::soundalert(); });
            skipfailure([] {
                platform::msgbox(std::string("You can not specify BOTH a barlist and detailing file") + crlf +
                                 "No action taken");
            });
        } else if ((bar.empty() && det.empty()) || app::isblank(ffieldindex)) {
            skipfailure([] { app::soundalert(); });
            skipfailure([] { platform::msgbox(tools::ffieldcaption("File Name or F Field Index Not Entered")); });
        } else {
            // The name that was filled in decides the kind of target: an empty bar list name means
            // a detailing file.
            takeoff(bar.empty(), bar.empty() ? det : bar, app::trimnulls(ffieldindex), true);
        }
    } else {
        // The values in the order they first appear.
        std::vector<std::string> values;
        std::string previous;
        for (std::size_t i = 1; i < barlist().size(); ++i) {
            const std::string value = ffieldof(barlist()[i]);
            // Comparing with the line before spares the search through the known values during a
            // run of equal lines. For A, A, B, A the second A is dropped here, the last one by the
            // search below, and the result is A, B.
            const bool repeat = value == previous;
            previous = value;
            if (repeat || value.empty()) continue;
            bool known = false;
            for (const std::string& v : values) known = known || v == value;
            if (!known) values.push_back(value);
        }
        // With no values the loops below do nothing, and the release check merely plays its sound.
        if (values.empty()) {
            skipfailure([] { app::soundalert(); });
            skipfailure([] {
                platform::msgbox("All REL fields are empty." + twobreaks + "Selective Takeoff Procedure cancelled.");
            });
        }
        // In the automatic run +DET is a marker, not a file name: it asks for a second pass that
        // makes detailing files from the same values.
        const int passes = app::sametext(det, "+DET") ? 2 : 1;
        bool stopped = false;
        for (int pass = 1; pass <= passes && !stopped; ++pass) {
            const std::string kind = pass == 1 ? "Barlist" : "Det File";
            for (const std::string& value : values) {
                // Job 1234 and value A propose 1234-A. The user can type over it, and the answer,
                // not this proposal, names the file.
                const std::string name = jobnumber() + "-" + value;
                std::string answer;
                skipfailure([&] {
                    answer = app::trimnulls(platform::inputbox(
                        name + " Create " + kind + " for " + tools::ffieldcaption("F field value") + " = " + value +
                            twobreaks + "Enter S to skip this release" + twobreaks + "Click Okay to proceed",
                        "Create " + kind, name));
                });
                // Tested before the empty answer, because skipping moves on to the next value
                // while an empty answer ends the whole run.
                if (app::sametext(answer, "S")) continue;
                if (answer.empty()) {
                    skipfailure([] { platform::msgbox("Selective Takeoff Procedure cancelled by operator"); });
                    // The break leaves the loop over the values, and this flag keeps the second
                    // pass from starting. Files already written stay and are still offered to the
                    // release file.
                    stopped = true;
                    break;
                }
                // Paths are remembered on the first pass alone, since the detailing files of the
                // second pass normally carry the same release numbers.
                takeoff(pass == 2, answer, value, pass == 1);
            }
        }
    }
    releasecheck(created, createallbarlistsperrelvalues);
}

}  // namespace detailing
