// The check list: a plain-text proof listing of a release's bar lines for
// the detailer to check against the drawings, one text line per bar line
// with its dimensions, then a weight summary by size. It is written to
// BLREP.TXT in the misc folder (the first call of a run replaces the file,
// later releases of an every-release run append to it) and the file is
// printed by the text-file printer; the last release of a run prints them
// all as one document.
#include <string>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/accessorylines.h"
#include "bending/dimensions/dimletters.h"
#include "bending/weights/linetotals.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/pictures/bendtypesforlines.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/reportprinter.h"
#include "printing/shoplists/scrapweights.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

using Totals = bending::Weighttotalsarray;

// Positioned output: a text at a column (from 1) goes on the current line
// padded with blanks up to it, or on a new line when the current one
// already reaches that column.
class Textfile {
public:
    // True when the text had to start a new line.
    bool at(int column, const std::string& text) {
        // Columns count from 1, so right-aligned callers that subtract a text's length may come
        // out at 0 or below; such a text starts at column 1 instead.
        if (column < 1) column = 1;
        bool broke = false;
        // The text needs column - 1 characters before it. A line of 24 characters still takes a
        // text at column 25, while one of 25 is ended first and the text goes below at the same
        // column.
        if (static_cast<int>(line_.size()) >= column) {
            endline();
            broke = true;
        }
        // The test above leaves at most column - 1 characters here, so the resize pads and cuts
        // nothing already written.
        line_.resize(static_cast<std::size_t>(column - 1), ' ');
        line_ += text;
        return broke;
    }
    // Goes on directly after the current text, with no column check and no break.
    void add(const std::string& text) { line_ += text; }
    void endline() {
        out_ += line_ + "\r\n";
        line_.clear();
    }
    // What was written; the last line without its line end.
    std::string text() const { return out_ + line_; }

private:
    std::string out_, line_;
};

// An 80-character line with the text written over it from the column.
void overwrite(std::string& line, int column, const std::string& text) {
    // The column counts from 1. Text that would pass the end of the line is dropped, so the line
    // keeps its 80 characters.
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(column - 1) + k;
        if (at >= line.size()) break;
        line[at] = text[k];
    }
}

std::string padcut(const std::string& text, std::size_t width) {
    // Gives exactly width characters, cutting a longer text and padding a shorter one, which keeps
    // the dimension cells in step.
    std::string out = text.substr(0, std::min(width, text.size()));
    out.resize(width, ' ');
    return out;
}

// A stored field as its bytes, NULs as blanks.
std::string stored(std::string text) {
    for (char& c : text)
        if (c == '\0') c = ' ';
    return text;
}

// Builds the listing of one release as a string; writing the file is left to printchecklist. The
// object keeps a reference to the bar lines, so they must outlive it, and its text buffer is not
// cleared, so section is meant for one call per object.
class Checklist {
public:
    Checklist(const std::vector<datafiles::Barline>& lines, bool firstcall, const std::string& relname)
        : lines_(lines), firstcall_(firstcall), relname_(relname) {}
    std::string section();

private:
    void heading();
    void barline(int32_t k);
    std::string dimensioncell(const datafiles::Barline& line, const std::array<int32_t, 13>& dims, int16_t k) const;
    void summary();
    std::string label(int32_t m) const;

    const std::vector<datafiles::Barline>& lines_;
    bool firstcall_;
    std::string relname_;
    Textfile file_;
    // Text lines used on the current page by bar lines and their dimension continuations; heading
    // sets it back to 0.
    int16_t rows_ = 0;
};

// The blank line comes first, then the first heading, the bar lines and the summary. Element 0 of
// the lines is not a bar line, so the loop starts at 1.
std::string Checklist::section() {
    file_.endline();
    heading();
    for (int32_t k = 1; k < static_cast<int32_t>(lines_.size()); ++k) {
        // The page is tested only between bar lines, so the continuation lines of one bar stay
        // with it: a bar with twelve dimensions started at 44 rows leaves the count at 47, and the
        // next bar begins a new page.
        if (rows_ >= 45) heading();
        ++rows_;
        barline(k);
    }
    summary();
    return file_.text();
}

