#pragma once
// Opening a document in a program of the desktop, the program running on
// its own: nothing waits for it and its window is its own affair.
#include <string>

namespace platform {

// Starts program (looked up on PATH unless it holds a "/") with the host
// path as its one argument, or xdg-open, the desktop's opener, when program
// is blank; returns at once. False when the program could not be started.
bool startdocument(const std::string& hostpath, const std::string& program);

}  // namespace platform
