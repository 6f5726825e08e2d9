// The settings lines in the mirror: the prompts (columns 1 to 40) once for
// all users in SetupPrompts, each user's values (from column 41) in
// UsersSetupPref.
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

namespace {

// Both writers store exactly this many rows, numbered from 1, whatever the number of lines in
// memory.
constexpr int settingslines = 800;
constexpr std::size_t promptwidth = 40;

// A line that is not in memory comes back as empty text, so the writers still store a row for it
// and the numbering has no gaps.
std::string settingsline(int n) {
    const auto& lines = app::state().settings.parmslines;
    return static_cast<std::size_t>(n) < lines.size() ? lines[static_cast<std::size_t>(n)] : std::string();
}

// The text padded with blanks or cut to the width.
std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A missing column and a NULL both come back as empty text; callers cannot tell them apart.
std::string columnvalue(const platform::DbRow& row, const char* name) {
    const auto* v = row.find(name);
    return v && v->has_value() ? **v : std::string();
}

// The user name as it keys the rows.
std::string userkey(const std::string& name) { return app::trimnulls(app::sqltext(name)); }

}  // namespace

void EDBputparmsprompts() {
    Mirrorcall call("EDBputparmsprompts", "EDB Error");
    Setwriter writer(call, "SetupPrompts");
    if (!writer.start("1=1", {})) return;
    // Blank lines are stored as well. EDBgetparmsprompts pairs rows with lines by their order, so
    // leaving one out would shift every later prompt by one.
    for (int n = 1; n <= settingslines; ++n) {
        Rowvalues& row = writer.newrow();
        if (!call.step([&] {
                row.set("line", platform::DbParam::int32(n));
                row.set("prompt", platform::DbParam::of(fitted(settingsline(n).substr(0, promptwidth), promptwidth)));
            }))
            return;
        // Each early return skips finish(), which is reached only when all rows were stored.
        if (!writer.store()) return;
    }
    writer.finish();
}

void EDBputparms(const std::string& username) {
    if (app::isblank(username)) return;
    const std::string user = userkey(username);
    Mirrorcall call("EDBputparms", "EDB Error");
    Setwriter writer(call, "UsersSetupPref");
    // With edbonetimecreate set, the condition covers the rows of all users instead of this user's
    // alone. The rows written below carry this user's name in both cases.
    const bool everyone = app::state().settings.edbonetimecreate;
    if (!writer.start(everyone ? "1=1" : "name = ?",
                      everyone ? std::vector<platform::DbParam>{}
                               : std::vector<platform::DbParam>{platform::DbParam::of(user)}))
        return;
    for (int n = 1; n <= settingslines; ++n) {
        // The size test below also protects substr, which throws when the start lies past the end
        // of the text. A 50-character line gives its last 10 characters; a 90-character line gives
        // columns 41 to 80.
        const std::string line = settingsline(n);
        // The mirror's own switches never go into the table.
        const std::string value =
            n == 468 || n == 469 || line.size() <= promptwidth ? std::string() : line.substr(promptwidth, 40);
        Rowvalues& row = writer.newrow();
        if (!call.step([&] {
                row.set("name", platform::DbParam::of(user));
                row.set("line", platform::DbParam::int32(n));
                row.set("parmsline", platform::DbParam::of(value));
            }))
            return;
        if (!writer.store()) return;
    }
    writer.finish();
}

void EDBgetparmsprompts(std::vector<std::string>& prompts) {
    Mirrorcall call("EDBgetparmsprompts", "EDB Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] { rows = call.db().query("SELECT" + edbselectall() + "from Setupprompts ORDER BY line"); }))
        return;
    // Row i - 1 belongs to prompt i, and element 0 is left alone. The caller sets the size of
    // prompts beforehand; entries without a row keep their text.
    for (std::size_t i = 1; i < prompts.size() && i <= rows.size(); ++i)
        prompts[i] = fitted(app::trimnulls(columnvalue(rows[i - 1], "prompt")), promptwidth);
}

// Changes the settings lines in memory directly. The user name goes through the same userkey as in
// EDBputparms, otherwise the stored rows would not be found.
void EDBgetparms(const std::string& username) {
    Mirrorcall call("EDBgetparms", "EDB Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() + "from UsersSetupPref where name = ? ORDER BY line",
                                   {platform::DbParam::of(userkey(username))});
        }))
        return;
    auto& lines = app::state().settings.parmslines;
    // Rows are matched to lines by their order, not by the line column, which works because
    // EDBputparms stores every line from 1 up. The loop ends at the shortest of the three bounds.
    for (std::size_t n = 1; n <= settingslines && n < lines.size() && n <= rows.size(); ++n) {
        std::string& line = lines[n];
        // Columns 41 on are replaced; the line never grows.
        if (line.size() <= promptwidth) continue;
        // Padding makes a short value blank out what the old one left behind. For an 80-character
        // line the part after the prompt is 40 long, so a stored "3" becomes "3" and 39 blanks,
        // and the line stays at 80.
        const std::string value = fitted(app::trimnulls(columnvalue(rows[n - 1], "parmsline")), 60);
        line.replace(promptwidth, line.size() - promptwidth, value.substr(0, line.size() - promptwidth));
    }
}

}  // namespace exchange
