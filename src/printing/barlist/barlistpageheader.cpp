// The header at the top of every page of the portrait bar list: the block
// of the style (cut sheet, layout 2, pre-printed form) or the standard job
// and release header: the schedule title, the company logo or lines, the
// release and the date, the customer, job and usage, and for the bar list
// styles the job's address, dates, contact, drawing, material, release
// line, threading summary, job colour and tag ID. It only prints.
#include <cmath>
#include <string>

#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "platform/files/clock.h"
#include "platform/printing/printer.h"
#include "printing/barlist/barlistpage.h"
#include "printing/core/companyheaders.h"
#include "printing/core/fvsp.h"
#include "printing/barlist/printbarlist.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// In tenths of an inch before the page's left offset is added; the right column is the right edge
// of its texts, 7.5 inches across, because they go through rightat.
constexpr double leftcolumn = 0;
constexpr double middlecolumn = 30;
constexpr double rightcolumn = 75;
// Header lines step by 1.4 rows.
constexpr double step = 1.4;

// The print primitive strips leading blanks from a right-aligned text in the variable it is given,
// so this and rightat go through printbarlistat, which takes a copy and leaves the header's own
// strings as they are.
void at(const std::string& text, double column, double row) { printbarlistat(text, column, row); }

void rightat(const std::string& text, double column, double row) { printbarlistat(text, column, row, true); }

std::string field(const std::string& raw) { return app::trimnulls(raw); }

// These styles print the job's address and the release line with the threading summary; style25
// narrows them to the two that also print city, dates, contact and job colour.
bool barliststyle125() {
    const int16_t style = page().barliststyle;
    return style == 1 || style == 2 || style == 5;
}

bool style25() { return page().barliststyle == 2 || page().barliststyle == 5; }

// "Saturday, Dec 12 2026": the long date without its time.
std::string todaytext() {
    // Flooring the clock drops the time of day, so the 9 characters cut from the end below are
    // those of midnight at any hour. A text of 9 characters or fewer is kept whole.
    const std::string text = app::dbdatetext(std::floor(platform::clock().now()));
    return text.size() > 9 ? text.substr(0, text.size() - 9) : text;
}

// The logo W x H inches (settings lines 195 and 196) centred on 3.8 inches,
// 0.1 inch down. False when the file is missing; a file that is no
// picture is passed over with nothing in its place.
bool printlogo() {
    const app::SettingsState& settings = app::state().settings;
    std::string data;
    // False makes pageheader print the company lines instead. A file that holds no picture gives
    // true, so neither a logo nor company lines appear.
    if (!logopicturedata(data)) return false;
    if (data.empty()) return true;
    const double width = settings.opt195 * 1440, height = settings.opt196 * 1440;
    // A logo 2 inches wide starts at (3.8 - 1) * 1440 = 4032 twips and ends at 6912. The drawing
    // goes straight to the surface, so the page's left offset does not move it.
    const double left = (3.8 - 0.5 * settings.opt195) * 1440;
    printsurface().DrawPictureData(std::move(data), left, 144, left + width, 144 + height);
    return true;
}

}  // namespace

