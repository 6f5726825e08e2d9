#pragma once
// Every listing of a host folder goes through openfolder, which counts it:
// a folder read costs a shared drive a round trip, so tests bound how many
// a step makes (the first start of a new data root among them).
#include <dirent.h>

#include <cstdint>

namespace platform {

// opendir, counted.
DIR* openfolder(const char* hostfolder);
// The folders opened for reading so far in the run.
std::uint64_t folderreads();

}  // namespace platform
