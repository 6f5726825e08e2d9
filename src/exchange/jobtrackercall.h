#pragma once
// The request framing shared by the job-tracker routines.
#include <optional>
#include <string>
#include <vector>

#include "exchange/jobtrackerreplies.h"
#include "platform/files/error.h"

namespace exchange {

// One fresh request: open, "Authorization" and "content-type" headers, send
// (no body for nullptr), the reply. Nothing when no answer came (or the
// round already went unanswered, Jtmround) or the answer is an error
// status; each told once until the service answers again, and once in a
// round whatever it answers meanwhile. A GET or DELETE answered "not found"
// (404, 410) is the empty reply: the service does not hold the record
// (which does not show that it answers: a service that answers 404 to
// everything is told once). A lookup's reply must be blank, null or the
// record asked (jtmreplyholds): anything else is told the same way. The
// wait is shown in the program's wait box; a wait given up there is no
// answer.
std::optional<std::string> jtmrequest(const std::string& method, const std::string& url, const std::string* body,
                                      const Jtmasked* lookup = nullptr);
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
// Tells that the pending list failed as the error says, and what follows
// ("could not be read; it stays for the next time").
void jtmtellpendingfailure(const platform::Error& e, const std::string& what);

}  // namespace exchange
