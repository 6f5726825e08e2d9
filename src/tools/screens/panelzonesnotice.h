#pragma once
// The notice on a panel's vertical zones, shown when "?" is typed into the
// PANL zones input.
#include <string>

namespace tools {

// The notice's text.
std::string panlzonestext();
// Builds the notice into text and shows it.
void notepanlzones(std::string& text);

}  // namespace tools
