/*
 * Keeps the trimmed code of the latest showfcnmanual call in one file-wide string for
 * lastfcnmanual.
 */
#include "tools/fcnmanual.h"

#include "app/language/text.h"

namespace tools {

namespace {
std::string lastcode;
}

void showfcnmanual(const std::string& code, platform::Form& /*screen*/) { lastcode = app::trimnulls(code); }

const std::string& lastfcnmanual() { return lastcode; }

}  // namespace tools
