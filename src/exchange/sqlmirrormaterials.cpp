// The Materials table: the used entries of the material table, one row
// each in table order; positions are not kept, so a read packs them.
#include <algorithm>

#include "app/language/arrays.h"
#include "app/units/materialrecord.h"
#include "app/state/state.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

namespace {
// Highest position used in both directions; the table itself holds one element more, since
// position 0 is not used.
constexpr int32_t materialpositions = 1500;
}

// The entry comes straight from the shared material table with no range check, so position must
// already lie inside it. The signature fits what storeall calls, which lets EDBfputahmaterials
// pass the function itself.
void EDBxrecmaterialfrommatline(Rowvalues& row, int32_t position, int32_t line, bool& failed) {
    // Silent: a failed entry is only left out.
    failed = !writerow(row, {{"line", platform::DbParam::int32(line)}}, materialstable(),
                       app::state().core.materialtable[static_cast<size_t>(position)], [](const std::string&) {});
}

// Writes into the shared table in place, so the table must be sized before the call. Unlike
// EDBjoblinefromxrec it overwrites failed on each call.
void EDBmatlinefromxrec(const platform::DbRow& row, int32_t position, bool& failed) {
    failed = !readcolumns(materialstable(), row, app::state().core.materialtable[static_cast<size_t>(position)]);
}

bool EDBfgetahmaterials() {
    Mirrorcall call("EDBfgetahmaterials", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] { rows = call.db().query("SELECT" + edbselectall() + "from Materials ORDER BY line"); }))
        return false;
    auto& table = app::state().core.materialtable;
    // Reset only after the query has succeeded, so a failed read keeps the old materials.
    // Positions beyond the rows read stay blank entries, and materialcount is not changed here.
    table.assign(materialpositions + 1, app::Materialrecord{});
    // Rows past the limit are ignored: 1600 rows fill positions 1 to 1500, while 3 rows fill
    // positions 1 to 3 from rows 0 to 2.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(rows.size()), materialpositions);
    for (int32_t position = 1; position <= n; ++position) {
        // Reset for each row and not acted on, so one unreadable row does not stop the rest from
        // loading.
        bool failed = false;
        EDBmatlinefromxrec(rows[static_cast<size_t>(position - 1)], position, failed);
    }
    return call.ok();
}

bool EDBfputahmaterials() {
    Mirrorcall call("EDBfputahmaterials", "EDB Error");
    Setwriter writer(call, "Materials");
    if (!writer.start("1=1", {})) return false;
    const auto& core = app::state().core;
    // The smallest of the three bounds wins, so neither a count above the limit nor a table
    // shorter than the count leads to an index outside the table. A blank mat6 then marks an entry
    // within that range as unused.
    const int32_t last = std::min({core.materialcount, materialpositions, app::ubound(core.materialtable)});
    if (!writer.storeall(
            1, last,
            [&](int32_t position) { return core.materialtable[static_cast<size_t>(position)].mat6.isblank(); },
            EDBxrecmaterialfrommatline))
        return false;
    return call.ok();
}

}  // namespace exchange
