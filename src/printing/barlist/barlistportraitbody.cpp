// The body of the portrait bar list: which sections print and in which
// order, the title of each, when a page is full, and the note row, the
// line-number stamps and, in layout 2, the notes from the release.
#include <string>

#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/marks/linecounts.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printxyfont.h"
#include "tools/fields/ffields.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// Draws the box alone, without column rules. The edges are local variables because printrowgrid
// takes them by reference and may move them.
void ruleline(int16_t row) {
    double left = 0, right = 76;
    printrowgrid(row, left, right, 0);
}

}  // namespace

// Runs once for each pass and copy, and starts by resetting the page state, so that nothing from
// an earlier body shifts the rows or adds to the totals of this one. Schedules, unit pricing and
// styles 2, 3 and 5 print all their lines through mainsection; other styles split them into bent,
// straight and mesh sections.
void Barlistprintout::portraitbody() {
    app::PrintingState& p = page();
    p.barlistcalls.push_back("body pass" + app::strnumber(pass) + " copy" + app::strnumber(copynumber) +
                             (p.countingpass ? " counting" : ""));
    // The first copy uses the page that is already open; later copies start their own, except
    // while counting, when nothing is drawn.
    if (copynumber > 1 && !p.countingpass) printsurface().NewPage();
    p.lineonpage = 0;
    p.nostr = 0;
    // False tells mainsection that no page has been opened yet, so it prints the header at the
    // first line that survives its filters.
    p.pagelabelpending = false;
    runningsize.clear();
    runningweight = 0;
    // Every body (each copy, each pass) carries the note line once.
    pendingnote = noteline;
    if (anyschedule() || unitpricingrun() || isstyletwothreefive()) {
        mainsection();
        return;
    }
    bool bent = false, straight = false, other = false;
    bending::countmaterialitems(lines, bent, straight, other);
    if (bent) {
        // Without a bent section mainsection does not run and noterow never prints the note, so it
        // goes directly below the header lines here.
        mainsection();
    } else if (!app::isblank(pendingnote)) {
        int16_t left = 0;
        printxybarlist(pendingnote, 0, 9.8, left);
        pendingnote.clear();
    }
    if (straight) straightsection();
    if (other) meshsection();
}

// Later choices override earlier ones: style 3 clears the title, yet a unit pricing list in that
// style still gets its own. Only the bend schedule settles it at once.
std::string Barlistprintout::sectiontitle() const {
    const app::PrintingState& p = page();
    if (p.bendschedule) return "** BENDING SCHEDULE **";
    std::string text = "** BENT BAR SCHEDULE **";
    if (p.dotschedule || p.barliststyle == 2 || p.barliststyle == 5)
        text = app::isblank(title) ? "**** BAR SCHEDULE ****" : title;
    if (p.barliststyle == 3) text.clear();
    if (p.elevenpoint) {
        text = "** UNIT PRICE LISTING **";
        if (completejob) {
            if (app::sametext(tagdateheading, "for all tag dates")) {
                text = "UNIT PRICE: COMPLETE JOB";
            } else {
                // askcompletejob builds this heading as "For Tag Dates A thru B". In upper case
                // the two replacements match, and the result is "JOB:  A - B".
                text = "JOB: " + app::replacetext(app::uppercase(app::trimnulls(tagdateheading)), "FOR TAG DATES", "");
                text = app::replacetext(text, "THRU", "-");
            }
        }
    }
    return text;
}

// Style 3 has a fixed form of 48 lines and counts them; the others compare the row last printed
// with pagelength.
bool Barlistprintout::pageisfull() const {
    const app::PrintingState& p = page();
    if (p.barliststyle == 3) return p.lineonpage >= 48;
    return cellrow >= pagelength;
}