// The caller sets scheduletitle and toprows first, since the title is placed from both. Three page
// kinds hand over to a block of their own and return; the rest build the header line by line, with
// the line number times step as the row.
void Barlistprintout::pageheader() {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    // The order of these tests decides: a style 5 page gets the cut sheet header even in layout 2,
    // but as an 11 point unit pricing list it passes on to the tests below.
    if (p.barliststyle == 5 && !p.elevenpoint) {
        cutsheetheader();
        if (p.pagenumber == 0) dotblock();
        return;
    }
    if (p.layout2) {
        layout2header();
        return;
    }
    if (p.barliststyle == 3) {
        formheader();
        return;
    }

    const std::string releasetext = app::trimnulls(releasenumber);
    const std::string customertext = app::trimnulls(customer);
    const std::string jobnametext = app::trimnulls(jobname);
    const std::string usagetext = app::trimnulls(materialusage);
    const std::string drawing = app::trimnulls(drawingnumber);

    // The title hangs three rows above toprows, so it moves with the table and not with the header
    // lines.
    at(scheduletitle, middlecolumn, p.toprows - 3);
    // A bend schedule whose heading was declined in askbendscheduleheading gets its title alone; a
    // dot schedule has these four lines in any case. Both stop before the logo.
    if ((p.bendschedule && bendscheduleheading) || p.dotschedule) {
        at(releasetext, leftcolumn, 0);
        at(customertext, leftcolumn, 1 * step);
        rightat("Job Name: " + jobnametext, rightcolumn, 0);
        rightat("Usage: " + usagetext, rightcolumn, 1 * step);
    }
    if (p.dotschedule || p.bendschedule) return;

    if (!printlogo()) {
        // companyheader fills the lines from index 1, so the vector has six entries and entry 0 is
        // not printed.
        std::vector<std::string> company(6);
        companyheader(company, job.companyindex);
        for (std::size_t k = 1; k <= 5; ++k) at(company[k], middlecolumn, static_cast<double>(k) * step);
    }

    // With setting 293, styles 2 and 5 split the name into job number and release suffix;
    // otherwise the whole bar list name prints with the release's descriptor.
    if (style25() && settings.opt293)
        rightat("Job: " + field(job.Jobnumber.raw()) + "     Release:" +
                    datafiles::releasesuffix(datafiles::barlistname(releasetext)),
                rightcolumn, 1 * step);
    else
        rightat("Release Number " + datafiles::barlistname(releasetext) + " " + field(release.reldescriptor.raw()),
                rightcolumn, 1 * step);
    rightat(todaytext(), rightcolumn, 2 * step);

    // Here the customer comes first in large type and the job name below it; the other branch has
    // them the other way round in the normal font.
    if (barliststyle125() && settings.opt176 && !p.elevenpoint) {
        platform::Printer& s = printsurface();
        // The 14 point font must be selected before measuring, because TextWidth measures in the
        // surface's current font.
        printfont(14, 0);
        double width = 0;
        // Twips over 144 give tenths of an inch. A name 3744 twips wide measures 26, more than 25,
        // and drops to 12 point, which keeps it clear of the middle column at 30. If measuring
        // fails, the width stays 0 and the name prints at 14 point.
        platform::skipfailure([&] { width = s.TextWidth(customertext) / 144; });
        printtextatsize(customertext, leftcolumn + barlistleftoffset(), 0.7, width > 25 ? 12 : 14, 0);
        const std::string biditem = field(release.relbiditem.raw());
        at(biditem.empty() ? jobnametext : jobnametext + "  SAC Bid Item: " + biditem, leftcolumn, 2 * step);
    } else {
        at(jobnametext, leftcolumn, 1 * step);
        at(customertext, leftcolumn, 2 * step);
    }
    at(usagetext, leftcolumn, 3 * step);

    // Row 6 is free for this line because releaselineblock, which uses the same row, returns early
    // for the 11 point list.
    if (p.elevenpoint) {
        const std::string shipment = app::trimnulls(shipmentfilter);
        const std::string order = field(release.orderno.raw());
        std::string line;
        if (!shipment.empty()) line = "Shipment: " + shipment + "   ";
        if (!order.empty()) line += "Order #: " + order;
        at(line, leftcolumn, 6 * step);
    }
    if (barliststyle125()) {
        std::string location = field(job.location1.raw());
        // Style 1 carries the drawing number on the address line, which is why the last branch
        // below leaves it out for that style.
        if (p.barliststyle == 1 && !drawing.empty()) location += "  Dwg: " + drawing;
        at(location, leftcolumn, 4 * step);
    }

    const std::string code = app::trimnulls(materialcode), gradetext = app::trimnulls(grade);
    const std::string material = "Material " + app::coatingname(code) + " " + "GR" + gradetext;
    const bool anymaterial = !code.empty() || !gradetext.empty();
    if (style25() && !p.elevenpoint) {
        std::string city = field(job.Citystzip.raw());
        const std::string inputby = field(release.inputby.raw());
        if (!inputby.empty()) city += "    By: " + inputby;
        if (!app::isblank(city)) at(city, leftcolumn, 5 * step);

        std::string dates;
        // Setting 251 hides the two dates only; the fabrication info below still prints, without
        // the separating blanks when nothing stands before it.
        if (!settings.opt251) {
            const std::string deliver = field(release.datetodeliver.raw()), fab = field(release.datetofab.raw());
            if (!deliver.empty()) dates = "Deliver: " + deliver;
            if (!fab.empty()) dates += "   Fab Date: " + fab;
        }
        if (!app::isblank(dates)) dates += "  ";
        dates += field(release.fabinfo.raw());
        if (!app::isblank(dates)) at(dates, leftcolumn, 7 * step);

        // The two fields are joined with a blank, so the text is never empty; only the blank test
        // catches a job with neither contact nor phone number.
        const std::string contact = field(job.contact.raw()) + " " + field(job.phoneno.raw());
        if (!app::isblank(contact)) at("Contact: " + contact, leftcolumn, 8 * step);
        if (!drawing.empty()) rightat("Drawing " + drawing, rightcolumn, 3 * step);
        if (anymaterial) rightat(material, rightcolumn, 4 * step);
    } else {
        if (p.barliststyle != 1 && !drawing.empty()) at("Drawing " + drawing, leftcolumn, 4 * step);
        if (anymaterial) at(material, leftcolumn, 5 * step);
    }
    releaselineblock();
    tagidblock();
}

