#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// program as closing its window does, so that the closing steps run and
// the program's lock files go with it. The handlers only note the signal
// and wake the event loop through a descriptor; the closing itself runs
// on the program's thread, between events.
#include <chrono>
#include <cstdint>

namespace platform {

// Installs the handlers (once) and returns the descriptor that becomes
// readable when one of the signals came; -1 when none could be made.
int watchendsignals();
// That descriptor, -1 before watchendsignals made it: a wait of its own
// (a request to a service) may wake on it too, and end when
// answeringdefaults() says so.
int endsignaldescriptor();
// The signal that came since the last call (SIGTERM or SIGHUP), or 0; the
// descriptor is emptied.
int takeendsignal();

// How many signals have come in the run: a watch that does not wait on the
// event loop (a thread of its own) waits for it to pass a count it read
// before. waitforendsignal blocks until a signal comes or wakeendwatchers
// is called (from the handlers, or by a watch that is going).
unsigned endsignalcount();
void waitforendsignal();
void wakeendwatchers();

// While on, every message box (platform::msgbox) takes its default button
// and every input box its default text, without being shown: the program
// is ending for the system and nobody may be there to answer. It is on from
// the moment a signal came, before the event loop has seen it, so waits,
// "Try again?" loops and long work end on it too; turning it off forgets
// the signal.
void setanswerdefaults(bool on);
bool answeringdefaults();

// Whether a loop that asks the user again goes round once more: a "Try
// again?", an answer refused and asked for again, a pick, a choice of file
// or a step that failed offered again. False once the program is ending for
// the system: nobody is there to answer, every question takes its default
// and every pick and dialog comes back at once, so the loop would only ask
// again; it ends instead, as when the user gives up. Every such loop asks
// this before it goes round.
bool askagain();

// What the end's last resort watches: each step of the work a closing is
// made of (a form unloaded, a piece of a file written or measured) is
// counted, from any thread, so that a closing still going forward is never
// cut off and the last resort's bound counts from the last step.
void progressed();
std::uint64_t progresscount();

// A step the program cannot see into, one call to the system that may take
// long on a slow drive (a file's or a folder's flush, a read or a write of
// a piece): its start and its end are steps, and while it runs the watch
// takes the closing as going forward, up to longeststep, past which the
// drive is taken for one that does not answer. Marked for its lifetime,
// on any thread.
constexpr std::chrono::minutes longeststep{2};
bool stepunderway();
class Stepunderway {
public:
    Stepunderway();
    ~Stepunderway();
    Stepunderway(const Stepunderway&) = delete;
    Stepunderway& operator=(const Stepunderway&) = delete;
};

// True while a form's unload (the steps and saves of its closing) or a save
// of files that belong together runs: a last resort, which runs between
// events and so may find itself inside one of its waits, then starts no
// closing of its own beneath it. Marked for its lifetime by a Workunderway
// on the window's thread.
bool workunderway();
class Workunderway {
public:
    Workunderway();
    ~Workunderway();
    Workunderway(const Workunderway&) = delete;
    Workunderway& operator=(const Workunderway&) = delete;
};

}  // namespace platform
