#pragma once
// A database reached over ODBC (unixODBC): statements with ? parameters,
// rows of named values that may be Null, a table's columns with their kind
// and declared size, and transactions. Texts stay Windows-1252 bytes on
// this side and cross the driver as UTF-16. Every failing call throws
// platform::Error carrying the driver's message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One parameter of a statement.
struct DbParam {
    enum class Kind { Null, Text, Int16, Int32, Single, Double, Currency, DateTime };
    Kind kind = Kind::Null;
    std::string text;  // Text; Currency as "-123.4567"; DateTime as "yyyy-mm-dd hh:mm:ss"
    int64_t integer = 0;
    double real = 0;

    static DbParam null() { return {}; }
    static DbParam of(std::string value) { return {Kind::Text, std::move(value)}; }
    static DbParam int16(int16_t value) { return {Kind::Int16, {}, value}; }
    static DbParam int32(int32_t value) { return {Kind::Int32, {}, value}; }
    static DbParam single(float value) { return {Kind::Single, {}, 0, value}; }
    static DbParam real8(double value) { return {Kind::Double, {}, 0, value}; }
    static DbParam currency(std::string exact) { return {Kind::Currency, std::move(exact)}; }
    static DbParam datetime(std::string value) { return {Kind::DateTime, std::move(value)}; }
};

// One column of a table as the database declares it.
struct DbColumn {
    enum class Kind { Text, Integer, Real, Decimal, DateTime, Other };
    std::string name;
    Kind kind = Kind::Other;
    int64_t size = 0;     // characters of a text, digits of a number; 0 when unbounded
    int16_t sqltype = 0;  // the driver's SQL type code
};

// One row of a result: values by column, found whatever the letter case of
// the name (servers differ in how they give names back).
class DbRow {
public:
    DbRow(std::shared_ptr<const std::vector<std::string>> names,
          std::vector<std::optional<std::string>> values)
        : names_(std::move(names)), values_(std::move(values)) {}
    // The column's value (nullopt for Null); nullptr when the row has no
    // such column.
    const std::optional<std::string>* find(std::string_view name) const;
    size_t size() const { return values_.size(); }

private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<std::optional<std::string>> values_;
};

class Database {
public:
    // Connects with an ODBC connection string ("DRIVER=...;...") or, when
    // the text holds no "=", the name of a data source.
    explicit Database(const std::string& connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement; the number of rows it changed (-1 when unknown).
    int64_t execute(const std::string& sql, const std::vector<DbParam>& params = {});
    std::vector<DbRow> query(const std::string& sql, const std::vector<DbParam>& params = {});
    // The columns of a table, in their order; throws when there is no table.
    std::vector<DbColumn> columns(const std::string& table);

    void begin();
    void commit();
    void rollback();
    bool intransaction() const { return intransaction_; }

    // A statement prepared once and run with new parameters each time.
    class Statement {
    public:
        ~Statement();
        Statement(Statement&&) noexcept;
        Statement& operator=(Statement&&) = delete;
        int64_t run(const std::vector<DbParam>& params);

    private:
        friend class Database;
        explicit Statement(void* handle) : handle_(handle) {}
        void* handle_;
    };
    Statement prepare(const std::string& sql);

    // The database's product name as its driver gives it ("PostgreSQL", "SQLite").
    std::string dbms();

    // unixODBC knows a data source of that name.
    static bool datasourceknown(const std::string& name);
    // The statements run through every connection of this process so far
    // (executed, queried or run prepared): the round trips a mirror's
    // write takes, which its benchmark counts.
    static std::uint64_t statementsrun();

private:
    void* env_ = nullptr;
    void* dbc_ = nullptr;
    bool intransaction_ = false;
};

}  // namespace platform
