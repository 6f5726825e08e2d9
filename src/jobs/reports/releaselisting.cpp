// The release listing ("Rel Report"): one 78-column line per release of
// the chosen job lines whose tag date lies in a range, narrowed to one
// detailer and to an order, delivery or fab date range, with the weights
// and a grand total; shown, optionally exported, and offered for printing.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/language/generaldate.h"
#include "app/state/reportjobs.h"
#include "app/state/reportlines.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/screens/editionhooks.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportsteps.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Turns a run of dialog answers into a paged text and then shows, exports and prints it.
// releaselisting() gathers the answers in one Listing, and Listingwriter keeps a reference to it
// while it tests each release, formats its line, starts pages and adds up the weights. finish()
// closes the text with the totals, so it is called once, after the last release. The text is built
// whole in memory and written in one go; a failed write ends the report before the viewer opens.
// Job lines and date answers stay in the form's rellist... members, where the next run finds them
// as its defaults.
const std::string crlf = "\r\n";
constexpr int width = 78;

// A date range, its ends read once: a listing tests it on every release.
struct Range {
    bool active = false;
    std::string from, to;
    // These starting values make an empty range: no day number is both at least 0 and at most -1.
    // A Range whose ends can't both be read keeps them, so contains() is then false for each date.
    long first = 0, last = -1;
    Range() = default;
    Range(bool on, const std::string& f, const std::string& t) : active(on), from(f), to(t) {
        const auto a = app::readdate(f), b = app::readdate(t);
        if (a && b) {
            first = app::dateserial(*a);
            last = app::dateserial(*b);
        }
    }
    // Both end days count as inside. A field that doesn't read as a date is outside, so an active
    // order, delivery or fab range also drops the releases that lack that date.
    bool contains(const std::string& field) const {
        const auto d = app::readdate(field);
        if (!d) return false;
        const long day = app::dateserial(*d);
        return day >= first && day <= last;
    }
};

// The answers that steer one run. At most one of order, deliver and fab becomes active, because
// releaselisting() stops asking for ranges once one is set; the tag range is always set before the
// writer starts. undated lets releases without a tag date through.
struct Listing {
    bool undated = false;
    Range order, deliver, fab;
    bool fabdate = false, ordernumber = false, tons = false;
    std::string initials = "ALL";
    bool shipper = false, delivery = false, sac = false;
    bool dwg = false;  // opt191
    std::string tagfrom, tagto;
    Range tag;

    // A blank answer counts as ALL, so emptying the initials box doesn't filter out the whole
    // listing.
    bool allinitials() const { return app::sametext(initials, "ALL") || app::isblank(initials); }
};

