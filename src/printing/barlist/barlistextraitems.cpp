/*
 * Turns the short field codes of the extra heading items into text from the current job or
 * release. barlistextraitem picks an item's caption or code out of the settings; for a value it
 * hands a copy of the code to extraitemvalue, which splits it into a letter and a number and asks
 * jobfield or releasefield. Those two read the records in app::state(), so the job and release
 * must be current before a value is asked for. A code that names no field gives an empty text, not
 * an error.
 */
#include "printing/barlist/barlistextraitems.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"

namespace printing {

namespace {

// The weight of the totals' last row over columns first to last.
std::string totalweight(const datafiles::WeightTotals& totals, int first, int last) {
    // Adds the raw weights first and formats once, so columns 1 to 4 come out as one total.
    int32_t sum = 0;
    for (int j = first; j <= last; ++j) sum += totals(datafiles::WeightTotals::rows, j);
    return app::formatweight(sum);
}

std::string decimal(double value) { return app::trimnulls(app::strnumber(value)); }

std::string jobfield(long n) {
    const app::CoreState& core = app::state().core;
    const datafiles::Jobrecord& job = core.currentjob;
    const app::SettingsState& settings = app::state().settings;
    // J21 to J30 are the job's notes, read from index 1: J25 gives enotes[5]. Numbers without a
    // case, such as 35, fall to the empty default.
    if (n >= 21 && n <= 30) return job.enotes[static_cast<std::size_t>(n - 20)].raw();
    switch (n) {
        case 1: return job.Jobnumber.raw();
        // Items 2 and 3 trade places with contractorfirst, so the same two codes follow the order
        // chosen in the settings.
        case 2: return settings.contractorfirst ? job.customer.raw() : job.Jobname.raw();
        case 3: return settings.contractorfirst ? job.Jobname.raw() : job.customer.raw();
        case 4: return job.szish.raw();
        case 5: return job.lenim.raw();
        case 6: return decimal(job.contracttons);
        case 7: return totalweight(job.totals, 1, 2);
        case 8: return totalweight(job.totals, 3, 4);
        case 9: return job.startdate.raw();
        case 10: return job.biddate.raw();
        case 11: return job.location1.raw();
        case 12: return job.location2.raw();
        case 13: return job.Citystzip.raw();
        case 14: return job.pojobno.raw();
        case 15: return job.phoneno.raw();
        case 16: return job.dot.raw();
        case 17: return job.idno.raw();
        case 18: return job.inspectedby.raw();
        case 19: return job.contact.raw();
        case 20: return settings.unionrule ? job.fabrule.raw() : "";
        case 31: return job.customerjobno.raw();
        case 32: return decimal(job.highestloadnumber);
        case 33: return app::strnumber(job.companyindex);
        case 34: return job.jobcolor.raw();
        case 36: return job.mtrrequired.raw();
        default: return "";
    }
}

std::string releasefield(long n) {
    const datafiles::Releaserecord& release = app::state().core.currentrelease;
    // R18 to R27 map to notes 1 to 10, so R18 reads notes[1]; R30 has no case and gives an empty
    // text.
    if (n >= 18 && n <= 27) return release.notes[static_cast<std::size_t>(n - 17)].raw();
    switch (n) {
        case 1: return release.Releasenumber.raw();
        case 2: return release.Materialusage.raw();
        case 3: return release.Matcode.raw();
        case 4: return release.grade.raw();
        case 5: return release.dateordered.raw();
        case 6: return release.datetagged.raw();
        // R7 covers the columns of R8 and R9 together.
        case 7: return totalweight(release.totals, 1, 4);
        case 8: return totalweight(release.totals, 1, 2);
        case 9: return totalweight(release.totals, 3, 4);
        case 10: return release.dwgno.raw();
        case 11: return release.revision.raw();
        case 12: return release.orderno.raw();
        case 13: return release.datetodeliver.raw();
        case 14: return release.datetofab.raw();
        case 15: return release.fablocation.raw();
        case 16: return release.fabinfo.raw();
        case 17: return release.inputby.raw();
        case 28: return release.shipperno.raw();
        case 29: return release.relcolor.raw();
        case 31: return release.reldescriptor.raw();
        case 32: return release.relbiditem.raw();
        default: return "";
    }
}

}  // namespace

void barlistextraitem(int16_t n, int16_t caption, std::string& text) {
    const app::SettingsState& s = app::state().settings;
    // The range check also guards the n - 1 index into both tables below.
    if (!s.opt101 || n < 1 || n > 9) return;
    const std::string* const captions[] = {&s.barlistextratexts1, &s.barlistextratexts2, &s.barlistextratexts3,
                                           &s.barlistextratexts4, &s.barlistextratexts5, &s.barlistextratexts6,
                                           &s.barlistextratexts7, &s.barlistextratexts8, &s.barlistextratexts9};
    const std::string* const codes[] = {&s.barlistextracodes1, &s.barlistextracodes2, &s.barlistextracodes3,
                                        &s.barlistextracodes4, &s.barlistextracodes5, &s.barlistextracodes6,
                                        &s.barlistextracodes7, &s.barlistextracodes8, &s.barlistextracodes9};
    const auto at = static_cast<std::size_t>(n - 1);
    if (caption) {
        text = *captions[at];
        if (!app::isblank(text)) text += ":";
        return;
    }
    // Works on a copy because extraitemvalue rewrites its argument; the code in the settings keeps
    // its typed form.
    std::string code = *codes[at];
    text = extraitemvalue(code);
}

std::string extraitemvalue(std::string& code) {
    code = app::uppercase(app::trimnulls(code));
    if (code.empty()) return "";
    // The code is not empty here, so substr(1) is valid even for a lone letter. "j7" has become
    // "J7" and yields 7; a fraction is cut off, so 7.9 also means 7.
    const double number = std::trunc(app::val(code.substr(1)));
    // Written as a negated range so that a NaN is turned away too, before the cast to long.
    if (!(number >= 1 && number <= 99)) return "";
    const auto n = static_cast<long>(number);
    std::string value;
    if (code[0] == 'J')
        value = jobfield(n);
    else if (code[0] == 'R')
        value = releasefield(n);
    return app::trimnulls(app::rtrimnulls(value));
}

}  // namespace printing
