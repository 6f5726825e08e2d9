/*
 * Describes the mirror's tables as lists of columns, each pairing a database column with a record
 * field, and converts values between the two. To write, a row mapper walks such a list and passes
 * each value to Rowvalues::set, which checks it against the columns the database declares. To
 * read, the same list hands each column's text to a parser such as readreal or readcurrency, which
 * changes the field only on success. The schema functions walk these lists too, together with
 * three tables that have no record, to produce the CREATE statements. The record tables are built
 * once, on first use, and then shared.
 */
#include "exchange/sqlmirrorcolumns.h"

#include <charconv>

#include "app/units/materialrecord.h"
#include "app/language/text.h"
#include "exchange/sqlmirrorfields.h"
#include "platform/files/error.h"
#include "platform/files/textcodec.h"

namespace exchange {

namespace {

constexpr int errColumn = 3265;  // the runtime's "Item cannot be found in the collection"
constexpr int errValue = 3421;   // "Application uses a value of the wrong type"

// Only blanks and NULs go; a tab or line end stays and makes the number readers below refuse the
// text. The result points into the caller's text and must not outlive it.
std::string_view trimblanks(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\0')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.remove_suffix(1);
    return t;
}

// A dialect other than "sqlserver" or "postgresql" gets the general names, which is how "sqlite"
// is served. The width counts for Text columns only.
std::string sqltype(const Schemacolumn& c, const std::string& dialect) {
    const bool server = dialect == "sqlserver";
    switch (c.kind) {
        case Colkind::Text: return "VARCHAR(" + std::to_string(c.width) + ")";
        case Colkind::Int16: return "SMALLINT";
        case Colkind::Int32: return server ? "INT" : "INTEGER";
        case Colkind::Single: return "REAL";
        case Colkind::Double: return server ? "FLOAT" : "DOUBLE PRECISION";
        case Colkind::Currency: return "DECIMAL(19,4)";
        case Colkind::DateTime:
            return server ? "DATETIME2(0)" : dialect == "postgresql" ? "TIMESTAMP(0)" : "TIMESTAMP";
    }
    // Reached only by a kind the switch does not list; a kind added to Colkind needs its own case
    // above, or it becomes text here.
    return "VARCHAR(255)";
}

// The one list the schema is made from, in the order the tables are created. A new table must be
// added here to appear in the scripts.
std::vector<Schematable> schematables() {
    return {schemaof(jobstable()),      schemaof(releasestable()), schemaof(barlinestable()),
            schemaof(materialstable()), filelockstable(),          setuppromptstable(),
            userssetuppreftable()};
}

}  // namespace

// Both limits are themselves allowed. On any failure value keeps what it held, which is what lets
// a record field keep its old value.
bool readwhole(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    const std::string_view t = trimblanks(text);
    if (t.empty()) return false;
    int64_t n = 0;
    const char* end = t.data() + t.size();
    auto [p, ec] = std::from_chars(t.data(), end, n);
    // A text such as "5.0" stops the whole-number parse at the point, so p is not at the end and
    // the text is tried again as a real. "5.5" then fails because it differs from its floor.
    if (ec != std::errc() || p != end) {
        // Some drivers give whole numbers of real columns as "5.0".
        double d = 0;
        // The limits are tested before the cast below, since casting a double that int64_t cannot
        // hold is undefined.
        if (!readreal(text, d) || d != std::floor(d) || d < static_cast<double>(low) ||
            d > static_cast<double>(high))
            return false;
        n = static_cast<int64_t>(d);
    }
    if (n < low || n > high) return false;
    value = n;
    return true;
}

// std::from_chars expects a decimal point whatever the locale, and the whole text must be used up,
// so "1.5x" fails. It also accepts "inf" and "nan", which the isfinite test turns away.
bool readreal(const std::string& text, double& value) {
    const std::string_view t = trimblanks(text);
    if (t.empty()) return false;
    double d = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(d)) return false;
    value = d;
    return true;
}

