#pragma once
// One-time notices: shown once on each computer, remembered by a marker
// file in the misc folder that is written before the notice is shown (so
// a failing box never brings it back again and again).
#include <string>

namespace tools {

// The notice about the detailing screen's "Mat List ON/OFF" button;
// marker file "mx0".
void notematlist();

// The lap-code notice, built into text and shown every time.
void notelapcodes(std::string& text);

}  // namespace tools
