// Moving and copying a block of lines to the row where "C" or "M" (or "'C"
// and "'M") was typed: the block asked for, whole callouts moved, copies
// with new call numbers and function groups (several copies at once with
// their own TIMES, "MC"; in reverse order, "REV"), then the page shown with
// the cursor on the first line put there.
#include <algorithm>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/marks/varygroups.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/takeoff/structuredrawing.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/rowentry/rowentry.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/engine/linereversal.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";
const std::string twobreaks = crlf + crlf;
// Call numbers are 16-bit: copies past the last one stay without.
constexpr int32_t maxcallno = 32767;

// The texts below join a number straight to the word before it, as in "on line" + num(i), and
// count on strnumber to bring the space.
std::string num(int64_t n) { return app::strnumber(static_cast<double>(n)); }

std::string blockprompt(const std::string& opword) {
    return "Enter start line, end line to " + opword + " (separate with comma)" + crlf +
           "OR enter just a line number, if only 1 line";
}

// The examples shown here have to agree with the parsing in movecopylines: a negative first value
// is the decrease, and each value after it makes one copy.
std::string multicopyprompt(const std::string& opword) {
    return blockprompt(opword) + twobreaks +
           "Follow this with MC then the X field (Times multiplier) DECREASE for the existing lines, followed by" + crlf +
           "the Times multiplier for each new group of lines" + twobreaks +
           "This example makes 3 new copies of lines 122 thru 134, and DECREASES the Times multiplier" + crlf +
           "of the Original lines by 10, and sets the Times multiplier value on the 3 new groups to 2 and 5 and 3" +
           crlf + "122,134 MC -10,2,5,3" + twobreaks + "The following makes 2 new copies of lines 122 thru 134," + crlf +
           "and sets the Times of the 2 new groups to 5 and 3" + crlf + "122,134 MC 5,3";
}

}  // namespace

