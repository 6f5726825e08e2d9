#pragma once
// The manual's guidelines of a function code.
#include <string>

#include "platform/forms/forms.h"

namespace tools {

// Shows the guidelines of the code (trimmed). The manual text file is not
// laid down yet: the code asked for is only recorded.
void showfcnmanual(const std::string& code, platform::Form& screen);
// The code last asked for; "" when none.
const std::string& lastfcnmanual();

}  // namespace tools
