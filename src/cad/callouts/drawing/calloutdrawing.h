#pragma once
// Drawing a callout: the callout text file (callout.TXT in the callout
// folder) laid out in the open drawing as rows and columns of texts, with
// boxes, a heading and column separators when asked for, each text tied
// to its row's call number and bar line. A callout just placed by the user
// may then be turned, shifted or right-aligned, given a leader and a lap
// schedule beside it. The file is deleted when the callout is drawn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// What the drawing needs of the detailing screen: the screen itself (it
// steps aside while the user picks, and for the zoom), its bar list and
// the first line of the callout.
struct Calloutscreen {
    platform::Form& screen;
    std::vector<datafiles::Barline>& barlist;
    int32_t calloutstartline = 0;
};

// Draws callout.TXT with its upper left at (zptx, zpty); nothing at all
// when the file is missing. mcallnos holds the call number of each data
// row from 1 (0 or missing: the callout's own). firstplacement records the
// placement over an earlier one and applies the first-placement shifts;
// newpickpt (the point was just picked) adds the rotation question, the
// displacement points, the leader and the lap schedule (lapsarray rows
// from 1, bar text and lap text; row 1 is the heading row). The callout is
// made at least totalwidth wide; zoomit zooms to it at the end. zpty keeps
// the raises of the layout; zptx comes back as it came in.
void inserttextcallout(Calloutscreen& on, double& zptx, double& zpty, std::vector<int32_t>& mcallnos,
                       bool firstplacement, bool& newpickpt, bool zoomit, double totalwidth, bool lapschedule,
                       std::vector<std::array<std::string, 2>>& lapsarray);

}  // namespace cad
