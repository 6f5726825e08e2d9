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

// The record a lookup asks the service for: a job, a release of a job, or
// a document (a tag or load list of a release, or a mill certificate, whose
// job and release are blank).
struct Jtmasked {
    enum class Kind { job, release, document };
    Kind kind = Kind::job;
    std::string job;
    std::string release;
};

// Whether the reply to a lookup shows the record on the service. A blank
// reply and null say no (the service does not hold it). Yes only for the
// record asked in the form the service keeps it, an object as the client
// sends it: a job's whose "jobNo" is the job's number; a release's whose
// "jobNo" and "releaseNo" are the job's and the release's; a document's
// with the texts "jobNo" and "releaseNo", the numbers asked where they
// are given. Numbers compare as the bodies send them (double quotes
// dropped, trimmed, any case). Anything else says nothing (no value): a
// text that is not JSON, an array, a number, a text, true or false, an
// object of another form or of another record.
std::optional<bool> jtmreplyholds(const std::string& reply, const Jtmasked& asked);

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
