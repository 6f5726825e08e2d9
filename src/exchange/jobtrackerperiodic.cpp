// The tracker's upkeep: the documents waiting in the pending folders, and
// the delivery dates changed on the service brought back into the release
// files.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/language/dates.h"
#include "app/state/exchangestate.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/runidfile.h"
#include "datafiles/records/zipmode.h"
#include "exchange/jobtracker.h"
#include "exchange/jobtrackercall.h"
#include "exchange/jobtrackerlog.h"
#include "exchange/jobtrackerreplies.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "platform/files/zone.h"

namespace exchange {

namespace {

enum class Sent {
    reply,    // the service answered
    refused,  // no job or release: it never can be sent
    notsent,  // no token, tracker off, file gone, or no answer: try again later
};

struct Uploaded {
    Sent outcome = Sent::notsent;
    std::string reply;
};

std::string trackerfolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\"; }

Uploaded uploaddocument(const std::string& file, const std::string& path, const std::string& job,
                        const std::string& release) {
    const auto& s = app::state().settings;
    if (!s.jtmusing || !app::fileexists(file)) return {};
    std::vector<uint8_t> bytes;
    platform::skipfailure([&] { datafiles::readfilebytes(file, bytes); });
    const std::string data = bytestobase64(std::string(bytes.begin(), bytes.end()));
    std::string address = jtmurl(path);
    if (!s.jtmusing) return {};
    jtmlogin();
    const bool notoken = !jtmtokenheld();
    const bool millcert = path.find("millcerts/") != std::string::npos;
    const bool nojob = !millcert && app::isblank(job);
    const bool norelease = !millcert && app::isblank(release);
    if (notoken || nojob || norelease) {
        app::soundalert();
        if (notoken) platform::msgbox(jtmnotokenmessage(), platform::vbOKOnly + platform::vbExclamation);
        if (nojob) {
            platform::msgbox("Job number and/or Release number empty\r\n\r\nFilename = " + file +
                                 "\r\nurlpath$ = " + path + "\r\njobno$ = " + job + "\r\nrelno$ = " + release,
                             platform::vbOKOnly + platform::vbExclamation);
        }
        return {notoken ? Sent::notsent : Sent::refused, std::string()};
    }
    const auto existence = jtmget(address, job, release);
    if (!existence) return {};
    // A reply that cannot be read says nothing of the document: it stays.
    const auto holds = jtmreplyholds(*existence, {Jtmasked::Kind::document, job, release});
    if (!holds) {
        jtmtellunreadable("GET", address);
        return {};
    }
    std::string method = "POST";
    if (*holds) {
        method = "PUT";
        if (address.find("loadlists/") != std::string::npos) address += "?tracking=false";
    }
    const std::string body = loadlistjson(release, job, path, data);
    const auto reply = jtmrequest(method, address, &body);
    if (!reply) return {};
    return {Sent::reply, *reply};
}

bool copied(const std::string& from, const std::string& to) {
    bool done = false;
    platform::skipfailure([&] { done = app::copyfileapi(from, to, 0); });
    return done;
}

// True when the file is gone afterwards.
bool removed(const std::string& file) {
    platform::skipfailure([&] { app::deletefile(file); });
    return !app::fileexists(file);
}

void ensurefolder(const std::string& folder) {
    platform::skipfailure([&] {
        const std::string bare = folder.substr(0, folder.size() - 1);
        if (!app::folderexists(bare)) app::makefolder(bare);
    });
}

enum class Folder { tags, loadlists, millcerts };

struct Pending {
    Folder kind;
    const char* name;
    const char* resource;
};

constexpr Pending pendingfolders[] = {
    {Folder::tags, "PDFTAGS\\", "taglists/"},
    {Folder::loadlists, "PDFLOADLISTS\\", "loadlists/"},
    {Folder::millcerts, "PDFMILLCERTS\\", "millcerts/"},
};

// Copies a run's tag PDF once for each of its releases. True when the run
// PDF may go: every copy made, or nothing to copy it to (then it is kept in
// the archive instead, so that it is not lost).
bool splitrunpdf(const std::string& folder, const std::string& archive, const std::string& name) {
    const std::string runid = app::replacetext(name.substr(3), ".PDF", "");
    datafiles::Trackerpdfrecord record;
    platform::skipfailure([&] { datafiles::readrunidfile(runid, record); });
    bool any = false;
    bool all = true;
    for (std::size_t i = 1; i <= 20; ++i) {
        const std::string release = app::trimnulls(record.runidnames[i].raw());
        if (app::isblank(release)) continue;
        if (!jtmnameable(release, "Release number", "the run file of " + runid)) continue;
        any = true;
        if (!copied(folder + name, folder + release + ".PDF")) all = false;
    }
    if (any) return all;
    ensurefolder(archive);
    return copied(folder + name, archive + name);
}

std::string lastcheckedpath() { return trackerfolder() + "relupdlastchecked.txt"; }

// "08/01/20": the last check of a station that never checked.
double defaultlastcheck() { return static_cast<double>(app::dateserial(*app::readdate("08/01/20"))); }

struct Dateentry {
    std::string job;
    std::string release;
    std::string date;
};

constexpr std::size_t maxentries = 1000;

std::vector<Dateentry> scanoutdated(const std::string& reply) {
    std::vector<Dateentry> entries;
    // A reply that cannot be read is no reply: nothing changes, no stamp.
    const auto read = jtmreplydeliverydates(reply);
    if (!read) return entries;
    for (const Jtmdeliverydate& d : *read) {
        // A date and time keeps its date.
        Dateentry e{d.job, d.release, d.date.substr(0, 10)};
        if (!app::isdate(e.date)) {
            e.job.clear();
            e.release.clear();
        }
        if (entries.size() < maxentries) entries.push_back(e);
    }
    return entries;
}

// Writes the entries' dates into the jobs' release files. False when some
// entry has to wait (its job's releases are open here or at another
// station, or its release file could not be read or written).
bool applydates(std::vector<Dateentry>& entries) {
    const std::string openjob = app::exchangestate().jtmopenreleasesjob;
    // A number that makes no plain file name would name a file outside the
    // release folder: that record is left out, with a line in the log.
    for (Dateentry& e : entries) {
        if (app::isblank(e.job)) continue;
        if (!jtmnameable(e.job, "Job number", "the service's delivery dates") ||
            (!app::isblank(e.release) && !jtmnameable(e.release, "Release number", "the service's delivery dates"))) {
            e.job.clear();
            e.release.clear();
        }
    }
    bool allapplied = true;
    for (std::size_t j = 0; j < entries.size(); ++j) {
        if (app::isblank(entries[j].job)) continue;
        const std::string jobtext = entries[j].job;
        const std::string job = app::trimnulls(jobtext);
        bool locked = app::sametext(job, openjob);
        if (!locked) platform::skipfailure([&] { locked = datafiles::isfolderlocked(job); });
        std::vector<datafiles::Releaserecord> releases;
        bool read = false;
        if (!locked) platform::skipfailure([&] { read = datafiles::readrelease(job, releases); });
        bool present = false;
        if (!locked && !read) present = app::fileexists(datafiles::releasefilepath(job));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (!app::sametext(entries[k].job, jobtext)) continue;
            if (read) {
                const std::string date = app::datetextordefault(entries[k].date);
                for (std::size_t r = 1; r < releases.size(); ++r) {
                    if (app::sametext(releases[r].Releasenumber.raw(), entries[k].release))
                        releases[r].datetodeliver = date;
                }
            }
            entries[k].job.clear();
        }
        if (locked || (!read && present)) {
            allapplied = false;
            continue;
        }
        if (!read) continue;  // no release file: nothing to write
        bool written = false;
        platform::skipfailure([&] { written = datafiles::writerelease(job, releases); });
        if (!written) allapplied = false;
    }
    return allapplied;
}

}  // namespace