std::string writtenform(std::string_view field) { return std::string(app::trimmedview(field)); }

// Nothing is added to the row when this throws, so a mapper can report the column and go on with
// the next one.
void Rowvalues::set(const std::string& name, platform::DbParam value) {
    // Columns are mostly set in the table's order: the search starts after
    // the column set last and goes round.
    const platform::DbColumn* column = nullptr;
    // With no declared columns the loop never runs, so the remainder by zero is not reached and
    // the name is reported as not found.
    const std::size_t count = declared_->size();
    for (std::size_t k = 0; k < count; ++k) {
        // next_ may equal count after the last column was set. With 5 columns and next_ 5, the
        // first look is at 5 % 5 = 0, so a second row starts again at the first column without a
        // reset.
        const std::size_t at = (next_ + k) % count;
        if (platform::samefold1252((*declared_)[at].name, name)) {
            column = &(*declared_)[at];
            next_ = at + 1;
            break;
        }
    }
    if (!column) throw platform::Error(errColumn, "Item cannot be found in the collection corresponding to the "
                                                  "requested name or ordinal: " + name);
    using K = platform::DbColumn::Kind;
    const bool text = value.kind == platform::DbParam::Kind::Text;
    // The length is counted in bytes. A declared size of zero or less means no limit is checked
    // here.
    if (text && column->kind == K::Text && column->size > 0 &&
        static_cast<int64_t>(value.text.size()) > column->size)
        throw platform::Error(errValue, "The text for column " + name + " is longer than the " +
                                            std::to_string(column->size) + " characters it holds");
    // The check follows the type the database declares, not the kind in the column tables: a
    // 32-bit field with 40000 fails if the database made its column SMALLINT, while 32767 still
    // goes in.
    if (column->sqltype == 5 /* SMALLINT */ &&
        (value.kind == platform::DbParam::Kind::Int32 || value.kind == platform::DbParam::Kind::Int16)) {
        // A 16-bit column (five digits) cannot hold every 32-bit value.
        if (value.integer < -32768 || value.integer > 32767)
            throw platform::Error(errValue, "The value for column " + name + " is out of range");
    }
    // The two lists grow together, so entry i of one belongs to entry i of the other. The name is
    // stored in the database's own spelling, and setting a column twice adds it twice.
    names_.push_back(column->name);
    values_.push_back(std::move(value));
}

// The static is initialized once, even with several threads, and callers share the one constant
// table. The column order is also the order in the schema and the order in which values are set.
const Mirrortable<datafiles::Jobrecord>& jobstable() {
    using datafiles::Jobrecord;
    using R = Jobrecord;
    static const Mirrortable<Jobrecord> table = [] {
        Mirrortable<Jobrecord> t{"Jobs", {}, "barest, line", ""};
        auto& c = t.columns;
        // Key columns give the schema its name and type, but the generic copy loops skip them. The
        // row mapper has to supply their values itself, and reading a row does not put them back
        // into the record.
        c.push_back(keycolumn<R>("line", Colkind::Int32));
        c.push_back(keycolumn<R>("barest", Colkind::Int32));
        c.push_back(keycolumn<R>("jobactive", Colkind::Int16));
        c.push_back(text("Jobnumber", &R::Jobnumber));
        c.push_back(text("Jobname", &R::Jobname));
        c.push_back(text("szish", &R::szish));
        c.push_back(text("lenim", &R::lenim));
        c.push_back(text("customer", &R::customer));
        c.push_back(whole("contracttons", &R::contracttons));
        c.push_back(text("startdate", &R::startdate));
        c.push_back(text("biddate", &R::biddate));
        c.push_back(text("location1", &R::location1));
        c.push_back(text("location2", &R::location2));
        c.push_back(text("Citystzip", &R::Citystzip));
        c.push_back(text("pojobno", &R::pojobno));
        c.push_back(text("phoneno", &R::phoneno));
        c.push_back(text("dot", &R::dot));
        c.push_back(text("idno", &R::idno));
        c.push_back(text("inspectedby", &R::inspectedby));
        c.push_back(text("contact", &R::contact));
        c.push_back(text("fabrule", &R::fabrule));
        texts(c, "enotes", &R::enotes);
        c.push_back(text("customerjobno", &R::customerjobno, Readform::B));
        c.push_back(whole("highestloadnumber", &R::highestloadnumber));
        c.push_back(text("loadcolor", &R::loadcolor, Readform::B));
        c.push_back(whole("companyindex", &R::companyindex));
        c.push_back(text("jobcolor", &R::jobcolor, Readform::B));
        c.push_back(text("muswitch", &R::muswitch, Readform::B));
        c.push_back(text("mtrrequired", &R::mtrrequired, Readform::B));
        c.push_back(text("jobscrap", &R::jobscrap, Readform::B));
        c.push_back(text("roundtaglenroundcu", &R::roundtaglenroundcu, Readform::B));
        c.push_back(text("jobcomparetothises", &R::jobcomparetothises, Readform::B));
        return t;
    }();
    return table;
}