void Checklist::heading() {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    // Only the very first page goes without a form feed. Page numbers live in the shared printing
    // state and run on from one release to the next, so a later release starts on a new page with
    // the next number.
    if (!firstcall_ || p.pagenumber != 0) {
        file_.add("\f");
        file_.endline();
    }
    ++p.pagenumber;
    std::string date = app::dbdatetext(platform::clock().now());
    // Takes the last nine characters off the date text; the length test keeps a text of nine or
    // fewer whole and the subtraction from wrapping round.
    if (s.settings.opt529 && date.size() > 9) date = date.substr(0, date.size() - 9);
    file_.add(" Page" + app::strnumber(p.pagenumber) + "  Checklist Printout " + "Release " +
              datafiles::barlistname(relname_));
    // Places the date so that it ends at column 80. If the page and release text already reaches
    // its start, the date drops to the next line.
    file_.at(81 - static_cast<int>(date.size()), date);
    file_.endline();

    const datafiles::Jobrecord& job = s.core.currentjob;
    const datafiles::Releaserecord& release = s.core.currentrelease;
    std::string line(80, ' ');
    overwrite(line, 1, "       Job Name: " + app::trimnulls(job.Jobname.raw()));
    file_.add(line);
    file_.endline();
    line.assign(80, ' ');
    overwrite(line, 1,
              "       Material: " + app::coatingname(app::trimnulls(release.Matcode.raw())) + "   Grade: " +
                  stored(release.grade.raw()));
    // The three texts share one line and a later one wins: the usage covers whatever the material
    // and grade left from column 36 on.
    overwrite(line, 36, app::trimnulls(release.Materialusage.raw()));
    // From column 68 there are 13 characters up to the end of the line, and the caption takes 10,
    // so three characters of the name are printed.
    overwrite(line, 68, "Detailer: " + stored(release.inputby.raw()));
    file_.add(line);
    file_.endline();
    file_.endline();
    file_.add("LIN  QTY SZ/GR   LENGTH CUTLEN    MARK   TYP ----------- DIMENSIONS ------------");
    file_.endline();
    file_.add(std::string(80, '*'));
    file_.endline();
    file_.endline();
    rows_ = 0;
}

void Checklist::barline(int32_t k) {
    const app::State& s = app::state();
    const datafiles::Barline& line = lines_[static_cast<std::size_t>(k)];
    file_.at(1, app::fitnumber(k, 3));
    std::string size = app::trimnulls(line.szgr.raw());
    if (app::isblank(size)) {
        file_.add("  ** RECORD DELETED **");
        file_.endline();
        return;
    }
    std::string d1, d2, d3;
    app::sizedescriptions(line.szgr.raw(), s.core.currentrelease.grade.raw(), d1, d2, d3);
    // The suffix goes on the printed copy only. The tests below read the stored size field again
    // and so are not affected by it.
    if (app::sametext(d3, "100")) size += " FX";
    file_.add(app::fitnumber(line.qty, 5) + " " + size);

    // An accessory line prints its summary text in place of lengths, mark and dimensions, and is
    // followed by a blank line.
    if (bending::isaccsizeline(line)) {
        file_.add(" " + bending::accessoryweightsummary(line, false, true, false));
        file_.endline();
        file_.endline();
        return;
    }
    if (app::isrebarsize(line.szgr.raw())) {
        const std::string tag = app::lengthtotext(line.taglen);
        // Both lengths are right-aligned, the tag length ending at column 24 and the cut length at
        // 31. A cut length of seven characters starts at 25 and just fits; one of eight would
        // start at 24, which is taken, and moves to a new line.
        file_.at(25 - static_cast<int>(tag.size()), tag);
        const std::string cut = app::lengthtotext(line.cutlen);
        file_.at(32 - static_cast<int>(cut.size()), cut);
        file_.add(" " + app::trimnulls(line.mark.raw()));
        // The mark starts at column 33 after a blank, so up to nine characters leave column 42
        // free for the type.
        file_.at(42, app::trimnulls(line.typ.raw()) + tools::parenfieldtext(line));
        if (!app::isblank(line.typ.raw())) {
            std::array<int32_t, 13> dims{};
            for (std::size_t d = 1; d <= 12; ++d) dims[d] = line.dim[d];
            int printed = 0;
            for (int16_t d = 1; d <= 12; ++d) {
                if (dims[static_cast<std::size_t>(d)] == 0) continue;
                ++printed;
                const std::string cell = dimensioncell(line, dims, d);
                // Four nine-character cells fill columns 46 to 81. The fifth therefore finds
                // column 46 already passed, and the positioned output breaks the line by itself;
                // zero dimensions are left out and do not count.
                if (printed % 4 == 1) {
                    file_.at(46, cell);
                    // The fifth and ninth cells go on continuation lines.
                    if (printed > 1) ++rows_;
                } else {
                    file_.add(cell);
                }
            }
        }
    }
    file_.endline();
}

