// The SQL mirror on a 5,000-job master (written by the job master writer,
// mirror only, and read back by its reader; at most 1.5 s written and 0.8 s
// read: the reading takes 0.1 to 0.35 s, and 1 to 1.2 s with a query for
// every job besides) and a 2,000-line bar list (writebarlist and
// readbarlist; at most 1 s each way: a query for every line besides reads it
// in 1.2 to 1.8 s), on the embedded database and on a throwaway PostgreSQL
// cluster. The bounds hold the processor time of the program and of the
// database server together (a server's commit waits for the disk, and other
// work on the machine lengthens the elapsed time, so that stays beside
// them), the least of five runs. PostgreSQL's writes are held by the
// statements they send the server a row (at most 0.5: they go in batches),
// their times beside: a savepoint around every row sends three a row. The
// figures are printed beside the bounds, and the program fails when one is
// over or could not be measured.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/records/records.h"
#include "platform/files/paths.h"
#include "platform/services/database.h"
#include "platform/forms/feedback.h"
#include "mediantime.h"
#include "processormodel.h"

namespace {

constexpr double jobsbound = 1.5;
constexpr double jobsreadbound = 0.8;
constexpr double barlistbound = 1.0;
// A server's writes are held by the statements they send a row: batched,
// 0.02; with a savepoint around every row 3 or more, which took 1.1 to
// 1.9 s for the jobs and 0.5 s for the bar list where the clean writes
// took 0.2 to 0.5 s and 0.15 to 0.33 s (0.69 and 0.52 s on a slower
// processor: times a machine crosses either way).
constexpr double serverstatementsbound = 0.5;
constexpr int runs = 5;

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

// The processor time of the server's processes so far (the postmaster, its
// children and the children it has waited for), in seconds; 0 without one.
pid_t serverpid = 0;

double processseconds(const std::string& stat, bool waitedfor) {
    // The fields after the command's closing parenthesis, from the state.
    std::ifstream in(stat);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = close + 2; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += text[i];
        }
    }
    // utime, stime, cutime and cstime are fields 14 to 17 of the line.
    if (fields.size() < 15) return 0;
    double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    if (waitedfor) ticks += std::stod(fields[13]) + std::stod(fields[14]);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double serverseconds() {
    if (serverpid <= 0) return 0;
    double total = processseconds("/proc/" + std::to_string(serverpid) + "/stat", true);
    DIR* proc = ::opendir("/proc");
    if (!proc) return total;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in("/proc/" + name + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size()) continue;
        if (std::atol(text.c_str() + text.find(' ', close + 2) + 1) != serverpid) continue;
        total += processseconds("/proc/" + name + "/stat", true);
    }
    ::closedir(proc);
    return total;
}

struct Times {
    double processor = 0, elapsed = 0;  // seconds
};

Times timed(const std::function<void()>& f) {
    const double cpu = benchsupport::processorseconds() + serverseconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    return {benchsupport::processorseconds() + serverseconds() - cpu,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

// The least of the runs' times: the work does the same each run.
Times leastof(const std::function<void()>& f) {
    Times best = timed(f);
    for (int k = 1; k < runs; ++k) {
        const Times t = timed(f);
        if (t.processor < best.processor) best = t;
    }
    return best;
}

// The statements one write sent to the database, per row written.
double statementsper(const std::function<void()>& f, std::size_t rows) {
    const std::uint64_t before = platform::Database::statementsrun();
    f();
    return static_cast<double>(platform::Database::statementsrun() - before) / static_cast<double>(rows);
}

bool within(const char* what, const Times& t, double bound) {
    const bool ok = t.processor <= bound;
    std::printf("  %s %.3f s of processor time (bound %.1f s)%s, %.3f s elapsed\n", what, t.processor, bound,
                ok ? "" : "  TOO SLOW", t.elapsed);
    return ok;
}

// A server's write held by the statements it sends a row, the time beside.
bool sentper(const char* what, double per, const char* row, const Times& t) {
    const bool ok = per <= serverstatementsbound;
    std::printf("  %s %.3f statements sent a %s counted (limit %.1f)%s; %.3f s of processor time, %.3f s elapsed "
                "(no limit)\n",
                what, per, row, serverstatementsbound, ok ? "" : "  OVER THE LIMIT", t.processor, t.elapsed);
    return ok;
}

// A bound of 0: the statements sent decide (sentper).
bool measure(const std::string& where, const std::string& connection, double jobswritebound,
             double barlistwritebound) {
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
    const Times write = leastof([&] { ok = datafiles::saveradazudiv(jobs) && ok; });
    const double jobstatements = statementsper([&] { datafiles::saveradazudiv(jobs); }, 5000);
    std::vector<datafiles::Jobrecord> back;
    const Times read = leastof([&] { ok = datafiles::readradazudiv(back) && ok; });
    ok = ok && back.size() == jobs.size() && platform::userfeedbackcount() == boxes;
    std::printf("%-10s 5,000 jobs%s\n", where.c_str(), ok ? "" : "  NOT MEASURED");
    bool fast = jobswritebound > 0 ? within("write", write, jobswritebound)
                                   : sentper("write", jobstatements, "job", write);
    fast = within("read ", read, jobsreadbound) && fast;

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
    const Times listwrite = leastof([&] { datafiles::writebarlist(path, lines, false); });
    const double linestatements = statementsper([&] { datafiles::writebarlist(path, lines, false); }, 2000);
    std::vector<datafiles::Barline> lineback;
    const Times listread = leastof([&] { datafiles::readbarlist(path, lineback); });
    listed = lineback.size() == lines.size() && platform::userfeedbackcount() == boxes;
    std::printf("%-10s 2,000 bar lines%s\n", where.c_str(), listed ? "" : "  NOT MEASURED");
    fast = (barlistwritebound > 0 ? within("write", listwrite, barlistwritebound)
                                  : sentper("write", linestatements, "line", listwrite)) &&
           fast;
    fast = within("read ", listread, barlistbound) && fast;
    std::filesystem::remove_all(root);
    return ok && listed && fast;
}

}  // namespace

int main() {
    benchsupport::printprocessor();
    ::setenv("ODBCINI", "/nonexistent/odbc.ini", 1);
    bool ok = measure("embedded", "", jobsbound, barlistbound);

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
    std::ifstream pidfile(socketdir + "/data/postmaster.pid");
    pidfile >> serverpid;
    const std::string admin = "DRIVER={PostgreSQL Unicode};Servername=" + socketdir + ";Port=" + port +
                              ";Username=postgres;Database=";
    bool made = std::system(("psql -q -h " + socketdir + " -p " + port + " -U postgres -c 'CREATE DATABASE bench' " +
                             "&& psql -q -h " + socketdir + " -p " + port + " -U postgres -d bench -f " +
                             ZORVA_SOURCE_DIR + "/sql/zorva97edb-postgresql.sql")
                                .c_str()) == 0;
    ok = made && measure("postgresql", admin + "bench", 0, 0) && ok;
    std::system((script + " stop " + info).c_str());
    return ok ? 0 : 1;
}
