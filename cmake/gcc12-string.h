// Read first in every file of an optimised GCC 12 build (see
// CMakeLists.txt). That compiler's -Wrestrict check misjudges the library's
// own string copy when a text is joined to a temporary string or inserted
// into one (GCC bug 105329), and names char_traits.h as the culprit.
// Reading the string header here with that one warning off keeps it off
// only inside the library's code; -Wrestrict still covers our own code.
#pragma once
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
