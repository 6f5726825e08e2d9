// The job master screen's road to a job's releases ("Releases", F1, a
// double-click on a job) under the job's lock, and Go/Find Job.
#include <string>
#include <utility>

#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "exchange/sqlmirror.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/barlistrequest.h"
#include "jobs/screens/frmrelmaster.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

const char* const crlf = "\r\n";

// Serves both ways of finding the job taken: the lock test and the failed attempt to create the
// lock.
void jobinuse(const std::string& number) {
    platform::msgbox(number + ": Job File is Being Used by Someone Else - Please Try Later" + crlf +
                         std::string(71, '_') + crlf + crlf +
                         "Note: If you are SURE nobody else is in this job, then you can clear this condition by going" +
                         crlf + "back to the Master Menu, clicking on SETUP then clicking on 'Clear All File Locks'",
                     platform::vbOKOnly, "Job " + app::uppercase(number) + " Is In Use");
}

}  // namespace

// Takes the active row's job through the checks, the lock and the modal releases screen, then
// brings the changed totals back into the job list. Until the screen is shown, each check that
// fails simply returns, and the Done object restores the state on every such path.
void frmRadazudiv::cmdmenubutton_Click() {
    // Stops a second click or a nested call while the first is still running. It returns before
    // Done exists, so it cannot clear the flag that the running call still needs.
    if (releasesbusy) return;
    releasesbusy = true;
    struct Done {
        frmRadazudiv& screen;
        ~Done() {
            screen.releasesbusy = false;
            // An exception leaving a destructor would end the program, so a failure to set the
            // focus is swallowed.
            try {
                screen.zgrid.SetFocus();
            } catch (...) {
            }
        }
    } done{*this};

    const auto& s = app::state().settings;
    auto& core = app::state().core;
    auto& js = app::state().jobs;
    const int row = zgrid.activeRow();
    if (!app::inrange(static_cast<int16_t>(row), pagesize)) return;
    bool cancelled = false;
    step([&] { Lineswithbadszorlencancel(cancelled); });
    if (cancelled) return;
    int32_t line = jobforgridrow(row);
    // A row below the last job opens the last job instead; with an empty list the line becomes 0
    // and the next test leaves.
    if (line > recordcount()) line = recordcount();
    if (line < 1) return;
    // A copy, not a reference: the releases screen works on the shared currentjob, and the list
    // keeps its own record until the totals are copied back below.
    core.currentjob = jobarray()[static_cast<std::size_t>(line)];
    const std::string number = app::trimnulls(core.currentjob.Jobnumber.raw());
    if (app::isblank(number)) return;
    step([&] { datafiles::writelastjob(number); });
    if (!exchange::edbactive() && !s.multiuserradazudiv) step([&] { savejoblst(); });
    // The lock is taken only in multi-user mode, and before the releases screen is created, so a
    // station that fails to get it never reaches the job's releases.
    if (s.multiuserradazudiv) {
        if (datafiles::isfolderlocked(number)) {
            jobinuse(number);
            return;
        }
        // One exclusive create: a station that took the lock since the test
        // wins, and this one is told the job is in use.
        if (!datafiles::setlockfile(true, number)) {
            jobinuse(number);
            return;
        }
    }
    step([&] { Locsavethenunlocjobmasmaybe(); });
    step([&] { platform::ui().setcursor(platform::Cursor::Hourglass); });
    wenttoreleases = true;
    js.currentjobrecordno = line;
    {
        // The inner block destroys the releases screen before the follow-up work starts; the modal
        // Show returns only once that screen is closed.
        frmRelmaster releases;
        releases.Show(platform::vbModal);
    }
    // The permission was given up on the way; the grid shows that state.
    step([&] { Locunlocradazudivscreen(); });
    // The releases screen's updates wrote the job's totals; the job master's
    // next save must not put the old ones back.
    step([&] {
        // The line is checked again because the list may have changed while the other screen was
        // open. Only if it still holds the same job number are the totals copied, and only the
        // totals, so the line's other fields stay as they are in the list.
        if (line <= recordcount() &&
            app::sametext(jobarray()[static_cast<std::size_t>(line)].Jobnumber.raw(), core.currentjob.Jobnumber.raw())) {
            jobarray()[static_cast<std::size_t>(line)].totals = core.currentjob.totals;
            jobtogridrow(line);
        }
    });
    // A release's bar list was asked for: the release entry screen opens it
    // once this screen has closed.
    if (!jobs::barlistrequest().empty()) {
        Unload();
        // If the screen is still loaded, the unload did not go through, and the request is dropped
        // so that it does not take effect later.
        if (loaded()) jobs::barlistrequest().clear();
    }
}