// Returns false when the cell holds no such command, so the caller can treat the text as ordinary
// input. Once "C" or "M" is recognised, each path ends through done(), which empties the cell and
// returns true, whether the command was carried out, refused or given up. In the code column the
// apostrophe is required; elsewhere it is optional.
bool RowEdit::movecopylines(bool codecolumn) {
    std::string command = app::trimnulls(celltext);
    if (codecolumn && !command.starts_with("'")) return false;
    if (command.starts_with("'")) command = command.substr(1);
    command = app::uppercase(command);
    if (command != "C" && command != "M") return false;

    s.leavinglinebusy = true;
    auto& lines = s.barlist();
    bool moving = command == "M";
    std::string opword = moving ? "Move" : "Copy";
    std::string prompt = blockprompt(opword);
    if (!moving)
        prompt += twobreaks + "For MULTIPLE COPIES, in the box enter only: MC" + twobreaks +
                  "Add REV to reverse the order of the lines as they are copied";
    // Upper case lets "mc" and "rev" be found by the searches below. A cancelled box gives empty
    // text, which the comma test further down turns into a quiet end.
    std::string reply = app::uppercase(platform::inputbox(prompt, opword + " Lines Function", ""));

    bool multicopy = false;
    int32_t mccount = 0, timesdecrease = 0;
    // Values are read from index 1, so 21 entries hold the 20 that the cap on mccount allows.
    std::vector<std::string> mcvalues(21);
    if (reply.starts_with("MC")) {
        // MC means copying even when the command typed was "M".
        moving = false;
        reply = app::uppercase(platform::inputbox(multicopyprompt(opword), "MULTIPLE COPY Lines Function", ""));
        std::size_t at = reply.find("MC");
        // REV and MC do not combine. With REV in this second box the multiple copy is not parsed,
        // and "122,134 REV" goes on as a single reversed copy.
        if (reply.find("REV") != std::string::npos) at = std::string::npos;
        if (at != std::string::npos) {
            int16_t count = 0;
            app::splittext(",", app::trimnulls(reply.substr(at + 2)), mcvalues, count);
            mccount = std::min<int32_t>(count, 20);
            // With "-10,2,5,3" four values are counted; the first is negative, so timesdecrease
            // becomes -10 and three copies remain. With "5,3" nothing is decreased and there are
            // two copies.
            if (mccount >= 1 && app::val(mcvalues[1]) < 0) {
                timesdecrease = app::clng(app::val(mcvalues[1]));
                --mccount;
            }
            // A decrease alone, such as "MC -10", leaves no copies to make. The emptied reply then
            // ends the command at the comma test.
            if (mccount < 1) {
                app::soundalert();
                reply.clear();
            } else {
                reply = app::trimnulls(reply.substr(0, at));
                multicopy = true;
            }
        }
    }

    bool reverseorder = false;
    // The word is taken out for a move as well, or the numbers would not parse, but only a copy
    // acts on it.
    if (reply.find("REV") != std::string::npos) {
        reply = app::replacetext(reply, "REV", "");
        if (!moving) {
            reverseorder = true;
            opword += " (reverse order)";
        }
    }

    auto done = [&] {
        celltext.clear();
        return true;
    };
    // A single number stands for a block of one line: "122" becomes "122,122". An empty reply
    // becomes "," and is turned away by the next test, as is a reply with nothing before or after
    // its comma.
    if (reply.find(',') == std::string::npos) reply = reply + "," + reply;
    const std::size_t comma = reply.find(',');
    if (comma == 0 || comma + 1 >= reply.size()) return done();
    const std::string first = app::trimnulls(reply.substr(0, comma)), second = app::trimnulls(reply.substr(comma + 1));
    // A block that is no pair of numbers is no block.
    if (!app::isnumeric(first) || !app::isnumeric(second)) return done();
    const int32_t last = s.lastline();
    // Only the end is cut back to the last line. A start beyond the end, as with "200,210" in a
    // list of 150 lines, is not swapped or corrected: it gives a block of zero lines, for which
    // the work after the question is skipped.
    int32_t blockstart = std::max<int32_t>(app::isinteger16(first), 1);
    int32_t blockend = std::min(std::max<int32_t>(app::isinteger16(second), 1), last);
    int32_t targetline = arrayindex;
    // Looks the line up again at each call, so no reference is held across the insertion and
    // deletion, which change the list.
    auto at = [&](int32_t i) -> datafiles::Barline& { return lines[static_cast<std::size_t>(i)]; };

    // A block cannot be moved into itself. This also means that later the target is either above
    // the whole block or below it.
    if (moving && blockstart <= targetline && targetline <= blockend) {
        platform::msgbox("Not able to move these lines to line" + num(targetline), platform::vbOKOnly, "Move Lines");
        return done();
    }
    // A moved line keeps its call number, so a callout has to move whole. For each numbered line
    // the first and last line of its callout must both lie inside the block; lines with number 0
    // belong to none.
    if (moving) {
        for (int32_t i = blockstart; i <= blockend; ++i) {
            const int16_t callno = at(i).callno;
            if (callno == 0) continue;
            int32_t firstline = 0, lastofcallout = 0;
            cad::Lastorfirstlineofcallout(lines, callno, true, firstline);
            cad::Lastorfirstlineofcallout(lines, callno, false, lastofcallout);
            if (firstline < blockstart || lastofcallout > blockend) {
                app::soundalert();
                platform::msgbox("Not able to move just part of existing callout #" + num(callno), platform::vbOKOnly,
                                 "Move Lines");
                return done();
            }
        }
    }
    // Each line must keep a Times of at least 1 after the decrease. For -10 a line with 11 passes
    // and ends at 1, while 10 or less cancels the whole command. Comment and blank lines in the
    // block are held to this too.
    if (multicopy && timesdecrease < 0) {
        for (int32_t i = blockstart; i <= blockend; ++i) {
            if (at(i).times > -timesdecrease) continue;
            app::soundalert();
            platform::msgbox("Multiple Copy process cancelled!" + twobreaks + "The Times value on line" + num(i) +
                                 " is" + num(at(i).times) + " Times" + twobreaks +
                                 "This Times value can not be decreased by" + num(-timesdecrease),
                             platform::vbOKOnly + platform::vbExclamation, "Multiple Copy Lines Failed");
            return done();
        }
    }

    // Every function line of the block starts a new group in each copy:
    // which group of a copy each line of the block joins (0: none).
    const int32_t copies = mccount >= 1 ? mccount : 1;
    const int32_t blocklines = std::max(blockend - blockstart + 1, 0);
    std::vector<int32_t> groupofline(static_cast<std::size_t>(blocklines) + 1, 0);
    std::vector<int16_t> newgroups;
    if (!moving && blocklines > 0) {
        int32_t groups = 0;
        for (int32_t k = 1; k <= blocklines; ++k) {
            const int16_t g = at(blockstart + k - 1).functiongroup;
            // A group is counted at its first function line that is not a comment. Lines whose
            // function line is outside the block, or stands below them, keep 0 and are copied
            // without a group.
            if (g <= 0 || groupofline[static_cast<std::size_t>(k)] != 0 ||
                !bending::isfunctionlinenotcomment(at(blockstart + k - 1)))
                continue;
            ++groups;
            for (int32_t j = k; j <= blocklines; ++j)
                if (at(blockstart + j - 1).functiongroup == g && groupofline[static_cast<std::size_t>(j)] == 0)
                    groupofline[static_cast<std::size_t>(j)] = groups;
        }
        // One entry for each function group of each copy: 2 groups in 3 copies ask for 6. If they
        // cannot all be had, the command ends here, before a line has been touched.
        std::vector<int32_t> wanted(static_cast<std::size_t>(groups * copies));
        for (std::size_t n = 0; n < wanted.size(); ++n) wanted[n] = static_cast<int32_t>(n) + 1;
        if (!bending::newfunctiongroups(lines, wanted, newgroups)) {
            app::soundalert();
            bending::nofunctiongroupsleft(lines, static_cast<int32_t>(wanted.size()));
            return done();
        }
    }
    // The new group of line k of copy c.
    auto newgroup = [&](int32_t c, int32_t k) -> int16_t {
        const int32_t g = groupofline[static_cast<std::size_t>(k)];
        if (g == 0) return 0;
        const std::size_t groups = newgroups.size() / static_cast<std::size_t>(copies);
        // The numbers lie copy after copy. With 2 groups in each copy, group 1 of copy 2 is at
        // index (2 - 1) * 2 + 0 = 2.
        return newgroups[static_cast<std::size_t>(c - 1) * groups + static_cast<std::size_t>(g - 1)];
    };

    std::string title, question = twobreaks + "Are you SURE";
    if (multicopy) {
        title = "Make" + num(mccount) + " Copies of pre-existing lines" + num(blockstart) + " thru" + num(blockend) +
                " To line" + num(targetline);
        if (timesdecrease < 0)
            question = title + twobreaks + "Note: This will decrease the Times value in the original lines by" +
                       num(-timesdecrease) + question;
    } else {
        question = "Are you SURE";
        title = opword + " Lines" + num(blockstart) + " thru" + num(blockend) + " to Line" + num(targetline);
    }
    if (platform::msgbox(question, platform::vbYesNo + platform::vbQuestion, title) != platform::vbYes) return done();

    platform::ui().setcursor(platform::Cursor::Hourglass);
    // A failure inside drops the rest of this work, but the cursor is still put back and the cell
    // emptied.
    if (blockend >= blockstart) skipfailure([&] {
            int32_t highestcallno = 0;
            cad::Callnohigh(lines, highestcallno);
            auto& dwork = s.dwork;
            dwork.assign(static_cast<std::size_t>(blocklines * copies) + 1, datafiles::Barline{});
            auto slot = [&](int32_t c, int32_t k) -> datafiles::Barline& {
                return dwork[static_cast<std::size_t>((c - 1) * blocklines + k)];
            };
            auto source = [&](int32_t k) -> datafiles::Barline& { return at(blockstart + k - 1); };
            for (int32_t c = 1; c <= copies; ++c) {
                for (int32_t k = 1; k <= blocklines; ++k) {
                    datafiles::Barline& d = slot(c, k);
                    d = source(k);
                    if (moving) continue;
                    functioncodes::clearlinelinks(d, true);
                    // Zero also marks the line as not yet numbered for the loop below, which would
                    // otherwise pass over it.
                    d.callno = 0;
                    d.functiongroup = 0;
                    if (!multicopy) continue;
                    if (timesdecrease == 0) {
                        d.times = app::clng(app::val(mcvalues[static_cast<std::size_t>(c)]));
                    } else {
                        // The original is reduced during the first copy only; otherwise three
                        // copies with -10 would take 30 from it.
                        if (c == 1) source(k).times += timesdecrease;
                        // Entry 1 holds the decrease, so copy 1 takes entry 2, and so on.
                        d.times = app::clng(app::val(mcvalues[static_cast<std::size_t>(c + 1)]));
                    }
                }
            }
            if (!moving) {
                // One new call number per callout of each copy, one new group per function group.
                for (int32_t c = 1; c <= copies; ++c) {
                    for (int32_t k = 1; k <= blocklines; ++k) {
                        const int16_t n = source(k).callno;
                        if (n <= 0) continue;
                        const int32_t fresh = highestcallno + 1;
                        if (fresh > maxcallno) continue;
                        bool taken = false;
                        // The first line of a callout hands the fresh number to all lines of that
                        // callout in this copy. Its later lines then find nothing left to number
                        // and use up no number. With 40 as the highest, a block with callouts 7,
                        // 7, 9 becomes 41, 41, 42 in copy 1 and 43, 43, 44 in copy 2.
                        for (int32_t j = k; j <= blocklines; ++j) {
                            if (source(j).callno != n || slot(c, j).callno != 0) continue;
                            slot(c, j).callno = static_cast<int16_t>(fresh);
                            taken = true;
                        }
                        if (taken) {
                            highestcallno = fresh;
                            skipfailure([&] { cad::growdrawnitems(fresh); });
                        }
                    }
                    for (int32_t k = 1; k <= blocklines; ++k) slot(c, k).functiongroup = newgroup(c, k);
                }
                for (std::size_t i = 1; i < dwork.size(); ++i) {
                    // Lines that had no call number in the original get one each here, except
                    // blank ones.
                    if (dwork[i].callno == 0 && !bending::islineblank(dwork[i]) && highestcallno < maxcallno)
                        dwork[i].callno = static_cast<int16_t>(++highestcallno);
                    // Copies take these two fields from the row where the command was typed, not
                    // from their originals. That row has to be read before the insertion shifts
                    // the list. Moved lines keep their own values.
                    dwork[i].fab = at(targetline).fab;
                    dwork[i].relcode = at(targetline).relcode;
                }
            }
            // Only a single copy can be reversed, so the array holds just one block here.
            if (reverseorder) functioncodes::reverselinekeepgroups(dwork);
            s.insertarraylines(targetline);
            if (targetline > s.lastline()) targetline = s.lastline();
            const int32_t n = static_cast<int32_t>(dwork.size()) - 1;
            if (moving) {
                if (targetline >= blockstart) s.deletearraylines(blockstart, blockend);
                else s.deletearraylines(blockstart + n, blockend + n);
            }
            app::waitseconds(0.15f);
            // The page is settled before the cursor is placed, since the cell is addressed by its
            // grid row and not by its list line.
            if (!s.samescreen(targetline, s.vsbCurrenttopindex.value()))
                s.settopline(s.pagetopforline(targetline));
            else
                s.showpageforline(targetline);
            s.zactivaterowcol(s.gridrowforline(targetline), 9);
        });
    platform::ui().setcursor(platform::Cursor::Default);
    return done();
}

}  // namespace detailing
