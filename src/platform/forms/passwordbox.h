#pragma once
// An input box whose typed text is hidden. The window system installs its
// own; without one (tests, headless) the ordinary input box asks.
#include <functional>
#include <string>

namespace platform {

using Passwordasker = std::function<std::string(const std::string& prompt, const std::string& title)>;

// Returns the text typed, "" when cancelled.
std::string passwordbox(const std::string& prompt, const std::string& title);
// Installs the window system's box; an empty function restores the default.
void setpasswordasker(Passwordasker asker);

}  // namespace platform
