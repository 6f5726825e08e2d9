/*
 * Picks one SAC-code text file by company index or job name, falling back to the default list, and
 * turns its lines into upper-case codes in a list counted from 1.
 */
#include "datafiles/jobfiles/saccodes.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/linefiles.h"
#include "platform/files/error.h"

namespace datafiles {

std::string saccodefolder() { return app::state().settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\"; }

void loadsaccodes(int16_t companyindex, const std::string& name, std::vector<std::string>& codes) {
    codes.assign(2, std::string());
    const std::string folder = saccodefolder();
    std::string path = folder + "SACCODES.TXT";
    if (companyindex != 0) {
        const std::string company = folder + "SACCODES.C" + std::to_string(companyindex);
        if (app::fileexists(company)) path = company;
    } else if (!app::isblank(name)) {
        const std::string job = folder + "SACCODES-" + app::trimnulls(name) + ".txt";
        if (app::fileexists(job)) path = job;
    }
    const std::vector<std::string> lines = readoptionallinefile(path);
    std::size_t count = 0;
    for (const std::string& line : lines) {
        std::string code = app::trimnulls(line);
        // The quote-comma-quote between two fields has to go before the single quotes, or the
        // comma would stay: "a12","Rebar" becomes A12 REBAR.
        code = app::replacetext(code, "\",\"", " ");
        code = app::replacetext(code, "\"", " ");
        code = app::trimnulls(app::uppercase(code));
        if (app::isblank(code)) continue;
        // The list starts with two elements, so the first code fits at 1; the second makes count 2
        // and grows the list to 3.
        if (++count >= codes.size()) codes.resize(count + 1);
        codes[count] = code;
    }
}

}  // namespace datafiles