// The rows of a job are found through the key column jobnumber, which comes from the mapper and
// not from the release record.
const Mirrortable<datafiles::Releaserecord>& releasestable() {
    using R = datafiles::Releaserecord;
    static const Mirrortable<R> table = [] {
        Mirrortable<R> t{"Releases", {}, "jobnumber, line", ""};
        auto& c = t.columns;
        c.push_back(keycolumn<R>("line", Colkind::Int32));
        c.push_back(keycolumn<R>("jobnumber", Colkind::Text, 20));
        c.push_back(text("Releasenumber", &R::Releasenumber));
        c.push_back(text("Materialusage", &R::Materialusage));
        c.push_back(text("Matcode", &R::Matcode));
        c.push_back(text("grade", &R::grade));
        c.push_back(text("datetagged", &R::datetagged));
        c.push_back(text("dwgno", &R::dwgno));
        c.push_back(text("revision", &R::revision));
        c.push_back(text("orderno", &R::orderno));
        c.push_back(text("dateordered", &R::dateordered));
        c.push_back(text("datetodeliver", &R::datetodeliver));
        c.push_back(text("datetofab", &R::datetofab));
        c.push_back(text("fablocation", &R::fablocation));
        c.push_back(text("fabinfo", &R::fabinfo));
        c.push_back(text("inputby", &R::inputby));
        // Both directions use notes1 to notes10, so the notes go and come back.
        texts(c, "notes", &R::notes);
        c.push_back(text("relcolor", &R::relcolor, Readform::B));
        c.push_back(text("shipperno", &R::shipperno, Readform::B));
        c.push_back(text("relsymbol", &R::relsymbol, Readform::B));
        c.push_back(text("shipperloadno", &R::shipperloadno, Readform::B));
        c.push_back(whole("lasttagnumber", &R::lasttagnumber));
        c.push_back(text("reldescriptor", &R::reldescriptor, Readform::B));
        c.push_back(text("relbiditem", &R::relbiditem, Readform::B));
        c.push_back(whole("lightbenttotallbs", &R::lightbenttotallbs));
        c.push_back(whole("epoxytotallbs", &R::epoxytotallbs));
        c.push_back(whole("epoxytotallbsshipp", &R::epoxytotallbsshipp));
        // The column name joins 20 and j, so j = 3 gives "totals203" for totals(20, 3). j is
        // captured by value because the functions run long after the loop has ended.
        for (int j = 1; j <= 4; ++j)
            c.push_back(wholecolumn<R, int32_t>("totals20" + std::to_string(j),
                                                [j](R& r) -> int32_t& { return r.totals(20, j); }));
        return t;
    }();
    return table;
}

