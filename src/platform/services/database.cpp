/*
 * Runs SQL over ODBC through a driver manager loaded on first use, turning Windows-1252 text into
 * UTF-16 on the way in and back on the way out. A statement is bound by bindall, executed, then
 * read by changedrows or fetchall, while check turns a failing return code into an Error. A
 * Database owns an environment and a connection handle; its prepared statements belong to that
 * connection and must be gone before it is. Transactions work by switching the connection's
 * autocommit off and on.
 */
#include "platform/services/database.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <atomic>
#include <cstring>

#include "platform/files/error.h"
#include "platform/files/textcodec.h"
#include "platform/services/lazylibrary.h"

namespace platform {

namespace {

std::atomic<std::uint64_t> statements{0};

constexpr int errDatabase = 3146;  // the runtime's "ODBC call failed"

// The one list of ODBC entry points, expanded both to declare the members of Odbc and to load
// them, so a newly used function has to be added only here.
#define ODBC_FUNCTIONS(X) \
    X(SQLAllocHandle) X(SQLBindParameter) X(SQLDataSources) X(SQLDescribeColW) X(SQLDisconnect) \
    X(SQLDriverConnectW) X(SQLEndTran) X(SQLExecDirectW) X(SQLExecute) X(SQLFetch) X(SQLFreeHandle) \
    X(SQLFreeStmt) X(SQLGetData) X(SQLGetDiagRecW) X(SQLGetInfoW) X(SQLNumResultCols) X(SQLPrepareW) \
    X(SQLRowCount) X(SQLSetConnectAttr) X(SQLSetEnvAttr)

// The ODBC driver manager, opened when the first database is.
struct Odbc {
    ODBC_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};

// Loads once, on the first call, and keeps the outcome for the life of the process, so a failed
// load is not tried again.
const Odbc& odbcapi() {
    static const Odbc loaded = ZORVA_LAZY_LOAD(Odbc, "libodbc.so.2", ODBC_FUNCTIONS);
    return loaded;
}

// The driver manager's functions; a driver manager that cannot be loaded
// fails the call as one that is not installed.
const Odbc& odbc() {
    const Odbc& api = odbcapi();
    if (!api.problem.empty()) throw Error(errDatabase, "The ODBC driver manager is not available: " + api.problem);
    return api;
}

using Wide = std::basic_string<SQLWCHAR>;

Wide widen(std::string_view text) {
    Wide out;
    out.reserve(text.size());
    for (unsigned char byte : text) {
        const char32_t c = codepoint(byte);
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            out.push_back(static_cast<SQLWCHAR>(0xD800 + (v >> 10)));
            out.push_back(static_cast<SQLWCHAR>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<SQLWCHAR>(c));
        }
    }
    return out;
}

// Goes by way of UTF-8, which cp1252fromutf8 takes. n counts UTF-16 units and no terminator is
// looked for, so callers pass a length already capped to their buffer.
std::string narrow(const SQLWCHAR* text, size_t n) {
    std::string utf8;
    utf8.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra ++i
            // skips the low half; a half without its partner takes the three-byte branch below.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return cp1252fromutf8(utf8);
}

// Joins the handle's diagnostic records, one per line, counting from 1 until there are no more.
// The records belong to the handle, so it must still exist.
std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    std::string message;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = odbc().SQLGetDiagRecW(type, handle, record, state, &native, text,
                                                   static_cast<SQLSMALLINT>(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc)) break;
        if (!message.empty()) message += "\r\n";
        // length is the message's full length even when text was too small for it, hence the cap
        // at the 1023 units that fit beside the terminator.
        message += narrow(text, std::min<size_t>(static_cast<size_t>(length), std::size(text) - 1));
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "The database call failed" : message;
}

// SQL_NO_DATA passes because ODBC 3 returns it for an UPDATE or DELETE that matched no row. The
// handle must be the one holding the diagnostics: a failed allocation is recorded on the parent,
// not on the new handle.
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
    throw Error(errDatabase, handle ? diagnostics(type, handle) : "The database call failed");
}

// Parameter buffers that live until the statement has run.
struct Bound {
    std::vector<Wide> texts;
    std::vector<SQLLEN> indicators;
    std::vector<int64_t> integers;
    std::vector<double> reals;
    std::vector<float> singles;
    std::vector<int16_t> shorts;
    std::vector<int32_t> longs;
};

