// The job master screen's sorts: a text key per job, sorted with the jobs'
// positions by the program's one sort, and the job array rearranged to
// match. The new order reaches the job master with the next save.
#include "jobs/screens/jobsorts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/recordarrays.h"
#include "jobs/screens/frmradazudiv.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

// Empty text is ruled out before isnumeric sees it, so a blank job number fails each form test and
// is keyed as text.
bool readsasnumber(const std::string& text) { return !text.empty() && app::isnumeric(app::Variant(text)); }

// Knows capitals only, so callers upper-case the text first.
bool isletter(char c) { return c >= 'A' && c <= 'Z'; }

// The last count characters of text (all of it when shorter).
std::string rightchars(const std::string& text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// The resize cuts as well as fills: a text longer than width loses its tail, so the result has
// exactly width characters and whatever is appended starts in a fixed column.
std::string padright(const std::string& text, std::size_t width) {
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

std::string jobnumberof(const datafiles::Jobrecord& job) { return app::trimnulls(job.Jobnumber.raw()); }

// Every job number a digit, then a letter: "5A120".
bool digitletterform(const std::string& s) {
    // Only the length and the first two characters decide; what follows the letter is not
    // examined.
    const std::string u = app::uppercase(s);
    return u.size() >= 3 && readsasnumber(u.substr(0, 1)) && isletter(u[1]);
}

// Every job number led by a two-digit year: 93 to 99 or 00 to 09.
bool twodigityearform(const std::string& s) {
    if (s.size() < 3 || !readsasnumber(s.substr(0, 1))) return false;
    // The first two characters give the year: "95120" gives 95 and passes, "10123" gives 10 and
    // fails.
    const double year = app::roundhalfeven(app::val(s.substr(0, 2)));
    return (year >= 93 && year <= 99) || (year >= 0 && year <= 9);
}

// Every job number three letters and a number: "ABC12".
bool threelettersform(const std::string& s) {
    // Four characters are the least that leave something after the three letters for the number
    // test.
    if (s.size() < 4) return false;
    const std::string u = app::uppercase(s.substr(0, 3));
    return isletter(u[0]) && isletter(u[1]) && isletter(u[2]) && readsasnumber(s.substr(3));
}

// Stops at the first job that fails the test, so a single odd number rules the form out for the
// whole list. Jobs count from 1, and with n at 0 the answer is true, which callers have to exclude
// themselves.
template <class Test>
bool everyjob(const std::vector<datafiles::Jobrecord>& jobs, int32_t n, Test test) {
    for (int32_t i = 1; i <= n; ++i)
        if (!test(jobnumberof(jobs[static_cast<std::size_t>(i)]))) return false;
    return true;
}

}  // namespace

// One key form is chosen for the whole list before any key is built, because keys of different
// lengths and layouts would not compare sensibly with each other. Entry 0 stays empty and key i
// belongs to job i.
std::vector<std::string> jobnumbersortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n) {
    std::vector<std::string> keys(static_cast<std::size_t>(n) + 1);
    // Without jobs each form test would hold, so the forms are not tried at all.
    if (n < 1) return keys;
    const bool forma = everyjob(jobs, n, digitletterform);
    // The two-digit-year form only decides that neither other form applies:
    // its keys are those of plain numbers.
    const bool formb = !forma && everyjob(jobs, n, twodigityearform);
    const bool formc = !forma && !formb && everyjob(jobs, n, threelettersform);
    for (int32_t i = 1; i <= n; ++i) {
        std::string s = jobnumberof(jobs[static_cast<std::size_t>(i)]);
        // A trailing letter after a number does not count: 1234A is 1234.
        if (s.size() > 2 && readsasnumber(s.substr(0, s.size() - 1)) &&
            isletter(app::uppercase(s.substr(s.size() - 1))[0]))
            s.pop_back();
        // The general key has eight characters: "1234" becomes "00001234", so text order equals
        // number order, and "ab-1" becomes "AB-1" with four blanks behind it. A number of more
        // than eight digits keeps its last eight.
        std::string key = readsasnumber(s) ? rightchars("00000000" + s, 8) : app::uppercase(padright(s, 8));
        // The leading digit ranks first, then the number behind the letter in six digits: "6A7"
        // gives "6000007". The letter itself is left out of the key, so "5A120" and "5B120" get
        // equal keys.
        if (forma) key = s.substr(0, 1) + rightchars("00000000" + s.substr(2), 6);
        // The three letters do not count, only the number behind them: "XYZ7" gives "00007" and
        // sorts before "ABC12" with "00012".
        if (formc) key = rightchars("00000000" + s.substr(3), 5);
        keys[static_cast<std::size_t>(i)] = key;
    }
    return keys;
}

