#pragma once
// The request framing shared by the job-tracker routines.
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// One fresh request: open, "Authorization" and "content-type" headers, send
// (no body for nullptr), the reply. Nothing when a step failed.
std::optional<std::string> jtmrequest(const std::string& method, const std::string& url, const std::string* body);
// The base address followed by the path.
std::string jtmurl(const std::string& path);
bool jtmtokenheld();
// Logs in; true when a token is held and no number is missing, else the
// alert and each problem (no token, the missing numbers) in a box.
bool jtmready(bool nojob, bool norelease);
const char* jtmnotokenmessage();

}  // namespace exchange
