// The job-master modify permission in the mirror: the 'Jobs' row of the
// Filelocks table. The project's scripts make the lock's name unique, so
// of two stations inserting it at once one insert fails; on a table
// without that key the station reads the rows back and yields to another
// station's row. Each row names the station that set it, so a give-up
// removes that station's row only.
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "app/language/dates.h"
#include "app/language/text.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "platform/files/clock.h"

namespace exchange {

namespace {

const char* const lockname = "Jobs";

std::string nowtext() {
    const double now = platform::clock().now();
    const app::CalendarDate d = app::datefromvalue(now);
    long seconds = std::lround((now - std::floor(now)) * 86400.0);
    if (seconds >= 86400) seconds = 86399;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02ld:%02ld:%02ld", d.year, d.month, d.day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

// The date value of a stored "yyyy-mm-dd hh:mm:ss"; 0 when it is none.
double storedtime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return 0;
    return static_cast<double>(app::dateserial({y, mo, d})) + (h * 3600 + mi * 60 + s) / 86400.0;
}

std::string value(const platform::DbRow& row, const char* name) {
    const auto* v = row.find(name);
    return v && v->has_value() ? **v : std::string();
}

}  // namespace

std::string edbstation() {
    std::string user;
    if (const passwd* pw = ::getpwuid(::geteuid())) user = pw->pw_name;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return user + "@" + host;
}

bool EDBLocjobmasfileis(std::string& holder, std::string& since) {
    holder.clear();
    since.clear();
    if (!edbactive()) return false;
    Mirrorcall call("EDBLocjobmasfileis", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() + "from Filelocks where locktablename=?",
                                   {platform::DbParam::of(lockname)});
        }))
        return false;
    if (rows.empty()) return false;
    holder = app::trimnulls(value(rows.front(), "name"));
    const double when = storedtime(app::trimnulls(value(rows.front(), "datetimelockset")));
    if (when != 0) since = app::dbdatetext(when);
    return true;
}

bool EDBLocjobmasfilenow(bool take) {
    if (!edbactive()) return true;
    Mirrorcall call("EDBLocjobmasfilenow", "File Conversion Error");
    call.connect();
    const std::string user = app::trimnulls(mirrorrun().edbusername);
    std::string station = edbstation();
    if (!take) {
        call.step([&] {
            call.db().execute("DELETE from Filelocks where locktablename=? and name=? and locksetbyprocess=?",
                              {platform::DbParam::of(lockname), platform::DbParam::of(user),
                               platform::DbParam::of(station)});
        });
        return call.ok();
    }
    const auto lockrows = [&] {
        return call.db().query("SELECT" + edbselectall() + "from Filelocks where locktablename=?",
                               {platform::DbParam::of(lockname)});
    };
    const auto mine = [&](const platform::DbRow& row) {
        return app::trimnulls(value(row, "name")) == user && app::trimnulls(value(row, "locksetbyprocess")) == station;
    };
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = lockrows();
            for (const auto& c : call.db().columns("Filelocks"))
                if (app::samecaseless(c.name, "locksetbyprocess") && c.size > 0 &&
                    static_cast<int64_t>(station.size()) > c.size)
                    station.resize(static_cast<size_t>(c.size));
        }))
        return false;
    // Held already: by this station nothing more is needed, by another it
    // is refused.
    for (const auto& row : rows)
        if (!mine(row)) return false;
    if (!rows.empty()) return true;

    bool inserted = false;
    std::string refused;
    try {
        call.db().execute(
            "INSERT INTO Filelocks (name, locktablename, locktablenamerelno, locksetbyprocess, datetimelockset) "
            "VALUES (?, ?, ?, ?, ?)",
            {platform::DbParam::of(user), platform::DbParam::of(lockname), platform::DbParam::of(""),
             platform::DbParam::of(station), platform::DbParam::datetime(nowtext())});
        inserted = true;
    } catch (const std::exception& e) {
        refused = e.what();
    }
    if (!call.step([&] { rows = lockrows(); })) return false;
    bool other = false;
    for (const auto& row : rows)
        if (!mine(row)) other = true;
    if (!inserted) {
        // The unique key let another station's insert win: the lock is held.
        if (other) return false;
        return call.step([&] { throw platform::Error(3146, refused); }) && false;
    }
    if (other) {
        // A table without the unique key: both rows went in; yield.
        call.step([&] {
            call.db().execute("DELETE from Filelocks where locktablename=? and name=? and locksetbyprocess=?",
                              {platform::DbParam::of(lockname), platform::DbParam::of(user),
                               platform::DbParam::of(station)});
        });
        return false;
    }
    return call.ok();
}

}  // namespace exchange
