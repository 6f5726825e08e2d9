/*
 * Finds where a run of lines with one vary-group number begins and builds its heading from the
 * marks at the two ends of the run; an index outside the list is answered without reading a line.
 */
#include "functioncodes/engine/varygroupheadings.h"

#include "app/language/text.h"

namespace functioncodes {

bool startsvarygroup(const std::vector<datafiles::Barline>& lines, int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= lines.size()) return false;
    const int32_t group = lines[static_cast<std::size_t>(i)].varygroup;
    if (group == 0) return false;
    return i <= 1 || lines[static_cast<std::size_t>(i) - 1].varygroup != group;
}

std::string varygrouptext(const std::vector<datafiles::Barline>& lines, int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= lines.size()) return "VARY GROUP FOLLOWS";
    const auto first = static_cast<std::size_t>(i);
    const datafiles::Barline& line = lines[first];
    if (app::isblank(line.mark.raw())) return "VARY GROUP FOLLOWS";
    std::size_t last = first;
    // The first line of another group or size/grade ends the scan, so a match further down is not
    // reached.
    while (last + 1 < lines.size() && lines[last + 1].varygroup == line.varygroup &&
           app::sametext(lines[last + 1].szgr.raw(), line.szgr.raw()))
        ++last;
    return "VARY GROUP " + app::trimnulls(line.mark.raw()) + " TO " + app::trimnulls(lines[last].mark.raw());
}

}  // namespace functioncodes
