#pragma once
// One-time notices: shown once on each computer, remembered by a marker
// file in the misc folder that is written before the notice is shown (so
// a failing box never brings it back again and again).
namespace tools {

// The notice about the detailing screen's "Mat List ON/OFF" button;
// marker file "mx0".
void notematlist();

}  // namespace tools
