#pragma once
// One call of a table procedure: its connection (a server's is kept a
// minute for the next call), its error box, and whether every step went
// through.
//
// Each step that fails shows the box "<error>", "Error during <name>.
// Continue anyway? " (Yes, No; No the default). Yes goes on with the next
// step; No leaves the procedure, and a write still open is rolled back, so
// a set of rows is either replaced whole or kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/database.h"
#include "platform/files/error.h"

namespace exchange {

class Mirrorcall {
public:
    Mirrorcall(std::string name, std::string title);
    ~Mirrorcall();

    // Opens the connection; a failure shows at the first step that uses it.
    void connect();
    platform::Database& db();

    // Runs one step; false when it failed and the user said No (the caller
    // then returns at once).
    template <class Step>
    bool step(Step&& s) {
        try {
            s();
            return true;
        } catch (const std::exception& e) {
            return failed(e.what());
        }
    }
    // The server abandons the whole transaction at a failed statement
    // (PostgreSQL), so a write that is to go on after one must be redone.
    bool abandonsonerror() const { return abandons_; }
    // Opens the write's transaction (a step) and commits it (a step).
    bool begin();
    bool commit();

    // Every step went through.
    bool ok() const { return ok_; }
    // A step failed silently (a column whose failure shows no box).
    void setfailed() { ok_ = false; }

private:
    bool failed(const std::string& description);

    std::string name_;
    std::string title_;
    std::unique_ptr<platform::Database> db_;
    std::string connection_;
    std::string openerror_;
    bool ok_ = true;
    bool abandons_ = false;
    bool keepable_ = false;  // a server's connection, kept for the next call
};

}  // namespace exchange

namespace exchange {

class Rowvalues;

// The list writer's shape: within one transaction, delete the set, then
// insert one row per record the mapper could copy whole.
class Setwriter {
public:
    Setwriter(Mirrorcall& call, std::string table);
    ~Setwriter();
    // Connects, opens the transaction and deletes the set; false when the
    // user said No.
    bool start(const std::string& where, const std::vector<platform::DbParam>& key);
    // A new, empty row for the mapper (AddNew).
    Rowvalues& newrow();
    // Stores the row (Update); false when the user said No.
    bool store();
    // Commits; false when the user said No.
    bool finish();
    // Stores a row for each record from..to that blank(i) does not pass
    // over, numbering the rows from 1: a record map(row, i, line, failed)
    // cannot copy whole is left out and takes no number. Then commits;
    // false when the user said No.
    template <class Blank, class Map>
    bool storeall(int32_t from, int32_t to, Blank&& blank, Map&& map) {
        int32_t line = 0;
        for (int32_t i = from; i <= to; ++i) {
            if (blank(i)) continue;
            bool failed = false;
            map(newrow(), i, line + 1, failed);
            if (failed) continue;
            ++line;
            if (!store()) return false;
        }
        return finish();
    }

private:
    using Row = std::pair<std::vector<std::string>, std::vector<platform::DbParam>>;
    void insert(const std::vector<std::string>& names, const std::vector<platform::DbParam>& values);
    // Rows from..to of stored_: a run of rows of the same columns in one
    // statement.
    void insertrows(std::size_t from, std::size_t to);
    // Sends the rows held back; false when one failed and the user said No.
    bool flush();
    // Stores one row fenced by a savepoint.
    bool storefenced(const std::vector<std::string>& names, const std::vector<platform::DbParam>& values);
    // Redoes the transaction up to the rows stored so far, after a server
    // abandoned it; from then on each row is fenced by a savepoint.
    void replay();

    Mirrorcall& call_;
    std::string table_;
    std::vector<platform::DbColumn> declared_;
    std::unique_ptr<Rowvalues> row_;
    std::string insertnames_;
    std::unique_ptr<platform::Database::Statement> insert_;
    std::string where_;
    std::vector<platform::DbParam> key_;
    std::vector<Row> stored_;
    std::size_t sent_ = 0;  // rows of stored_ the server has
    std::string batchnames_;  // the columns of the batch statement prepared
    std::size_t batchrows_ = 0;  // and its number of rows
    std::unique_ptr<platform::Database::Statement> batch_;
    bool fenced_ = false;
};

}  // namespace exchange
