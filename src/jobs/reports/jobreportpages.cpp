// The job report's pages: each job's weights (from its record, its
// releases' totals or their detailing bar lists), the job line, release
// lines, the per-size breakdown, the page headers and the totals line.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/language/generaldate.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "functioncodes/engine/barlinesupport.h"
#include "jobs/reports/jobreport.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"

namespace jobs {
namespace {

using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Columns count from 1 and a line is this wide: the last weight column ends exactly here, whether
// it starts at 67 with nine characters or at 70 with six.
constexpr int width = 75;
// The report adds and prints pounds, so a bar list totalled in kilograms is turned into pounds
// before it joins them: 1000 kg become 2204.6.
constexpr double poundsperkilogram = 2.2046;

std::string blankline() { return std::string(width, ' '); }

// Gives exactly n characters, so a longer text is cut and a shorter one filled with blanks. The
// blanks matter where the result is laid over a line that already holds something.
std::string padded(const std::string& text, std::size_t n) {
    std::string t = text;
    t.resize(n, ' ');
    return t;
}

std::string numbertext(int32_t n) { return " " + std::to_string(n); }

// Month and day go without leading zeros. The text serves as the upper end of the delivered test
// in releasepass.
std::string todaytext() {
    const app::CalendarDate d = app::datefromvalue(platform::clock().now());
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

}  // namespace

// Leaves linecount alone: callers that want their line to count towards the page raise it
// themselves and call pagecheck first.
void Jobreportwriter::write(const std::string& line) { report += line + "\r\n"; }

// Weights come in as pounds. Whole tons are made by adding half a ton before dividing by 2000, so
// 5000 pounds give 6000 / 2000 = 3. The estimate list shows the sum alone, at the column finish
// also uses for its total.
void Jobreportwriter::placeweights(std::string& line, double u, double s) const {
    if (c.estimatelist) {
        app::placetext(line, 61, app::fitnumber((u + s + 1000) / 2000, 6));
        return;
    }
    if (c.tons) {
        if (c.tenths) {
            // The tenths are divided without the added half ton and pushed right within eight
            // characters: "12.5" gets four blanks before it. Starting at 54, they end in column
            // 61, as do the six characters of whole tons that start at 56.
            const std::string tenths = app::formatvalue(app::numbertext((u + s) / 2000), "######.0");
            app::placetext(line, 54, app::leftchars(std::string(8 - std::min<std::size_t>(8, tenths.size()), ' ') + tenths, 8));
        } else {
            app::placetext(line, 56, app::fitnumber((u + s + 1000) / 2000, 6));
        }
        // Detailing weights carry no split into shipped and unshipped, so the sum stands by
        // itself.
        if (c.usedetailing) return;
        app::placetext(line, 63, app::fitnumber((u + 1000) / 2000, 6));
        app::placetext(line, 70, app::fitnumber((s + 1000) / 2000, 6));
        return;
    }
    app::placetext(line, 47, app::fitnumber(u + s, 9));
    if (c.usedetailing) return;
    app::placetext(line, 57, app::fitnumber(u, 9));
    app::placetext(line, 67, app::fitnumber(s, 9));
}

// Reads the running unshipped and shipped, so it must follow weighjob and come before a printing
// releasepass, which overwrites both. Contractor wins over job name for column 15; when both are
// chosen, jobprint puts the name on a second line. A bid date wins over a start date, and the
// contact shows when neither is chosen.
std::string Jobreportwriter::jobline(const Jobrecord& record, int32_t number) const {
    std::string line = blankline();
    app::placetext(line, 1, app::fitnumber(number, 4));
    app::placetext(line, 6, record.Jobnumber.text());
    if (c.showcontractor) app::placetext(line, 15, record.customer.text());
    else if (c.showjobname) app::placetext(line, 15, record.Jobname.text());
    const int column = c.tons ? 46 : 37;
    if (c.showbiddate) {
        if (!record.biddate.isblank()) app::placetext(line, column, app::datetext8(record.biddate.raw()));
    } else if (c.showstartdate) {
        if (!record.startdate.isblank()) app::placetext(line, column, app::datetext8(record.startdate.raw()));
    } else {
        app::placetext(line, column, app::leftchars(record.contact.text(), 8));
    }
    placeweights(line, unshipped, shipped);
    return line;
}

// Weighs one release from its .DET bar list, in pounds. The work needs the shared state switched
// to this job and to detailing mode, so mode, job and unit flags are kept first and put back at
// the end. The restoring stands outside skipfailure, so a failure in the reading or weighing it
// takes in still reaches it, and the weight is then 0.
double Jobreportwriter::detailingweight(const Jobrecord& record, const std::string& release) {
    auto& s = app::state();
    const bool estimating = s.core.modeestimating, barlisting = s.core.modebarlisting,
               detailing = s.core.modedetailing;
    const Jobrecord keptjob = s.core.currentjob;
    const bool si = s.core.sizeimperial, ss = s.core.sizesoftmetric, sh = s.core.sizehardmetric,
               li = s.core.lengthimperial, lm = s.core.lengthmetric, q = s.core.jobqtrflag;
    double weight = 0;
    platform::skipfailure([&] {
        s.core.modedetailing = true;
        const std::string path =
            app::replacetext(app::uppercase(datafiles::barlistpath(release)), ".DAT", ".DET");
        // The job must be current before setunitmodes, and the unit flags must be set before the
        // totals are tested for kilograms below.
        s.core.currentjob = record;
        app::setunitmodes();
        std::vector<datafiles::Barline> lines;
        datafiles::readbarlistlines(path, lines, false);
        functioncodes::clearfunctionandcommentlines(lines);
        bending::Weighttotalsarray totals;
        bending::weighttotalsall(lines, totals, false);
        weight = totals.grandtotalweight();
        if (!s.core.lengthimperial) weight *= poundsperkilogram;
    });
    s.core.modeestimating = estimating;
    s.core.modebarlisting = barlisting;
    s.core.modedetailing = detailing;
    s.core.currentjob = keptjob;
    s.core.sizeimperial = si;
    s.core.sizesoftmetric = ss;
    s.core.sizehardmetric = sh;
    s.core.lengthimperial = li;
    s.core.lengthmetric = lm;
    s.core.jobqtrflag = q;
    return weight;
}

// Walks the job's releases through the same filters in each pass. Weighing adds them up for the
// job and the grand figures; Printing starts the sums anew for each release and prints a line;
// Millcut only hands the bar lists on. The grand figures grow in the Weighing pass alone, since a
// job can go through both Weighing and Printing.
void Jobreportwriter::releasepass(const Jobrecord& record, Pass pass) {
    std::vector<Releaserecord> releases(2);
    // A missing release file gives nothing (its reader has said what it could not read).
    if (!datafiles::readrelease(record.Jobnumber.text(), releases)) return;
    // Releases start at index 1, and a single one with a blank number counts as none. This return
    // comes before the size table is cleared, which is why job clears it too.
    if (app::ubound(releases) <= 1 && (releases.size() < 2 || releases[1].Releasenumber.isblank())) return;
    // Weighing and Printing each fill the table from nothing; without this, a job that goes
    // through both would show doubled sizes. The Millcut pass must leave it, because job prints
    // the breakdown after that pass.
    if (pass != Pass::Millcut) sizetable = {};
    const std::string today = todaytext();
    for (std::size_t i = 1; i < releases.size(); ++i) {
        const Releaserecord& r = releases[i];
        if (c.materialfilter) {
            // Codes are brought to a common form before comparing: a blank code counts as "B", and
            // each code isepoxy accepts counts as "EP".
            std::string code = app::uppercase(r.Matcode.text());
            if (app::isblank(code)) code = "B";
            if (app::isepoxy(code)) code = "EP";
            if (!app::sametext(code, c.materialcode)) continue;
        }
        if (r.Releasenumber.isblank()) continue;
        if (c.daterange) {
            const std::string date = c.datekind == "Tag Date" ? r.datetagged.raw() : r.datetodeliver.raw();
            // Starts as false, so a release whose date can't be tested is left out.
            bool inrange = false;
            platform::skipfailure([&] { inrange = app::isdateinrange(date, c.datefrom, c.dateto); });
            if (!inrange) continue;
        }
        const std::string number = r.Releasenumber.text();
        if (pass == Pass::Millcut) {
            millcutcollect(datafiles::barlistpath(number), record);
            continue;
        }
        std::string line;
        if (pass == Pass::Printing) {
            line = blankline();
            app::placetext(line, 1, "   -");
            // Numbers up to eight characters start at column 6; longer ones are set to end in
            // column 13. Ten characters start at 14 - 10 = 4, over the dash.
            if (number.size() <= 8) app::placetext(line, 6, number);
            else app::placetext(line, 14 - static_cast<int32_t>(number.size()), number);
            const std::string usage = r.Materialusage.text();
            if (c.showorderanddelivery && c.tons) {
                // Cut so that the usage stops short of the order date: 20 characters from column
                // 15 end at 34, before the date at 36. The pounds layout below has room for 12,
                // ending at 26 before the date at 28.
                app::placetext(line, 15, app::leftchars(usage, 20));
                app::placetext(line, 36, app::datetext8(r.dateordered.raw()));
                app::placetext(line, 45, app::datetextordefault(r.datetodeliver.raw()));
            } else if (c.showorderanddelivery) {
                app::placetext(line, 15, app::leftchars(usage, 12));
                app::placetext(line, 28, app::datetext8(r.dateordered.raw()));
                app::placetext(line, 38, app::datetextordefault(r.datetodeliver.raw()));
            } else {
                app::placetext(line, 15, usage);
            }
            // The job's own sums are lost here, so its line and the test for leaving it out must
            // be done before this pass.
            unshipped = 0;
            shipped = 0;
        }
        if (c.usedetailing) {
            const double w = detailingweight(record, number);
            // The whole detailing weight goes to the shipped side; placeweights then prints just
            // the sum.
            shipped += w;
            if (pass == Pass::Weighing) grandshipped += w;
        } else {
            // Delivered means a delivery date from the start of 2000 up to today. A date that
            // can't be tested counts as undelivered.
            bool isdelivered = false;
            if (c.bydelivery)
                platform::skipfailure(
                    [&] { isdelivered = app::isdateinrange(r.datetodeliver.raw(), "01-01-2000", today); });
            for (int col = 1; col <= 4; ++col) {
                // Row 20 holds the totals of all sizes. Columns 1 and 2 are shipped straight and
                // bent, 3 and 4 unshipped straight and bent. By delivery, the release's date
                // decides instead, and all four columns go to one side; weighjob then adds those
                // sums to the grand figures.
                const double cell = r.totals(20, col);
                if (c.bydelivery) {
                    if (isdelivered) {
                        shipped += cell;
                        delivered += cell;
                    } else {
                        unshipped += cell;
                        undelivered += cell;
                    }
                } else if (col >= 3) {
                    unshipped += cell;
                    if (pass == Pass::Weighing) grandunshipped += cell;
                } else {
                    shipped += cell;
                    if (pass == Pass::Weighing) grandshipped += cell;
                }
            }
            if (c.sizebreakdown)
                for (int row = 1; row <= 20; ++row)
                    for (int col = 1; col <= 4; ++col)
                        sizetable[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] += r.totals(row, col);
        }
        if (pass == Pass::Printing) {
            placeweights(line, unshipped, shipped);
            releaseprint(line);
        }
    }
    // Sets the releases off from the next job; a size breakdown brings its own spacing.
    if (pass == Pass::Printing && !c.sizebreakdown) releaseprint(blankline());
}

// Sets the job's unshipped and shipped and adds them to the grand figures, once per job. The
// stored totals of the job record do when nothing is filtered; a split by delivery, a material,
// detailing files or a tag or delivery range need the releases summed one by one.
void Jobreportwriter::weighjob(const Jobrecord& record) {
    unshipped = 0;
    shipped = 0;
    if (c.bydelivery) {
        // Both must start at zero for each job, since a Printing pass adds to them as well.
        delivered = 0;
        undelivered = 0;
        releasepass(record, Pass::Weighing);
        unshipped = undelivered;
        shipped = delivered;
        grandunshipped += unshipped;
        grandshipped += shipped;
    } else if (c.materialfilter || c.usedetailing || c.tagordeliveryrange) {
        releasepass(record, Pass::Weighing);
    } else {
        unshipped = static_cast<double>(record.totals(20, 3)) + record.totals(20, 4);
        grandunshipped += unshipped;
        // When just unshipped jobs are wanted, a job with nothing unshipped adds no shipped weight
        // to the totals either, so these agree with the lines printed.
        if (unshipped != 0 || !c.onlyunshipped) {
            shipped = static_cast<double>(record.totals(20, 1)) + record.totals(20, 2);
            grandshipped += shipped;
        }
    }
}

void Jobreportwriter::job(const Jobrecord& record, int32_t number) {
    // A job without releases never clears the table: the last job's sizes
    // must not show under it.
    sizetable = {};
    if (c.millcut) {
        // In estimating the millcut reads one bar list under the job number, before any filter on
        // weight. Otherwise it reads the releases' lists further down, and just for jobs that are
        // printed.
        millcutfirstjob(record);
        if (app::state().core.modeestimating) millcutcollect(datafiles::barlistpath(record.Jobnumber.text()), record);
    }
    weighjob(record);
    // Built before any printing pass, which reuses the running sums for single releases.
    const std::string line = jobline(record, number);
    const bool leftout = (c.ignorezero && unshipped == 0 && shipped == 0) || (c.onlyunshipped && unshipped == 0);
    if (!leftout) {
        jobprint(record, line);
        if (c.materialfilter || c.usedetailing || c.showreleases) releasepass(record, Pass::Printing);
        if (c.millcut && !app::state().core.modeestimating) releasepass(record, Pass::Millcut);
    }
    if (c.sizebreakdown) {
        int cells = 0;
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col <= 4; ++col)
                if (sizetable[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != 0) ++cells;
        if (cells > 0) sizebreakdownof(record);
        else write("");
    }
}

// Starts a page when the count stands on a page's first line: with 25 to a page, at 1, 26 and 51.
// So the count must be raised before the call and the line written after it.
void Jobreportwriter::pagecheck(double pagesize) {
    if (std::fmod(linecount - 1, pagesize) == 0) pageheader();
}

// The count goes up by one per job, not per line written: a page takes 12 jobs of four lines in
// the estimate list, or 25 of two lines otherwise.
void Jobreportwriter::jobprint(const Jobrecord& record, std::string line) {
    linecount += 1;
    double pagesize = 25;
    if (c.estimatelist) {
        // The padded name fills columns 15 to 44 and so wipes out the contact or date that jobline
        // may have set at column 37.
        app::placetext(line, 15, padded(record.Jobname.text(), 30));
        app::placetext(line, 47, padded(record.enotes[1].text(), 16));
        app::placetext(line, 68, app::datetext8(record.biddate.raw()));
        pagesize = 12;
    }
    pagecheck(pagesize);
    write(line);
    if (c.estimatelist) {
        std::string second = blankline();
        app::placetext(second, 15, record.customer.text());
        app::placetext(second, 50, record.phoneno.text());
        write(second);
        std::string third = blankline();
        app::placetext(third, 15, record.enotes[2].text() + " " + record.enotes[3].text() + " ");
        write(third);
        write("");
    } else if (c.showcontractor && c.showjobname) {
        std::string second = blankline();
        app::placetext(second, 15, record.Jobname.text());
        // The column is known once pageheader has written a CONTACT heading, which the first job's
        // pagecheck brings about. Under a date heading it stays 0 and the phone number is left
        // out.
        if (contactcolumn > 0) app::placetext(second, contactcolumn, record.phoneno.text());
        write(second);
    } else {
        write("");
    }
}

// The range and criteria the report was asked for, centred under a page's
// title (the millcut's pages too).
void Jobreportwriter::criterialines() {
    auto centred = [&](const std::string& text) {
        std::string l = blankline();
        // Centres on 78 columns: a text of 20 characters starts at (78 - 20) / 2 = 29. The size is
        // made signed first, as an unsigned subtraction would wrap round for a text longer than
        // 78.
        app::placetext(l, static_cast<int32_t>((78 - static_cast<int64_t>(text.size())) / 2), text);
        write(l);
    };
    centred(c.rangetext);
    if (!app::isblank(c.criteriatext)) {
        centred(c.criteriatext);
        write("");
    }
}

void Jobreportwriter::pageheader() {
    const bool estimating = app::state().core.modeestimating;
    ++page;
    // The form feed goes between pages, so the first page has none before it.
    if (page > 1) write("\f");
    std::string line = blankline();
    const std::string stamp = app::reportstamp();
    app::placetext(line, 2, stamp);
    // A stamp with a two-digit month and day reaches column 20: the title
    // keeps a blank after it.
    auto title = [&](int32_t column, const std::string& text) {
        app::placetext(line, std::max<int32_t>(column, 2 + static_cast<int32_t>(stamp.size()) + 1), text);
    };
    if (estimating) title(27, "ESTIMATE SUMMARY REPORT");
    else if (c.usedetailing) title(21, "CONTRACT SUMMARY REPORT - DETAILING");
    else if (c.onlyunshipped) title(21, "CONTRACT SUMMARY - JOBS WITH UNSHIPPED TONS");
    else title(27, "CONTRACT SUMMARY REPORT");
    app::placeending(line, width, "PAGE" + numbertext(page));
    write(line);
    criterialines();
    std::string head = blankline();
    if (c.estimatelist) {
        app::placetext(head, 6, "Est#");
        app::placetext(head, 15, "Job Name/Remarks");
        app::placetext(head, 47, "Location");
        app::placetext(head, 63, "Tons");
        app::placetext(head, 68, "Bid Date");
    } else {
        app::placetext(head, 6, "JOB #");
        app::placetext(head, 15, estimating ? "JOBS BID" : "CONTRACTS");
        if (c.showorderanddelivery) {
            app::placetext(head, c.tons ? 37 : 26, "ORDERDATE");
            app::placetext(head, c.tons ? 46 : 36, c.tons ? "STRT/DLVR" : "START/DLVR");
        } else if (c.showbiddate) {
            app::placetext(head, c.tons ? 46 : 36, "BID DATE  ");
        } else if (c.showstartdate) {
            app::placetext(head, c.tons ? 46 : 36, "START DATE");
        } else {
            // Remembered for jobprint, which sets the phone number under this heading.
            contactcolumn = c.tons ? 46 : 36;
            app::placetext(head, contactcolumn, "CONTACT");
        }
        // The choice changes the headings here; the figures below keep their columns.
        const char* unsh = c.printtagged ? "UNTAGD" : "  UNSH";
        const char* shpd = c.printtagged ? "TAGGED" : "  SHPD";
        if (c.tons) {
            app::placetext(head, 56, "  TONS");
            app::placetext(head, 63, unsh);
            app::placetext(head, 70, shpd);
        } else {
            app::placetext(head, 50, "   LBS");
            if (!c.usedetailing) {
                app::placetext(head, 60, unsh);
                app::placetext(head, 70, shpd);
            }
        }
    }
    write(head);
    write("");
    if (c.showcontractor && c.showjobname) write("");
    if (c.estimatelist) write("");
}

void Jobreportwriter::releaseprint(const std::string& line) {
    // A material filter or detailing also starts a printing pass without releases being asked for;
    // its lines are dropped here uncounted.
    if (!c.showreleases) return;
    linecount += 1;
    pagecheck(25);
    write(line);
    // A release line without its blank line takes half the room, so it counts as a half.
    if (c.noblanklines) linecount -= 0.5;
    else write("");
}

void Jobreportwriter::countedprint(const std::string& line) {
    linecount += 1;
    pagecheck(25);
    write(line);
}

void Jobreportwriter::sizebreakdownof(const Jobrecord& record) {
    int cells = 0;
    for (int row = 1; row <= 20; ++row)
        for (int col = 1; col <= 4; ++col)
            if (sizetable[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != 0) ++cells;
    // Keeps the breakdown on one page where it can. Each row printed has at least one filled cell,
    // so the cells are never fewer than the rows. With 18 lines counted, 5 cells make 23 and stay;
    // 6 make 24 and go to a new page.
    if (static_cast<int64_t>(app::roundhalfeven(linecount)) % 25 + cells > 23) {
        do {
            linecount += 1;
        } while (std::fmod(linecount - 1, 25) != 0);
        pageheader();
    }
    std::string head(55, ' ');
    app::placetext(head, 1, "SIZE");
    app::placetext(head, 9, " SHPD STR");
    app::placetext(head, 18, " SHPD BNT");
    app::placetext(head, 27, " UNSH STR");
    app::placetext(head, 36, " UNSH BNT");
    app::placeending(head, 55, "**TOTAL**");
    countedprint(head + "    ** JOB " + record.Jobnumber.text() + " **");
    auto rowline = [&](int row) {
        const auto& cellsofrow = sizetable[static_cast<std::size_t>(row)];
        // Summed as double, so four large cells can't overflow an integer. A row that sums to 0 is
        // not printed.
        const double sum = static_cast<double>(cellsofrow[1]) + cellsofrow[2] + cellsofrow[3] + cellsofrow[4];
        if (sum == 0) return;
        std::string line(55, ' ');
        std::string title = row == 20 ? "Total" : row == 1 ? "1/4\"" : bending::weightcategorytitles(row);
        app::placetext(line, 1, title);
        for (int col = 1; col <= 4; ++col)
            if (cellsofrow[static_cast<std::size_t>(col)] != 0)
                app::placetext(line, 9 * col + 1, app::fitnumber(cellsofrow[static_cast<std::size_t>(col)], 8));
        app::placeending(line, 55, app::fitnumber(sum, 8));
        // Written without counting, so a row and its blank line count as one, like a job.
        write("");
        countedprint(line);
    };
    // The total row comes first, ahead of the sizes.
    rowline(20);
    for (int row = 1; row <= 19; ++row) rowline(row);
    countedprint("");
    countedprint("");
}

// To be called once, after the last job: it prints the grand figures gathered by weighjob and
// releasepass. The line is not counted and starts no page of its own. The millcut pages come last,
// from what was collected during the jobs.
void Jobreportwriter::finish() {
    std::string line = blankline();
    const double u = grandunshipped, s = grandshipped;
    if (c.estimatelist) {
        app::placetext(line, 54, "TOTALS");
        app::placetext(line, 61, app::fitnumber((u + s + 1000) / 2000, 6));
    } else if (c.tons) {
        app::placetext(line, 47, "TOTALS");
        placeweights(line, u, s);
    } else {
        app::placetext(line, 38, "TOTALS");
        placeweights(line, u, s);
    }
    write("");
    write(line);
    if (c.millcut) millcutoutput();
}

}  // namespace jobs
