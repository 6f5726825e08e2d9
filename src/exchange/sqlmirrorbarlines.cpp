// The Barlines table: the lines of every release, one set per release key
// and kind of list (bar listing 0, detailing 1, estimating 2).
#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

void EDBxrecbarlinefrombarline(Rowvalues& row, const datafiles::Barline& line, const std::string& name,
                               bool& failed, int32_t kind) {
    failed = false;
    const auto fail = [&](const std::string& description) {
        failed = true;
        edbcolumnfailure(description, "EDBxrecbarlinefrombarline");
    };
    const auto key = [&](const char* column, platform::DbParam value) {
        try {
            row.set(column, std::move(value));
        } catch (const std::exception& e) {
            fail(e.what());
        }
    };
    const std::string releasekey = app::trimnulls(name);
    key("bardetest", platform::DbParam::int32(kind));
    key("backupnumber", platform::DbParam::int16(0));
    key("releasenumber", platform::DbParam::of(releasekey));
    writecolumns(barlinestable(), line, row, fail);
    edbdebugbox("EDBxrecbarlinefrombarline completed for release " + releasekey + "  for line # " +
                (line.line >= 0 ? " " : "") + std::to_string(line.line));
}

void EDBbarlinefromxrec(const platform::DbRow& row, datafiles::Barline& line) {
    readcolumns(barlinestable(), row, line);
}

bool EDBfgetahbarlst(const std::string& name, std::vector<datafiles::Barline>& lines) {
    Mirrorcall call("EDBfgetahbarlst", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() +
                                       "from Barlines where UPPER(releasenumber)=UPPER(?) and bardetest=? "
                                       "ORDER BY line",
                                   {platform::DbParam::of(edbreleasekey(name)),
                                    platform::DbParam::int32(edbbardetestvalue())});
        }))
        return false;
    if (rows.empty()) return call.ok();
    std::vector<datafiles::Barline> read(rows.size() + 1);
    for (size_t i = 0; i < rows.size(); ++i) EDBbarlinefromxrec(rows[i], read[i + 1]);
    lines = std::move(read);
    return call.ok();
}

bool EDBfputahbarlst(const std::string& path, const std::vector<datafiles::Barline>& lines) {
    Mirrorcall call("EDBfputahbarlst", "File Conversion Error");
    const std::string key = edbreleasekey(path);
    const int32_t kind = edbbardetestvalue();
    Setwriter writer(call, "Barlines");
    if (!writer.start("UPPER(releasenumber)=UPPER(?) and bardetest=?",
                      {platform::DbParam::of(key), platform::DbParam::int32(kind)}))
        return false;
    for (int32_t b = 1; b <= app::ubound(lines); ++b) {
        const datafiles::Barline& line = lines[static_cast<size_t>(b)];
        if (line.szgr.isblank()) continue;
        bool failed = false;
        EDBxrecbarlinefrombarline(writer.newrow(), line, key, failed, kind);
        if (failed) continue;
        if (!writer.store()) return false;
    }
    if (!writer.finish()) return false;
    return call.ok();
}

}  // namespace exchange
