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
// The alert, then each problem in an exclamation box.
void jtmrefuse(const std::vector<const char*>& problems);
const char* jtmnotokenmessage();

}  // namespace exchange
