#pragma once
// What QPrinter cannot say of the print server (CUPS), asked of libcups
// directly: whether the server answers at all, whether a queue takes jobs
// and why not, and what became of the job just sent. Qt asks the server on
// the window's thread through the connection libcups keeps, whose waits
// would each last a minute; its calls are made only once the server has
// answered one of ours, and through boundedcall, which bounds those waits
// as ours are bounded: by answerbound, so a server that accepts the
// connection and never answers costs the window a few seconds, not the
// program.
#include <chrono>
#include <functional>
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
// the server's words. The questions of queuestate and newestjob reset it.
std::string lastrefusal();

// Runs call (Qt's printer lookups, or the printing that sends the job)
// with every wait of libcups's own connection bounded: a wait gives up
// after answerbound of silence, the server then counts as silent, and the
// rest of the call's waits give up at once. False when the server fell
// silent during the call; false without calling when it is known silent.
bool boundedcall(const std::function<void()>& call);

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

}  // namespace gui::printserver