// Binds params[i] to marker i + 1. ODBC stores only addresses here and reads the values at
// execution, so b must outlive the execute call.
void bindall(SQLHSTMT stmt, const std::vector<DbParam>& params, Bound& b) {
    const size_t n = params.size();
    // Sized in full up front: a vector growing inside the loop would move its elements and leave
    // earlier bindings pointing at freed memory.
    b.texts.assign(n, Wide());
    b.indicators.assign(n, 0);
    b.reals.assign(n, 0);
    b.singles.assign(n, 0);
    b.shorts.assign(n, 0);
    b.longs.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const DbParam& p = params[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        SQLLEN& ind = b.indicators[i];
        switch (p.kind) {
            case DbParam::Kind::Null:
                ind = SQL_NULL_DATA;
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0,
                                             nullptr, 0, &ind);
                break;
            case DbParam::Kind::Text:
            case DbParam::Kind::Currency:
            case DbParam::Kind::DateTime: {
                b.texts[i] = widen(p.text);
                // The length is in bytes, not units: three two-byte units give 6.
                ind = static_cast<SQLLEN>(b.texts[i].size() * sizeof(SQLWCHAR));
                SQLSMALLINT sqltype = SQL_WVARCHAR;
                // An empty text still declares size 1, since some drivers refuse a size of zero.
                SQLULEN size = std::max<SQLULEN>(1, b.texts[i].size());
                SQLSMALLINT digits = 0;
                if (p.kind == DbParam::Kind::Currency) {
                    sqltype = SQL_DECIMAL;
                    // Precision 19 with 4 digits after the point leaves 15 before it. The amount
                    // is sent as text, so it is not rounded through a double on this side.
                    size = 19;
                    digits = 4;
                } else if (p.kind == DbParam::Kind::DateTime) {
                    sqltype = SQL_TYPE_TIMESTAMP;
                    // The length of "yyyy-mm-dd hh:mm:ss"; digits stays 0, so no fraction of a
                    // second is declared.
                    size = 19;
                }
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, sqltype, size, digits,
                                             b.texts[i].data(), ind, &ind);
                break;
            }
            case DbParam::Kind::Int16:
                // Copied into a buffer of exactly the C type named in the bind call, because the
                // driver reads that many bytes at the address.
                b.shorts[i] = static_cast<int16_t>(p.integer);
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SSHORT, SQL_SMALLINT, 5, 0,
                                             &b.shorts[i], 0, &ind);
                break;
            case DbParam::Kind::Int32:
                b.longs[i] = static_cast<int32_t>(p.integer);
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0,
                                             &b.longs[i], 0, &ind);
                break;
            case DbParam::Kind::Single:
                b.singles[i] = static_cast<float>(p.real);
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_FLOAT, SQL_REAL, 7, 0,
                                             &b.singles[i], 0, &ind);
                break;
            case DbParam::Kind::Double:
                b.reals[i] = p.real;
                rc = odbc().SQLBindParameter(stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                             &b.reals[i], 0, &ind);
                break;
        }
        check(rc, SQL_HANDLE_STMT, stmt);
    }
}

// Frees the statement on every way out, a throw included. If the allocation itself fails, the
// constructor throws and there is nothing to free.
class StatementHandle {
public:
    explicit StatementHandle(SQLHDBC dbc) {
        check(odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc);
    }
    ~StatementHandle() { odbc().SQLFreeHandle(SQL_HANDLE_STMT, h); }
    SQLHSTMT h = SQL_NULL_HSTMT;
};

// A failure here is not thrown, since the statement itself has already run; -1 stands for an
// unknown number.
int64_t changedrows(SQLHSTMT stmt) {
    SQLLEN n = -1;
    if (!SQL_SUCCEEDED(odbc().SQLRowCount(stmt, &n))) return -1;
    return n;
}