// The index begins with the two columns that select a set, releasenumber and bardetest, and ends
// with the line that orders it.
const Mirrortable<datafiles::Barline>& barlinestable() {
    using R = datafiles::Barline;
    static const Mirrortable<R> table = [] {
        Mirrortable<R> t{"Barlines", {}, "releasenumber, bardetest, line", ""};
        auto& c = t.columns;
        // These three keys are the ones EDBxrecbarlinefrombarline passes to writerow; a key added
        // here must be added there too, or its column is left unset.
        c.push_back(keycolumn<R>("bardetest", Colkind::Int32));
        c.push_back(keycolumn<R>("backupnumber", Colkind::Int16));
        c.push_back(keycolumn<R>("releasenumber", Colkind::Text, 20));
        // Every text comes back as stored, filled to its field.
        const Readform B = Readform::B;
        c.push_back(text("fab", &R::fab, B));
        c.push_back(text("lab", &R::lab, B));
        c.push_back(text("ep", &R::ep, B));
        c.push_back(text("adde", &R::adde, B));
        c.push_back(text("structure", &R::structure, B));
        c.push_back(whole("req", &R::req));
        // Unlike in Jobs and Releases, line is an ordinary column here: it is written from the
        // record and read back into it, so a bar line keeps its own number.
        c.push_back(whole("line", &R::line));
        c.push_back(text("code", &R::code, B));
        c.push_back(text("plusminus", &R::plusminus, B));
        c.push_back(whole("times", &R::times));
        c.push_back(whole("qty", &R::qty));
        c.push_back(text("szgr", &R::szgr, B));
        c.push_back(whole("taglen", &R::taglen));
        c.push_back(whole("cutlen", &R::cutlen));
        c.push_back(text("mark", &R::mark, B));
        c.push_back(text("typ", &R::typ, B));
        c.push_back(text("comment", &R::comment, B));
        // The columns dim1 to dim12 hold elements 1 to 12; element 0 has no column and is not
        // saved.
        for (size_t i = 1; i <= 12; ++i)
            c.push_back(wholecolumn<R, int32_t>("dim" + std::to_string(i), [i](R& r) -> int32_t& { return r.dim[i]; }));
        c.push_back(text("markexists", &R::markexists, B));
        c.push_back(whole("varygroup", &R::varygroup));
        c.push_back(whole("k9", &R::k9));
        c.push_back(text("rccode", &R::rccode, B));
        c.push_back(whole("rcshoplen", &R::rcshoplen));
        c.push_back(whole("lineweightlbs", &R::lineweightlbs));
        // The same scheme as for dim, with 49 columns. The number is part of the column name, so
        // changing the count changes the schema that existing databases must match.
        for (size_t i = 1; i <= 49; ++i)
            c.push_back(wholecolumn<R, int32_t>("dfinputs" + std::to_string(i),
                                                [i](R& r) -> int32_t& { return r.dfinputs[i]; }));
        c.push_back(whole("noteonnextline", &R::noteonnextline));
        c.push_back(whole("taglenentered", &R::taglenentered));
        c.push_back(whole("cutlenentered", &R::cutlenentered));
        c.push_back(whole("callno", &R::callno));
        c.push_back(whole("functiongroup", &R::functiongroup));
        c.push_back(whole("calloutondrawing", &R::calloutondrawing));
        c.push_back(whole("acclbs", &R::acclbs));
        c.push_back(text("accunits", &R::accunits, B));
        c.push_back(text("accdesc", &R::accdesc, B));
        c.push_back(text("cadentityhandle", &R::cadentityhandle, B));
        c.push_back(text("cadautolabelfcnco", &R::cadautolabelfcnco, B));
        c.push_back(single("estmult", &R::estmult));
        c.push_back(text("detlabel", &R::detlabel, B));
        c.push_back(text("commentexpanded", &R::commentexpanded, B));
        return t;
    }();
    return table;
}