std::string Checklist::dimensioncell(const datafiles::Barline& line, const std::array<int32_t, 13>& dims,
                                     int16_t k) const {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    std::string t = app::lengthtotext(dims[static_cast<std::size_t>(k)]);
    // The callout may replace the plain length, so the length that shows whether a marker was
    // added is taken after it and before the marker.
    t = tools::bentlinecallout(t, dims, k, line.typ.raw());
    const std::size_t unmarked = t.size();
    tools::appendfbcrmarker(t, k, line.fbcrcode, true);
    // The short form of a long text leaves one letter ("F" or "C"): the
    // marker must still show, so any marked text takes the wide cell.
    const bool marked = t.size() != unmarked;
    // Equal flags mean imperial output: an imperial job left as it is, or a metric one converted.
    // Quarter fractions are applied to that output only.
    const bool imperialprinted = s.core.lengthmetric == p.convertlengths;
    if (imperialprinted && s.settings.opt143) t = app::quarterfractions(t);
    const std::string letter = bending::dimletter(k);
    // The wide form gives up the colon and the closing blank for two more characters of text.
    // Either form adds eight characters to the letter, so the columns stay aligned.
    if (marked || t.find("FB") != std::string::npos || t.find("CR") != std::string::npos)
        return letter + padcut(t, 8);
    return letter + ":" + padcut(t, 6) + " ";
}

void Checklist::summary() {
    const app::State& s = app::state();
    const app::PrintingState& p = s.printing;
    Totals totals;
    bending::weighttotalsall(lines_, totals, false);
    addscraptoweights(totals);

    file_.endline();
    // Differing flags mean kilograms: a metric job left as it is, or an imperial one converted.
    const bool kilograms = s.core.lengthmetric != p.convertweights;
    file_.add(std::string(23, ' ') + (kilograms ? "METRIC WEIGHT SUMMARY (KG)" : "IMPERIAL WEIGHT SUMMARY (LBS)"));
    file_.endline();
    file_.endline();
    file_.at(18, "  TOTAL");
    file_.at(32, "  STRAIGHT");
    file_.at(46, " LIGHT BENT");
    file_.at(60, " HEAVY BENT");
    file_.endline();
    file_.add("SIZE");
    for (int k = 0; k < 4; ++k) {
        file_.at(16 + 14 * k, "   Qty");
        file_.at(23 + 14 * k, "Weight");
    }
    file_.endline();
    file_.add(std::string(80, '*'));
    file_.endline();
    file_.endline();

    const int classes[] = {Totals::allclasses, Totals::straight, Totals::lightbent, Totals::heavybent};
    const int32_t n = totals.grandtotal();
    for (int32_t m = 1; m <= n; ++m) {
        // The last item is the grand total, printed under the same rule as a size, so a release
        // without pieces shows no total row.
        if (totals(m, Totals::allclasses, Totals::pieces, 1, 1) <= 0) continue;
        // Rows begin with a line end instead of closing with one, so the last row stays open and
        // the total row gets a blank line above it.
        file_.endline();
        if (m == n) {
            file_.endline();
            file_.add("TOTALS");
        } else {
            file_.add(label(m));
        }
        for (int k = 0; k < 4; ++k) {
            const double qty = app::roundhalfeven(totals(m, classes[k], Totals::pieces, 1, 1));
            const double weight = app::roundhalfeven(p.weightfactor * totals(m, classes[k], Totals::weight, 1, 1));
            // Zero amounts stay blank. Seven-character numbers from 15 and 22 end at columns 21
            // and 28, right under the ends of their headings, and the next class starts 14 columns
            // on.
            if (qty > 0) file_.at(15 + 14 * k, app::fitnumber(qty, 7));
            if (weight > 0) file_.at(22 + 14 * k, app::fitnumber(weight, 7));
        }
    }
}

