/*
 * Turns a job record into the texts of a grid row and typed texts back into the record, steered by
 * a column code. A fixed table gives the layout of each code, and two switches over the same
 * codes, one reading and one storing, pick the field. Both reach the two name columns through one
 * helper, so swapping them in the settings cannot send a text to the wrong field. The tonnages of
 * codes 7 and 8 are computed from the job's totals and have no storing case. Settings are read
 * from the shared application state at each call and nothing is cached here.
 */
#include "jobs/screens/jobcolumns.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"

namespace jobs {
namespace {

using E = JobColumn::Entry;

// The position in this table is the column code, so an entry added or moved in the middle shifts
// every later code and must be matched in both switches below. Entry 0 also serves as the fallback
// for codes out of range.
const std::array<JobColumn, jobcolumncount + 1> columns = {{
    {"", 6, 0, false, E::Open, false},
    {"Job #", 9, 8, false, E::Open, false},
    {"Job Name", 26, 25, false, E::Open, false},
    {"Contractor", 26, 25, false, E::Open, false},
    {"Sz", 3, 1, false, E::Open, false},
    {"Ln", 3, 1, false, E::Open, false},
    {"CTons", 6, 5, true, E::Open, false},
    {"Shpd", 6, 0, true, E::Locked, false},
    {"Unsh", 6, 0, true, E::Locked, false},
    {"Start Date", 11, 8, false, E::Open, false},
    {"Bid Date", 11, 8, false, E::Open, true},
    {"Location 1", 31, 30, false, E::Open, false},
    {"Location 2", 31, 30, false, E::Open, false},
    {"City, ST  Zip", 31, 30, false, E::Open, false},
    {"P.O. #", 16, 15, false, E::Open, false},
    {"Phone #", 16, 15, false, E::Open, false},
    {"D.O.T.", 16, 15, false, E::Open, false},
    {"I.D. #", 16, 15, false, E::Open, false},
    {"Inspected By", 16, 15, false, E::Open, false},
    {"Contact", 16, 15, false, E::Open, false},
    {"Fabrication Union Rule", 33, 0, false, E::List, false},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Estimating Note #", 31, 30, false, E::Open, true},
    {"Customer Job #", 18, 15, false, E::Unlocked, false},
    {"Load #", 7, 4, true, E::Unlocked, false},
    {"Co.", 4, 3, true, E::Unlocked, false},
    {"Job Color", 10, 8, false, E::Open, false},
    {"MU Switch", 10, 1, false, E::Open, false},
    {"MTR", 4, 1, false, E::Open, false},
    {"Scrap", 6, 5, false, E::Open, false},
    {"Qtr", 4, 1, false, E::Open, false},
    {"EstCompar", 20, 8, false, E::Open, false},
}};

template <std::size_t N>
std::string shown(const datafiles::FixedText<N>& field) {
    return field.raw();
}

// A whole number as the "#####" picture shows it: "" for 0 or less.
std::string wholeshown(int32_t value) {
    std::string text = app::numbertext(value);
    return app::evalqtyproduct(text);
}

// The field that codes 2 and 3 name, with the contractor column first or not.
datafiles::FixedText<25>& namefield(datafiles::Jobrecord& job, int32_t code) {
    // The comparison acts as an exclusive or. Code 2 without the setting gives true != false, so
    // the job name; with it true != true, so the contractor. Code 3 gives the opposite in both
    // cases.
    const bool swapped = app::state().settings.contractorfirst;
    return (code == 2) != swapped ? job.Jobname : job.customer;
}

// Finds the entry number of the job's stored rule by comparing texts. 0 stands for a blank rule
// and also for one that is no longer in the settings, so such a job shows "NONE" while its record
// keeps the old text.
int chosenrule(const datafiles::Jobrecord& job) {
    const std::string rule = app::trimnulls(job.fabrule.raw());
    if (app::isblank(rule)) return 0;
    const auto& rules = app::state().settings.recutrules;
    // Entry numbers stop at 10, the same limit that recutrulelistfor uses, so a chosen number can
    // be found among the list's entries.
    for (std::size_t k = 0; k < rules.size() && k <= 10; ++k)
        if (app::sametext(rules[k], rule)) return static_cast<int>(k);
    return 0;
}

}  // namespace

const JobColumn& jobcolumn(int32_t code) {
    return columns.at(static_cast<std::size_t>(code < 0 || code > jobcolumncount ? 0 : code));
}

std::string jobcolumncaption(int32_t code) {
    const auto& s = app::state().settings;
    if (code == 2 && s.contractorfirst) return "Contractor";
    if (code == 3 && s.contractorfirst) return "Job Name";
    if (code == 17 && s.variant101) return "Estimator";
    // The table holds the same caption for all ten notes; code 21 becomes "Estimating Note # 1"
    // and code 30 "Estimating Note # 10".
    if (code >= 21 && code <= 30) return std::string(jobcolumn(code).caption) + " " + std::to_string(code - 20);
    return jobcolumn(code).caption;
}

std::string formatjobweight(int32_t pounds) {
    if (pounds == 0) return std::string();
    // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    const int64_t p = pounds < 0 ? -static_cast<int64_t>(pounds) : pounds;
    // Adding half a ton before the whole division does the rounding: 2999 gives 3999 / 2000 = 1
    // and 3000 gives 4000 / 2000 = 2. The sign is put back afterwards, so -3000 shows as "-2".
    const int64_t tons = p < 1000 ? 1 : (p + 1000) / 2000;
    return (pounds < 0 ? "-" : "") + std::to_string(tons);
}

std::string jobtonnagetext(const datafiles::Jobrecord& job, bool shipped) {
    // Shipped weight is the sum of columns 1 and 2 of totals row 20, unshipped weight that of
    // columns 3 and 4. The sum is made in 64 bits so that an overflow can be noticed instead of
    // wrapping.
    const int first = shipped ? 1 : 3;
    const int64_t sum = static_cast<int64_t>(job.totals(20, first)) + job.totals(20, first + 1);
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) return std::string();
    // Scales the pounds so that the later division by 2000 yields metric tonnes: 20000 lb becomes
    // 18144, which formatjobweight shows as 9.
    const double factor = app::state().datafiles.altsizeset ? 0.9072 : 1.0;
    const double pounds = app::roundhalfeven(static_cast<double>(sum) * factor);
    if (!(pounds <= std::numeric_limits<int32_t>::max() && pounds >= std::numeric_limits<int32_t>::min()))
        return std::string();
    return formatjobweight(static_cast<int32_t>(pounds));
}

