// The header of every landscape page: up to two logos or the company
// lines, the left block (contractor, project, location, usage, material),
// the right block (order, release or bar list number, date, contract or
// job number, drawing) and the sheet line, page n of m or the bar list
// number that settings line 37 runs on across pages and printouts, and
// the tag ID.
#include <algorithm>
#include <string>
#include <vector>

#include "app/units/coatings.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "datafiles/settings/settings.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/shoplists/cutsheet.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

// Draws the head of a landscape page from the job and release records and sets the line counter to
// 0 for the rows below. The texts go through textat, which makes the same calls in the counting
// pass with drawing switched off. Logos, the tag ID and the stored bar list number are touched in
// the drawing pass alone. The sheet line needs totalpages from the counting pass before it can
// show the right page count.
app::PrintingState& page() { return app::state().printing; }

void textat(std::string text, double column, double row, bool right = false) {
    int16_t align = right ? -1 : 0;
    printxyshifted(page().landscapedrawing ? -1 : 0, text, column, row, align);
}

std::string field(const std::string& raw) { return app::trimnulls(raw); }

// The picture of the file named by the setting, width x height inches with
// its top left corner at left, top (inches). False when there is no file.
bool drawlogo(const std::string& name, double left, double top, double width, double height) {
    std::string data;
    if (!picturefiledata(name, data)) return false;
    // A picture that is found counts as a logo even when it is not drawn, so the counting pass
    // does not fall back to the company lines. Inches become printer units at 1440 to the inch,
    // 0.3 giving 432.
    if (!data.empty() && page().landscapedrawing)
        printsurface().DrawPictureData(std::move(data), left * 1440, top * 1440, (left + width) * 1440,
                                       (top + height) * 1440);
    return true;
}

// Settings line 37 takes the number from column 41; what follows it stays.
void writebarlistnumber(const std::string& number) {
    std::vector<std::string>& lines = app::state().settings.parmslines;
    if (lines.size() <= 37) return;
    std::string& line = lines[37];
    // A short line is filled with blanks first: for a four-digit number it grows to 44 characters,
    // and the number takes columns 41 to 44.
    if (line.size() < 40 + number.size()) line.resize(40 + number.size(), ' ');
    line.replace(40, number.size(), number);
}

}  // namespace

void Landscapebarlistprintout::landscapeheadercolumns() {
    headerleft = 0;
    headermiddle = 42;
    headerright = 100;
}