bool yes(const std::string& prompt, int style, const std::string& title) {
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

std::string padded(std::string text, std::size_t n) {
    text.resize(n, ' ');
    return text;
}

// Writes the text at the 1-based column, cut at the line's end.
void put(std::string& line, int column, const std::string& text) { app::placetext(line, column, text); }

std::string twodigits(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Builds the listing in text_. The caller passes the releases in print order and then calls
// finish(); page breaks and sums depend on that order of calls.
class Listingwriter {
public:
    explicit Listingwriter(const Listing& l) : l_(l) {}

    // Filters first and counts after: a release turned away by one of the early returns adds
    // nothing to the sums, the line count or the paging. Releases with no number and estimate
    // releases are turned away whatever the answers were.
    void release(const Jobrecord& job, const Releaserecord& r) {
        const std::string number = r.Releasenumber.text();
        if (number.empty()) return;
        if (datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw()))) return;
        if (!l_.allinitials() && !app::sametext(r.inputby.raw(), l_.initials)) return;
        if (l_.order.active && !l_.order.contains(r.dateordered.raw())) return;
        if (l_.deliver.active && !l_.deliver.contains(r.datetodeliver.raw())) return;
        if (l_.fab.active && !l_.fab.contains(r.datetofab.raw())) return;
        const std::string tagged = r.datetagged.raw();
        // The tag range binds only releases that have a tag date. With undated set, an undated
        // release passes, but one dated outside the range is still left out.
        if (app::isdate(tagged)) {
            if (!l_.tag.contains(tagged)) return;
        } else if (!l_.undated) {
            return;
        }

        std::string line(width, ' ');
        put(line, 1, job.Jobnumber.text());
        put(line, 10, number);
        // One column serves three choices, the fab date before the order number before the tag
        // date. The caption in heading() picks in the same order, so change both together.
        if (l_.fabdate) put(line, 23, app::datetext8(r.datetofab.raw()));
        else if (l_.ordernumber) put(line, 23, r.orderno.text());
        else if (!r.datetagged.isblank()) put(line, 23, app::datetext8(tagged));
        put(line, 32, app::trimnulls(app::leftchars(job.customer.raw(), 8)));
        put(line, 41, app::trimnulls(app::leftchars(r.Materialusage.raw(), 30)));
        // Columns 62 on hold one optional field. The questions let at most one of shipper, sac and
        // delivery be set; dwg may be set beside them and so comes last, as the fallback.
        if (l_.shipper) put(line, 62, " " + padded(r.shipperno.text(), 8));
        else if (l_.sac) put(line, 62, " " + r.relbiditem.text());
        else if (l_.delivery) put(line, 62, " " + padded(app::trimnulls(app::datetextordefault(r.datetodeliver.raw())), 8));
        else if (l_.dwg && !r.dwgno.isblank()) put(line, 62, " " + r.dwgno.text());
        // Row 20 of the totals gives the weight in pounds: columns 1 and 2 are shipped, 3 and 4
        // unshipped. The cast makes the sum run in double.
        const double shipped = static_cast<double>(r.totals(20, 1)) + r.totals(20, 2);
        const double unshipped = static_cast<double>(r.totals(20, 3)) + r.totals(20, 4);
        const double weight = shipped + unshipped;
        if (l_.tons) {
            if (!app::sametext(r.Matcode.raw(), "B") && !r.Matcode.isblank()) put(line, 71, r.Matcode.text());
            // Adding 1000 before the floor rounds to the nearest ton, half up: 2,999 lbs give 1
            // and 3,000 lbs give 2. The number starts at 73 to leave room for the Matcode at 71.
            put(line, 73, app::fitnumber(std::floor((weight + 1000) / 2000), 6));
        } else {
            put(line, 71, app::fitnumber(std::floor(weight), 8));
        }
        sum1_ += shipped;
        sum2_ += unshipped;
        ++count_;
        if ((count_ - 1) % 50 == 0) heading();
        write(line);
    }

    // The tons total is rounded from the summed pounds, not from the printed tons, so it can
    // differ from the column above it: two releases of 900 lbs print 0 each, yet their 1,800 lbs
    // total 1 ton. A second call would append a second totals line.
    std::string finish() {
        write("");
        std::string line(width, ' ');
        const double all = sum1_ + sum2_;
        if (l_.tons) {
            put(line, 67, "TOTALS");
            put(line, 73, app::fitnumber(std::floor((all + 1000) / 2000), 6));
        } else {
            put(line, 63, "TOTALS");
            put(line, 70, app::fitnumber(std::floor(all), 9));
        }
        write(line);
        return text_;
    }

private:
    void write(const std::string& line) { text_ += line + crlf; }

    void heading() {
        ++page_;
        if (page_ > 1) write("\f");
        std::string first(width, ' ');
        const std::string now = app::generaldatetime(platform::clock().now());
        // Cuts the seconds out of the time by dropping the last six characters and putting the
        // last two back: a text ending in "3:04:05 PM" then ends in "3:04 PM". Shorter texts are
        // used as they are.
        const std::string stamp =
            now.size() >= 6 ? now.substr(0, now.size() - 6) + " " + now.substr(now.size() - 2) : now;
        put(first, 1, stamp);
        std::string title = "RELEASE LISTING FROM " + l_.tagfrom + " THRU " + l_.tagto;
        if (!l_.allinitials()) title += " " + l_.initials;
        put(first, 21, title);
        const std::string pagetext = "PAGE " + std::to_string(page_);
        // Sets the page number flush right: "PAGE 1" has 6 characters and starts at 78 - 6 + 1 =
        // 73. It is placed after the title, so it stays readable if a long title reaches that far.
        put(first, width - static_cast<int>(pagetext.size()) + 1, pagetext);
        write(first);
        auto rangeline = [&](const std::string& text) {
            std::string line(75, ' ');
            put(line, 21, text);
            write(line);
        };
        if (l_.order.active) {
            rangeline("Order Dates Are From " + l_.order.from + " thru " + l_.order.to);
            write(std::string(75, ' '));
            write(std::string(75, ' '));
        } else if (l_.deliver.active) {
            rangeline("Delivery Dates Are From " + l_.deliver.from + " thru " + l_.deliver.to);
            write(std::string(75, ' '));
        } else if (l_.fab.active) {
            rangeline("Fab Dates Are From " + l_.fab.from + " thru " + l_.fab.to);
        } else {
            for (int i = 0; i < 3; ++i) write(std::string(75, ' '));
        }
        std::string caption(width, ' ');
        put(caption, 1, "JOB#");
        put(caption, 10, "RLS NO.");
        put(caption, 23, l_.fabdate ? "FABDATE" : l_.ordernumber ? "ORDER#" : "TAGDATE");
        put(caption, 32, "CUSTOMER");
        put(caption, 41, "DESCRIPTION");
        if (l_.shipper) put(caption, 62, " SHIPPER");
        else if (l_.delivery) put(caption, 62, " DELIVER");
        else if (l_.sac) put(caption, 62, " BIDITEM");
        else if (l_.dwg) put(caption, 62, " DWG#");
        put(caption, 75, l_.tons ? "TONS" : " LBS");
        write(caption);
        write("");
    }

    const Listing& l_;
    std::string text_;
    double sum1_ = 0, sum2_ = 0;
    int64_t count_ = 0;
    int page_ = 0;
};

}  // namespace