// -12345 becomes "-1.2345" and 50 becomes "0.0050". The sign is written apart from the digits
// because -5000 / 10000 is 0 and would lose it.
std::string currencytext(int64_t tenthousandths) {
    const bool negative = tenthousandths < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive value does
    // not fit the signed type.
    const uint64_t n = negative ? 0 - static_cast<uint64_t>(tenthousandths) : static_cast<uint64_t>(tenthousandths);
    std::string fraction = std::to_string(n % 10000);
    // Zeros are put in front up to four digits: a remainder of 50 must read "0050", as ".50" would
    // be a hundred times too much.
    fraction.insert(0, 4 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(n / 10000) + "." + fraction;
}

// The plain decimal form is read digit by digit to stay exact; only other forms go through a
// double. On failure the amount keeps its old value.
bool readcurrency(const std::string& text, int64_t& tenthousandths) {
    std::string_view t = trimblanks(text);
    bool negative = false;
    // The sign is taken off t only. The fallback below parses the full text again, so a minus
    // still counts there.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    const size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    const auto digits = [](std::string_view d) {
        for (char c : d)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // Fourteen whole digits times 10000 stay below 10^18, well within int64_t. Longer amounts take
    // the other branch, and so do an empty text or a lone point, which readreal then refuses.
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) || whole.size() > 14) {
        // A driver that gives the amount as a real number ("1.5e-05").
        double d = 0;
        // The limit keeps the product under 9.2e18, inside what llround can return. "1.5e-05"
        // gives 0.15 and is stored as 0.
        if (!readreal(text, d) || std::fabs(d) >= 9.2e14) return false;
        tenthousandths = std::llround(d * 10000.0);
        return true;
    }
    int64_t n = 0;
    for (char c : whole) n = n * 10 + (c - '0');
    int64_t f = 0;
    // Missing decimals count as zeros: "12.5" gives f = 5000 and in the end 125000.
    for (size_t i = 0; i < 4; ++i) f = f * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // Digits past the fourth decimal (a server's float rounding) round half up.
    if (fraction.size() > 4 && fraction[4] >= '5') ++f;
    // Adding rather than joining digits lets a rounding carry through: "1.99995" has f = 10000, so
    // n becomes 20000, which is 2.0000.
    n = n * 10000 + f;
    // The sign comes last, so rounding goes by size, away from zero: "-0.00005" becomes -1.
    tenthousandths = negative ? -n : n;
    return true;
}

// No set is selected here: line is the only key, and the index serves to put the materials in
// order.
const Mirrortable<app::Materialrecord>& materialstable() {
    using R = app::Materialrecord;
    static const Mirrortable<R> table = [] {
        Mirrortable<R> t{"Materials", {}, "line", ""};
        auto& c = t.columns;
        const Readform B = Readform::B;
        // Prices are held as whole ten-thousandths and travel as decimal text, so no binary
        // fraction can alter them. The member pointer is captured by value, since the functions
        // outlive this lambda's call.
        const auto money = [](const char* name, int64_t R::*field) {
            return Mirrorcolumn<R>{name, Colkind::Currency, 0, Readform::A,
                                   [field](const R& r) { return platform::DbParam::currency(currencytext(r.*field)); },
                                   [field](R& r, const std::string& v) { return readcurrency(v, r.*field); }};
        };
        c.push_back(keycolumn<R>("line", Colkind::Int32));
        c.push_back(text("category", &R::category, B));
        c.push_back(text("ish", &R::ish, B));
        c.push_back(text("mat6", &R::mat6, B));
        c.push_back(text("mat12", &R::mat12, B));
        c.push_back(text("wtfactor", &R::wtfactor, B));
        // Spelled out by hand as a double in both directions; a text readreal refuses leaves the
        // old weight in place.
        c.push_back({"lbsperunit", Colkind::Double, 0, Readform::A,
                     [](const R& r) { return platform::DbParam::real8(r.lbsperunit); },
                     [](R& r, const std::string& v) { return readreal(v, r.lbsperunit); }});
        c.push_back(text("priceunits", &R::priceunits, B));
        c.push_back(money("price1", &R::price1));
        c.push_back(money("price2", &R::price2));
        c.push_back(money("price3", &R::price3));
        c.push_back(text("fabcode", &R::fabcode, B));
        c.push_back(text("keycode", &R::keycode, B));
        c.push_back(text("Tagsizetoprint", &R::Tagsizetoprint, B));
        c.push_back(text("Taggradetoprint", &R::Taggradetoprint, B));
        c.push_back(text("Millcerttoprint", &R::Millcerttoprint, B));
        c.push_back(whole("sqftper", &R::sqftper));
        c.push_back(whole("mathashcode", &R::mathashcode));
        c.push_back(whole("qtyperbag", &R::qtyperbag));
        c.push_back(whole("tagqtyperbundle", &R::tagqtyperbundle));
        c.push_back(text("Qbiitemname", &R::Qbiitemname, B));
        return t;
    }();
    return table;
}