void Landscapebarlistprintout::landscapeheader() {
    app::PrintingState& p = page();
    app::SettingsState& settings = app::state().settings;
    const datafiles::Jobrecord& job = call.job;
    const datafiles::Releaserecord& release = call.release;
    landscapeheadercolumns();
    const double down = settings.opt138 ? 3.0 : 0.0;
    // Header rows are 1.4 print rows apart: row 1 prints at 1.4 and row 6 at 8.4, or at 4.4 and
    // 11.4 when opt138 moves the header down.
    const auto row = [&](double i) { return i * 1.4 + down; };
    const bool centred = settings.opt121;

    drawlogo(settings.opt169, 2.5, 0.25, settings.opt170, settings.opt171);
    std::vector<std::string> company(6);
    companyheader(company, job.companyindex);
    // Centred means centred on 5.3 inches: a logo 2 inches wide runs from 4.3 to 6.3.
    const double logoleft = centred ? 5.3 - 0.5 * settings.opt195 : 0.3;
    if (!drawlogo(settings.opt194, logoleft, 0.1, settings.opt195, settings.opt196))
        for (std::size_t k = 1; k <= 5; ++k)
            textat(company[k], centred ? 41 : headerleft, row(static_cast<double>(k)));

    // The extra fabrication text takes row 5 and pushes the material to row 6. Caption and value
    // both follow this flag and must stay together.
    const bool fabinforow = settings.coatingoption == 4 && settings.jobtallyavailable &&
                            !app::isblank(release.fabinfo.raw());
    const double captioncolumn = centred ? 8 : headermiddle;
    const double valuecolumn = centred ? 9 : headermiddle + 1;
    const char* captions[] = {"Contractor:", "Project:", "Location:", "Material For:", "Material:"};
    for (int k = 1; k <= 5; ++k)
        textat(captions[k - 1], captioncolumn, row(k == 5 && fabinforow ? 6 : k), true);

    if (inspecialsection && pagenumber != 1)
        textat(tools::threadinglabortext(lines, 1, static_cast<int32_t>(lines.size()) - 1), headerleft, row(6.5));

    std::string location = field(job.location1.raw());
    // The city line steps in when the job has no location.
    if (app::isblank(location)) location = field(job.Citystzip.raw());
    const std::string gradetext = field(release.grade.raw());
    std::string material = app::coatingname(field(release.Matcode.raw()));
    // The comma is put in just when a coating name stands before the grade, so a grade alone does
    // not start with one.
    if (!app::isblank(gradetext)) material += (app::isblank(material) ? "" : ", ") + ("GRADE " + gradetext);
    material = app::trimnulls(material);
    // Read from the release record, not from the notes that landscapenotesblock prints. The text
    // is put in capitals first, so "mat=a706" also adds " A706" to the material.
    const std::string note10 = app::uppercase(field(release.notes[10].raw()));
    if (note10.rfind("MAT=", 0) == 0) material += " " + app::trimnulls(note10.substr(4));
    textat(app::uppercase(field(job.customer.raw())), valuecolumn, row(1));
    textat(app::uppercase(field(job.Jobname.raw())), valuecolumn, row(2));
    textat(app::uppercase(location), valuecolumn, row(3));
    textat(app::uppercase(field(release.Materialusage.raw())), valuecolumn, row(4));
    if (fabinforow) textat(app::uppercase(field(release.fabinfo.raw())), valuecolumn, row(5));
    textat(app::uppercase(material), valuecolumn, row(fabinforow ? 6 : 5));

    const std::string releasename = field(release.Releasenumber.raw());
    const std::string descriptor = field(release.reldescriptor.raw());
    std::string right[5][2];
    // These two coating options have their own five captions; elsewhere opt361 chooses between
    // release and bar list wording for the same values.
    if (settings.coatingoption == 10 || settings.coatingoption == 32) {
        right[0][0] = "Job No.:", right[0][1] = field(job.Jobnumber.raw());
        right[1][0] = "Release No.:", right[1][1] = datafiles::releasesuffix(releasename) + " " + descriptor;
        right[2][0] = "SAC code:", right[2][1] = field(release.relbiditem.raw());
        right[3][0] = "P.O. No.:", right[3][1] = field(release.orderno.raw());
        right[4][0] = "Shipper No.:", right[4][1] = field(release.shipperno.raw());
    } else {
        const bool releaseterms = settings.opt361;
        right[0][0] = "Order No.:", right[0][1] = field(release.orderno.raw());
        right[1][0] = releaseterms ? "Release No.:" : "Bar List No.:";
        right[1][1] = datafiles::barlistname(releasename) + " " + descriptor;
        right[2][0] = releaseterms ? "Release Date:" : "Bar List Date:", right[2][1] = shortyear(p.barlistdate);
        right[3][0] = releaseterms ? "Contract No.:" : "Job No.:", right[3][1] = field(job.Jobnumber.raw());
        right[4][0] = "Drawing No.:", right[4][1] = field(release.dwgno.raw());
    }
    for (int k = 1; k <= 5; ++k) {
        textat(right[k - 1][0], 90, row(k), true);
        textat(app::trimnulls(right[k - 1][1]), 91, row(k));
    }

    // The sheet line.
    std::string caption, value;
    if (settings.opt037 > 0) {
        caption = "Bar List No:";
        value = app::strnumber(settings.opt037);
        // The counting pass must not use up numbers. When 120 prints, 120 goes into the settings
        // line and the next page gets 121.
        if (p.landscapedrawing) {
            writebarlistnumber(value);
            ++settings.opt037;
            datafiles::saveparms();
        }
    } else {
        const int16_t n = pagenumber, m = totalpages;
        const auto of = [](int a, int b) { return app::strnumber(a) + " of" + " " + app::trimnulls(app::strnumber(b)); };
        caption = "Sheet No.:";
        value = of(n, m);
        // Page 1 is left out of the count here. Of 5 pages, the first reads "4 Sheets" and the
        // second "1 of 4"; of 2 pages, the first reads "1 Sheet".
        if (settings.opt232) {
            if (n == 1) {
                caption = app::strnumber(m - 1) + " Sheet" + (m - 1 > 1 ? "s" : "");
                value.clear();
            } else {
                value = of(n - 1, m - 1);
            }
        }
        // Mesh and closing pages show a word in place of the page number, whatever was worked out
        // above.
        if (settings.opt078 && (inmeshsection || inclosingblocks)) {
            caption.clear();
            value = anyother ? "ACCESSORIES" : "NOTES";
        }
    }
    // Tested for the drawing pass here, because this call is given no draw flag. The bold setting
    // is put back for the texts that follow.
    if (!app::isblank(tagid) && p.landscapedrawing) {
        platform::Printer& s = printsurface();
        const bool bold = s.FontBold();
        printtextatsize(app::trimnulls(tagid), 100 - 28, 6 * 1.4 + down, 28, 0);
        s.setFontBold(bold);
    }
    textat(caption, 90, row(6), true);
    // A page count such as "1 of 4" ends at the right margin; a bar list number or a word starts
    // at 91, beside its caption.
    if (value.find("of") != std::string::npos)
        textat(value, 100, row(6), true);
    else
        textat(value, 91, row(6));
    // Lines count from below the header, and the 0 also tells landscapebarrow that the page has no
    // row yet, so it puts no blank row at the top.
    p.lineonpage = 0;
}

}  // namespace printing
