/*
 * Tells accessory lines from bar lines, by the ACC text or by looking the size up.
 */
#include "bending/accessorylines.h"

#include "app/materiallookups.h"
#include "app/materialslist.h"
#include "app/text.h"
#include "functioncodes/functionlines.h"

namespace bending {

bool isaccsizeline(const datafiles::Barline& line) {
    return !functioncodes::isfunctionline(line) && app::sametext(line.szgr.text(), "ACC");
}

bool isaccessorymaterial(const datafiles::Barline& line) {
    if (isaccsizeline(line)) return true;
    const std::string size = line.szgr.text();
    // The material table decides when it holds the size; the materials list is asked only for
    // others.
    const int32_t index = app::findsize(size);
    if (index != 0) return app::materialtype(index) == 3;
    return app::findmateriallistname(size) != 0;
}

}  // namespace bending