// The index is left empty, so this table yields a single CREATE TABLE statement with the
// uniqueness rule inside it.
Schematable filelockstable() {
    // The lock's name is unique, so two stations can never both insert it.
    return {"Filelocks",
            {{"name", Colkind::Text, 30},
             {"locktablename", Colkind::Text, 30},
             {"locktablenamerelno", Colkind::Text, 12},
             {"locksetbyprocess", Colkind::Text, 60},
             {"datetimelockset", Colkind::DateTime, 0}},
            "",
            "locktablename"};
}

// The index on line is a plain one, so the schema itself does not stop two prompts with the same
// number.
Schematable setuppromptstable() {
    return {"SetupPrompts", {{"line", Colkind::Int32, 0}, {"prompt", Colkind::Text, 40}}, "line", ""};
}

// The index leads with name, so all the lines of one user can be found together and in order.
Schematable userssetuppreftable() {
    return {"UsersSetupPref",
            {{"name", Colkind::Text, 50}, {"line", Colkind::Int32, 0}, {"parmsline", Colkind::Text, 40}},
            "name, line",
            ""};
}

// Each index follows directly after its table, which must exist first. The statements carry no
// semicolon, so they can be run one at a time.
std::vector<std::string> mirrorschemastatements(const std::string& dialect) {
    std::vector<std::string> out;
    for (const Schematable& t : schematables()) {
        std::string create = "CREATE TABLE " + t.name + " (\n";
        for (size_t i = 0; i < t.columns.size(); ++i) {
            const Schemacolumn& c = t.columns[i];
            create += "  " + c.name + " " + sqltype(c, dialect);
            // A unique constraint alone lets several rows hold NULL in SQLite and PostgreSQL, so
            // the column is also made NOT NULL.
            if (c.name == t.unique) create += " NOT NULL";
            // The last column needs a comma only when a constraint line follows it; a comma right
            // before the closing bracket would be a syntax error.
            if (i + 1 < t.columns.size() || !t.unique.empty()) create += ",";
            create += "\n";
        }
        if (!t.unique.empty()) create += "  CONSTRAINT " + t.name + "_" + t.unique + " UNIQUE (" + t.unique + ")\n";
        create += ")";
        out.push_back(create);
        if (!t.index.empty()) {
            // The index name is built from its columns: "barest, line" on Jobs gives
            // "Jobs_barest_line". Blanks are dropped and commas become underscores.
            std::string name = t.name + "_";
            for (char ch : t.index)
                if (ch != ' ') name += ch == ',' ? '_' : ch;
            out.push_back("CREATE INDEX " + name + " ON " + t.name + " (" + t.index + ")");
        }
    }
    return out;
}

// Joins the same statements into one script, adding the semicolons and a heading written as SQL
// comments, so the script and the single statements cannot differ.
std::string mirrorschema(const std::string& dialect) {
    std::string out = "-- The mirror's tables (" + dialect +
                      "), made from the program's column tables; the program reads and writes\n"
                      "-- these tables but never creates or alters them on a server.\n";
    for (const std::string& s : mirrorschemastatements(dialect)) out += "\n" + s + ";\n";
    return out;
}

}  // namespace exchange
