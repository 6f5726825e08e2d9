#pragma once
// The working values of one grade beam's drawing (beamtakeoff.cpp) that its
// longitudinal bars (beambars.cpp) and its ties and section
// (beamsection.cpp) share: the span being drawn, the shared drawing steps
// of one bar, and the beam's continuous bars.
//
// Stored lengths are quarter inches or millimetres; v (scale) is stored
// units per drawing unit. Points are drawing units.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/inputs/beaminputs.h"

namespace cad {

enum class Beamlayer { top = 1, bottom = 2, centre = 3 };

// One bar as the steps draw it: its stored length, its ends along the
// beam at level y, its start hook (stored units, 0 for none) and, for
// split runs, its end hook and lap (stored units).
struct Beambar {
    Beamlayer layer = Beamlayer::top;
    int32_t size = 0;
    double d = 0;
    double length = 0;
    double xs = 0, xe = 0, y = 0;
    double hook = 0, endhook = 0;
    int32_t lap = 0;
};

struct Beam {
    int32_t lineindex = 0;
    std::vector<datafiles::Barline>* barlist = nullptr;
    datafiles::Barline* line = nullptr;
    int32_t callno = 0;
    double v = 4;
    double x0 = 0, y0 = 0;  // the outline's lowest vertex
    int32_t n = 1, z = 1;   // spans, and the span being drawn
    functioncodes::Beamspan s;
    double X0 = 0, Y0 = 0;  // the span's left end at the beam's bottom face
    double XS = 0;          // span 1's left end, where the section stands
    bool endspan = false, lastspan = false, labels = false;
    // Set by a lapped second top bar for its plan strip; a centre row
    // raised once more.
    bool twotop = false, raiseonce = false;
    // The beam's continuous bars as its own expansion left them (from 1).
    std::vector<datafiles::Barline> continuousbars;
    // Bars of a layer as many as an Integer count holds at most.
    static constexpr int32_t mostbars = 32767;

    int32_t in(int32_t k) const;
    int32_t style() const { return s.style; }
    double spanlength() const;
    bool continuous() const;
    // Settings line 599: the bottom bars lap at the supports.
    bool bottomlapped() const;
    bool planstrips() const;
    static double diameter(int32_t size);
    // The stock-and-lap table's lap of a size.
    static int32_t tablelap(int32_t size);
    double toplevel() const { return Y0 + (s.depth - s.tiecleartop) / v; }
    double bottomlevel() const { return Y0 + s.tieclearbot / v; }

    // The drawing steps of one bar: a run (mirrored in the last span, its
    // start hook and its plan strip), a split run with its placement
    // callout from a bar list line, the centre rows, the plan strip.
    void run(Beambar bar, bool strip = true);
    void splitrun(Beambar bar, std::vector<datafiles::Barline>& list, int32_t index, int32_t hookmode,
                  double starthook, double endhook);
    void centrerows(Beambar bar, double raise);
    void planstrip(const Beambar& bar);
    // The last span drawn end for end within the span.
    void mirror(Beambar& bar) const;
};

// The top, bottom and centre bars of the current span in elevation.
void beamspanbars(Beam& b);
// The ties of the current span in elevation and plan strip.
void beamspanties(Beam& b);
// The beam's section above span 1: its ties, stirrups and caps and the bar
// ends inside them.
void beamsection(Beam& b);

}  // namespace cad
