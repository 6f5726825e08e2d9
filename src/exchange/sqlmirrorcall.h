#pragma once
// One call of a table procedure: its own connection, its error box, and
// whether every step went through.
//
// Each step that fails shows the box "<error>", "Error during <name>.
// Continue anyway? " (Yes, No; No the default). Yes goes on with the next
// step; No leaves the procedure, and a write still open is rolled back, so
// a set of rows is either replaced whole or kept.
#include <memory>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/error.h"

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
    // Runs a step that adds one row inside the write's transaction; on a
    // server that abandons the whole transaction at a failed statement the
    // row is fenced with a savepoint, so Yes can go on with the next row.
    template <class Step>
    bool rowstep(Step&& s) {
        return step([&] {
            if (!fenced_) {
                s();
                return;
            }
            db().execute("SAVEPOINT mirrorrow");
            try {
                s();
            } catch (...) {
                db().execute("ROLLBACK TO SAVEPOINT mirrorrow");
                throw;
            }
            db().execute("RELEASE SAVEPOINT mirrorrow");
        });
    }
    // Opens the write's transaction (a step) and commits it (a step).
    bool begin();
    bool commit();

    // Every step went through.
    bool ok() const { return ok_; }
    // A step failed silently (a column the Parts let fail without a box).
    void setfailed() { ok_ = false; }

private:
    bool failed(const std::string& description);

    std::string name_;
    std::string title_;
    std::unique_ptr<platform::Database> db_;
    std::string openerror_;
    bool ok_ = true;
    bool fenced_ = false;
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

private:
    Mirrorcall& call_;
    std::string table_;
    std::vector<platform::DbColumn> declared_;
    std::unique_ptr<Rowvalues> row_;
    std::string insertnames_;
    std::unique_ptr<platform::Database::Statement> insert_;
};

}  // namespace exchange
