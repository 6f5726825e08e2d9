#pragma once
// The mirror's tables as constant column tables: each column's name, kind,
// width and the record field it holds. One table serves the row mappers in
// both directions and the schema scripts of the three databases, so the
// three can never disagree.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records/recordtypes.h"
#include "platform/services/database.h"

namespace app {
struct Materialrecord;
}

namespace exchange {

enum class Colkind { Text, Int16, Int32, Single, Double, Currency, DateTime };

// How a text column comes back: A trimmed of blanks and NULs, B as stored;
// Key columns are written by the table procedure and never read into the
// record.
enum class Readform { A, B, Key };

template <class R>
struct Mirrorcolumn {
    std::string name;
    Colkind kind = Colkind::Text;
    int width = 0;  // characters of a text column
    Readform form = Readform::A;
    // The column's value from the record (the text already in written form).
    std::function<platform::DbParam(const R&)> write;
    // Sets the field from the column's value as text; false when it does
    // not fit, the field then keeping what it held.
    std::function<bool(R&, const std::string&)> read;
};

// A table's name, its columns, and its keys for the schema.
template <class R>
struct Mirrortable {
    std::string name;
    std::vector<Mirrorcolumn<R>> columns;
    std::string index;   // columns of the index that finds a set, in order
    std::string unique;  // a column no two rows share ("" for none)
};

// A table as the schema needs it: names, kinds and widths only.
struct Schemacolumn {
    std::string name;
    Colkind kind;
    int width;
};
struct Schematable {
    std::string name;
    std::vector<Schemacolumn> columns;
    std::string index;
    std::string unique;
};
template <class R>
Schematable schemaof(const Mirrortable<R>& t) {
    Schematable s{t.name, {}, t.index, t.unique};
    for (const auto& c : t.columns) s.columns.push_back({c.name, c.kind, c.width});
    return s;
}

const Mirrortable<datafiles::Jobrecord>& jobstable();
const Mirrortable<datafiles::Releaserecord>& releasestable();
const Mirrortable<datafiles::Barline>& barlinestable();
const Mirrortable<app::Materialrecord>& materialstable();
// The job-master lock rows (no record of the program holds them).
Schematable filelockstable();
// The settings lines' prompts, and each user's values.
Schematable setuppromptstable();
Schematable userssetuppreftable();

// A currency amount (ten-thousandths) as exact decimal text, and back;
// false when the text is no amount.
std::string currencytext(int64_t tenthousandths);
bool readcurrency(const std::string& text, int64_t& tenthousandths);

// The schema of every table for one database: "sqlite", "postgresql" or
// "sqlserver".
std::string mirrorschema(const std::string& dialect);
// The statements of that schema, one by one.
std::vector<std::string> mirrorschemastatements(const std::string& dialect);

// --- Row values -------------------------------------------------------------

// The values a row mapper sets for one new row, checked against the columns
// the database declares: a missing column, a text longer than its column or
// a number its column cannot hold fails, as the original data layer did.
class Rowvalues {
public:
    explicit Rowvalues(const std::vector<platform::DbColumn>& declared) : declared_(&declared) {}
    // Sets a column; throws platform::Error when it fails.
    void set(const std::string& name, platform::DbParam value);
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<platform::DbParam>& values() const { return values_; }
    void clear() {
        names_.clear();
        values_.clear();
    }

private:
    const std::vector<platform::DbColumn>* declared_;
    std::size_t next_ = 0;  // where the next column's search starts
    std::vector<std::string> names_;
    std::vector<platform::DbParam> values_;
};

// Copies a record into row values through a table, column by column; a
// failing column is skipped and reported to `failed` (with its error text).
template <class R>
void writecolumns(const Mirrortable<R>& table, const R& record, Rowvalues& row,
                  const std::function<void(const std::string&)>& failed) {
    for (const auto& c : table.columns) {
        if (c.form == Readform::Key) continue;
        try {
            row.set(c.name, c.write(record));
        } catch (const std::exception& e) {
            failed(e.what());
        }
    }
}

// A row mapper's write: the key columns, then the record's through the
// table; a failing column is skipped and reported to `failed`. False when
// any column failed.
template <class R>
bool writerow(Rowvalues& row, std::initializer_list<std::pair<const char*, platform::DbParam>> keys,
              const Mirrortable<R>& table, const R& record, const std::function<void(const std::string&)>& failed) {
    bool ok = true;
    const auto fail = [&](const std::string& description) {
        ok = false;
        failed(description);
    };
    for (const auto& [name, value] : keys) {
        try {
            row.set(name, value);
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    writecolumns(table, record, row, fail);
    return ok;
}

// Fills a record from a row through a table; false when any field failed.
template <class R>
bool readcolumns(const Mirrortable<R>& table, const platform::DbRow& row, R& record) {
    bool ok = true;
    for (const auto& c : table.columns) {
        if (c.form == Readform::Key) continue;
        const auto* value = row.find(c.name);
        if (!value || !value->has_value() || !c.read(record, **value)) ok = false;
    }
    return ok;
}

// Text in the form written to a column: blanks and NULs at both ends removed.
std::string writtenform(std::string_view field);

}  // namespace exchange

namespace exchange {

// Row mappers of the Jobs table: the job into a new row (line, barest 2
// when estimating, jobactive 0; failed set when a column failed, the row
// then not to be stored), and a row into the job (failed set, never
// cleared, when a field kept its old value).
void EDBxrecjobfromjobline(Rowvalues& row, const datafiles::Jobrecord& job, int32_t line, bool& failed,
                           bool estimating);
void EDBjoblinefromxrec(const platform::DbRow& row, datafiles::Jobrecord& job, bool& failed);

// Row mappers of the Releases table: the release into a row of the job
// (failed as for jobs), and a row into the release (silent).
void EDBxrecreleasefromrelline(Rowvalues& row, const datafiles::Releaserecord& release, const std::string& job,
                               int32_t line, bool& failed);
void EDBrellinefromxrec(const platform::DbRow& row, datafiles::Releaserecord& release);

// Row mappers of the Barlines table: the line into a row of the release key
// and kind, and a row into the line (silent).
void EDBxrecbarlinefrombarline(Rowvalues& row, const datafiles::Barline& line, const std::string& name,
                               bool& failed, int32_t kind);
void EDBbarlinefromxrec(const platform::DbRow& row, datafiles::Barline& line);

// Row mappers of the Materials table (both silent; failed as for jobs).
void EDBxrecmaterialfrommatline(Rowvalues& row, int32_t position, int32_t line, bool& failed);
void EDBmatlinefromxrec(const platform::DbRow& row, int32_t position, bool& failed);

// The release key of a bar-list path or name: its base name as clean text.
std::string edbreleasekey(const std::string& path);

}  // namespace exchange