// Walks the list, opening pages as they are needed, and closes with the last size total, the
// layout 2 notes and the page label. A line can be skipped before the page checks, so skipped
// lines neither open a page nor cause a break.
void Barlistprintout::mainsection() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const bool threepass = unitpricingrun() && completejob;
    const bool anystyle = isstyletwothreefive() || unitpricingrun();
    const int32_t count = static_cast<int32_t>(lines.size()) - 1;
    unitpriceweight = 0;
    unitpriceamount = 0;
    // A complete-job unit price report goes through the list three times, for rebar, then mesh,
    // then accessories, and unitpricetotals closes each round. Other printouts take one round
    // without sorting by kind.
    for (int16_t kind = 1; kind <= (threepass ? 3 : 1); ++kind) {
        for (int32_t i = 1; i <= count; ++i) {
            if (!app::isblank(pendingnote)) noterow();
            currentline = i;
            // Fills linevalues, which the size and bent tests below read, so it has to come before
            // them.
            portraitlinevalues(i);
            const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
            if (threepass) {
                const bool keep = kind == 1   ? app::isrebarsize(line.szgr.raw())
                                  : kind == 2 ? app::ismeshline(line)
                                              : bending::isaccessorymaterial(line);
                if (!keep) continue;
            }
            // An empty shipment filter lets all lines through; otherwise the line's F field must
            // match it.
            if (unitpricingrun() && !app::isblank(shipmentfilter) &&
                !app::sametext(tools::getffield(line), shipmentfilter))
                continue;
            // The plain bent section drops lines without a size and straight bars, which
            // portraitbody prints in later sections. A dot schedule keeps its straight bars.
            if (linevalues.size == 0 && !anystyle) continue;
            if (linevalues.bent == 0 && !p.dotschedule && !anystyle) continue;

            if (!p.pagelabelpending) {
                newpageunlesscounting(p.pagenumber);
                p.pagelabelpending = true;
                scheduletitle = sectiontitle();
                pageheader();
                portraitbarheadings();
            } else if (pageisfull()) {
                // The label belongs to the page being left and counts it, so it must come before
                // the new page takes its number.
                printpagelabel();
                newpageunlesscounting(p.pagenumber);
                p.pagelabelpending = true;
                // pageisfull tests cellrow, so the old page's last row must not carry over to the
                // new page.
                cellrow = 0;
                pageheader();
                portraitbarheadings();
            }

            if (isstyletwothreefive() && !unitpricingrun() && !app::isrebarsize(line.szgr.raw())) {
                // At the change from rebar to other material the open size total is closed. If
                // that added no line, a blank row is put in, so the two kinds are always set
                // apart.
                if (i > 1 && app::isrebarsize(lines[static_cast<std::size_t>(i) - 1].szgr.raw())) {
                    const int16_t rows = p.lineonpage;
                    sizetotalcheck();
                    if (p.lineonpage == rows) {
                        blankrow();
                        ++p.lineonpage;
                    }
                }
                compactrow(i);
            } else {
                barlinerow(i);
            }

            const bool stamp = (p.barliststyle == 2 || p.barliststyle == 5) && settings.opt415;
            if (stamp && !anyschedule() && !unitpricingrun() && !p.countingpass) {
                // The stamp is placed from cellrow, so it has to follow the printing of its row.
                std::string number = app::trimnulls(app::strnumber(i));
                int16_t left = 0;
                const double column = p.barliststyle == 2 ? 0.1 + p.pageleftoffset : 2.6;
                printxyfont(number, column, cellrow + 1.2, left, -1, 0, 900, 6.5, -1);
            }
        }
        unitpricetotals();
    }
    // One past the last line, so the closing sizetotalcheck does not take the last line for the
    // current one.
    currentline = count + 1;
    sizetotalcheck();
    if (p.layout2) {
        int16_t last = 0;
        // Keeps the highest note number that has text; blank notes before it still count as part
        // of the run.
        for (int16_t k = 1; k <= 10; ++k)
            if (!app::isblank(release.notes[static_cast<std::size_t>(k)].raw())) last = k;
        if (last > 0) notesfromrelease(last);
    }
    printpagelabel();
    if (!anyschedule() && !unitpricingrun()) newpageunlesscounting(p.pagenumber);
}

void Barlistprintout::noterow() {
    app::PrintingState& p = page();
    // Each line takes two rows: with toprows at 12, the first lands on row 14 and the next on 16.
    // Style 5 counts the note as two lines.
    cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    clearrowcells();
    rowcells[2] = pendingnote;
    pendingnote.clear();
    printshortrow();
    ruleline(cellrow);
    ++p.lineonpage;
    if (p.barliststyle == 5) ++p.lineonpage;
}

// Index 0 stands for the heading and 1 to last for the notes. Room is checked at the heading only,
// so the notes are not split by a page break.
void Barlistprintout::notesfromrelease(int16_t last) {
    app::PrintingState& p = page();
    auto note = [&](int16_t k) { return app::trimnulls(release.notes[static_cast<std::size_t>(k)].raw()); };
    for (int16_t k = 0; k <= last; ++k) {
        if (!p.pagelabelpending) {
            p.pagelabelpending = true;
            scheduletitle = "NOTES FROM RELEASE";
            pageheader();
        } else if (k == 0) {
            // With pagelength 80 and three notes, a cellrow of 75 or more moves the block to a new
            // page; otherwise one line is left empty above the heading.
            if (cellrow >= pagelength - (last + 2)) {
                printpagelabel();
                newpageunlesscounting(p.pagenumber);
                p.pagelabelpending = true;
                cellrow = 0;
                scheduletitle = "NOTES FROM RELEASE";
                pageheader();
            } else {
                ++p.lineonpage;
            }
        }
        std::string text;
        if (k == 0) {
            text = "NOTES FROM RELEASE";
        } else {
            // Notes run on in one row until it passes 80 characters.
            for (;;) {
                // Three notes of 30 characters make 31, 62 and 93 with their blanks, so the row
                // closes after the third. The inner loop moves k itself, and the outer one goes on
                // with the next unused note.
                text += " " + note(k);
                if (text.size() > 80 || k >= last) break;
                ++k;
            }
        }
        clearrowcells();
        rowcells[2] = text;
        cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
        printshortrow();
        ruleline(cellrow);
        ++p.lineonpage;
    }
}

}  // namespace printing
