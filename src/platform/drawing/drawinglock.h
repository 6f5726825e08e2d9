#pragma once
// The lock that tells stations a drawing is open for writing: a file beside
// the drawing ("<drawing>.lck") made by exclusive create, holding the
// station's host name, process id and station name (platform::thisstation:
// the host name with the machine's id), removed when the drawing closes. A
// lock left by an ended run of this station (same host and machine,
// process gone) is taken over; one held by a live process, or by another
// host or another machine of the same host name, is not.
#include <string>

namespace platform {

// The lock file of a drawing (host paths).
std::string drawinglockpath(const std::string& hostdrawing);
// Takes the lock; false when another station (or a live process of this
// one) holds it, with holder naming it. The station is this host unless
// named (a second engine in one process stands for another station).
bool lockdrawing(const std::string& hostdrawing, std::string* holder = nullptr, const std::string& station = "");
// Removes the lock when this process holds it.
void unlockdrawing(const std::string& hostdrawing, const std::string& station = "");

}  // namespace platform
