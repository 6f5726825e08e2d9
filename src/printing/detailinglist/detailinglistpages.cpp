// The detailing list's line loop: each printed line handed to the rows,
// with the page and block breaks of every layout, the page-break marker,
// the text markers and the two passes of the bent-first list; the page
// end after the totals and the number of the last page.
#include <string>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"
#include "printing/detailinglist/detailinglisttexts.h"

namespace printing {

namespace {

// "Multiple": the whole quotient times the divisor gives the number back.
bool multipleof(int32_t number, int32_t divisor) { return divisor != 0 && number % divisor == 0; }

// Compares in upper case with nulls trimmed, so a marker containing letters must be passed in
// capitals.
bool beginswith(const std::string& text, const char* marker) {
    return app::uppercase(app::trimnulls(text)).starts_with(marker);
}

std::string withoutbackquotes(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != '`') result += c;
    return result;
}

}  // namespace

void Detailinglistprintout::lineloop() { printlistlines(); }

void Detailinglistprintout::pageend() { dlendpage(); }

void Detailinglistprintout::printlastpagenumber() { printpagenumber(); }

// Takes printlines in order and, for each line, computes its values, decides on a block or page
// break, and prints the row. The break is settled before the row, so the line that triggers it
// becomes the first on the new page. rowat and the line counters are shared with the steps called
// here.
void Detailinglistprintout::printlistlines() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    const bool sheet = cutsheet() || tabloid() || legal();
    const int32_t count = app::ubound(printlines);
    p.dlrowcount = 0;
    bentpass = p.dlbentfirst != 0;
    // One marker line anywhere turns the automatic line counts off for the whole list; pages then
    // break at markers and at the row limit.
    pagebreakcount = countmarkerlines(printlines);
    sheetline = 0;
    firstprintedindex = 0;
    lastprintedindex = 0;
    bool notfirstonpage = false;

    for (lineindex = 1; lineindex <= count; ++lineindex) {
        p.dllastline = lineindex == count ? -1 : 0;
        runstep(&Detailinglistprintout::computelinevalues);
        datafiles::Barline& line = printlines[static_cast<std::size_t>(lineindex)];
        const bool marker = ismarkerline(line);

        bool printrow = true;
        // Only the first page starts here; later ones are opened in the break branch below.
        if (!p.dlpagestarted) {
            p.dlpagestarted = -1;
            const std::string title = app::trimnulls(v.opt008);
            pagetitle = title.empty() ? "** REBAR CUT SHEET & SHIPPING LIST **" : "** " + title + " **";
            // The header never takes the emphasis of the line before it.
            p.dlmarkedline = 0;
            runstep(&Detailinglistprintout::printpageheader);
            if (!p.dlbentfirst) runstep(&Detailinglistprintout::printcolumnheadings);
        } else {
            bool newblock = false;
            if (varystraight() && lineindex > 1 &&
                line.varygroup != printlines[static_cast<std::size_t>(lineindex) - 1].varygroup) {
                if (p.dlvaryblock < 3) {
                    p.dlrowcount = 0;
                    rowat = 0;
                    ++p.dlvaryblock;
                    newblock = true;
                } else {
                    // A group change in the third block has no block left to move to. Row 500 is
                    // past the page's last row, so the row test below starts a new page.
                    rowat = 500;
                }
            }
            if (!newblock) {
                sheetline = lineindex - skippedlines - 1 - joinedlines;
                // With bend pictures the page ends four rows early.
                const bool newpagewanted = p.detbendpictures && rowat >= pagerows - 4;
                const bool automatic = pagebreakcount == 0 && notfirstonpage;
                // The sheets break by line count and the first bent pass has no row limit of its
                // own; a marker in the list brings the row limit back for both.
                const bool fullcounts = !(sheet || (p.dlbentfirst && bentpass)) || pagebreakcount > 0;
                const bool pagebreak = (fullcounts && rowat >= pagerows) || newpagewanted ||
                                       (cutsheet() && automatic && multipleof(lineindex - skippedlines - 1, 22)) ||
                                       (tabloid() && automatic && multipleof(sheetline, v.detlistspacing)) ||
                                       (legal() && automatic && multipleof(sheetline, v.detlistspacing2)) || marker;
                if (!pagebreak) {
                    notfirstonpage = true;
                } else if (varystraight() && p.dlvaryblock < 3) {
                    // The break only starts the next block across the page.
                    p.dlrowcount = 0;
                    rowat = 0;
                    ++p.dlvaryblock;
                } else {
                    if (varystraight()) p.dlvaryblock = 1;
                    // The footer belongs to the page being closed, so it must be printed before
                    // dlendpage.
                    if (sheet) runstep(&Detailinglistprintout::printpagefooter);
                    dlendpage();
                    p.dlpagestarted = -1;
                    rowat = 0;
                    p.dlmarkedline = 0;
                    runstep(&Detailinglistprintout::printpageheader);
                    runstep(&Detailinglistprintout::printcolumnheadings);
                    // The marker itself prints no row.
                    if (marker) printrow = false;
                    notfirstonpage = false;
                }
            }
        }

        if (printrow) {
            // Tested first, because three backquotes also begin with two and would otherwise count
            // as emphasis.
            if (beginswith(line.commentexpanded.raw(), "```")) {
                line.commentexpanded = "";
            } else {
                p.dlmarkedline =
                    beginswith(line.comment.raw(), "``") || beginswith(line.commentexpanded.raw(), "``") ? -1 : 0;
                if (p.dlmarkedline) {
                    // Removes every backquote in the text, not just the leading ones.
                    line.comment = withoutbackquotes(line.comment.raw());
                    line.commentexpanded = withoutbackquotes(line.commentexpanded.raw());
                }
            }
            runstep(&Detailinglistprintout::printbarlinerow);
            // The second pass starts once the last line has been printed. lineindex goes to 0
            // because the loop's increment makes it 1, and clearing bentpass keeps this from
            // happening again.
            if (p.dlbentfirst && bentpass && lineindex == count) {
                // Every line goes to the rows once more, from the table's
                // heading row.
                bentpass = false;
                rowat = blockheadrow;
                lineindex = 0;
                continue;
            }
        }
        lastprintedindex = lineindex;
        if (firstprintedindex == 0) firstprintedindex = lineindex;
    }

    // The last page meets no break in the loop, so its footer is printed here.
    if (cutsheet() || tabloid() || legal()) runstep(&Detailinglistprintout::printpagefooter);
    // The page stays open when no totals chart follows, or when the totals are to share a page
    // with the list; pageend can close it later.
    const bool totalsfirst = cutsheet() && v.opt039 && !p.dettotalspageonly;
    if (!nototalschart && !totalsfirst && !totalsonpageone) dlendpage();
}

}  // namespace printing