std::vector<std::string> contractorsortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n,
                                            bool bycompany) {
    // A negative n counts as 0 and leaves just the unused entry 0.
    std::vector<std::string> keys(static_cast<std::size_t>(std::max<int32_t>(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const auto& job = jobs[static_cast<std::size_t>(i)];
        // Two digits make the index sort as a number: 7 becomes "07" and stands before "12".
        const std::string base = bycompany ? rightchars("00" + std::to_string(job.companyindex), 2)
                                           : app::uppercase(app::trimnulls(job.customer.raw()));
        keys[static_cast<std::size_t>(i)] = padright(base, 30) + rightchars("     " + std::to_string(i), 5);
    }
    return keys;
}

std::vector<std::string> unshippedsortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n) {
    std::vector<std::string> keys(static_cast<std::size_t>(std::max<int32_t>(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        const auto& job = jobs[static_cast<std::size_t>(i)];
        // Widening to 64 bits comes before the addition: 2,000,000,000 plus 1,000,000,000 gives
        // 3,000,000,000 here and can be tested against the range.
        const int64_t v = int64_t{job.totals(20, 3)} + job.totals(20, 4);
        // A sum beyond 32 bits overflowed in the original and left the key empty.
        if (v < INT32_MIN || v > INT32_MAX) continue;
        // Twelve columns hold the longest 32-bit value, "-2147483648" with 11 characters. Blanks
        // on the left put 500 before 1200 in text order.
        keys[static_cast<std::size_t>(i)] = rightchars(std::string(12, ' ') + std::to_string(v), 12);
    }
    return keys;
}

// The screen's sorts ------------------------------------------------------------

void frmRadazudiv::command1clicksub() {
    const int32_t n = datafiles::lastusedjob(jobarray());
    std::vector<std::string> keys = jobnumbersortkeys(jobarray(), n);
    // Line 68 "N": ascending with blank numbers last; otherwise descending,
    // where a blank key is the smallest and so comes last too.
    const bool ascending = !app::state().settings.opt068;
    finishsort(keys, ascending, ascending);
}

void frmRadazudiv::command2clicksub() {
    const auto& jobs = jobarray();
    const int32_t n = datafiles::lastusedjob(jobs);
    std::vector<std::string> keys(static_cast<std::size_t>(std::max<int32_t>(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::uppercase(app::trimnulls(jobs[static_cast<std::size_t>(i)].Jobname.raw()));
    // Names are upper-cased, so case does not affect the order; an empty name is the smallest key
    // and comes first.
    finishsort(keys, true, false);
}

void frmRadazudiv::command3clicksub(int16_t sort) {
    const int32_t n = datafiles::lastusedjob(jobarray());
    // Company indexes are used only when the setting is on and the code is 32; code 31 sorts by
    // customer name.
    std::vector<std::string> keys = contractorsortkeys(jobarray(), n, app::state().settings.opt391 && sort == 32);
    finishsort(keys, true, false);
}

void frmRadazudiv::command4clicksub(int16_t /*sort*/) {
    const auto& jobs = jobarray();
    const int32_t n = datafiles::lastusedjob(jobs);
    std::vector<std::string> keys(static_cast<std::size_t>(std::max<int32_t>(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i)
        keys[static_cast<std::size_t>(i)] = app::centuryprefix(app::trimnulls(jobs[static_cast<std::size_t>(i)].startdate.raw()));
    // The start dates pass through centuryprefix before they serve as keys, since finishsort
    // compares texts and not dates.
    finishsort(keys, true, false);
}

void frmRadazudiv::jobsortbyunshippedtonssub() {
    const int32_t n = datafiles::lastusedjob(jobarray());
    std::vector<std::string> keys = unshippedsortkeys(jobarray(), n);
    // Descending puts the heaviest unshipped weight first; the empty keys of sums out of range are
    // the smallest and end up last.
    finishsort(keys, false, false);
}

void frmRadazudiv::finishsort(std::vector<std::string>& keys, bool ascending, bool blankslast) {
    const int32_t b = app::ubound(keys);
    // Entry 0 is unused, so b is the number of jobs; with fewer than two the array and the display
    // stay as they are.
    if (b < 2) return;
    auto& jobs = jobarray();
    // More keys than jobs would index past the array, so nothing is moved.
    if (b > app::ubound(jobs)) return;
    std::vector<int32_t> positions(static_cast<std::size_t>(b) + 1);
    for (int32_t i = 1; i <= b; ++i) positions[static_cast<std::size_t>(i)] = i;
    // The positions travel with the keys: afterwards positions[k] is the old place of the job that
    // belongs at k.
    app::sortstringsby(keys, positions, ascending, blankslast);
    // Each job moves once, along the cycles of the permutation.
    std::vector<bool> placed(static_cast<std::size_t>(b) + 1, false);
    // With positions 3, 1, 2 job 1 is held aside, job 3 moves to place 1, job 2 to place 3, and
    // the held job 1 goes to place 2. Places 2 and 3 are then marked and skipped.
    for (int32_t k = 1; k <= b; ++k) {
        if (placed[static_cast<std::size_t>(k)]) continue;
        // Held aside because place k is the first to be overwritten.
        datafiles::Jobrecord first = std::move(jobs[static_cast<std::size_t>(k)]);
        int32_t j = k;
        for (;;) {
            placed[static_cast<std::size_t>(j)] = true;
            const int32_t from = positions[static_cast<std::size_t>(j)];
            // The cycle closes when the job wanted here is the one held aside, whose old place has
            // already been refilled. A job that keeps its place closes at once.
            if (from == k) break;
            jobs[static_cast<std::size_t>(j)] = std::move(jobs[static_cast<std::size_t>(from)]);
            j = from;
        }
        jobs[static_cast<std::size_t>(j)] = std::move(first);
    }
    step([&] { showpageforjob(1); });
    step([&] { zgrid.SetFocus(); });
}

// The buttons -------------------------------------------------------------------

void frmRadazudiv::sortbutton(int16_t code) {
    const auto& s = app::state().settings;
    auto& js = app::state().jobs;
    // Stored before the question below, so an answer of No has to store the changed code again.
    if (s.multiuserradazudiv) js.lastjobsort = code;
    if (code == 31 && s.opt391) {
        const int answer = platform::msgbox("Sort by Customer rather than Company Index", platform::vbYesNo,
                                            "Sort by Customer/Company Index");
        if (answer == platform::vbNo) {
            code = 32;
            if (s.multiuserradazudiv) js.lastjobsort = code;
        }
    }
    int32_t line = 1;
    std::string remembered;
    step([&] {
        Zlastjobline("", line);
        // The job number is kept rather than the line, since the sort may move the job to another
        // line. It stays empty when the line is outside the list.
        if (line >= 1 && line <= recordcount()) remembered = jobarray()[static_cast<std::size_t>(line)].Jobnumber.raw();
    });
    step([&] {
        switch (code) {
            case 1: command1clicksub(); break;
            case 2: command2clicksub(); break;
            case 31:
            case 32: command3clicksub(code); break;
            // Button code 41, the start date sort, arrives here along with any code not named
            // above.
            default: command4clicksub(code); break;
        }
    });
    step([&] {
        // Looks the remembered number up in the new order, so it must follow the sort; line then
        // leads the grid back to that job.
        Zlastjobline(remembered, line);
        zactivateindex(line, Leftmostcolpermode());
    });
}

void frmRadazudiv::Command1_Click() { sortbutton(1); }
void frmRadazudiv::Command2_Click() { sortbutton(2); }
void frmRadazudiv::Command3_Click() { sortbutton(31); }
void frmRadazudiv::Command4_Click() { sortbutton(41); }

}  // namespace jobs
