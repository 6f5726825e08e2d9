#pragma once
// The takeoffs of the structure families: each draws the bars of its
// structure from the structure entity and a copy of its function line.
// The stiffener takeoff is in stiffenertakeoff.cpp and the column takeoff
// in columntakeoff.cpp, the spread footing in footingtakeoffs.cpp, the
// continuous footing in continuousfooting.cpp, the grade beam in
// beamtakeoff.cpp, the drilled pier in piertakeoff.cpp, the donut in
// donuttakeoff.cpp and the tilt-up panel in paneltakeoff*.cpp.
//
// The structure takeoff reaches them through familytakeoffs(), which holds
// the eight routines; a test may put its own in their place to see what
// the takeoff hands them.
#include <cstdint>
#include <functional>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

class Pickentity;

// The families drawn with the bar list around their function line: line
// index, bar list, call number, drawing-unit factor, structure entity and
// the copy of the line.
void dnuttakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double unitsperdrawingunit,
                 const Pickentity& structure, datafiles::Barline& line);
void beamtakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double unitsperdrawingunit,
                 const Pickentity& structure, datafiles::Barline& line);
void fpadtakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double unitsperdrawingunit,
                 const Pickentity& structure, datafiles::Barline& line);
void fcontakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double unitsperdrawingunit,
                 const Pickentity& structure, datafiles::Barline& line);
void stiftakeoff(int32_t lineindex, std::vector<datafiles::Barline>& lines, int32_t callno, double unitsperdrawingunit,
                 const Pickentity& structure, datafiles::Barline& line);
// The families drawn from their line alone.
void colmtakeoff(int32_t callno, double unitsperdrawingunit, const Pickentity& structure, datafiles::Barline& line);
void drprtakeoff(int32_t callno, double unitsperdrawingunit, const Pickentity& structure, datafiles::Barline& line);
void panltakeoff(int32_t callno, double unitsperdrawingunit, const Pickentity& structure, datafiles::Barline& line);

struct Familytakeoffs {
    using Withlist = std::function<void(int32_t, std::vector<datafiles::Barline>&, int32_t, double,
                                        const Pickentity&, datafiles::Barline&)>;
    using Lineonly = std::function<void(int32_t, double, const Pickentity&, datafiles::Barline&)>;
    Withlist dnut = dnuttakeoff, beam = beamtakeoff, fpad = fpadtakeoff, fcon = fcontakeoff, stif = stiftakeoff;
    Lineonly colm = colmtakeoff, drpr = drprtakeoff, panl = panltakeoff;
};

Familytakeoffs& familytakeoffs();

}  // namespace cad
