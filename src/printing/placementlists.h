#pragma once
// The placement and detailing list family of a release (placement list,
// label list, bending details, cut sheet and shipping list). darlstsu is
// built so far only as its least form: it prints nothing and notes each
// call, with the lines and header texts it was given and the detailing
// choices it found, in placementlistcalls().
#include <cstdint>
#include <string>
#include <vector>

#include "app/variant.h"
#include "datafiles/records.h"

namespace printing {

// tfbendingdetailsnoask: the bending details, without the printout's
// questions. The lines are not changed.
void darlstsu(std::vector<datafiles::Barline>& lines, const app::Variant& sparevalue, std::string& jobnumber,
              std::string& releasenumber, std::string& customer, std::string& jobname, std::string& materialusage,
              std::string& drawingnumber, std::string& sparetext1, std::string& sparetext2,
              std::string& materialcode, std::string& grade, int16_t tfbendingdetailsnoask);

struct Placementlistcall {
    std::vector<datafiles::Barline> lines;
    std::string jobnumber, releasenumber, customer, jobname, materialusage, drawingnumber, materialcode, grade;
    bool bendingdetailsnoask = false;
    // The detailing choices as the call found them.
    int16_t detbendingdetails = 0, detbendpictures = 0, detfirstline = 0, detlastline = 0;
    bool otherlayout = false;  // another layout flag was on
};
// The calls so far, oldest first; a test empties it before it starts.
std::vector<Placementlistcall>& placementlistcalls();

}  // namespace printing
