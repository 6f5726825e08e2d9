#pragma once
// The chart drawings of the bend types that come with the program, and
// laying them down in the chart folder of a new installation.
#include <span>
#include <string_view>

namespace cad {

struct Bendblockfile {
    const char* name;  // "17.DXF"
    std::string_view bytes;
};
// Every chart drawing built into the program, by name.
std::span<const Bendblockfile> bendblockfiles();

// Writes each built-in chart drawing missing from misc\bendsblx\ there,
// making the folder when needed; drawings already there stay as they are.
void writedefaultbendblocks();

}  // namespace cad
