// The SQL mirror on a 5,000-job master (written by the job master writer,
// mirror only, and read back by its reader; at most 1.5 s each way) and a
// 2,000-line bar list (writebarlist and readbarlist; at most 1 s each way),
// on the embedded database and on a throwaway PostgreSQL cluster. The
// figures are printed beside the bounds, and the program fails when one is
// over or could not be measured.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/records/records.h"
#include "platform/files/paths.h"
#include "platform/forms/feedback.h"

namespace {

constexpr double jobsbound = 1.5;
constexpr double barlistbound = 1.0;

std::vector<datafiles::Barline> benchlines(int count) {
    std::vector<datafiles::Barline> lines(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Barline& b = lines[static_cast<std::size_t>(i)];
        b.line = i;
        b.qty = i % 50 + 1;
        b.szgr = "#" + std::to_string(i % 8 + 3);
        b.mark = "B" + std::to_string(i);
        b.typ = "17";
        b.taglen = 480 + i;
        b.comment = "12\" O.C. EACH WAY";
        for (std::size_t d = 1; d <= 12; ++d) b.dim[d] = static_cast<int32_t>(d * 12);
        b.structure = "FOOTING F" + std::to_string(i % 20);
    }
    return lines;
}

std::vector<datafiles::Jobrecord> benchjobs(int count) {
    std::vector<datafiles::Jobrecord> jobs(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        datafiles::Jobrecord& j = jobs[static_cast<std::size_t>(i)];
        j.Jobnumber = std::to_string(10000 + i);
        j.Jobname = "WAREHOUSE " + std::to_string(i);
        j.customer = "CONTRACTOR " + std::to_string(i % 97);
        j.szish = "I";
        j.lenim = "I";
        j.contracttons = i % 300;
        j.location1 = "1200 INDUSTRIAL PKWY";
        j.Citystzip = "SPRINGFIELD IL 62701";
        for (int n = 1; n <= 10; ++n) j.enotes[static_cast<std::size_t>(n)] = "NOTE " + std::to_string(n);
        j.customerjobno = "C-" + std::to_string(i);
    }
    return jobs;
}

double seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool measure(const std::string& where, const std::string& connection) {
    const uint64_t boxes = platform::userfeedbackcount();
    std::string root = std::filesystem::temp_directory_path().string() + "/zorva97-bench-XXXXXX";
    if (!::mkdtemp(root.data())) return false;
    platform::setroot(root);
    std::filesystem::create_directories(root + "/C/ZORVA97/DATA");
    std::filesystem::create_directories(root + "/C/ZORVA97/MISC");
    if (!connection.empty()) std::ofstream(root + "/C/ZORVA97/MISC/EDBconnectstring.txt") << connection << "\r\n";
    app::resetstate();
    auto& s = app::state().settings;
    s.datadrive = "C:";
    s.miscfolder = "C:\\ZORVA97\\MISC\\";
    s.edbinuse = true;
    std::vector<datafiles::Jobrecord> jobs = benchjobs(5000);
    bool ok = true;
    // The first write makes the embedded database; time a second one.
    datafiles::saveradazudiv(jobs);
    const double write = seconds([&] { ok = datafiles::saveradazudiv(jobs) && ok; });
    std::vector<datafiles::Jobrecord> back;
    const double read = seconds([&] { ok = datafiles::readradazudiv(back) && ok; });
    ok = ok && back.size() == jobs.size() && platform::userfeedbackcount() == boxes;
    std::printf("%-10s 5,000 jobs: write %.3f s, read %.3f s (bound %.1f s each)%s\n", where.c_str(), write, read,
                jobsbound, ok ? "" : "  NOT MEASURED");

    // The bar list's header rows come from the job master and releases.
    std::vector<datafiles::Releaserecord> releases(2);
    releases[1].Releasenumber = "10001-001";
    datafiles::writerelease("10001", releases);
    auto& core = app::state().core;
    core.currentjob = jobs[1];
    core.currentrelease = releases[1];
    const std::string path = datafiles::barlistpath("10001-001");
    const std::vector<datafiles::Barline> lines = benchlines(2000);
    bool listed = true;
    datafiles::writebarlist(path, lines, false);
    const double listwrite = seconds([&] { datafiles::writebarlist(path, lines, false); });
    std::vector<datafiles::Barline> lineback;
    const double listread = seconds([&] { datafiles::readbarlist(path, lineback); });
    listed = lineback.size() == lines.size() && platform::userfeedbackcount() == boxes;
    std::printf("%-10s 2,000 bar lines: write %.3f s, read %.3f s (bound %.1f s each)%s\n", where.c_str(),
                listwrite, listread, barlistbound, listed ? "" : "  NOT MEASURED");
    std::filesystem::remove_all(root);
    return ok && listed && write <= jobsbound && read <= jobsbound && listwrite <= barlistbound &&
           listread <= barlistbound;
}

}  // namespace

int main() {
    ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
    bool ok = measure("embedded", "");

    const std::string info = std::filesystem::temp_directory_path().string() + "/zorva97-bench-pg-" +
                             std::to_string(::getpid()) + ".info";
    const std::string script = std::string(ZORVA_SOURCE_DIR) + "/scripts/test-postgres.sh";
    if (std::system((script + " start " + info).c_str()) != 0) {
        std::printf("postgresql: no cluster could be started\n");
        return 1;
    }
    std::ifstream in(info);
    std::string socketdir, port;
    std::getline(in, socketdir);
    std::getline(in, port);
    const std::string admin = "DRIVER={PostgreSQL Unicode};Servername=" + socketdir + ";Port=" + port +
                              ";Username=postgres;Database=";
    bool made = std::system(("psql -q -h " + socketdir + " -p " + port + " -U postgres -c 'CREATE DATABASE bench' " +
                             "&& psql -q -h " + socketdir + " -p " + port + " -U postgres -d bench -f " +
                             ZORVA_SOURCE_DIR + "/sql/zorva97edb-postgresql.sql")
                                .c_str()) == 0;
    ok = made && measure("postgresql", admin + "bench") && ok;
    std::system((script + " stop " + info).c_str());
    return ok ? 0 : 1;
}
