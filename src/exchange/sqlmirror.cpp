#include "exchange/sqlmirror.h"

#include <chrono>
#include <iterator>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"
#include "platform/forms/ui.h"

namespace exchange {

namespace {

bool overridden = false;
bool overrideanswer = false;

const char* const defaultconnectstring =
    "ODBC;Data Source='.\\SQLExpress'; Initial Catalog=; Integrated Security=true;";
const char* const datasourcename = "ZORVA97EDB";

// SQLite's own form of a schema statement that leaves what exists alone.
std::string ifnotexists(const std::string& statement) {
    for (const char* head : {"CREATE TABLE ", "CREATE INDEX "})
        if (statement.rfind(head, 0) == 0)
            return std::string(head) + "IF NOT EXISTS " + statement.substr(std::string(head).size());
    return statement;
}

// The embedded database, made with the mirror's tables the first time. One
// made by an earlier version gets the tables it lacks (once a run), so a
// newer table never fails every call on an old installation.
std::string embeddedconnection() {
    static std::string checkedpath;
    const std::string path = app::state().settings.datadrive + "\\ZORVA97\\DATA\\ZORVA97EDB.DB";
    const std::string host = platform::hostpath(path);
    const std::string connection = "DRIVER=SQLite3;Database=" + host + ";Timeout=10000;";
    if (checkedpath == host && platform::pathexists(path)) return connection;
    const bool existed = platform::pathexists(path);
    if (!existed) app::makefolder(app::state().settings.datadrive + "\\ZORVA97\\DATA");
    try {
        platform::Database db(connection);
        db.begin();
        for (const std::string& statement : mirrorschemastatements("sqlite")) db.execute(ifnotexists(statement));
        db.commit();
    } catch (...) {
        // A database left without its tables would fail every later call;
        // one that held data before is never removed.
        if (!existed) platform::skipfailure([&] { platform::removefile(path); });
        throw;
    }
    checkedpath = host;
    return connection;
}

}  // namespace

Mirrorrun& mirrorrun() {
    static Mirrorrun run;
    return run;
}

void resetmirrorrun() { mirrorrun() = Mirrorrun{}; }

bool edbactive() {
    if (overridden) return overrideanswer;
    const app::SettingsState& s = app::state().settings;
    return s.edbinuse && !s.edbonetimecreate;
}

void overrideedbactive(bool on, bool active) {
    overridden = on;
    overrideanswer = active;
}

int32_t edbbarestvalue() { return app::state().core.modeestimating ? 2 : 0; }

int32_t edbbardetestvalue() {
    int32_t value = 0;
    if (app::state().core.modedetailing) value = 1;
    if (app::state().core.modeestimating) value = 2;
    return value;
}

std::string edbselectall() { return " * "; }

void edbgetconnectstring(std::string& connectstring) {
    connectstring.clear();
    const std::string path = app::state().settings.miscfolder + "EDBconnectstring.txt";
    platform::skipfailure([&] {
        if (!app::fileexists(path)) return;
        const std::vector<std::string> lines = platform::splitlines(platform::readwholefile(path, 1 << 20));
        if (!lines.empty()) connectstring = app::trimnulls(lines.front());
    });
    if (app::isblank(connectstring)) connectstring = defaultconnectstring;
}

std::string edbmirrorconnection() {
    std::string connectstring;
    edbgetconnectstring(connectstring);
    auto& x = mirrorrun();
    if (app::state().settings.debugedb && !x.edbconnectstringshown) {
        platform::msgbox("connect string is " + connectstring, platform::vbOKOnly);
        x.edbconnectstringshown = true;
    }
    if (connectstring != defaultconnectstring) {
        // ADO's provider prefix means nothing to the driver manager.
        if (connectstring.size() >= 5 && platform::samefold1252(connectstring.substr(0, 5), "ODBC;"))
            connectstring = app::trimnulls(connectstring.substr(5));
        return connectstring;
    }
    if (platform::Database::datasourceknown(datasourcename)) return datasourcename;
    return embeddedconnection();
}

std::unique_ptr<platform::Database> edbopenconnection() {
    return std::make_unique<platform::Database>(edbmirrorconnection());
}

void edbdebugbox(const std::string& text) {
    if (app::state().settings.debugedb) platform::msgbox(text, platform::vbOKOnly, "File Conversion");
}

void edbcolumnfailure(const std::string& description, const std::string& mapper) {
    if (app::state().settings.debugedb)
        platform::msgbox(description + "\r\nError during " + mapper + " ", platform::vbOKOnly, "File Conversion Error");
}

// --- One call ---------------------------------------------------------------

namespace {

// Server connections kept a while between calls, as a driver manager's
// pooling keeps them: opening one costs the server a new process and the
// driver its start-up queries, more than a whole write of a bar list.
// The embedded database's are never kept (its file may be replaced).
struct Idleconnection {
    std::string connection;
    std::unique_ptr<platform::Database> db;
    std::chrono::steady_clock::time_point since;
};
constexpr auto idlelimit = std::chrono::seconds(60);
constexpr std::size_t idlekept = 4;

std::vector<Idleconnection>& idleconnections() {
    static std::vector<Idleconnection> idle;
    return idle;
}

// A kept connection to the same database that still answers; nullptr when none.
std::unique_ptr<platform::Database> takeidle(const std::string& connection) {
    auto& idle = idleconnections();
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(idle, [&](const Idleconnection& c) { return now - c.since > idlelimit; });
    for (auto it = idle.begin(); it != idle.end(); ++it) {
        if (it->connection != connection) continue;
        std::unique_ptr<platform::Database> db = std::move(it->db);
        idle.erase(it);
        try {
            db->query("SELECT 1");
            return db;
        } catch (const std::exception&) {
            return nullptr;  // the server let it go: a new one is opened
        }
    }
    return nullptr;
}

}  // namespace

Mirrorcall::Mirrorcall(std::string name, std::string title) : name_(std::move(name)), title_(std::move(title)) {}

Mirrorcall::~Mirrorcall() {
    // Only a connection every step went through, with nothing left open, is kept.
    if (!db_ || !keepable_ || !ok_ || db_->intransaction()) return;
    auto& idle = idleconnections();
    if (idle.size() >= idlekept) idle.erase(idle.begin());
    idle.push_back({connection_, std::move(db_), std::chrono::steady_clock::now()});
}

void Mirrorcall::connect() {
    try {
        connection_ = edbmirrorconnection();
        db_ = takeidle(connection_);
        if (!db_) db_ = std::make_unique<platform::Database>(connection_);
        const std::string dbms = db_->dbms();
        abandons_ = dbms.find("PostgreSQL") != std::string::npos;
        keepable_ = dbms.find("SQLite") == std::string::npos;
    } catch (const std::exception& e) {
        db_.reset();
        openerror_ = e.what();
    }
}

platform::Database& Mirrorcall::db() {
    if (!db_) throw platform::Error(3704, openerror_.empty() ? "The connection is closed" : openerror_);
    return *db_;
}

bool Mirrorcall::begin() {
    return step([&] { db().begin(); });
}

bool Mirrorcall::commit() {
    return step([&] { db().commit(); });
}

bool Mirrorcall::failed(const std::string& description) {
    ok_ = false;
    const int answer = platform::msgbox(description + "\r\nError during " + name_ + ". Continue anyway? ",
                                        platform::vbYesNo + platform::vbDefaultButton2, title_);
    if (answer == platform::vbYes) return true;
    if (db_ && db_->intransaction()) platform::skipfailure([&] { db_->rollback(); });
    return false;
}

// --- The list writer -----------------------------------------------------------

Setwriter::Setwriter(Mirrorcall& call, std::string table) : call_(call), table_(std::move(table)) {}

Setwriter::~Setwriter() = default;

bool Setwriter::start(const std::string& where, const std::vector<platform::DbParam>& key) {
    where_ = where;
    key_ = key;
    call_.connect();
    if (!call_.begin()) return false;
    if (!call_.step([&] { call_.db().execute("DELETE from " + table_ + " where " + where_, key_); })) return false;
    if (!call_.step([&] { declared_ = call_.db().columns(table_); })) return false;
    row_ = std::make_unique<Rowvalues>(declared_);
    return true;
}

Rowvalues& Setwriter::newrow() {
    row_->clear();
    return *row_;
}

void Setwriter::insert(const std::vector<std::string>& names, const std::vector<platform::DbParam>& values) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    if (!insert_ || list != insertnames_) {
        insert_.reset();
        std::string marks;
        for (size_t i = 0; i < names.size(); ++i) marks += i ? ", ?" : "?";
        insert_ = std::make_unique<platform::Database::Statement>(
            call_.db().prepare("INSERT INTO " + table_ + " (" + list + ") VALUES (" + marks + ")"));
        insertnames_ = list;
    }
    insert_->run(values);
}

