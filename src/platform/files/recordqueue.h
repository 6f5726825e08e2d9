#pragma once
// A queue file of whole records that several stations add to while one of
// them, now and then, takes everything queued so far (an update queue of
// records shared by stations). Nothing queued may be lost or taken twice, so every step on the
// queue holds the file's lock and first makes sure the file it opened is
// still the queue (not one taken away meanwhile):
//   - an append adds one whole record at the end, in one write;
//   - a take renames the queue to a name of its own, then reads that file,
//     so an append that comes later starts a new queue;
//   - a rewrite replaces the queue through the whole-file writer;
//   - an update reads the queue and rewrites it as one step.
// Paths are the program's Windows paths. Failures throw Error. Nothing is
// ever read from or written to a queue name that is not a plain file.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The longest queue a step takes: far more records than are ever queued.
constexpr long long maxqueuebytes = 64LL << 20;

// Refuses at once (errPathFileAccess naming the file) a queue that is not
// a regular file of its own: a FIFO, a device, a folder, a link (which
// could lead a write elsewhere), or a file longer than maxqueuebytes.
// A missing queue passes. Every step below checks this as it opens the
// queue; a caller that retries busy steps checks first, since waiting does
// not change the answer.
void checkqueuefile(const std::string& path);

// Adds the bytes at the end of the queue, creating it when missing.
void queueappend(const std::string& path, std::string_view record);

// The whole queue; false (bytes emptied) when there is none.
bool queueread(const std::string& path, std::string& bytes);

// Writes the bytes over the start of the queue, creating it when missing;
// what lies past them stays, so the queue never gets shorter.
void queueoverwrite(const std::string& path, std::string_view bytes);

// Replaces the queue's bytes by what change makes of them (the empty text
// for a queue not there yet), holding the lock from the read to the write,
// so that an append of another station meanwhile waits and is kept.
// Creates the queue when missing; writes nothing when change gives the
// bytes back as they were.
void queueupdate(const std::string& path, const std::function<std::string(const std::string&)>& change);

// Takes the queue away: afterwards it no longer exists under its name, and
// its contents are in bytes and in the file takenpath, which the caller
// deletes once the records are safe. The records of an earlier take whose
// taker died before deleting its file (a process gone from this station,
// or another station's take over an hour old; platform::thisstation) come
// first, oldest first, and are
// in takenpath too. False when there is neither queue nor such records.
bool queuetake(const std::string& path, std::string& bytes, std::string& takenpath);

// Puts taken bytes back at the front of the queue (creating it when
// missing), ahead of anything added since they were taken.
void queueprepend(const std::string& path, std::string_view bytes);

}  // namespace platform
