/*
 * Finds the lines of a callout in the bar list, tells whether it is on the drawing, and records
 * redraw and unit-switch requests. The requests gather in function-level lists that callers reach
 * by reference and may clear.
 */
#include "cad/callouts/calloutedits.h"

#include "app/state/state.h"

namespace cad {

void zoomcallout(int32_t /*callno*/, double /*zoom*/) {}

void deletecalloutsfromdrawingorredoforlines(const std::vector<datafiles::Barline>& /*list*/, int32_t /*first*/,
                                             int32_t /*last*/) {}

void Lastorfirstlineofcallout(const std::vector<datafiles::Barline>& list, int32_t callno, bool first,
                              int32_t& index) {
    index = 0;
    if (callno == 0) return;
    const auto n = static_cast<int32_t>(list.size());
    for (int32_t k = 1; k < n; ++k) {
        // Counts up for the first line and down for the last: with 5 elements, k from 1 to 4
        // visits 4, 3, 2, 1. Index 0 is not visited, so 0 can mean not found.
        const int32_t i = first ? k : n - k;
        if (list[static_cast<std::size_t>(i)].callno == callno) {
            index = i;
            return;
        }
    }
}

bool Iscalloutondrawing(const std::vector<datafiles::Barline>& list, int32_t callno) {
    int32_t from = 0, to = 0;
    Lastorfirstlineofcallout(list, callno, true, from);
    Lastorfirstlineofcallout(list, callno, false, to);
    // Also covers call number 0 and an empty list, for which both searches give 0.
    if (from < 1) return false;
    // Lines between the two are tested whatever their own call number.
    for (int32_t i = from; i <= to; ++i)
        if (list[static_cast<std::size_t>(i)].calloutondrawing != 0) return true;
    return false;
}

std::vector<Calloutredraw>& calloutredraws() {
    static std::vector<Calloutredraw> requests;
    return requests;
}

std::vector<Calloutunitswitch>& calloutunitswitches() {
    static std::vector<Calloutunitswitch> switches;
    return switches;
}

void switchcallsimperialtofrommetric(bool reverse) {
    // The size switch is copied as it stands now, so changing it later does not alter this
    // request.
    calloutunitswitches().push_back({reverse, app::state().detailing.reversedsizeview});
}

void CADeraseandredocallout(int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                            bool donotdeletemainstructure, bool donoteraseleader, bool calloutstate) {
    calloutredraws().push_back(
        {thiscallnotfcn, thiscallfcn, linenomodified, donotdeletemainstructure, donoteraseleader, calloutstate});
}

}  // namespace cad