bool contracttonsexceeded(const datafiles::Jobrecord& job) {
    // Compares the rounded texts of the cells, not the pounds, so the result agrees with what the
    // user reads. With 10 contract tons, 10900 lb shipped and 10900 lb unshipped show as 5 and 5,
    // which does not exceed 10 although the real sum is 10.9 tons.
    const double contract = app::val(jobcodetext(job, 6));
    const double made = app::val(jobcodetext(job, 7)) + app::val(jobcodetext(job, 8));
    return contract > 0 && made > contract;
}

std::string recutrulelistfor(std::vector<int>& entries) {
    const auto& rules = app::state().settings.recutrules;
    std::string list = "NONE\t";
    // Any earlier content is dropped, and item 0, "NONE", gets entry number 0.
    entries.assign(1, 0);
    for (std::size_t k = 1; k <= 10 && k < rules.size(); ++k) {
        // Skipping blank rules makes list positions and entry numbers differ, which is why entries
        // is needed: with rules 1 and 3 filled and 2 blank, the items map to 0, 1 and 3.
        if (app::isblank(rules[k])) continue;
        list += rules[k] + "\t";
        entries.push_back(static_cast<int>(k));
    }
    return list;
}

std::string jobcodetext(const datafiles::Jobrecord& job, int32_t code, int* rulechosen) {
    const auto& s = app::state().settings;
    std::string text;
    switch (code) {
        case 1: text = app::uppercase(shown(job.Jobnumber)); break;
        case 2:
        // The cast lets reading and storing share namefield; the record is only read here.
        case 3: text = shown(namefield(const_cast<datafiles::Jobrecord&>(job), code)); break;
        case 4: text = app::uppercase(shown(job.szish)); break;
        case 5: text = app::uppercase(shown(job.lenim)); break;
        case 6: text = wholeshown(job.contracttons); break;
        case 7: text = jobtonnagetext(job, true); break;
        case 8: text = jobtonnagetext(job, false); break;
        case 9: text = shown(job.startdate); break;
        case 10: text = shown(job.biddate); break;
        case 11: text = shown(job.location1); break;
        case 12: text = shown(job.location2); break;
        case 13: text = shown(job.Citystzip); break;
        case 14: text = shown(job.pojobno); break;
        case 15: text = shown(job.phoneno); break;
        case 16: text = shown(job.dot); break;
        case 17: text = shown(job.idno); break;
        case 18: text = shown(job.inspectedby); break;
        case 19: text = shown(job.contact); break;
        case 20:
            // Without the union rule setting the cell stays empty and rulechosen is not written,
            // so a caller must give its variable a starting value.
            if (s.unionrule) {
                const int chosen = chosenrule(job);
                if (rulechosen) *rulechosen = chosen;
                text = chosen == 0 || static_cast<std::size_t>(chosen) >= s.recutrules.size()
                           ? std::string("NONE")
                           : s.recutrules[static_cast<std::size_t>(chosen)];
            }
            break;
        case 31: text = shown(job.customerjobno); break;
        case 32: text = wholeshown(job.highestloadnumber); break;
        case 33: text = std::to_string(job.companyindex); break;
        case 34: text = shown(job.jobcolor); break;
        case 35: text = shown(job.muswitch); break;
        case 36: text = shown(job.mtrrequired); break;
        case 37: text = shown(job.jobscrap); break;
        case 38: text = shown(job.roundtaglenroundcu); break;
        case 39: text = shown(job.jobcomparetothises); break;
        default:
            // Notes are kept from index 1, so code 21 reads enotes[1] and code 30 reads
            // enotes[10].
            if (code >= 21 && code <= 30) text = shown(job.enotes[static_cast<std::size_t>(code - 20)]);
            break;
    }
    // The fields come in raw, so padding is removed here once for all codes.
    return app::rtrimnulls(text);
}

