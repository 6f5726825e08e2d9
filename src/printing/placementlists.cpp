/*
 * Turns a request for a placement list into a record appended to one list kept for the whole run
 * of the program. The record joins copies of the arguments with the choices found in the shared
 * state at that moment, so later changes to either do not alter it.
 */
#include "printing/placementlists.h"

#include "app/state.h"

namespace printing {

std::vector<Placementlistcall>& placementlistcalls() {
    // Made at the first call and shared by all callers. A reference to an element may become
    // invalid when darlstsu appends another.
    static std::vector<Placementlistcall> calls;
    return calls;
}

void darlstsu(std::vector<datafiles::Barline>& lines, const app::Variant&, std::string& jobnumber,
              std::string& releasenumber, std::string& customer, std::string& jobname, std::string& materialusage,
              std::string& drawingnumber, std::string&, std::string&, std::string& materialcode, std::string& grade,
              int16_t tfbendingdetailsnoask) {
    const app::State& s = app::state();
    Placementlistcall call;
    call.lines = lines;
    call.jobnumber = jobnumber;
    call.releasenumber = releasenumber;
    call.customer = customer;
    call.jobname = jobname;
    call.materialusage = materialusage;
    call.drawingnumber = drawingnumber;
    call.materialcode = materialcode;
    call.grade = grade;
    // Any nonzero value counts as yes, so 1 and -1 are noted alike.
    call.bendingdetailsnoask = tfbendingdetailsnoask != 0;
    call.detbendingdetails = s.printing.detbendingdetails;
    call.detbendpictures = s.printing.detbendpictures;
    call.detfirstline = s.printing.detfirstline;
    call.detlastline = s.printing.detlastline;
    // One flag is enough, and the record does not tell which one it was.
    call.otherlayout = s.settings.detlandscape || s.settings.det11x17 || s.settings.det85x14 ||
                       s.settings.detcutsheet || s.printing.detlabellist || s.printing.detvarystraight ||
                       s.printing.detnopagenumbers;
    placementlistcalls().push_back(std::move(call));
}

}  // namespace printing
