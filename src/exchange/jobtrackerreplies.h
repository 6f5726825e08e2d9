#pragma once
// What the job-tracker client reads of the service's replies. Replies are
// parsed as JSON, so blanks, escapes, the order of keys, nested values and
// keys the client does not know change nothing. A reply that is not JSON,
// or lacks what is read, counts as no reply at all: the request failed.
#include <optional>
#include <string>
#include <vector>

namespace exchange {

// The token of a login reply (an object whose "token" is a text that is
// not empty); nothing for any other reply.
std::optional<std::string> jtmreplytoken(const std::string& reply);

// Whether a lookup's reply can be read at all: blank or JSON ("TRUE", the
// outdated-releases check's, too). An HTML page, a text cut short and any
// other text cannot.
bool jtmreplyreadable(const std::string& reply);

// Whether the reply to a GET shows the record on the service: any JSON
// value but null. A blank reply and null say no; a reply that is not JSON
// (an error page, a text cut short) says nothing: no value.
std::optional<bool> jtmreplyholds(const std::string& reply);

// One entry of an outdated-releases reply, texts as the service gave them
// (Windows-1252).
struct Jtmdeliverydate {
    std::string job;
    std::string release;
    std::string date;
};
// The entries of an outdated-releases reply: an array of objects, each
// with the texts "jobNo" and "releaseNo" and, for a date to set, the text
// "deliveryDate" (the date is "" otherwise). Nothing when the reply is not
// such an array.
std::optional<std::vector<Jtmdeliverydate>> jtmreplydeliverydates(const std::string& reply);

}  // namespace exchange
