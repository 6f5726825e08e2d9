#pragma once
// Windows path texts on this system. The program keeps its paths as the
// texts it always used ("C:\ZORVA97\SYSTEM\PARMS.TXT") and only this layer
// turns them into host paths:
//   - drive letter X (either case) is the folder <root>/X, X upper-cased;
//   - "\" and "/" both separate names; repeated separators count as one
//     (so a leading "\\server\share" is just folders on the current drive);
//   - a path without a drive letter, rooted or not, is on drive C, from its
//     root: the program has no other current folder; "X:name" is from the
//     root of X as well;
//   - "." and ".." are resolved by name; ".." never climbs above the drive;
//   - trailing dots and blanks of a name are dropped, as Windows does
//     ("1234." is the file "1234");
//   - each name matches an existing file or folder regardless of letter
//     case; a name not found keeps the spelling given, so a new file takes
//     that spelling. Names are Windows-1252 texts and UTF-8 on the host.
// Nothing is created here.
#include <string>
#include <string_view>

namespace platform {

// The host folder holding the drive folders. Until set, the default root.
void setroot(const std::string& hostfolder);
const std::string& root();
// $ZORVA97_ROOT when set and not empty, else ~/.zorva97.
std::string defaultroot();

// The drive letter a Windows path names, upper-cased; 'C' when it names
// none.
char driveof(const std::string& winpath);
// The host folder of a drive letter: <root>/X.
std::string drivefolder(char letter);

// The host path of a Windows path. A trailing separator is kept, so that a
// file given as a folder is not found, as on Windows.
std::string hostpath(const std::string& winpath);

// A Windows path split at its last separator: the folder part (with its
// separator, or the bare "X:" drive prefix, or empty) and the last name.
struct SplitPath {
    std::string folder;
    std::string name;
};
SplitPath splitlastname(const std::string& winpath);

// True when the text holds a DOS wildcard character ("*" or "?").
bool haswildcard(std::string_view text);

// Matches a name against a DOS wildcard pattern the way a Windows
// directory search does, ignoring letter case:
//   "*" any run of characters; "?" one character, or none at the end of
//   the name or before a dot ("AB?.TXT" matches "AB.TXT");
//   "*" before a dot stops at the name's last dot ("*.LOC" matches
//   "A.B.LOC", not "A.LOC.OLD");
//   a dot before "*", "?" or at the end also matches the end of a name
//   without extension ("1234-1.*" matches "1234-1"; "*.*" matches all;
//   "*." matches names without extension).
// The empty pattern matches nothing; a pattern whose base name is empty
// (".*", ".DAT") matches only names whose base is empty too, so a blank
// name never widens a search.
bool wildcardmatch(std::string_view pattern, std::string_view name);

}  // namespace platform
