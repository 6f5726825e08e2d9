#pragma once
// The SQL mirror's test fixture: a data root with the mirror in use, its
// misc and data folders, the tests' own (empty) ODBC data-source file, and
// the database the mirror writes to, read from outside the program. A
// parameterised suite points it at a fresh PostgreSQL database; otherwise
// the mirror makes its embedded database on the data drive.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "exchange/sqlmirror.h"
#include "platform/services/database.h"
#include "support/apptest.h"
#include "support/mirrordatabase.h"
#include "support/temproot.h"

namespace testsupport {

inline const std::string defaultstring = "ODBC;Data Source='.\\SQLExpress'; Initial Catalog=; Integrated Security=true;";

// A data root with the mirror in use, pointed at one database.
class MirrorTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        exchange::resetmirrorrun();
        // The tests' own data sources: none named ZORVA97EDB.
        ::setenv("ODBCINI", root.host("odbc.ini").c_str(), 1);
        auto& s = app::state().settings;
        s.datadrive = "C:";
        s.miscfolder = "C:\\ZORVA97\\SYSTEM\\MISC\\";
        s.edbinuse = true;
        s.edbinuseinrun = true;
        root.makefolder("C/ZORVA97/SYSTEM/MISC");
        root.makefolder("C/ZORVA97/DATA");
    }
    // Points the mirror at a connection string through the misc folder's file.
    void pointat(const std::string& connection) {
        root.writefile("C/ZORVA97/SYSTEM/MISC/EDBconnectstring.txt", connection + "\r\n");
    }
    // The database the mirror writes to, seen from outside the program.
    std::string connection() {
        if (!pg.empty()) return pg;
        return "DRIVER=SQLite3;Database=" + root.host("C/ZORVA97/DATA/ZORVA97EDB.DB") + ";";
    }
    std::vector<platform::DbRow> rows(const std::string& sql) {
        platform::Database db(connection());
        return db.query(sql);
    }
    static std::string value(const platform::DbRow& row, const std::string& name) {
        const auto* v = row.find(name);
        if (!v) return "<missing>";
        return v->has_value() ? **v : "<null>";
    }

    testsupport::TempRoot root{"C"};
    std::string pg;
};

// The same on each database: GetParam() is "sqlite" or "postgresql".
class MirrorOnEach : public MirrorTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        MirrorTest::SetUp();
        if (GetParam() == "postgresql") {
            pg = newpostgresdatabase();
            pointat(pg);
        }
    }
};

}  // namespace testsupport
