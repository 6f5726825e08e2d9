/*
 * Moves tag colour choices between a table in memory, one note in each bar list file's header, and
 * the columns of a printout. Reading takes the note apart into index texts in the table; writing
 * turns the indexes back into characters and names and joins them into a note. Both go row by row,
 * and a failure in one row leaves the others to go on. The table has to be sized before these
 * calls, which add no rows to it.
 */
#include "tools/screens/releasecolors.h"

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/units/coatings.h"
#include "datafiles/jobfiles/barlistfiles.h"

namespace tools {

namespace {

constexpr std::size_t colorfields = 8;

// Runs one step; a failing step is skipped and the next one goes on.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// The index isn't checked here, so callers pass only rows that exist. A short row grows to 9
// fields, which makes fields[1] to fields[8] valid.
std::vector<std::string>& tablerow(int32_t row) {
    auto& row_ = releasecolortable()[static_cast<std::size_t>(row)];
    if (row_.size() < colorfields + 1) row_.resize(colorfields + 1);
    return row_;
}

// A field taken as a whole number by its leading number; 0 for no number.
int32_t wholefield(const std::vector<std::string>& fields, std::size_t k) {
    try {
        return app::clng(app::val(fields[k]));
    } catch (...) {
        return 0;
    }
}

// Text padded with blanks or cut to width.
std::string fit(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

void readrow(int32_t row) {
    auto& fields = tablerow(row);
    if (app::isblank(fields[1])) return;
    const std::string name = fields[1];
    if (!app::fileexists(datafiles::barlistpath(name))) return;
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    datafiles::readbarlistheads(name, job, release, false);
    // Padding to 15 keeps the substr calls in range for a short note. Counting from 0, "ARED
    // BBLUE  " gives A at 0, RED from 1 to 6, B at 8 and BLUE from 9 to 14.
    const std::string note = fit(release.notes[9].raw(), 15);
    step([&] { fields[4] = app::colorcharindextext(note.substr(0, 1)); });
    step([&] { fields[3] = app::colornameindextext(note.substr(1, 6)); });
    step([&] { fields[6] = app::colorcharindextext(note.substr(8, 1)); });
    step([&] { fields[5] = app::colornameindextext(note.substr(9, 6)); });
}

void writerow(int32_t row) {
    auto& fields = tablerow(row);
    if (app::isblank(fields[1])) return;
    bool any = false;
    for (std::size_t k = 3; k <= colorfields; ++k) any = any || !app::isblank(fields[k]);
    // A row without choices stops here, so the note already in its file isn't overwritten with
    // blanks.
    if (!any) return;
    const std::string path = datafiles::barlistpath(fields[1]);
    if (!app::fileexists(path)) return;
    datafiles::Jobrecord job;
    datafiles::Releaserecord release;
    // Both records are written back whole, so they are read first and only note 9 is changed. If
    // reading throws, the write isn't reached.
    datafiles::readbarlistheads(fields[1], job, release, false);
    // The widths 1 + 6 + 1 + 1 + 6 make the 15 characters readrow takes apart; fit keeps the later
    // parts in place when a text is empty or too long.
    const std::string note = fit(app::colorindexchar(wholefield(fields, 4)), 1) +
                             fit(app::linecolor(wholefield(fields, 3)), 6) + " " +
                             fit(app::colorindexchar(wholefield(fields, 6)), 1) +
                             fit(app::linecolor(wholefield(fields, 5)), 6);
    release.notes[9] = note;
    datafiles::writebarlistheads(path, job, release);
}

}  // namespace

std::vector<std::vector<std::string>>& releasecolortable() {
    static std::vector<std::vector<std::string>> table;
    return table;
}

void releasecolorcodetext(int16_t read, int32_t row) {
    if (!app::state().settings.tagchoicesinnote9) return;
    const auto& table = releasecolortable();
    // The cast comes before the subtraction: an empty table gives -1 and the loops don't run,
    // where an unsigned size would wrap around. A table of 31 rows gives 30.
    const auto last = static_cast<int32_t>(table.size()) - 1;
    if (read != 0) {
        for (int32_t r = 1; r <= last; ++r) step([&] { readrow(r); });
        return;
    }
    for (int32_t r = 1; r <= last; ++r)
        if (row == 0 || r == row) step([&] { writerow(r); });
}

void colorcodecolumns(int32_t row, std::vector<std::string>& columns) {
    // Grown before the row is checked, so indexes up to 100 are valid for the caller even when the
    // row doesn't exist.
    if (columns.size() < 101) columns.resize(101);
    const auto& table = releasecolortable();
    if (row < 1 || static_cast<std::size_t>(row) >= table.size()) return;
    const auto& fields = tablerow(row);
    step([&] { columns[61] = app::linecolor(wholefield(fields, 3)); });
    step([&] { columns[62] = app::colorindexchar(wholefield(fields, 4)); });
    step([&] { columns[63] = app::linecolor(wholefield(fields, 5)); });
    step([&] { columns[64] = app::colorindexchar(wholefield(fields, 6)); });
    step([&] { columns[95] = app::linecolor(wholefield(fields, 7)); });
    step([&] { columns[96] = app::colorindexchar(wholefield(fields, 8)); });
}

}  // namespace tools
