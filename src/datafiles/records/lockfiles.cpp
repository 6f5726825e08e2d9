#include "datafiles/records/lockfiles.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/settings/settings.h"
#include "exchange/sqlmirror.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace datafiles {

namespace {

const char* const crlf = "\r\n";

// How long a failing step of the job-master permission is retried.
constexpr double joblockbound = 2.0;
// How many times a failing step of a job-in-use lock is retried in one call.
constexpr int folderlockretries = 10;

std::string datafolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\"; }

std::string joblockpathof(bool estimating) {
    return app::uppercase(datafolder() + (estimating ? "ejobmas.loc" : "jobmas.loc"));
}

std::string folderlockpathof(bool estimating, const std::string& jobnumber) {
    return app::uppercase(datafolder() + (estimating ? "ESTIMATE\\" : "REL\\") +
                          app::trimnulls(jobnumber) + ".LOC");
}

std::string stationlocktextpath() { return app::state().settings.miscfolder + "lockfile.txt"; }

// A missing station lock text is laid down again, so that its absence
// never leaves a station unable to lock.
void ensurestationlocktext() {
    const std::string path = stationlocktextpath();
    if (app::fileexists(path)) return;
    app::makefolder(app::state().settings.miscfolder);
    platform::writewholefile(path, defaultlockfiletext());
}

// Runs a step until it succeeds, for the retry budget of the lock kind:
// a time bound (job master) or a count of retries over the whole call
// (job in use, budget shared by the call's steps).
class Retry {
public:
    explicit Retry(bool joblock) : joblock_(joblock) {
        start_ = platform::clock().secondsSinceMidnight();
    }
    template <class Step>
    auto run(Step&& step) -> decltype(step()) {
        for (;;) {
            try {
                return step();
            } catch (const platform::Error&) {
                if (exhausted()) throw;
            }
            app::waitseconds(0.001f);
        }
    }

private:
    bool exhausted() {
        if (!joblock_) return retries_++ >= folderlockretries;
        double elapsed = platform::clock().secondsSinceMidnight() - start_;
        if (elapsed < 0) elapsed += 86400.0;  // passed midnight
        return elapsed >= joblockbound;
    }
    bool joblock_;
    double start_ = 0.0;
    int retries_ = 0;
};

void reportlockfailure(const std::string& path, bool take, const platform::Error& e) {
    std::string prompt = "The lock file " + path + (take ? " could not be created." : " could not be removed.") +
                         crlf + crlf + e.what() + crlf + crlf;
    prompt += take ? "The lock is not held. Check that the data folder can be written to, then try again."
                   : "Other stations stay locked out until it is removed.";
    platform::msgbox(prompt, platform::vbOKOnly + platform::vbExclamation,
                     take ? "Lock Not Taken" : "Lock Not Removed");
}

// Takes the lock by creating its file only when it is absent: one
// exclusive create, so of several stations racing exactly one succeeds.
thread_local bool foundheld = false;

bool takelock(const std::string& path, bool joblock) {
    Retry retry(joblock);
    foundheld = false;
    try {
        return retry.run([&] {
            foundheld = false;
            if (app::fileexists(path)) return !(foundheld = true);
            ensurestationlocktext();
            try {
                platform::copyfile(stationlocktextpath(), path, true);
            } catch (const platform::Error& e) {
                // Someone else got there first: held, not failed.
                if (e.number() == platform::errFileExists) return !(foundheld = true);
                throw;
            }
            return true;
        });
    } catch (const platform::Error& e) {
        reportlockfailure(path, true, e);
        return false;
    }
}

bool givelock(const std::string& path, bool joblock) {
    Retry retry(joblock);
    try {
        retry.run([&] {
            if (!app::fileexists(path)) return;
            try {
                platform::removefile(path);
            } catch (const platform::Error&) {
                // Gone meanwhile is what was wanted.
                if (app::fileexists(path)) throw;
            }
        });
        return true;
    } catch (const platform::Error& e) {
        reportlockfailure(path, false, e);
        return false;
    }
}

void removequietly(const std::string& path) {
    try {
        if (app::fileexists(path)) platform::removefile(path);
    } catch (const platform::Error&) {
    }
}

}  // namespace

std::string defaultlockfiletext() { return std::string("ZORVA 97 lock file") + crlf; }

std::string joblockpath() { return joblockpathof(app::state().core.modeestimating); }

bool isjoblocked(std::string& holder, std::string& since) {
    if (exchange::edbactive()) return exchange::EDBLocjobmasfileis(holder, since);
    return app::fileexists(joblockpath());
}

bool setjoblock(bool take) {
    if (exchange::edbactive()) {
        // The mirror refuses a row held by another station and reports its
        // own failures.
        foundheld = false;
        return exchange::EDBLocjobmasfilenow(take);
    }
    const std::string path = joblockpath();
    return take ? takelock(path, true) : givelock(path, true);
}

std::string folderlockpath(const std::string& jobnumber) {
    return folderlockpathof(app::state().core.modeestimating, jobnumber);
}

bool isfolderlocked(const std::string& jobnumber) {
    return app::fileexists(folderlockpath(jobnumber));
}

bool locktakefoundheld() { return foundheld; }

bool setlockfile(bool take, const std::string& jobnumber) {
    const std::string path = folderlockpath(jobnumber);
    return take ? takelock(path, false) : givelock(path, false);
}

void clearalllocks() {
    app::SettingsState& s = app::state().settings;
    if (!s.multiuserradazudiv || !s.clearlocksrequested) return;

    // One "Y" clears the locks once.
    try {
        if (s.parmslines.size() > 74) {
            std::string& line = s.parmslines[74];
            if (line.size() < 41) line.resize(41, ' ');
            line[40] = 'N';
        }
        saveparms();
    } catch (const platform::Error&) {
    }
    try {
        initsettings();
    } catch (const platform::Error&) {
    }

    for (bool estimating : {true, false}) {
        removequietly(joblockpathof(estimating));
        try {
            app::deletefile(folderlockpathof(estimating, "*"));
        } catch (const platform::Error&) {
        }
    }
}

}  // namespace datafiles
