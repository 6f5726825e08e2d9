/*
 * Gives the structure takeoffs their origin, size text and scaling, and restores two shared CAD
 * settings on scope exit.
 */
#include "cad/families/familycontract.h"

#include <string>

#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/structuredrawing.h"
#include "platform/files/error.h"

namespace cad {

bool structureorigin(const Pickentity& outline, double& x0, double& y0) {
    // Locals take the result, so a failure midway leaves the caller's x0 and y0 untouched.
    double x = 0, y = 0, rotation = 0;
    // The rotation of the base edge is not used: bars run along the axes.
    if (!platform::skipfailure([&] { polylineextents(outline, x, y, rotation); })) return false;
    x0 = x;
    y0 = y;
    return true;
}

void setgroupsize(datafiles::Barline& line, int32_t size) {
    std::string digits = std::to_string(size);
    // An int32_t prints in at most 11 characters, so this pads and never cuts digits.
    digits.resize(12, ' ');
    line.szgr = digits;
}

double todrawing(double stored, double scale) { return stored / scale; }

Keptcadsettings::Keptcadsettings() : cadopt038_(cadsettings().cadopt038), cadopt081_(cadsettings().cadopt081) {}

Keptcadsettings::~Keptcadsettings() {
    cadsettings().cadopt038 = cadopt038_;
    cadsettings().cadopt081 = cadopt081_;
}

}  // namespace cad
