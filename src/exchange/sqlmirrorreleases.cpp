// The Releases table: every job's releases, one row per release in the
// order of the job's release list, found by the job number.
#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

std::string edbreleasekey(const std::string& path) { return app::trimnulls(datafiles::barlistbasename(path)); }

void EDBxrecreleasefromrelline(Rowvalues& row, const datafiles::Releaserecord& release, const std::string& job,
                               int32_t line, bool& failed) {
    failed = false;
    const auto fail = [&](const std::string& description) {
        failed = true;
        edbcolumnfailure(description, "EDBxrecreleasefromrelline");
    };
    const auto key = [&](const char* name, platform::DbParam value) {
        try {
            row.set(name, std::move(value));
        } catch (const std::exception& e) {
            fail(e.what());
        }
    };
    key("line", platform::DbParam::int32(line));
    key("jobnumber", platform::DbParam::of(app::trimnulls(job)));
    writecolumns(releasestable(), release, row, fail);
    edbdebugbox("EDBxrecreleasefromrelline completed for " + release.Releasenumber.raw());
}

void EDBrellinefromxrec(const platform::DbRow& row, datafiles::Releaserecord& release) {
    readcolumns(releasestable(), row, release);
}

bool EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases) {
    Mirrorcall call("EDBfgetahrellst", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    // The job text as given; the stored base name meets it upper-cased.
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() +
                                       "from Releases where UPPER(jobnumber)=UPPER(?) ORDER BY line",
                                   {platform::DbParam::of(app::trimnulls(jobnumber))});
        }))
        return false;
    std::vector<datafiles::Releaserecord> read(std::max<size_t>(rows.size(), 1) + 1);
    for (size_t i = 0; i < rows.size(); ++i) EDBrellinefromxrec(rows[i], read[i + 1]);
    releases = std::move(read);
    return call.ok();
}

bool EDBfputahrellst(const std::string& jobnumber, const std::vector<datafiles::Releaserecord>& releases) {
    Mirrorcall call("EDBfputahrellst", "File Conversion Error");
    const std::string job = edbreleasekey(jobnumber);
    Setwriter writer(call, "Releases");
    if (!writer.start("UPPER(jobnumber)=UPPER(?)", {platform::DbParam::of(job)})) return false;
    int32_t line = 0;
    for (int32_t i = 1; i <= app::ubound(releases); ++i) {
        const datafiles::Releaserecord& release = releases[static_cast<size_t>(i)];
        if (release.Releasenumber.isblank()) continue;
        ++line;
        bool failed = false;
        EDBxrecreleasefromrelline(writer.newrow(), release, job, line, failed);
        if (failed) {
            --line;
            continue;
        }
        if (!writer.store()) return false;
    }
    if (!writer.finish()) return false;
    return call.ok();
}

bool EDBrelexists(const std::string& path) {
    if (!edbactive()) return false;
    Mirrorcall call("EDBrelexists", "File Conversion Error");
    call.connect();
    bool found = false;
    call.step([&] {
        found = !call.db()
                     .query("SELECT" + edbselectall() + "from Releases where UPPER(releasenumber)=UPPER(?)",
                            {platform::DbParam::of(edbreleasekey(path))})
                     .empty();
    });
    return found;
}

}  // namespace exchange
