#pragma once
// Edits of the drawing's callouts that the detailing screen asks for when
// lines change. The drawing holds no callouts yet: the zoom and the removal
// leave it as it is, and a redraw is only recorded (calloutredraws) for the
// drawing side to carry out.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Zooms the release drawing to the callout of a call number by the zoom
// factor of CAD preference line 3. Call number 0 has no callout.
void zoomcallout(int32_t callno, double zoom);

// Removes from the drawing the callouts of lines first to last of the list
// (redrawing a callout that reaches beyond the range). Lines outside the
// list are skipped.
void deletecalloutsfromdrawingorredoforlines(const std::vector<datafiles::Barline>& list, int32_t first,
                                             int32_t last);

// The index of the first (first true) or last line of the list (lines 1
// on) that holds the call number; 0 when none or for call number 0.
void Lastorfirstlineofcallout(const std::vector<datafiles::Barline>& list, int32_t callno, bool first,
                              int32_t& index);
// A line from the first to the last line of the call number has its callout
// on the drawing; false for call number 0.
bool Iscalloutondrawing(const std::vector<datafiles::Barline>& list, int32_t callno);

// One request to erase and redraw a callout: the call number (a nonzero
// fcncallno takes its place), the line modified, the two keep flags and the
// detailing screen's callout-state switch as it stood.
struct Calloutredraw {
    int32_t callno = 0;
    int32_t fcncallno = 0;
    int32_t linenomodified = 0;
    bool donotdeletemainstructure = false;
    bool donoteraseleader = false;
    bool calloutstate = false;
    bool operator==(const Calloutredraw&) const = default;
};
void CADeraseandredocallout(int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                            bool donotdeletemainstructure, bool donoteraseleader, bool calloutstate = false);
// The redraws asked for since the list was last cleared, in order.
std::vector<Calloutredraw>& calloutredraws();

// Rewrites the drawing's text callouts in the other length system (reverse
// true) or back (false), their sizes too while reversedsizeview is set.
// The drawing holds no callouts yet: each switch is only recorded.
struct Calloutunitswitch {
    bool reverse = false;
    bool sizestoo = false;
    bool operator==(const Calloutunitswitch&) const = default;
};
void switchcallsimperialtofrommetric(bool reverse);
std::vector<Calloutunitswitch>& calloutunitswitches();

}  // namespace cad