// Places up to two lines from row 6 * step down, with the release line first. When just one of
// them has text it takes the first row, so no gap is left.
void Barlistprintout::releaselineblock() {
    const app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    // Entry 0 of lines is a placeholder, so the items run from 1 to size - 1.
    const std::string threading = tools::threadinglabortext(lines, 1, static_cast<int32_t>(lines.size()) - 1);
    if (p.elevenpoint || !barliststyle125()) return;

    std::string releaseline;
    // Unlike the dates line of pageheader, setting 251 here drops the whole release line, colour
    // included.
    if (!settings.opt251) {
        const std::string colour = field(release.relcolor.raw());
        const std::string deliver = field(release.datetodeliver.raw()), fab = field(release.datetofab.raw());
        if (!colour.empty()) releaseline = "Rel: " + app::uppercase(colour);
        // With all three fields the line reads "Rel: RED   Deliver: A   Fab Date: B"; without a
        // colour the delivery date starts it with no leading blanks.
        if (!deliver.empty()) releaseline += (app::isblank(releaseline) ? "" : "   ") + ("Deliver: " + deliver);
        if (!fab.empty()) releaseline += "   Fab Date: " + fab;
    }
    const bool both = !app::isblank(threading) && !app::isblank(releaseline);
    if (both) {
        at(releaseline, leftcolumn, 6 * step);
        at(threading, leftcolumn, 7 * step);
    } else if (!app::isblank(threading)) {
        at(threading, leftcolumn, 6 * step);
    } else if (!app::isblank(releaseline)) {
        at(releaseline, leftcolumn, 6 * step);
    }

    const std::string colour = field(job.jobcolor.raw());
    // The colour prints at row 13 instead of 11 when both lines above are there, since the second
    // one reaches down to row 9.8.
    if (style25() && !colour.empty()) {
        platform::Printer& s = printsurface();
        // The font name is kept and put back after the 18 point colour text, so that the lines
        // printed later do not inherit a change of font.
        const std::string font = s.FontName();
        printtextcentered(app::uppercase(colour), 20, both ? 13 : 11, 18, 0);
        s.setFontName(font);
        printfontcourier();
    }
    tagidblock();
}

// Prints the ID in 28 point at row 5 * 1.4 + 2.8 = 9.8, two columns further left in layout 2 (51
// against 53). The bold state is restored for whatever prints next.
void Barlistprintout::tagidblock() {
    if (app::isblank(tagid)) return;
    platform::Printer& s = printsurface();
    const bool bold = s.FontBold();
    printtextatsize(app::trimnulls(tagid), page().layout2 ? 75 - 24 : 75 - 22, 5 * step + 2.8, 28, 0);
    s.setFontBold(bold);
}

}  // namespace printing
