#pragma once
// The working values of one run that drawruncallout lays (runcallouts.h)
// and hands to the drawing of the run's ends, its 3D form and the bar
// lines of its pieces (runends.h). Lengths and points are drawing units.
#include <cstdint>
#include <string>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "datafiles/records/records.h"

namespace cad {

struct Runwork {
    // The run as drawruncallout was given it (after the hook kinds, the
    // end-splice lap and the extent's move are settled).
    std::vector<datafiles::Barline>* barlist = nullptr;
    int32_t lineindex = 0, callno = 0;
    double pieceangle = 0, basex = 0, basey = 0, runangle = 0, scale = 4;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, runlength = 0, stocklength = 0, runlap = 0, fullpieces = 0,
           lastpiece = 0, sizenumber = 0, diameter = 0;
    bool collectlines = false, nodraw = false, salink = false;
    std::vector<datafiles::Barline>* runlines = nullptr;
    double startpiece = 0, starthook = 0, endhook = 0, spacing = 0, startextra = 0, lastextension = 0,
           endsplice = 0;
    int32_t hookmode = 0, endhookmode = 0;
    bool endhookdiffers = false;
    // The function line's code (upper case, trimmed; "" when lineindex is
    // outside the bar list) and the turn flags of the hook kind.
    std::string code;
    bool turn1 = false, turn2 = false, turn3 = false;
    // The range hook code (parameter 25 of a RANG line when it is one of
    // the codes known, else 0).
    int32_t rangehookcode = 0;
    double hookoffset = 0;  // 2.1 diameters
    // The pieces' index range and a slot per index drawn (slot index -
    // first, up to the last piece drawn), empty where a piece was skipped
    // or refused.
    int32_t first = 1, last = 1;
    std::vector<Entity> slots;
    // The last piece laid: its two points and whether it was shifted.
    double lastx1 = 0, lasty1 = 0, lastx2 = 0, lasty2 = 0;
    bool lastshifted = false;
    // The shift flag: the next piece goes 1.5 diameters to the side.
    bool shifted = false;
    // The hooks drawn at the run's start and end (empty for none or an
    // end symbol), joined to the end lengths by the 3D form.
    Entity starthookentity, endhookentity;
};

// One piece's own values, for the bar line it becomes.
struct Runpiece {
    double length = 0;  // before the hook offset, as the label left it
    bool hookedstart = false, hookedend = false, full = false;
};

}  // namespace cad
