#pragma once
// Program-wide hand-over of the report selection screens, kept for the
// whole run: the job selection screen's offered jobs, picks and options
// (shared by every job report that shows it), and the count of releases
// the release selection screen listed. Part of the program-wide state:
// resetstate() starts it afresh.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Reportpicks {
    // The jobs offered, from index 1: number, name and contractor,
    // upper-cased and trimmed.
    struct Prodjob {
        std::string jobnumber;
        std::string jobname;
        std::string customer;
    };
    std::vector<Prodjob> prodjobs;
    // From index 1: the picked job numbers in pick order (an empty pick is
    // one empty element), the two length breaks, the date range.
    std::vector<std::string> prodlist2;
    std::vector<std::string> prodlist3;
    std::vector<std::string> prodlist4;
    int32_t prodjoblinestart = 0;
    int32_t prodjoblineend = 0;
    std::string prodjobnostart;
    std::string prodjobnoend;
    std::string prodfablocation;
    // -1 picked jobs AND the date range, 0 OR; units 1 tons, 2 pieces,
    // 3 linear feet; date kind 1 delivery, 2 tagged, 3 ordered, 4 fabbed
    // (0 until the screen is first prepared in the run).
    int16_t prodopt1 = 0;
    int16_t prodopt2 = 0;
    int16_t prodopt3 = 0;
    // The screen shows only the job picking (the job reports' mode).
    bool prodopt4 = false;
    bool prodcancelled = false;

    // How many releases the release selection screen listed.
    int32_t relselectcount = 0;
};

Reportpicks& reportpicks();

}  // namespace app
