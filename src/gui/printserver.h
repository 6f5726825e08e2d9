#pragma once
// What QPrinter cannot say of the print server (CUPS), asked of libcups
// directly: whether the server answers at all, whether a queue takes jobs
// and why not, and what became of the job just sent. Our own questions go
// on connections of their own whose every wait ends at answerbound. Qt's
// (the printers, a printer's PPD, the job itself) go through libcups,
// which opens connections of its own that wait a minute and more on a
// server that took the connection and never answers: those are asked on a
// thread of their own (offthread), and the window's thread waits for them
// no longer than answerbound.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gui::printserver {

// The longest any one question may take, connecting included.
constexpr std::chrono::milliseconds answerbound{3000};

enum class Reply {
    answered,  // it said something in time, an error included
    none,      // there is no server: the connection was refused at once
    silent,    // it took the connection, or never did, and said nothing in time
};

// Whether the server answers within the bound. A server found silent is
// not asked again for half a minute, so that a printout's many questions
// about its printer do not each wait out the bound; none is asked while
// the program is ending for a signal.
Reply reply();

struct QueueState {
    Reply reply = Reply::silent;
    bool missing = false;   // the server said it has no such queue
    // As the server told them; unknown, they stand as a queue that prints.
    bool accepting = true;  // printer-is-accepting-jobs
    bool stopped = false;   // printer-state is stopped
    std::string message;    // printer-state-message, the reason as set
};

// The state of a queue ("name" or "name/instance").
QueueState queuestate(const std::string& printer);

// The scheduler's answer to the last request made on this thread, as the
// last job submitted through libcups left it: "" when it was taken, else
// the server's words. Asked on the thread that sent the job.
std::string lastrefusal();

// What a piece of work run by offthread tells of itself: from its start
// it is asking the server, and the window's thread waits answerbound for
// it; between quiet() and the next asking() it only works (lays out pages)
// and is waited for as long as it takes.
class Errand {
public:
    virtual ~Errand() = default;
    virtual void quiet() = 0;
    virtual void asking() = 0;
};

// Runs work on a thread of its own while the window's thread waits: true
// when it ended in time. The wait ends without it when the work asked the
// server for longer than answerbound, or as soon as the program is ending
// for a signal while it asks; the server then counts as silent, and so it
// does for as long as the work given up on still runs, which ends by itself
// whenever libcups does. The work must own everything it touches (capture
// by value): it may outlive the call. False without running it when the
// server is known silent. Within the work, libcups's own connection of that
// thread gives up after answerbound of silence as well; a work one of
// whose waits gave up so is not whole and counts as not ended in time.
bool runoffthread(std::function<void(Errand&)> work);

// runoffthread for work that gives a result: none when it did not end in time.
template <class Result, class Work>
std::optional<Result> offthread(Work work) {
    auto result = std::make_shared<std::optional<Result>>();
    if (!runoffthread([result, work = std::move(work)](Errand& errand) mutable { *result = work(errand); }))
        return std::nullopt;
    return std::move(*result);
}

// Pieces of work given up on that still run.
int abandonedwork();
// Whether any piece of work was given up on in this run: its thread may
// still be ending, even once it no longer counts as running.
bool anyabandoned();

// The newest job of this user on a queue. The connection libcups keeps
// may lose a document on the way without a word, so a job is checked on
// the server after it is sent.
struct JobState {
    Reply reply = Reply::silent;
    bool listed = false;      // the server told its jobs (it may refuse to)
    int id = 0;               // 0 when there is none newer than asked
    int state = 0;            // job-state: 3 pending ... 9 completed
    bool incoming = false;    // still waiting for its document
    std::string reasons;      // job-state-reasons, comma-separated
};

// The newest of this user's jobs on the queue whose number is above after
// (0: any).
JobState newestjob(const std::string& printer, int after);

// Cancels one of this user's jobs; true when the server did.
bool canceljob(const std::string& printer, int id);

// A job sent may be left empty on the server (its document lost on the
// way) where the server did not say in time what became of it, or would
// not cancel it: a thread of its own asks after it, once whatever sent it
// has ended, and cancels this user's newest job on the queue above after
// while it still waits for its document. It asks for two minutes at most,
// and no more once the program is ending for a signal.
void cancelleftempty(const std::string& printer, int after);
// Such jobs still asked after.
int emptyjobswatched();

}  // namespace gui::printserver
