#pragma once
// Text encoding and line ends. The program keeps every text as bytes in the
// Windows-1252 character set, as its files store them; UTF-8 appears only
// where a text meets the toolkit or a host file name. Text files end their
// lines with CR LF; readers accept CR LF, LF and a lone CR.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode code point of one Windows-1252 byte.
char32_t codepoint(unsigned char byte);
// Windows-1252 bytes to UTF-8. Every byte maps (the five bytes the code page
// leaves undefined map to the control characters of the same number, as the
// system's own conversion does), so the conversion back is lossless.
std::string utf8from1252(std::string_view text);
// UTF-8 to Windows-1252. A character the code page cannot hold, and any
// malformed byte sequence, becomes "?".
std::string cp1252fromutf8(std::string_view text);
// True when the bytes are well-formed UTF-8.
bool isvalidutf8(std::string_view text);

// Upper case of one Windows-1252 byte (ASCII and the accented letters of
// the code page); other bytes unchanged. Used for case-blind name matching.
char upper1252(char c);
// True when the two texts are equal ignoring Windows-1252 letter case.
bool samefold1252(std::string_view a, std::string_view b);

// The lines of a text: each ends at CR LF, LF or CR. The end of the last
// line is optional; an empty text has no lines.
std::vector<std::string> splitlines(std::string_view text);
// The lines, each followed by CR LF.
std::string joinlines(const std::vector<std::string>& lines);

}  // namespace platform