std::string jtmuploaddocument(const std::string& file, const std::string& path, const std::string& job,
                              const std::string& release) {
    return uploaddocument(file, path, job, release).reply;
}

void jtmuploadpdffolders() {
    if (!app::state().settings.jtmusing) return;
    jtmlogin();
    // Run PDFs already split in this scan: one that could not be deleted
    // waits for the next scan instead of restarting the pass again.
    std::set<std::string> runsdone;
    bool again = true;
    while (again) {
        again = false;
        for (const Pending& pending : pendingfolders) {
            const std::string folder = trackerfolder() + pending.name;
            const std::string archive = folder.substr(0, folder.size() - 1) + "ARCHIVE\\";
            ensurefolder(folder);
            std::vector<std::string> names;
            platform::skipfailure([&] { app::listfiles(folder + "*.PDF", names); });
            for (std::size_t i = 1; i < names.size() && !again; ++i) {
                const std::string name = app::uppercase(app::trimnulls(names[i]));
                if (app::isblank(name)) continue;
                if (pending.kind == Folder::tags && name.size() >= 3 && app::sametext(name.substr(0, 3), "RID")) {
                    if (!runsdone.insert(name).second) continue;
                    if (splitrunpdf(folder, archive, name)) removed(folder + name);
                    app::waitseconds(0.1f);
                    again = true;
                    break;
                }
                std::string job;
                std::string release;
                std::string path;
                if (pending.kind == Folder::millcerts) {
                    const std::size_t p = name.find("--");
                    // No usable "--": left where it is, for someone to rename.
                    if (p == std::string::npos || p == 0) continue;
                    path = std::string(pending.resource) + jtmpathpart(name.substr(0, p)) + "/" +
                           jtmpathpart(app::replacetext(name.substr(p + 2), ".PDF", ""));
                } else {
                    // The release's bar list: a .DAT of the bar-list program,
                    // else the .DET that this program keeps.
                    std::string barlist = app::replacetext(name, ".PDF", ".DAT");
                    const std::string detailing = app::replacetext(name, ".PDF", ".DET");
                    platform::skipfailure([&] {
                        if (!app::fileexists(datafiles::barlistpath(barlist)) &&
                            app::fileexists(datafiles::barlistpath(detailing)))
                            barlist = detailing;
                    });
                    platform::skipfailure([&] { job = datafiles::barlistjobnumber(barlist); });
                    release = app::replacetext(app::replacetext(name, ".PDF", ".DAT"), ".DAT", "");
                    path = std::string(pending.resource) + jtmpathpart(job) + "/" + jtmpathpart(release);
                }
                const std::string full = folder + name;
                ensurefolder(archive);
                // Without its archive copy the PDF stays for the next scan.
                if (!copied(full, archive + name)) continue;
                app::waitseconds(0.05f);
                const Uploaded sent = uploaddocument(full, path, job, release);
                app::waitseconds(0.05f);
                if (sent.outcome == Sent::notsent) continue;
                removed(full);
                if (pending.kind == Folder::loadlists) {
                    const std::string list = jtmtagnumbersfolder() + release + ".txt";
                    if (app::fileexists(list) && copied(list, archive + app::replacetext(name, ".PDF", ".TXT")))
                        removed(list);
                }
            }
            if (again) break;
        }
    }
}

