#pragma once
// The signature block that ends the bar list printouts: a RECEIVED BY and
// DATE line to sign on, which a site extends with recdbyalso.txt or
// replaces with recdby.txt (both in the misc folder).
#include <cstdint>
#include <string>

namespace printing {

// The block's text, lines separated by CR LF; count is set to the number
// of lines added from recdbyalso.txt (0 otherwise). Settings line 509 reads
// APPROVED for RECEIVED in the standard line only. A file that cannot be
// read leaves the standard line.
std::string receivedbyblock(int32_t& count);

}  // namespace printing