// Changes only the record passed in; saving it is left to the caller. Codes 7 and 8 and codes
// outside the table fall through to the default and change nothing.
void storejobcode(datafiles::Jobrecord& job, int32_t code, const std::string& text) {
    const auto& s = app::state().settings;
    switch (code) {
        case 1: job.Jobnumber = app::uppercase(text); break;
        case 2:
        case 3: namefield(job, code) = text; break;
        case 4: job.szish = app::uppercase(text); break;
        case 5: job.lenim = app::uppercase(text); break;
        case 6: {
            // Typed text passes through the same evaluation that wholeshown uses for display, and
            // an empty result is stored as 0.
            std::string value = text;
            const std::string whole = app::evalqtyproduct(value);
            job.contracttons = whole.empty() ? 0 : app::clng(app::val(whole));
            break;
        }
        case 9: job.startdate = text; break;
        case 10: job.biddate = text; break;
        case 11: job.location1 = text; break;
        case 12: job.location2 = text; break;
        case 13: job.Citystzip = text; break;
        case 14: job.pojobno = text; break;
        case 15: job.phoneno = text; break;
        case 16: job.dot = text; break;
        case 17: job.idno = text; break;
        case 18: job.inspectedby = text; break;
        case 19: job.contact = text; break;
        case 20:
            // With the setting off the text is dropped, so a rule already in the record survives.
            if (s.unionrule) job.fabrule = app::uppercase(text);
            break;
        case 31: job.customerjobno = text; break;
        case 32: {
            // Rounded first and then tested against the 16-bit range of the field, since casting a
            // larger value would be undefined. Typing 40000 therefore leaves the old number in
            // place.
            const double value = app::roundhalfeven(app::val(text));
            if (value >= -32768 && value <= 32767) job.highestloadnumber = static_cast<int16_t>(value);
            break;
        }
        case 33: {
            // Blank or non-numeric text counts as 0, and so does a number beyond 32000 either way:
            // 32001 is stored as 0, not cut to the limit.
            const bool numeric = !app::isblank(text) && app::isnumeric(app::Variant(text));
            const double value = numeric ? app::val(text) : 0;
            job.companyindex = value >= -32000 && value <= 32000 ? app::cint(value) : 0;
            break;
        }
        case 34: job.jobcolor = text; break;
        case 35: job.muswitch = text; break;
        case 36: job.mtrrequired = text; break;
        case 37: job.jobscrap = text; break;
        case 38: job.roundtaglenroundcu = app::uppercase(text); break;
        case 39: job.jobcomparetothises = app::uppercase(text); break;
        default:
            if (code >= 21 && code <= 30) job.enotes[static_cast<std::size_t>(code - 20)] = text;
            break;
    }
}

}  // namespace jobs