// Reads the whole result into memory, each value as text whatever its column's type. The names are
// read once and shared by the rows.
std::vector<DbRow> fetchall(SQLHSTMT stmt) {
    SQLSMALLINT count = 0;
    check(odbc().SQLNumResultCols(stmt, &count), SQL_HANDLE_STMT, stmt);
    auto names = std::make_shared<std::vector<std::string>>();
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(odbc().SQLDescribeColW(stmt, static_cast<SQLUSMALLINT>(c), name, 256, &length, &type, &size, &digits,
                                     &nullable),
              SQL_HANDLE_STMT, stmt);
        names->push_back(narrow(name, std::min<size_t>(static_cast<size_t>(length), 255)));
    }
    std::vector<DbRow> rows;
    std::vector<SQLWCHAR> buffer(1024);
    for (;;) {
        const SQLRETURN rc = odbc().SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        check(rc, SQL_HANDLE_STMT, stmt);
        std::vector<std::optional<std::string>> values;
        values.reserve(static_cast<size_t>(count));
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            // The parts are joined before narrow runs, so a surrogate pair cut at the buffer's end
            // is whole again.
            Wide whole;
            bool null = false;
            for (;;) {
                SQLLEN ind = 0;
                const SQLRETURN g = odbc().SQLGetData(stmt, static_cast<SQLUSMALLINT>(c), SQL_C_WCHAR, buffer.data(),
                                                      static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR)), &ind);
                if (g == SQL_NO_DATA) break;
                check(g, SQL_HANDLE_STMT, stmt);
                // Tested before any length is computed: the marker is negative and would turn into
                // a huge size_t.
                if (ind == SQL_NULL_DATA) {
                    null = true;
                    break;
                }
                const size_t room = buffer.size() - 1;
                // ind tells the bytes that were left before this call, or SQL_NO_TOTAL. A text of
                // 3000 units arrives as 1023, 1023 and 954, with ind at 6000, 3954 and 1908.
                size_t got = (ind == SQL_NO_TOTAL || static_cast<size_t>(ind) / sizeof(SQLWCHAR) > room)
                                 ? room
                                 : static_cast<size_t>(ind) / sizeof(SQLWCHAR);
                whole.append(buffer.data(), got);
                // SQL_SUCCESS_WITH_INFO with a full buffer means more may be waiting; with a
                // shorter part it is some other warning and the value is complete. An empty text
                // ends here and stays distinct from Null.
                if (g != SQL_SUCCESS_WITH_INFO || got < room) break;
            }
            if (null)
                values.emplace_back(std::nullopt);
            else
                values.emplace_back(narrow(whole.data(), whole.size()));
        }
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

// Lists the ODBC 2 date codes beside those of ODBC 3. A bit counts as Integer; types not named,
// such as binary or time of day, become Other.
DbColumn::Kind kindof(SQLSMALLINT type) {
    switch (type) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return DbColumn::Kind::Text;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
        case SQL_BIT:
            return DbColumn::Kind::Integer;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return DbColumn::Kind::Real;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return DbColumn::Kind::Decimal;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TIMESTAMP:
        case SQL_DATE:
            return DbColumn::Kind::DateTime;
        default:
            return DbColumn::Kind::Other;
    }
}

}  // namespace

// Gives the first match, so of two columns with the same name the second cannot be reached. The
// pointer leads into this row and is good only while the row lives.
const std::optional<std::string>* DbRow::find(std::string_view name) const {
    for (size_t i = 0; i < names_->size() && i < values_.size(); ++i)
        if (samefold1252((*names_)[i], name)) return &values_[i];
    return nullptr;
}

// A constructor that throws does not get its destructor run, so the failures below free the
// handles already made, the connection before its environment.
Database::Database(const std::string& connection) {
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw Error(errDatabase, "The ODBC driver manager is not available");
    env_ = env;
    // ODBC wants the version set before a connection is allocated from the environment.
    odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
        throw Error(errDatabase, "The ODBC driver manager is not available");
    }
    dbc_ = dbc;
    const std::string text = connection.find('=') == std::string::npos ? "DSN=" + connection : connection;
    Wide wide = widen(text);
    SQLWCHAR out[1024];
    SQLSMALLINT outlength = 0;
    // SQL_DRIVER_NOPROMPT makes an incomplete connection text fail instead of opening a dialog.
    // The completed text in out is not used.
    const SQLRETURN rc = odbc().SQLDriverConnectW(dbc, nullptr, wide.data(), static_cast<SQLSMALLINT>(wide.size()),
                                                  out, 1024, &outlength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // Fetched first, because freeing the handle takes its records with it.
        const std::string message = diagnostics(SQL_HANDLE_DBC, dbc);
        odbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
        dbc_ = env_ = nullptr;
        throw Error(errDatabase, message);
    }
}