// Rows held back before they go to a server in one statement: a round
// trip for each row costs the program and the server more than the row.
constexpr std::size_t batchlimit = 50;

void Setwriter::insertrows(std::size_t from, std::size_t to) {
    while (from < to) {
        const auto& names = stored_[from].first;
        std::size_t end = from + 1;
        while (end < to && end - from < batchlimit && stored_[end].first == names) ++end;
        if (end - from == 1) {
            insert(names, stored_[from].second);
            from = end;
            continue;
        }
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        if (!batch_ || batchnames_ != list || batchrows_ != end - from) {
            batch_.reset();
            std::string tuple = "(";
            for (size_t i = 0; i < names.size(); ++i) tuple += i ? ", ?" : "?";
            tuple += ")";
            std::string tuples;
            for (std::size_t r = from; r < end; ++r) tuples += (r == from ? "" : ", ") + tuple;
            batch_ = std::make_unique<platform::Database::Statement>(
                call_.db().prepare("INSERT INTO " + table_ + " (" + list + ") VALUES " + tuples));
            batchnames_ = list;
            batchrows_ = end - from;
        }
        std::vector<platform::DbParam> values;
        values.reserve(names.size() * (end - from));
        for (std::size_t r = from; r < end; ++r)
            values.insert(values.end(), stored_[r].second.begin(), stored_[r].second.end());
        batch_->run(values);
        from = end;
    }
}

