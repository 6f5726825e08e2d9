// The jobs queued while the tracker could not be reached (its login
// refused, or a change it did not take), sent whole once it can: job,
// releases and bar lines, and the deletions, then a report of the time
// taken. What still could not be sent stays on the list. The list is
// shared by the stations: it is taken away whole before it is sent, so
// that a line another station queues meanwhile starts a new list, and
// what was not sent goes back ahead of it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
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
#include "exchange/jobtrackercall.h"
#include "exchange/jobtrackerlog.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/recordqueue.h"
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

// The lines not sent go back to the front of the list, ahead of those
// queued meanwhile, but not twice: a line queued again meanwhile is sent
// once. Until they are back the taken file keeps them (and them alone),
// to be taken again if this stops here.
void putback(const std::string& path, const std::string& taken, const std::vector<std::string>& kept) {
    std::string rest;
    for (const std::string& line : kept) rest += line + "\r\n";
    platform::skipfailure([&] { platform::writefileatomic(platform::hostpath(taken), rest); });
    try {
        platform::checkqueuefile(path);
        app::retryfilestep([&] {
            platform::queueupdate(path, [&](const std::string& list) {
                const std::vector<std::string> listed = platform::splitlines(list);
                std::string front;
                for (const std::string& line : kept)
                    if (std::find(listed.begin(), listed.end(), line) == listed.end()) front += line + "\r\n";
                return front + list;
            });
        });
    } catch (const platform::Error& e) {
        jtmtellpendingfailure(e, "could not be written; what was not sent is kept in " + taken);
        return;
    }
    platform::skipfailure([&] { app::deletefile(taken); });
}

// The file beside the list that holds its lines no request could carry.
std::string asidepath(const std::string& path) { return path.substr(0, path.size() - 4) + ".ASIDE.txt"; }

// A line no request can carry: a job or release number longer than its
// record holds (a damaged list) names no record here or on the service,
// and a request made of it would fail the same way at every opening.
bool unsendable(const std::string& entry) {
    if (entry.rfind(deletionmark, 0) != 0) return false;
    const std::string rest = entry.substr(std::char_traits<char>::length(deletionmark));
    const std::size_t tab = rest.find('\t');
    const std::string job = app::trimnulls(rest.substr(0, tab));
    const std::string release = tab == std::string::npos ? std::string() : app::trimnulls(rest.substr(tab + 1));
    return job.size() > decltype(datafiles::Jobrecord::Jobnumber)::width ||
           release.size() > decltype(datafiles::Releaserecord::Releasenumber)::width || release.find('\t') != std::string::npos;
}

// Such lines leave the list for the file beside it, told once, as they
// are set aside; while that file cannot take them they are not sent but
// kept on the list (kept). Each entry stands for its line (lines).
void setaside(const std::string& path, std::vector<std::string>& entries, const std::vector<std::string>& lines,
              std::vector<std::string>& kept) {
    std::string aside;
    std::vector<std::size_t> unsent;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!unsendable(entries[i])) continue;
        aside += lines[i] + "\r\n";
        unsent.push_back(i);
    }
    const std::size_t count = unsent.size();
    if (count == 0) return;
    const std::string file = asidepath(path);
    bool written = false;
    try {
        platform::checkqueuefile(file);
        app::retryfilestep([&] { platform::queueappend(file, aside); });
        written = true;
    } catch (const platform::Error& e) {
        jtmtellpendingfailure(e, "holds lines that cannot be sent, and they could not be set aside");
    }
    for (const std::size_t i : unsent) {
        if (!written) kept.push_back(lines[i]);
        entries[i].clear();
    }
    if (!written) return;
    platform::skipfailure([&] {
        platform::msgbox("The list of changes waiting for the job tracker, " + path + ", held " +
                             std::to_string(count) + (count == 1 ? " line" : " lines") +
                             " that no request can carry (a job or release number longer than a record holds). "
                             "They were set aside in " + file + " and are not sent.",
                         platform::vbOKOnly + platform::vbExclamation, "Job Tracker");
    });
}

}  // namespace

void jtmcreatedatabase() {
    const std::string path = jtmpendinglistpath();
    std::string text;
    std::string taken;
    // A list that cannot be taken stays for a later load.
    try {
        platform::checkqueuefile(path);
        if (!app::retryfilestep([&] { return platform::queuetake(path, text, taken); })) return;
    } catch (const platform::Error& e) {
        jtmtellpendingfailure(e, "could not be read; it stays for the next time");
        return;
    }
    Barlistingmode mode;
    std::vector<datafiles::Jobrecord> jobs(1);
    platform::skipfailure([&] { datafiles::readradazudiv(jobs); });

    // The selection list holds the changes the lines stand for; lines, the
    // lines themselves, marks and all.
    auto& list = app::reportpicks().prodlist2;
    list.assign(2, "");
    std::vector<std::string> lines(2);
    for (const std::string& line : platform::splitlines(text)) {
        if (app::isblank(list[1])) {
            list.back() = jtmpendingentry(line);
            lines.back() = line;
        } else {
            list.push_back(jtmpendingentry(line));
            lines.push_back(line);
        }
    }
    // Lines left by changes the service took since (written ahead of their
    // requests, taken off after): nothing waits, nothing to report.
    if (std::all_of(list.begin() + 1, list.end(), [](const std::string& line) { return app::isblank(line); })) {
        platform::skipfailure([&] { app::deletefile(taken); });
        return;
    }
    // The lines whose sending failed: they stay for the next time.
    std::vector<std::string> kept;
    setaside(path, list, lines, kept);
    const auto jobof = [&](const std::string& number) {
        for (std::size_t k = 1; k < jobs.size(); ++k)
            if (app::sametext(jobs[k].Jobnumber.raw(), number)) return jobs[k];
        return datafiles::Jobrecord{};
    };

    auto& x = app::exchangestate();
    Jtmround round;
    Sendingqueued sending;
    const int64_t start = timerseconds();
    Barlistingmode::force();
    conversionbox("jobsub starts");
    int64_t count = 0;
    // A job listed many times (every change of it, or a damaged list) is
    // sent once, and a deletion once; what failed goes back as one line of
    // no change's own, which no station's request takes off (a station
    // whose request for it is still out lists its change again should that
    // fail).
    const auto key = [](const std::string& entry) { return app::uppercase(app::trimnulls(entry)); };
    std::unordered_set<std::string> sent;
    std::unordered_set<std::string> failed;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::string entry = list[i];
        if (!sent.insert(key(entry)).second) continue;
        const int64_t failures = x.jtmsendfailures;
        if (entry.rfind(deletionmark, 0) == 0) {
            senddeletion(entry, jobof);
            if (x.jtmsendfailures != failures) failed.insert(key(entry));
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
            std::vector<datafiles::Barline> barlines(2);
            platform::skipfailure([&] {
                datafiles::readbarlistlines(datafiles::barlistpath(release.Releasenumber.raw()), barlines, false);
            });
            platform::skipfailure([&] { jtmsendbarlist(barlines, release, job); });
            count += static_cast<int64_t>(barlines.size()) - 1;
        }
        if (x.jtmsendfailures != failures) failed.insert(key(entry));
    }
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!app::isblank(list[i]) && failed.erase(key(list[i]))) kept.push_back(list[i]);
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
        platform::skipfailure([&] { app::deletefile(taken); });
        return;
    }
    putback(path, taken, kept);
}

}  // namespace exchange