Database::~Database() {
    if (dbc_) {
        // ODBC refuses to disconnect while a transaction is open, so unfinished work is rolled
        // back first.
        if (intransaction_) odbc().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        odbc().SQLDisconnect(dbc_);
        odbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    }
    if (env_) odbc().SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

std::uint64_t Database::statementsrun() { return statements.load(std::memory_order_relaxed); }

int64_t Database::execute(const std::string& sql, const std::vector<DbParam>& params) {
    // Counted before it runs, so a statement that fails counts too.
    statements.fetch_add(1, std::memory_order_relaxed);
    StatementHandle s(dbc_);
    Bound b;
    bindall(s.h, params, b);
    Wide wide = widen(sql);
    check(odbc().SQLExecDirectW(s.h, wide.data(), static_cast<SQLINTEGER>(wide.size())), SQL_HANDLE_STMT, s.h);
    return changedrows(s.h);
}

std::vector<DbRow> Database::query(const std::string& sql, const std::vector<DbParam>& params) {
    statements.fetch_add(1, std::memory_order_relaxed);
    StatementHandle s(dbc_);
    Bound b;
    bindall(s.h, params, b);
    Wide wide = widen(sql);
    check(odbc().SQLExecDirectW(s.h, wide.data(), static_cast<SQLINTEGER>(wide.size())), SQL_HANDLE_STMT, s.h);
    return fetchall(s.h);
}

std::vector<DbColumn> Database::columns(const std::string& table) {
    StatementHandle s(dbc_);
    // The condition holds for no row, so the result describes the columns without carrying data.
    Wide wide = widen("SELECT * FROM " + table + " WHERE 1=0");
    check(odbc().SQLExecDirectW(s.h, wide.data(), static_cast<SQLINTEGER>(wide.size())), SQL_HANDLE_STMT, s.h);
    SQLSMALLINT count = 0;
    check(odbc().SQLNumResultCols(s.h, &count), SQL_HANDLE_STMT, s.h);
    std::vector<DbColumn> out;
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(odbc().SQLDescribeColW(s.h, static_cast<SQLUSMALLINT>(c), name, 256, &length, &type, &size, &digits,
                                     &nullable),
              SQL_HANDLE_STMT, s.h);
        DbColumn col;
        col.name = narrow(name, std::min<size_t>(static_cast<size_t>(length), 255));
        col.sqltype = type;
        col.kind = kindof(type);
        col.size = static_cast<int64_t>(size);
        out.push_back(std::move(col));
    }
    return out;
}

void Database::begin() {
    // ODBC has no call that starts a transaction: with autocommit off, the next statement opens
    // one. The flag is set only once the switch has succeeded.
    check(odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, dbc_);
    intransaction_ = true;
}

void Database::commit() {
    // A failed commit throws with intransaction_ still true and autocommit still off, so the
    // caller can roll back, and the destructor will if nobody does.
    check(odbc().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), SQL_HANDLE_DBC, dbc_);
    intransaction_ = false;
    odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

void Database::rollback() {
    const SQLRETURN rc = odbc().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    intransaction_ = false;
    odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    check(rc, SQL_HANDLE_DBC, dbc_);
}

Database::Statement::~Statement() {
    if (handle_) odbc().SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

Database::Statement::Statement(Statement&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

int64_t Database::Statement::run(const std::vector<DbParam>& params) {
    statements.fetch_add(1, std::memory_order_relaxed);
    // The last run's bindings point into a Bound that ended with that run, so they are dropped
    // before new ones are made.
    odbc().SQLFreeStmt(handle_, SQL_RESET_PARAMS);
    Bound b;
    bindall(handle_, params, b);
    const SQLRETURN rc = odbc().SQLExecute(handle_);
    check(rc, SQL_HANDLE_STMT, handle_);
    // Asked before SQL_CLOSE, while the result is still there. Closing keeps the statement
    // prepared, ready for the next run.
    const int64_t n = changedrows(handle_);
    odbc().SQLFreeStmt(handle_, SQL_CLOSE);
    return n;
}

Database::Statement Database::prepare(const std::string& sql) {
    SQLHSTMT h = SQL_NULL_HSTMT;
    check(odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &h), SQL_HANDLE_DBC, dbc_);
    // Takes ownership before the prepare is checked, so a throw frees the handle.
    Statement statement(h);
    Wide wide = widen(sql);
    check(odbc().SQLPrepareW(h, wide.data(), static_cast<SQLINTEGER>(wide.size())), SQL_HANDLE_STMT, h);
    return statement;
}

std::string Database::dbms() {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    check(odbc().SQLGetInfoW(dbc_, SQL_DBMS_NAME, name, sizeof name, &length), SQL_HANDLE_DBC, dbc_);
    // SQLGetInfoW gives the length in bytes, where SQLDescribeColW counts characters: "SQLite"
    // comes back as 12 and becomes 6.
    return narrow(name, std::min<size_t>(static_cast<size_t>(length) / sizeof(SQLWCHAR), 255));
}

bool Database::datasourceknown(const std::string& name) {
    // Without a driver manager no data source is known.
    if (!odbcapi().problem.empty()) return false;
    // An environment of its own, since this static call has no connection. The loop below leaves
    // by break, not return, so it is freed either way.
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return false;
    odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR dsn[256];
        SQLCHAR description[512];
        SQLSMALLINT l1 = 0, l2 = 0;
        const SQLRETURN rc =
            odbc().SQLDataSources(env, direction, dsn, sizeof dsn, &l1, description, sizeof description, &l2);
        if (!SQL_SUCCEEDED(rc)) break;
        direction = SQL_FETCH_NEXT;
        if (samefold1252(std::string(reinterpret_cast<char*>(dsn), static_cast<size_t>(l1)), name)) {
            found = true;
            break;
        }
    }
    odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

}  // namespace platform
