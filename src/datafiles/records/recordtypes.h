#pragma once
// The record types by name alone, for the headers that only pass them on.

namespace datafiles {
struct Barline;
struct Jobrecord;
struct Releaserecord;
}  // namespace datafiles
