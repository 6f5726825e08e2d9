// The jobs queued while the tracker could not be reached, sent whole once
// it can: job, releases and bar lines, then a report of the time taken.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/startup/files.h"
#include "app/language/numbers.h"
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
    std::vector<datafiles::Jobrecord> selected;
    for (std::size_t i = 1; i < list.size(); ++i) {
        datafiles::Jobrecord job;
        for (std::size_t k = 1; k < jobs.size(); ++k) {
            if (app::sametext(jobs[k].Jobnumber.raw(), list[i])) {
                job = jobs[k];
                break;
            }
        }
        selected.push_back(job);
    }

    const int64_t start = timerseconds();
    Barlistingmode::force();
    conversionbox("jobsub starts");
    int64_t count = 0;
    for (const auto& job : selected) {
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
    platform::msgbox(report, platform::vbOKOnly, "Job Tracker - Pending Jobs Updated");
    app::soundfinished();
    app::showdisplaybox(signednumber(count) + " Barlines . . .", 0.9f);
    app::deletefile(path);
}

}  // namespace exchange
