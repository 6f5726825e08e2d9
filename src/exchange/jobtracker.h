#pragma once
// The job-tracker web client: when the tracker is in use (settings line
// 480), a saved bar list's lines are sent to it as well.
//
// Not connected in this build: nothing is sent and the status is empty.
#include <string>
#include <vector>

namespace datafiles {
struct Barline;
struct Jobrecord;
struct Releaserecord;
}  // namespace datafiles

namespace exchange {

// Replaces the release's bar lines (from 1) on the tracker; the status text
// of the exchange.
std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines,
                           const datafiles::Releaserecord& release, const datafiles::Jobrecord& job);

}  // namespace exchange