void frmRadazudiv::releaselisting() {
    auto& s = app::state();
    auto& ui = platform::ui();
    const std::string jobtitle = "Job-Releases Report";
    const std::string title = "Releases Report";
    const int32_t count = app::ubound(jobarray());
    Listing l;
    l.dwg = s.settings.opt191;

    // The job lines.
    if (rellistjobfrom < 1) rellistjobfrom = 1;
    std::string answer;
    bool picked = false;
    if (!askfirstjobline(jobarray(), jobtitle, std::to_string(rellistjobfrom), answer, picked)) return;
    if (picked) {
        rellistjobfrom = 1;
        rellistjobto = count;
    } else {
        rellistjobfrom = answernumber(answer);
        // Offers an end that fits the start. A start below 2 offers the last job line; a start of
        // 5 with a kept end of 3 offers 5, and with a kept end of 9 offers 9.
        const int32_t def = rellistjobfrom < 2 ? count : rellistjobto < rellistjobfrom ? rellistjobfrom : rellistjobto;
        rellistjobto = answernumber(platform::inputbox("Enter Ending Job Line #", jobtitle, std::to_string(def)));
    }
    if (rellistjobto > count) rellistjobto = count;
    // Runs after the end is cut to the job count, so a start beyond the last job line also lands
    // here, as does an empty job array.
    if (rellistjobfrom == 0 || rellistjobto == 0 || rellistjobto < rellistjobfrom) {
        app::soundalert();
        return;
    }

    // The dates.
    l.undated = !yes("Show Only Releases With a Tag Date", platform::vbYesNo + platform::vbQuestion, title);
    const app::CalendarDate today = app::datefromvalue(platform::clock().now());
    rellisttagfrom = app::datetext8(platform::inputbox(
        "Enter Starting Tag Date", title,
        app::isblank(rellisttagfrom) ? "01-01-" + std::to_string(today.year) : rellisttagfrom));
    rellisttagto = app::datetext8(platform::inputbox(
        "Enter Ending Tag Date", title,
        app::isblank(rellisttagto)
            ? twodigits(today.month) + "-" + twodigits(today.day) + "-" + std::to_string(today.year)
            : rellisttagto));
    if (!app::isdate(rellisttagfrom) || !app::isdate(rellisttagto)) return;
    l.tagfrom = rellisttagfrom;
    l.tagto = rellisttagto;
    l.tag = Range{true, rellisttagfrom, rellisttagto};

    // One date range: false when the answers end the report.
    auto askrange = [&](const std::string& kind, std::string& from, std::string& to, Range& range) {
        from = platform::inputbox("Enter Starting " + kind + " Date", title, app::isblank(from) ? "ALL" : from);
        // Only a date is rewritten, so that "ALL" reaches the next test as typed. "ALL" returns
        // true with the range still inactive, which means no limit; a start or end that is not a
        // date returns false and ends the report.
        if (app::isdate(from)) from = app::datetext8(from);
        if (app::sametext(from, "ALL")) return true;
        to = app::datetext8(platform::inputbox("Enter Ending " + kind + " Date", title, app::isblank(to) ? "ALL" : to));
        if (!app::isdate(from) || !app::isdate(to)) return false;
        range = Range{true, from, to};
        return true;
    };
    if (!askrange("Order", rellistorderfrom, rellistorderto, l.order)) return;
    const int nodefault = platform::vbYesNo + platform::vbDefaultButton2;
    l.fabdate = yes("Print Fab Date instead of Order # ?", nodefault, jobtitle);
    // Asked only when the fab date was declined, so fabdate and ordernumber are never both set.
    // Yes keeps the tag date in the column; No sets the order number.
    if (!l.fabdate) l.ordernumber = !yes("Print Tag Date instead of Order # ?", platform::vbYesNo, jobtitle);
    if (!l.order.active && !askrange("Delivery", rellistdeliverfrom, rellistdeliverto, l.deliver)) return;
    if (!l.order.active && !l.deliver.active && !askrange("Fab", rellistfabfrom, rellistfabto, l.fab)) return;
    l.tons = yes("Show Tons rather than Lbs", platform::vbYesNo, "Jobs Report");
    l.initials = app::uppercase(app::trimnulls(platform::inputbox(
        "To report on just one detailer (BY field on release screen) Enter the matching 'BY' field initials (ex ABC)",
        title, "ALL")));
    l.shipper = yes("Show Shipper #", nodefault, "Jobs Report");
    if (!l.shipper)
        l.delivery = yes(l.dwg ? "Show Delivery Date rather than Dwg #" : "Show Delivery Date", nodefault, "Jobs Report");
    // Offered only while the drawing number would otherwise fill the optional column, which keeps
    // sac and delivery from being set together.
    if (l.dwg && !l.shipper && !l.delivery) l.sac = yes("Show SAC (Bid Item) rather than Dwg #", nodefault, "Jobs Report");

    // The listing.
    ui.setcursor(platform::Cursor::Hourglass);
    Listingwriter writer(l);
    for (int32_t line = rellistjobfrom; line <= rellistjobto; ++line) {
        if (line < 1 || line > count) continue;
        const Jobrecord& job = jobarray()[static_cast<std::size_t>(line)];
        // With picked jobs the range spans the whole job array, and this test does the choosing.
        if (picked && !app::isjobpicked(job.Jobnumber.raw())) continue;
        if (job.Jobnumber.isblank()) continue;
        // A new list for each job, so a failed read can't print the previous job's releases under
        // this one. Index 0 is a filler; releases count from 1.
        std::vector<Releaserecord> releases(1);
        platform::skipfailure([&] { datafiles::readrelease(job.Jobnumber.text(), releases); });
        for (std::size_t r = 1; r < releases.size(); ++r) writer.release(job, releases[r]);
    }
    try {
        app::writereportfile(writer.finish());
    } catch (const std::exception& e) {
        ui.setcursor(platform::Cursor::Default);
        platform::msgbox(std::string("The report could not be written:") + crlf + e.what(),
                         platform::vbOKOnly + platform::vbExclamation, title);
        return;
    }
    ui.setcursor(platform::Cursor::Default);

    // The viewer and the printout both read the report file written above, so these steps must
    // follow the write.
    step([&] {
        auto& v = s.printing;
        v.viewtitle = "Job Report";
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = 0;
        v.viewwidth2 = 0;
        printing::showviewfilebig();
    });
    offerreportexport("Releases Report", title, "C:\\ZORVA97\\RELSREP.TXT");
    step([&] {
        printing::printreportfile(false, s.settings.opt035 ? -1 : 0, 4, s.settings.reportfile,
                                  "Printout Releases Report", 9999);
    });
}

// In estimating mode the button only reports that the command is not available. Either way the
// focus goes back to the grid.
void frmRadazudiv::cmdSavejobs_Click() {
    if (app::state().core.modeestimating) step([&] { commandnotavailable(0); });
    else step([&] { releaselisting(); });
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
