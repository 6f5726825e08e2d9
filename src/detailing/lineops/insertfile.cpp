// Lines of another bar list file inserted into the open list before a
// line: their function groups renumbered past the open list's, their
// drawing links cleared, their marks checked against the open list's
// marks. With ERASE they leave the other file, which moves them from one
// release to another; the open list is saved before the other file is
// rewritten, so that the moved lines are on disk in one of the two files
// at every moment.
#include <unordered_map>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/varygroups.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/deletefiles.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";
const std::string cancelledtext = "Process Cancelled - No Lines Copied";

std::string number(int32_t n) { return app::strnumber(n); }
// The number with its sign blank, padded or cut to five characters.
std::string pad5(int32_t n) { return app::leftchars(number(n) + "     ", 5); }

}  // namespace

// Works in stages: check the file, ask, read it, cut the range, build the copies in dwork, compare
// marks, then insert. Until insertarraylines runs the open list is unchanged, so every earlier
// return or cancel leaves its lines as they were. The other file is rewritten only at the very
// end, and only when erasing was asked for.
void CADfrmBarlst::insertfileatlinex(const std::string& zfile, int32_t insertline, int32_t copyfilestartline,
                                     int32_t copyfileendline, bool deletelinesfrompreexistingfile,
                                     bool eraseffields) {
    const std::string name = app::trimnulls(zfile);
    const std::string path = datafiles::barlistpath(name);
    if (insertline < 1) insertline = 1;
    // A line past the end means appending: with 20 lines, 35 becomes 21, while 20 still inserts
    // before the last line.
    if (insertline > lastline()) insertline = lastline() + 1;

    if (!app::fileexists(path)) {
        skipfailure([] { app::soundalert(); });
        skipfailure([&] { platform::msgbox(name + " - File Not Found"); });
        return;
    }
    // Erasing from the open release's own file would bring the lines back
    // with the next save, doubled.
    if (deletelinesfrompreexistingfile && app::sametext(path, detfilename)) {
        skipfailure([] { app::soundalert(); });
        skipfailure([&] {
            platform::msgbox(name + " is the release open on this screen." + crlf +
                                 "Lines can not be ERASED from the file they are copied into." + crlf + crlf +
                                 "No action taken",
                             platform::vbOKOnly + platform::vbExclamation);
        });
        return;
    }

    // The range 1 thru 9999 stands for the whole file. The title shows the range as it was passed,
    // since the file has not been read yet and its length is unknown.
    const std::string what = copyfilestartline == 1 && copyfileendline == 9999
                                 ? std::string("Copy All Lines")
                                 : "Copy Lines" + number(copyfilestartline) + " thru" + number(copyfileendline);
    const std::string prompt =
        (deletelinesfrompreexistingfile ? "WARNING: Lines will be ERASED from file " + name : std::string()) + crlf +
        "Are you SURE";
    if (platform::msgbox(prompt, platform::vbYesNo + platform::vbQuestion,
                         what + " from File " + name + " at Line" + number(insertline)) != platform::vbYes)
        return;

    std::vector<datafiles::Barline> other;
    try {
        // The lines come from disk. Copying the open release into itself is allowed when nothing
        // is erased, and then brings in the lines as last saved, without later edits on the
        // screen.
        datafiles::readbarlistlines(path, other, false);
    } catch (const platform::Error& e) {
        skipfailure([&] { platform::msgbox(std::string(e.what()) + crlf + crlf + cancelledtext); });
        return;
    }
    // Slot 0 is not a line, so the last line number is one less than the size.
    const int32_t otherlast = static_cast<int32_t>(other.size()) - 1;
    if (copyfilestartline < 1) copyfilestartline = 1;
    if (copyfileendline > otherlast) copyfileendline = otherlast;
    // A reversed range shrinks to its first line, and a start past the end of the file is then
    // caught by the next test. With 40 lines in the file, 1 thru 9999 becomes 1 thru 40, 30 thru
    // 20 becomes 30 thru 30, and 50 thru 60 becomes 50 thru 50 and is refused. A file without
    // lines is refused the same way.
    if (copyfileendline < copyfilestartline) copyfileendline = copyfilestartline;
    if (copyfileendline > otherlast) {
        skipfailure([&] {
            platform::msgbox("Invalid line numbers to copy from:" + number(copyfilestartline) + " thru" +
                                 number(copyfileendline),
                             platform::vbOKOnly, "COPY FAIILED: Invalid Line Numbers");
        });
        return;
    }

    // The copied lines; function groups of the other file stay together
    // under numbers the open list does not use.
    const int32_t count = copyfileendline - copyfilestartline + 1;
    // Holds each group number once, in order of first appearance, while groupindex gives its
    // position. Copied lines with groups 7, 7, 3, 7 give 7 and 3 at positions 0 and 1. Zero or
    // less means no group and is not mapped.
    std::vector<int32_t> oldgroups;
    std::unordered_map<int32_t, std::size_t> groupindex;
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t group = other[static_cast<std::size_t>(copyfilestartline + k - 1)].functiongroup;
        if (group > 0 && groupindex.emplace(group, oldgroups.size()).second) oldgroups.push_back(group);
    }
    std::vector<int16_t> newgroups;
    // newgroups runs parallel to oldgroups, so one position serves both. When there are not enough
    // numbers the copy ends here, before dwork is touched.
    if (!bending::newfunctiongroups(barlist(), oldgroups, newgroups)) {
        bending::nofunctiongroupsleft(barlist(), static_cast<int32_t>(oldgroups.size()));
        skipfailure([&] { platform::msgbox(cancelledtext, platform::vbOKOnly, ""); });
        return;
    }
    // One slot more than the count, because insertarraylines leaves out slot 0.
    dwork.assign(static_cast<std::size_t>(count) + 1, datafiles::Barline{});
    for (int32_t k = 1; k <= count; ++k) {
        datafiles::Barline& b = dwork[static_cast<std::size_t>(k)];
        b = other[static_cast<std::size_t>(copyfilestartline + k - 1)];
        if (eraseffields) {
            b.fab = "";
            b.relcode = 0;
        }
        // The group is read before the links are cleared and written back after, so the new number
        // stands whatever clearlinelinks does to the field.
        const int32_t group = b.functiongroup;
        functioncodes::clearlinelinks(b, false);
        if (group > 0) b.functiongroup = newgroups[groupindex.at(group)];
    }

    // Copied marks that the open list already uses.
    std::string report;
    // report collects every match, equal or not, and conflicts only those whose data differ.
    // conflicting keeps the dwork positions for renaming; a position can appear twice when several
    // open lines carry the mark, which does no harm.
    std::string conflicts;
    std::vector<int32_t> conflicting;
    const auto& lines = barlist();
    for (int32_t k = 1; k <= count; ++k) {
        const datafiles::Barline& copied = dwork[static_cast<std::size_t>(k)];
        if (copied.mark.isblank()) continue;
        // The search does not stop at the first match, so one copied line can be reported against
        // several open lines. The copies are not compared with each other, as they are not in the
        // list yet.
        for (int32_t i = 1; i <= lastline(); ++i) {
            const datafiles::Barline& open = lines[static_cast<std::size_t>(i)];
            if (!app::sametext(copied.mark.text(), open.mark.text())) continue;
            // Takes its line by value, so the blanking touches only the copies being compared.
            // Lines that differ only in quantities, estimating multiplier, comment or F field thus
            // count as the same mark.
            auto bare = [](datafiles::Barline b) {
                b.req = b.times = b.qty = 0;
                b.estmult = 0.0f;
                b.comment = "";
                b.fab = "";
                return b;
            };
            datafiles::Barline a = bare(copied);
            datafiles::Barline o = bare(open);
            std::string difference;
            const bool same = bending::comparelines(a, o, difference) || bending::samelineexceptfrel(a, o);
            const std::string mark = open.mark.text();
            const std::string from = " (From Line " + app::rtrimnulls(pad5(copyfilestartline + k - 1));
            const std::string at = " at New Line " + pad5(insertline + k - 1);
            if (same) {
                report += "Note: Mark " + mark + " Matches pre-existing line=" + std::to_string(i) +
                          " at New Line=" + pad5(insertline + k - 1) + from + " in the file being copied)" + crlf;
            } else {
                report += std::string(crlf) + "WARNING!! Mark " + mark + at + from +
                          " in the file being copied)    Different Data for this mark!! " + difference + crlf + crlf;
                conflicting.push_back(k);
                conflicts += std::string(crlf) + "WARNING!! Mark " + mark + at + from +
                             " in the other file)   Different Data for this mark!! " + difference + crlf;
            }
        }
    }

    bool cancelled = false;
    if (!app::isblank(report)) {
        const std::string two = std::string(crlf) + crlf;
        cancelled = platform::msgbox(report + crlf + "PROCEED ANYWAY?", platform::vbOKCancel,
                                     "CAUTION: These Line(s) Match Marks already in this file - Proceed anyway?") ==
                    platform::vbCancel;
        // Starts as Cancel, so that cancelling the first box skips the second question and still
        // ends in the last branch below.
        int answer = platform::vbCancel;
        if (!cancelled)
            answer = platform::msgbox(
                app::replacetext(conflicts, two, crlf) + two + "You may want to print this screen now. Here's how:" +
                    two + "1) Press the 'Print Screen' button NOW (it is near the 'Scroll Lock' key on your keyboard)" +
                    two + "2) MEMORIZE steps 4) and 5) below, BEFORE going on to step 3)" + two +
                    "3) Now that you've MEMORIZED steps 4) and 5), click 'OK'" + two +
                    "4) Click on the 'Setup Menu' button at the top of the blue screen" + two +
                    "5) Click on the 'Print Screen' button on the menu" + two + crlf +
                    "Change all conflicting marks to 'Changeme'?",
                platform::vbYesNoCancel + platform::vbCritical + platform::vbDefaultButton3,
                "CAUTION: These Line(s) Match Marks already in this file - Change all conflicting marks to "
                "'Changeme'?");
        if (answer == platform::vbYes) {
            // Only the copies in dwork are renamed; the lines already in the open list keep their
            // marks.
            for (int32_t k : conflicting) dwork[static_cast<std::size_t>(k)].mark = "Changeme";
        } else if (answer == platform::vbNo) {
            // Keeping the conflicting marks needs one more confirmation, with Cancel as the
            // default button.
            cancelled = platform::msgbox("WARNING!! If you proceed, conflicting mark data will exist in this file!!",
                                         platform::vbOKCancel + platform::vbCritical + platform::vbDefaultButton2,
                                         "") == platform::vbCancel;
            if (!cancelled)
                platform::msgbox("Conflicting Mark data lines now exist in this file" + two +
                                     "Please investigate conflicting mark data NOW!!",
                                 platform::vbOKOnly + platform::vbCritical, "");
        } else {
            cancelled = true;
        }
        if (cancelled) skipfailure([] { platform::msgbox(cancelledtext, platform::vbOKOnly, ""); });
    }

    if (!cancelled) {
        insertarraylines(insertline);
        if (deletelinesfrompreexistingfile) {
            // The moved lines reach this release's file before they leave
            // the other one.
            skipfailure([&] { savebarlst(false, false); });
            // A failing save is swallowed above, so this flag decides whether the other file may
            // be touched. Without a complete save the lines stay in that file too.
            if (lastsavecomplete) {
                // Works on the lines in memory with the range already cut to the file; the file
                // itself changes only when it is written next. If that write fails, the message
                // says that the lines were copied but not erased.
                datafiles::deletelinerange(other, copyfilestartline, copyfileendline);
                try {
                    datafiles::writebarlistlines(path, other);
                } catch (const platform::Error& e) {
                    skipfailure([&] {
                        platform::msgbox("The lines were copied, but could not be ERASED from file " + name + ":" +
                                         crlf + e.what());
                    });
                }
            } else {
                skipfailure([&] {
                    platform::msgbox("The lines were copied, but this release could not be saved, so they were "
                                     "not ERASED from file " +
                                     name + ".");
                });
            }
        }
    }
    // Runs after a cancel as well; only the early returns above leave the cursor where it was.
    cursortoblockline(insertline);
}

}  // namespace detailing
