// The ODBC layer on the embedded SQLite driver: Windows-1252 texts cross
// intact, Null stays apart from the empty text, columns are found whatever
// their case and declare their sizes, a rollback undoes the transaction,
// and a failing call throws with the driver's message.
#include <gtest/gtest.h>

#include "platform/services/database.h"
#include "platform/files/error.h"
#include "support/temproot.h"

namespace {

using platform::Database;
using platform::DbParam;

class DatabaseLayer : public ::testing::Test {
protected:
    testsupport::TempRoot root{"C"};
    std::string connection = "DRIVER=SQLite3;Database=" + root.host("test.db") + ";";
};

TEST_F(DatabaseLayer, ValuesCrossWholeAndNullStaysNull) {
    Database db(connection);
    db.execute("CREATE TABLE t (line INTEGER, name VARCHAR(25), n SMALLINT, price DECIMAL(19,4), r REAL)");
    const std::string text = "O'BRIEN \"B\" \xe9\x80\xbd";  // é, euro sign, one half
    db.execute("INSERT INTO t (line, name, n, price, r) VALUES (?, ?, ?, ?, ?)",
               {DbParam::int32(1), DbParam::of(text), DbParam::int16(-32768), DbParam::currency("-12.3456"),
                DbParam::single(1.5f)});
    db.execute("INSERT INTO t (line, name) VALUES (?, ?)", {DbParam::int32(2), DbParam::of("")});
    db.execute("INSERT INTO t (line, name) VALUES (?, ?)", {DbParam::int32(3), DbParam::null()});
    const auto rows = db.query("SELECT * FROM t WHERE line>=? ORDER BY line", {DbParam::int32(1)});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(**rows[0].find("NAME"), text);
    EXPECT_EQ(**rows[0].find("n"), "-32768");
    EXPECT_EQ(**rows[0].find("Price"), "-12.3456");
    EXPECT_EQ(**rows[0].find("r"), "1.5");
    EXPECT_EQ(**rows[1].find("name"), "");
    EXPECT_FALSE(rows[2].find("name")->has_value());
    EXPECT_EQ(rows[0].find("nosuchcolumn"), nullptr);

    const auto columns = db.columns("t");
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[1].kind, platform::DbColumn::Kind::Text);
    EXPECT_EQ(columns[1].size, 25);
}

TEST_F(DatabaseLayer, RollbackUndoesAndFailuresCarryTheDriversMessage) {
    Database db(connection);
    db.execute("CREATE TABLE t (line INTEGER)");
    db.execute("INSERT INTO t (line) VALUES (1)");
    db.begin();
    db.execute("DELETE FROM t");
    db.rollback();
    EXPECT_EQ(db.query("SELECT * FROM t").size(), 1u);
    try {
        db.query("SELECT * FROM nosuchtable");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find("nosuchtable"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Database("DRIVER=NoSuchDriver;Database=x;"), platform::Error);
    EXPECT_FALSE(Database::datasourceknown("NOSUCHSOURCE-ZORVA97"));
}

}  // namespace