std::string Checklist::label(int32_t m) const {
    const app::State& s = app::state();
    // An item outside the material table gets an empty label instead of a read past the table.
    if (m < 1 || static_cast<std::size_t>(m) >= s.core.materialtable.size()) return "";
    const app::Materialrecord& material = s.core.materialtable[static_cast<std::size_t>(m)];
    std::string d1, d2, d3;
    app::sizedescriptions(material.mat6.raw(), s.core.currentrelease.grade.raw(), d1, d2, d3);
    // Rebar whose description holds a G is written out as size and grade; other items print their
    // description.
    if (app::sametext(material.category.raw(), "R") && app::uppercase(d2).find('G') != std::string::npos)
        return app::trimnulls(app::sizetoprinttext(d1)) + " Gr " + app::trimnulls(d3);
    return app::trimnulls(d2);
}

}  // namespace

void printchecklist(const std::vector<datafiles::Barline>& lines, bool askquestions,
                    const std::string& releasenumber) {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    const std::string path = s.settings.miscfolder + "BLREP.TXT";
    const bool firstcall = askquestions;
    // Building the section raises the shared page number, so the old value is kept to be put back
    // if the file cannot be written.
    const int16_t pages = p.pagenumber;
    try {
        std::string text = Checklist(lines, firstcall, releasenumber).section();
        // The earlier releases are read back and written again in front of this one; on the first
        // call the old content is ignored and replaced.
        if (!firstcall && app::fileexists(path)) text = platform::readwholefile(path) + text;
        platform::writewholefile(path, text);
    } catch (const platform::Error& e) {
        // An earlier list left in the file must not print as this one.
        p.pagenumber = pages;
        platform::msgbox("The check list could not be written to " + path + ":\r\n" + e.what(), platform::vbExclamation,
                         "Checklist Printout");
        return;
    }
    // Before the last release of the run the text is only collected in the file.
    if (p.everyreleaserun && !p.lastreleaseprint) return;

    if (!p.blprintbendtypes) {
        printtextfile(false, 0, 12, firstcall, path, "Printing For Checklist", 9999, false);
    } else {
        // With bend types wanted, the pictures follow the text and the document is ended below,
        // once both are done. A cancel during the text clears its flag and leaves out the
        // pictures.
        printtextfile(false, 0, 12, firstcall, path, "Printing For Checklist", 9999, true);
        if (p.printcancelled) {
            p.printcancelled = false;
            p.lastreleaseprint = false;
            return;
        }
        // The pictures are drawn for the lines of this call, even when the text file holds several
        // releases.
        printbendtypesforlines(p.blprintbendtypes, lines, 1, static_cast<int32_t>(lines.size()) - 1,
                               "Bend Types in Release " + releasenumber + "  " +
                                   datafiles::barlisttitle(datafiles::barlistpath(releasenumber)),
                               1, 0, 0);
        platform::Printer& surface = printsurface();
        if (surface.documentopen()) surface.EndDoc();
        if (s.settings.printpreview) fvsp().Show(platform::vbModal);
    }
    p.lastreleaseprint = false;
}

}  // namespace printing