void filetimegetset(const std::string& path, double& time, bool get) {
    if (!platform::isfile(path)) return;
    if (get) platform::skipfailure([&] { time = platform::filedatetime(path); });
    else platform::skipfailure([&] { platform::touchfile(path); });
}

int32_t timezonebias(bool inhours, bool withdaylight) {
    const platform::Zonebias z = platform::localzone();
    int32_t bias = z.bias;
    if (z.daylight && withdaylight) bias += z.daylightbias;
    if (!inhours) return bias;
    return static_cast<int32_t>(std::nearbyint(bias / 60.0));
}

void jtmupdatedeliverydates() {
    const auto& s = app::state().settings;
    jtmlogin();
    if (!jtmtokenheld()) {
        app::soundalert();
        platform::msgbox(jtmnotokenmessage(), platform::vbOKOnly + platform::vbExclamation);
        return;
    }
    const std::string checked = lastcheckedpath();
    double last = defaultlastcheck();
    if (app::fileexists(checked)) {
        filetimegetset(checked, last, true);
    } else {
        ensurefolder(trackerfolder());
        // Without the seed an empty file does, so that the stamp can move.
        if (!copied("c:\\zorva97\\system\\lastcmd.txt", checked))
            platform::skipfailure([&] { platform::writewholefile(checked, ""); });
        app::waitseconds(0.1f);
    }
    if (s.debugjtm) {
        const std::string answer = platform::inputbox("Enter Delivery Dates last checked date", "Example 08/01/20",
                                                      app::datevaluetext8(last));
        if (const auto d = app::readdate(answer)) last = static_cast<double>(app::dateserial(*d));
    }
    const long long seconds = std::llround((last - 25569.0) * 86400.0);
    const double now = platform::clock().now();
    if (std::fabs(now - last) * 86400.0 < 5.0) {
        if (s.debugjtm) app::beep();
        return;
    }
    const std::string address = jtmurl("releases/outdated/" + std::to_string(seconds * 1000) + ":" +
                                       std::to_string(timezonebias(true, true)));
    const std::string reply = jtmrequest("GET", address, nullptr).value_or(std::string());
    if (s.debugjtm) platform::msgbox(reply, platform::vbOKOnly);
    if (app::sametext(reply, "TRUE")) return;
    std::vector<Dateentry> entries = scanoutdated(reply);
    if (entries.empty()) return;
    // Entries that wait keep the stamp where it is: the next check asks again.
    if (applydates(entries)) filetimegetset(checked, last, false);
}

void jtmperiodicupdate() {
    if (!app::state().settings.jtmusing) return;
    if (!jtmtokenheld()) return;
    Jtmround round;
    jtmuploadpdffolders();
    auto& gate = app::exchangestate().jtmgatetime;
    const double now = platform::clock().now();
    if (!gate || (now - *gate) * 86400.0 > 5.0) {
        jtmupdatedeliverydates();
        gate = platform::clock().now();
    } else if (app::state().settings.debugjtm) {
        app::beep();
    }
}

}  // namespace exchange
