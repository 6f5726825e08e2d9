#pragma once
// What QPrinter cannot say of the print server (CUPS), asked of libcups
// directly: whether the server answers at all, whether a queue takes jobs
// and why not, and whether the job just printed was taken. Qt asks the
// server on the window's thread with no bound on the wait, so each of its
// calls is made only once the server has answered one of ours; ours are
// bounded by answerbound, so a server that accepts the connection and never
// answers costs the window a few seconds, not the program.
#include <chrono>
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
// the server's words. The question queuestate asks resets it.
std::string lastrefusal();

}  // namespace gui::printserver
