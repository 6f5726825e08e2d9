#include "exchange/jobtracker.h"

#include "app/files.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "datafiles/records.h"
#include "platform/filesystem.h"
#include "platform/ui.h"

namespace exchange {

std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines,
                           const datafiles::Releaserecord& release, const datafiles::Jobrecord& job) {
    return std::string();
}

std::string jtmsendjob(const datafiles::Jobrecord& job, std::string& status) {
    status.clear();
    return std::string();
}

std::string jtmsendrelease(const datafiles::Releaserecord& /*release*/, const datafiles::Jobrecord& /*job*/) {
    return std::string();
}

void jtmperiodicupdate() {}

std::string jtmdeletejobrelease(const std::string& releasenumber, const std::string& jobnumber, bool wholejob) {
    std::string problem;
    if (app::isblank(jobnumber)) problem = "Job number empty";
    else if (!wholejob && app::isblank(releasenumber)) problem = "Release number empty";
    // Not connected: no login token, so the deletion is not sent.
    else problem = "Job Tracker Module: Login Token not available";
    app::soundalert();
    platform::msgbox(problem, platform::vbOKOnly + platform::vbExclamation);
    return std::string();
}

std::string jtmpendinglistpath() {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\QRNjobspending.txt";
}

void jtmaddpendingjob(const std::string& jobnumber) {
    const std::string path = jtmpendinglistpath();
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    app::retryfilestep([&] {
        if (!app::folderexists(folder)) app::makefolder(folder);
        std::string list = app::fileexists(path) ? platform::readwholefile(path) : std::string();
        // A list whose last line lacks its end gets one, so numbers never run together.
        if (!list.empty() && list.back() != '\n' && list.back() != '\r') list += "\r\n";
        platform::writewholefile(path, list + jobnumber + "\r\n");
    });
}

}  // namespace exchange