void Setwriter::replay() {
    insert_.reset();
    batch_.reset();
    platform::Database& db = call_.db();
    db.rollback();
    db.begin();
    db.execute("DELETE from " + table_ + " where " + where_, key_);
    insertrows(0, stored_.size());
    stored_.clear();
    sent_ = 0;
    fenced_ = true;
}

bool Setwriter::storefenced(const std::vector<std::string>& names, const std::vector<platform::DbParam>& values) {
    return call_.step([&] {
        platform::Database& db = call_.db();
        db.execute("SAVEPOINT mirrorrow");
        try {
            insert(names, values);
        } catch (...) {
            db.execute("ROLLBACK TO SAVEPOINT mirrorrow");
            throw;
        }
        db.execute("RELEASE SAVEPOINT mirrorrow");
    });
}

bool Setwriter::store() {
    if (!call_.abandonsonerror()) return call_.step([&] { insert(row_->names(), row_->values()); });
    if (fenced_) return storefenced(row_->names(), row_->values());
    // Rows go in unfenced, a batch at a time, while all is well.
    stored_.emplace_back(row_->names(), row_->values());
    if (stored_.size() - sent_ < batchlimit) return true;
    return flush();
}

bool Setwriter::flush() {
    if (fenced_ || sent_ == stored_.size()) return true;
    try {
        insertrows(sent_, stored_.size());
        sent_ = stored_.size();
        return true;
    } catch (const std::exception&) {
        // The first failure redoes the rows the server had in a fresh
        // transaction, then the held rows one at a time, each fenced: the
        // failing row shows its box as it would have alone.
        std::vector<Row> held(std::make_move_iterator(stored_.begin() + static_cast<std::ptrdiff_t>(sent_)),
                              std::make_move_iterator(stored_.end()));
        stored_.resize(sent_);
        if (!call_.step([&] { replay(); })) return false;
        for (const Row& row : held)
            if (!storefenced(row.first, row.second)) return false;
        return true;
    }
}

bool Setwriter::finish() {
    if (!flush()) return false;
    insert_.reset();
    batch_.reset();
    return call_.commit();
}

}  // namespace exchange
