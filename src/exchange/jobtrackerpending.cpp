// The jobs queued while the tracker could not be reached (its login
// refused, or a change it did not take), sent whole once it can: job,
// releases and bar lines, and the deletions, then a report of the time
// taken. What still could not be sent stays on the list.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/exchangestate.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/jobtracker.h"
#include "exchange/jobtrackerlog.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace exchange {

namespace {

// The mode flags as they were, back on every way out.
class Barlistingmode {
public:
    Barlistingmode() {
        const auto& c = app::state().core;
        barlisting_ = c.modebarlisting;
        detailing_ = c.modedetailing;
        estimating_ = c.modeestimating;
        force();
    }
    ~Barlistingmode() { restore(); }
    static void force() {
        auto& c = app::state().core;
        c.modebarlisting = true;
        c.modedetailing = false;
        c.modeestimating = false;
    }
    void restore() const {
        auto& c = app::state().core;
        c.modebarlisting = barlisting_;
        c.modedetailing = detailing_;
        c.modeestimating = estimating_;
    }

private:
    bool barlisting_ = false;
    bool detailing_ = false;
    bool estimating_ = false;
};

// A whole number with a blank in front unless negative.
std::string signednumber(int64_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

int64_t timerseconds() { return std::llround(platform::clock().secondsSinceMidnight()); }

void conversionbox(const std::string& text) {
    if (app::state().settings.debugedb) platform::msgbox(text, platform::vbOKOnly, "File Conversion");
}

// While the list is sent, a send that fails keeps its line instead of
// adding one.
class Sendingqueued {
public:
    Sendingqueued() : was_(app::exchangestate().jtmsendingqueued) { app::exchangestate().jtmsendingqueued = true; }
    ~Sendingqueued() { app::exchangestate().jtmsendingqueued = was_; }
    Sendingqueued(const Sendingqueued&) = delete;
    Sendingqueued& operator=(const Sendingqueued&) = delete;

private:
    bool was_;
};

constexpr const char* deletionmark = "DELETE\t";

// A queued deletion ("DELETE", tab, job, tab, release or nothing). A job or
// release that is here again is not deleted on the service: its own sends
// stand.
template <typename Jobof>
void senddeletion(const std::string& entry, const Jobof& jobof) {
    const std::string rest = entry.substr(std::char_traits<char>::length(deletionmark));
    const std::size_t tab = rest.find('\t');
    const std::string job = rest.substr(0, tab);
    const std::string release = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
    if (app::isblank(job)) return;
    const bool wholejob = app::isblank(release);
    if (wholejob) {
        if (!app::isblank(jobof(job).Jobnumber.raw())) return;
    } else {
        std::vector<datafiles::Releaserecord> releases(2);
        platform::skipfailure([&] { datafiles::readrelease(job, releases); });
        for (std::size_t r = 1; r < releases.size(); ++r)
            if (app::sametext(releases[r].Releasenumber.raw(), release)) return;
    }
    platform::skipfailure([&] { jtmdeletejobrelease(release, job, wholejob); });
}

}  // namespace

void jtmcreatedatabase() {
    const std::string path = jtmpendinglistpath();
    if (!app::fileexists(path)) return;
    Barlistingmode mode;
    std::vector<datafiles::Jobrecord> jobs(1);
    platform::skipfailure([&] { datafiles::readradazudiv(jobs); });
    std::string text;
    // A list that cannot be read stays for a later load.
    if (!platform::skipfailure([&] { text = platform::readwholefile(path); })) return;

    auto& list = app::reportpicks().prodlist2;
    list.assign(2, "");
    for (const std::string& line : platform::splitlines(text)) {
        if (app::isblank(list[1])) list.back() = line;
        else list.push_back(line);
    }
    const auto jobof = [&](const std::string& number) {
        for (std::size_t k = 1; k < jobs.size(); ++k)
            if (app::sametext(jobs[k].Jobnumber.raw(), number)) return jobs[k];
        return datafiles::Jobrecord{};
    };

    auto& x = app::exchangestate();
    Jtmround round;
    Sendingqueued sending;
    // The lines whose sending failed: they stay for the next time.
    std::vector<std::string> kept;
    const int64_t start = timerseconds();
    Barlistingmode::force();
    conversionbox("jobsub starts");
    int64_t count = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::string entry = list[i];
        const int64_t failures = x.jtmsendfailures;
        if (entry.rfind(deletionmark, 0) == 0) {
            senddeletion(entry, jobof);
            if (x.jtmsendfailures != failures) kept.push_back(entry);
            continue;
        }
        const datafiles::Jobrecord job = jobof(entry);
        if (app::isblank(job.Jobnumber.raw())) continue;
        app::showdisplaybox(job.Jobnumber.raw(), 0.4f);
        platform::skipfailure([&] { jtmsendjob(job); });
        const std::string jobnumber = app::trimnulls(job.Jobnumber.raw());
        conversionbox("relsubforonejob starts for job = " + jobnumber);
        std::vector<datafiles::Releaserecord> releases(2);
        platform::skipfailure([&] { datafiles::readrelease(jobnumber, releases); });
        for (std::size_t r = 1; r < releases.size(); ++r) {
            const auto& release = releases[r];
            if (app::isblank(release.Releasenumber.raw())) continue;
            // Its bar list's name would be no file of the bar-list folder.
            if (!jtmnameable(release.Releasenumber.text(), "Release number", "the release file of job " + jobnumber))
                continue;
            platform::skipfailure([&] { jtmsendrelease(release, job); });
            std::vector<datafiles::Barline> lines(2);
            platform::skipfailure([&] {
                datafiles::readbarlistlines(datafiles::barlistpath(release.Releasenumber.raw()), lines, false);
            });
            platform::skipfailure([&] { jtmsendbarlist(lines, release, job); });
            count += static_cast<int64_t>(lines.size()) - 1;
        }
        if (x.jtmsendfailures != failures) kept.push_back(entry);
    }
    mode.restore();
    const int64_t end = timerseconds();
    int64_t elapsed = end - start;
    if (elapsed < 0) elapsed += 86400;

    std::string report = "Time Started (in seconds) =" + signednumber(start) + "\r\n\r\n" +
                         "Time Completed (in seconds) =" + signednumber(end) + "\r\n\r\n" +
                         "Duration Seconds =" + signednumber(elapsed) + "\r\n\r\n" +
                         "Total Database Barlines Created =" + signednumber(count) + "\r\n\r\n";
    if (count > 0) {
        report += "Seconds per 1000 barlines = " +
                  app::formatvalue(app::numbertext(static_cast<double>(elapsed) * 1000.0 / static_cast<double>(count)),
                                   "####.00") +
                  "\r\n";
    }
    if (!kept.empty()) {
        report += "\r\nNot sent, kept pending for the next time =" +
                  signednumber(static_cast<int64_t>(kept.size())) + "\r\n";
    }
    platform::msgbox(report, platform::vbOKOnly, "Job Tracker - Pending Jobs Updated");
    app::soundfinished();
    app::showdisplaybox(signednumber(count) + " Barlines . . .", 0.9f);
    if (kept.empty()) {
        app::deletefile(path);
        return;
    }
    std::string rest;
    for (const std::string& line : kept) rest += line + "\r\n";
    app::retryfilestep([&] { platform::writewholefile(path, rest); });
}

}  // namespace exchange
