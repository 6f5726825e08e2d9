#pragma once
// The request framing shared by the job-tracker routines.
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// One fresh request: open, "Authorization" and "content-type" headers, send
// (no body for nullptr), the reply. Nothing when no answer came (or the
// round already went unanswered, Jtmround) or the answer is an error
// status; each told once until the service answers again. A GET or DELETE
// answered "not found" (404, 410) is the empty reply: the service does not
// hold the record. A lookup's reply must be readable too (blank or JSON,
// jtmreplyreadable): a page in its place is told the same way.
std::optional<std::string> jtmrequest(const std::string& method, const std::string& url, const std::string* body,
                                      bool lookup = false);
// Tells, once until the service answers again, that its reply to the
// request could not be read.
void jtmtellunreadable(const std::string& method, const std::string& url);
// The base address followed by the path.
std::string jtmurl(const std::string& path);
bool jtmtokenheld();
// Logs in; true when a token is held and no number is missing, else the
// alert and each problem (no token, the missing numbers) in a box.
bool jtmready(bool nojob, bool norelease);
const char* jtmnotokenmessage();

}  // namespace exchange