void frmRadazudiv::Form_Activate() {
    // Once only: the releases screen closing activates this one again.
    const std::string job = std::exchange(releasesforjob, std::string());
    if (app::isblank(job)) return;
    const auto& jobs = jobarray();
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        if (!app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), job)) continue;
        // The row has to be made active first, because cmdmenubutton_Click takes its job from the
        // grid's active row.
        zactivateindex(i, Leftmostcolpermode());
        cmdmenubutton_Click();
        return;
    }
    // A job not yet in the job master is entered here first.
}

void frmRadazudiv::cmdGotojobnumber_Click() {
    const std::string prompt = std::string("Go Directly to a Job # (or find Job Name or Contractor)") + crlf + crlf + crlf +
                               "Enter Job Number to Jump To " + crlf + crlf + "<<OR>>" + crlf + crlf +
                               "To find Job Name Washington School, Enter" + crlf + "N=Washington School" + crlf +
                               crlf + "<<OR>>" + crlf + crlf + "To find Contractor Acme Construction, Enter" + crlf +
                               "C=Acme Construction" + crlf + crlf + "Enter Job Number to Jump To:" + crlf;
    // Uppercased here, and the name fields are uppercased before the search, so upper and lower
    // case make no difference.
    std::string search = app::uppercase(app::trimnulls(
        platform::inputbox(prompt, "Go Directly to a Job # (or Find Job Name or Contractor)")));
    auto focus = [&] { step([&] { zgrid.SetFocus(); }); };
    auto goline = [&](int32_t line) {
        focus();
        zactivateindex(line, Leftmostcolpermode());
    };
    if (app::isblank(search)) {
        focus();
        return;
    }
    int kind = 0;  // 0 job number, 1 job name, 2 contractor
    // A prefix picks the kind of search: "N=Washington School" gives kind 1 and, once the two
    // characters are cut, the text "WASHINGTON SCHOOL". Text without a prefix is taken as a job
    // number.
    if (app::sametext(app::leftchars(search, 2), "N=")) kind = 1;
    else if (app::sametext(app::leftchars(search, 2), "C=")) kind = 2;
    if (kind != 0) {
        search = search.substr(2);
        if (app::isblank(search)) {
            focus();
            return;
        }
        bool shown = false;
        const auto& jobs = jobarray();
        for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
            const auto& job = jobs[static_cast<std::size_t>(i)];
            const std::string field = app::uppercase(kind == 1 ? job.Jobname.raw() : job.customer.raw());
            // A name matches when it contains the text anywhere, so a part of the name is enough.
            if (field.find(search) == std::string::npos) continue;
            shown = true;
            const std::string go = "Do you want to go directly to Line " + std::to_string(i) + " ?";
            const std::string text = search + " is found on Line " + std::to_string(i) + crlf + crlf +
                                     "Job Number: " + app::trimnulls(job.Jobnumber.raw()) + crlf +
                                     "Job Name: " + app::trimnulls(job.Jobname.raw()) + crlf +
                                     "Contractor:" + app::trimnulls(job.customer.raw()) + crlf + crlf + go + crlf;
            // Yes goes to the line and ends the search, Cancel ends it without moving, and No
            // carries on with the next match.
            const int answer = platform::msgbox(text, platform::vbYesNoCancel, go);
            if (answer == platform::vbYes) {
                goline(i);
                return;
            }
            if (answer == platform::vbCancel) {
                focus();
                return;
            }
        }
        // Reached when no match was accepted; "additional" is added if at least one had been
        // offered, so the message stays true in both cases.
        platform::msgbox(std::string(kind == 1 ? "Job Name search: No" : "Contractor search: No") +
                             (shown ? " additional" : "") + " occurrences of " + search + " were found.",
                         platform::vbOKOnly, search);
        focus();
        return;
    }
    const auto& jobs = jobarray();
    for (int32_t i = 1; i <= app::ubound(jobs); ++i) {
        // A job number must match as a whole, unlike the name searches, and the first match is
        // taken without asking.
        if (app::sametext(jobs[static_cast<std::size_t>(i)].Jobnumber.raw(), search)) {
            step([] { app::soundfinished(); });
            goline(i);
            return;
        }
    }
    platform::msgbox("Job Not Found", platform::vbOKOnly, search);
    focus();
}

}  // namespace jobs
