#pragma once
// The release whose bar list the user asked for on the releases screen
// ("Goto List": F1 or a double-click on a release line): the releases and
// job master screens close and the release entry screen opens it. Empty
// when none is asked for.
#include <string>

namespace jobs {

inline std::string& barlistrequest() {
    static std::string release;
    return release;
}

}  // namespace jobs
