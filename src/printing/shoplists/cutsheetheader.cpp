// The page header of the cut sheet (style 5): the tag ID, the company logo
// or lines, the contractor, project, location, usage and material on the
// left, the order, release, date, contract and drawing numbers on the
// right, and the threading and labour summary; and on the first page the
// boxed D.O.T. block below it. Every text takes the style's left offset
// from the portrait text primitive.
#include <string>

#include "app/units/coatings.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistextraitems.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/shoplists/cutsheet.h"
#include "printing/core/fvsp.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

constexpr double step = 1.4;

void at(const std::string& text, double column, double row) { printbarlistat(text, column, row); }

void rightat(const std::string& text, double column, double row) { printbarlistat(text, column, row, true); }

std::string field(const std::string& raw) { return app::trimnulls(raw); }

// The logo at the page's left offset, 0.1 inch down, full size when it
// leaves 0.2 inch before the caption column, else at three quarters. False
// when the file is missing; a file that is no picture is passed over.
bool cutsheetlogo() {
    const app::SettingsState& settings = app::state().settings;
    const double offset = page().style5leftoffset;
    std::string data;
    if (!logopicturedata(data)) return false;
    if (data.empty()) return true;
    double width = settings.opt195, height = settings.opt196;
    if (!(10 * width < 30 - offset - 2)) {
        width *= 0.75;
        height *= 0.75;
    }
    const double left = offset * 144;
    printsurface().DrawPictureData(std::move(data), left, 144, left + width * 1440, 144 + height * 1440);
    return true;
}

}  // namespace

std::string shortyear(const std::string& date) {
    return app::replacetext(app::replacetext(date, "199", "9"), "200", "0");
}

std::array<Dotblockitem, 10> dotblockitems(const datafiles::Jobrecord& job, const datafiles::Releaserecord& release,
                                           bool alternative) {
    const app::SettingsState& settings = app::state().settings;
    const std::string agency = app::isblank(settings.opt087) ? "D.O.T." : app::trimnulls(settings.opt087);
    std::array<Dotblockitem, 10> items;
    items[1] = {agency + ":", field(job.dot.raw())};
    items[2] = {agency + " ID#:", field(job.idno.raw())};
    if (alternative) {
        items[3] = {"Fab Date:", shortyear(field(release.datetofab.raw()))};
        items[4] = {"Load Color:", field(job.loadcolor.raw())};
        items[5] = {"Release Symbol:", field(release.relsymbol.raw())};
        items[6] = {"Release Color:", field(release.relcolor.raw())};
    } else {
        items[3] = {"Delivery Date:", shortyear(field(release.datetodeliver.raw()))};
        items[4] = {"Inspector:", field(job.inspectedby.raw())};
        items[5] = {"Contact:", field(job.contact.raw())};
        items[6] = {"Phone:", field(job.phoneno.raw())};
    }
    items[7] = {"Input By:", field(release.inputby.raw())};
    items[8] = {"Detailer:", app::trimnulls(settings.opt045)};
    items[9] = {"Phone:", app::trimnulls(settings.opt046)};
    for (int16_t n = 1; n <= 9; ++n) {
        Dotblockitem& item = items[static_cast<std::size_t>(n)];
        barlistextraitem(n, -1, item.caption);
        barlistextraitem(n, 0, item.value);
        if (n >= 7) item.value = app::leftchars(item.value, 16);
    }
    return items;
}

void Barlistprintout::cutsheetheader() {
    const app::PrintingState& p = page();
    if (!app::isblank(tagid) && !p.countingpass) {
        // The large tag ID leaves the font of the texts after it as it was.
        platform::Printer& s = printsurface();
        const platform::PrintFont font = s.font();
        printtextatsize(app::trimnulls(tagid), p.style5leftoffset + 48, 10, 22, 0);
        s.setFontName(font.name);
        s.setFontSize(font.size);
        s.setFontBold(font.bold);
    }

    companylines();
    if (p.countingpass || !cutsheetlogo())
        for (std::size_t k = 1; k <= 5; ++k) at(companyheaderlines[k], 0, static_cast<double>(k) * step);

    const std::string material =
        app::coatingname(app::trimnulls(materialcode)) + " " + "GR" + app::trimnulls(grade);
    const std::string left[][2] = {{"Contractor:", app::trimnulls(customer)},
                                   {"Project:", app::trimnulls(jobname)},
                                   {"Location:", field(job.location1.raw())},
                                   {"Material For:", app::trimnulls(materialusage)},
                                   {"Material:", material}};
    const std::string right[][2] = {{"Order No.:", field(release.orderno.raw())},
                                    {"Release No.:", field(release.Releasenumber.raw())},
                                    {"Release Date:", field(release.datetagged.raw())},
                                    {"Contract No.:", field(job.Jobnumber.raw())},
                                    {"Drawing No.:", app::trimnulls(drawingnumber)}};
    for (std::size_t k = 1; k <= 5; ++k) {
        const double row = static_cast<double>(k) * step;
        rightat(left[k - 1][0], 30, row);
        at(left[k - 1][1], 31, row);
        rightat(right[k - 1][0], 75 - 7, row);
        rightat(right[k - 1][1], 75, row);
    }

    const std::string threading = tools::threadinglabortext(lines, 1, static_cast<int32_t>(lines.size()) - 1);
    if (!app::isblank(threading)) {
        // Past the last line the page holds only the closing blocks.
        const bool allprinted = currentline > static_cast<int32_t>(lines.size()) - 1;
        at(threading, 0, (allprinted ? 6.5 : 7) * step);
    }
}

void Barlistprintout::dotblock() {
    app::PrintingState& p = page();
    p.lineonpage = p.toprows;
    const double offset = p.style5leftoffset;
    const bool drawing = p.landscapedrawing;
    // The landscape box primitive draws it, unshifted on a portrait page.
    p.landscapedrawing = !p.countingpass;
    printboxrows(p.toprows, offset, 76 + offset, 4);
    p.landscapedrawing = drawing;

    const auto items = dotblockitems(job, release, app::state().settings.coatingoption == 10);
    const double captions[] = {11, 30, 61};
    for (std::size_t n = 1; n <= 9; ++n) {
        const double column = captions[(n - 1) / 3];
        const double row = p.toprows + static_cast<double>((n - 1) % 3) * 1.333;
        rightat(items[n].caption, column, row);
        at(items[n].value, column + 1, row);
    }
}

}  // namespace printing
