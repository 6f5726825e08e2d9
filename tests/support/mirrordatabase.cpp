/*
 * Gives each caller a PostgreSQL database of its own on a cluster shared by the process. The first
 * connection string asked for settles the cluster: the one named by POSTGRES_INFO if its socket is
 * there, otherwise one started by the project's script and stopped at exit. A new database is then
 * created through the "postgres" database and filled statement by statement from the schema
 * script.
 */
#include "support/mirrordatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/services/database.h"

namespace testsupport {

namespace {

struct Cluster {
    std::string socketdir;
    std::string port;
    std::string ownedinfo;  // set when this program started the cluster
};

bool readinfo(const std::string& file, Cluster& c) {
    std::ifstream in(file);
    // The first line is the socket's folder, the second the port. The socket file must exist as
    // well, so the info left by a stopped cluster counts as none.
    if (!in || !std::getline(in, c.socketdir) || !std::getline(in, c.port)) return false;
    return std::filesystem::exists(c.socketdir + "/.s.PGSQL." + c.port);
}

Cluster* owned = nullptr;

void stopowned() {
    if (!owned) return;
    const std::string command = std::string(ZORVA_SOURCE_DIR) + "/scripts/test-postgres.sh stop '" +
                                owned->ownedinfo + "' >/dev/null 2>&1";
    [[maybe_unused]] int rc = std::system(command.c_str());
}

const Cluster& cluster() {
    // Runs once per process; if it throws, the next call tries again.
    static Cluster c = [] {
        Cluster found;
        if (readinfo(POSTGRES_INFO, found)) return found;
        // Run by hand: a cluster of this program's own, gone at its exit.
        found.ownedinfo = (std::filesystem::temp_directory_path() /
                           ("zorva97-pg-" + std::to_string(::getpid()) + ".info")).string();
        const std::string command = std::string(ZORVA_SOURCE_DIR) + "/scripts/test-postgres.sh start '" +
                                    found.ownedinfo + "'";
        if (std::system(command.c_str()) != 0 || !readinfo(found.ownedinfo, found))
            throw std::runtime_error("no PostgreSQL cluster could be started for the tests");
        // Built before atexit is called, so it is destroyed after stopowned has run and owned
        // still points at a live object there.
        static Cluster kept;
        kept = found;
        owned = &kept;
        std::atexit(stopowned);
        return found;
    }();
    return c;
}

std::string connectionto(const std::string& database) {
    const Cluster& c = cluster();
    return "DRIVER={PostgreSQL Unicode};Servername=" + c.socketdir + ";Port=" + c.port +
           ";Database=" + database + ";Username=postgres;";
}

}  // namespace

std::string schemascript(const std::string& dialect) {
    std::ifstream in(std::string(ZORVA_SOURCE_DIR) + "/sql/zorva97edb-" + dialect + ".sql", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string newpostgresdatabase() {
    static int counter = 0;
    // The process id keeps programs running side by side apart, the counter the databases within
    // one: "mirror_4321_1", then "mirror_4321_2".
    const std::string name = "mirror_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    {
        platform::Database admin(connectionto("postgres"));
        admin.execute("CREATE DATABASE " + name);
    }
    const std::string connection = connectionto(name);
    platform::Database db(connection);
    std::string script = schemascript("postgresql");
    std::string statement;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("--", 0) == 0) continue;
        statement += line + "\n";
        // Any semicolon ends the statement at that line, so the script must not hold one inside a
        // function body or a text. What follows the line's last semicolon is dropped.
        if (line.find(';') != std::string::npos) {
            db.execute(statement.substr(0, statement.rfind(';')));
            statement.clear();
        }
    }
    return connection;
}

void runsql(const std::string& connection, const std::string& sql) {
    platform::Database db(connection);
    db.execute(sql);
}

}  // namespace testsupport
