#include "gui/printserver.h"

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "gui/paintwait.h"
#include "platform/forms/endsignals.h"
#include "platform/services/lazylibrary.h"

namespace gui::printserver {

namespace {

using Clock = std::chrono::steady_clock;

#define CUPS_FUNCTIONS(X) \
    X(cupsServer) X(ippPort) X(httpConnect2) X(cupsEncryption) X(httpSetTimeout) X(cupsSendRequest) X(httpWait) \
    X(cupsGetResponse) X(httpGetStatus) X(ippLength) X(ippDelete) \
    X(httpClose) X(ippNewRequest) X(httpAssembleURIf) X(ippAddString) X(ippAddStrings) X(ippGetStatusCode) \
    X(ippFindAttribute) X(ippGetBoolean) X(ippGetInteger) X(ippGetString) X(cupsLastError) \
    X(cupsLastErrorString) X(ippErrorString) X(cupsUser) X(ippAddBoolean) X(ippAddInteger) X(ippFirstAttribute) \
    X(ippNextAttribute) X(ippGetName) X(ippGetCount) X(ippGetValueTag)

// libcups, opened at the first question: Qt's print plugin, which opens it
// too, is loaded only once something prints. Null when it cannot be, and
// there is then no server to ask.
struct Cups {
    CUPS_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};

const Cups* libcups() {
    static const Cups loaded = ZORVA_LAZY_LOAD(Cups, "libcups.so.2", CUPS_FUNCTIONS);
    return loaded.problem.empty() ? &loaded : nullptr;
}

}  // namespace

}  // namespace gui::printserver

// The connection libcups keeps for the calls that name none, which Qt's
// print plugin asks on: exported by libcups, though not in its headers.
extern "C" http_t* _cupsConnect(void);

namespace gui::printserver {

namespace {

#define CUPS_CONNECTION(X) X(_cupsConnect)

// Apart from the rest: without it Qt's calls go unbounded, as before.
struct CupsConnection {
    CUPS_CONNECTION(ZORVA_LAZY_MEMBER)
    std::string problem;
};

http_t* keptconnection() {
    static const CupsConnection loaded = ZORVA_LAZY_LOAD(CupsConnection, "libcups.so.2", CUPS_CONNECTION);
    return loaded.problem.empty() ? loaded._cupsConnect() : nullptr;
}

// The server as libcups will be asked (CUPS_SERVER, client.conf, the local
// socket), so that a verdict on one server is not taken for another.
// Asked only once libcups is known to be there.
std::string servername() {
    const Cups& cups = *libcups();
    return std::string(cups.cupsServer()) + ":" + std::to_string(cups.ippPort());
}

// The last server that did not answer, and when; set from the threads of
// offthread too.
struct Silence {
    std::string server;
    Clock::time_point at;
};
std::mutex silencemutex;
Silence lastsilence;
constexpr std::chrono::seconds silencekept{30};

void fellsilent() {
    const std::string server = servername();
    const std::lock_guard lock(silencemutex);
    lastsilence = {server, Clock::now()};
}

void answered() {
    const std::string server = servername();
    const std::lock_guard lock(silencemutex);
    if (lastsilence.server == server) lastsilence = {};
}

// Pieces of work of offthread given up on, still running; whether any was.
std::atomic<int> abandoned{0};
std::atomic<bool> everabandoned{false};

// A wait gives up once the deadline has passed, or at once when the
// program is ending for a signal; the windows are painted meanwhile.
int beforedeadline(http_t*, void* deadline) {
    paintowed();
    return Clock::now() < *static_cast<Clock::time_point*>(deadline) && !platform::answeringdefaults();
}

struct HttpClose {
    void operator()(http_t* http) const { libcups()->httpClose(http); }
};
struct IppDelete {
    void operator()(ipp_t* ipp) const { libcups()->ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

// A program ending for the system (a printout running on with its
// questions' defaults) waits on no server: each wait would eat into the
// few seconds the end has before its last resort. A server still busy with
// a question given up on is as silent as one found so.
bool keptsilent() {
    if (platform::answeringdefaults() || abandoned > 0) return true;
    const std::string server = servername();
    const std::lock_guard lock(silencemutex);
    return lastsilence.server == server && Clock::now() - lastsilence.at < silencekept;
}

// The request's reply on the connection, waited for until the deadline
// (null without one). libcups reads a reply's IPP body waiting only the
// connection's timeout for each piece, without asking its callback: at a
// paint slice, a body a little behind its header (a loaded machine, a
// network) would be lost and an answer taken for none. So the first word
// is waited for slice by slice, the windows painted, and the rest is read
// against the deadline. A server asking who we are is answered, as libcups
// itself does.
ipp_t* replyto(http_t* http, ipp_t* request, Clock::time_point& deadline) {
    const Cups& cups = *libcups();
    for (int tries = 0; tries < 3; ++tries) {
        cups.httpSetTimeout(http, paintslice.count() / 1000.0, beforedeadline, &deadline);
        const http_status_t sent = cups.cupsSendRequest(http, request, "/", cups.ippLength(request));
        if (sent != HTTP_STATUS_CONTINUE && sent != HTTP_STATUS_OK) return nullptr;
        while (!cups.httpWait(http, static_cast<int>(paintslice.count())))
            if (!beforedeadline(http, &deadline)) return nullptr;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        cups.httpSetTimeout(http, left, beforedeadline, &deadline);
        if (ipp_t* response = cups.cupsGetResponse(http, "/")) return response;
        const http_status_t status = cups.httpGetStatus(http);
        if (status != HTTP_STATUS_UNAUTHORIZED && status != HTTP_STATUS_UPGRADE_REQUIRED) return nullptr;
    }
    return nullptr;
}

// Sends one request on a connection of its own, connecting and waiting for
// the answer until the deadline (the request is always consumed). What it
// found is kept as the server's last verdict unless told otherwise.
Response ask(ipp_t* request, Reply& reply, bool verdict = true) {
    const Cups& cups = *libcups();
    Clock::time_point deadline = Clock::now() + answerbound;
    int cancel = 0;
    std::unique_ptr<http_t, HttpClose> http(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                                              cups.cupsEncryption(), 1,
                                                              static_cast<int>(answerbound.count()), &cancel));
    Response response;
    if (http) response.reset(replyto(http.get(), request, deadline));
    cups.ippDelete(request);
    // A connection refused at once means no server, which Qt finds out as
    // quickly; only one that waited out the deadline (to connect, or for a
    // word after it) is silent. Anything said in time, an error included,
    // is an answer.
    if (!response && Clock::now() >= deadline) reply = Reply::silent;
    else reply = http ? Reply::answered : Reply::none;
    if (!verdict) return response;
    if (reply == Reply::silent) fellsilent();
    else answered();
    return response;
}

// The URI of a queue ("name" or "name/instance") on the server.
std::string queueuri(const std::string& printer) {
    const Cups& cups = *libcups();
    const std::string queue = printer.substr(0, printer.find('/'));
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", queue.c_str());
    return uri;
}

// A request about a queue, made as this user.
ipp_t* queuerequest(ipp_op_t operation, const std::string& printer) {
    const Cups& cups = *libcups();
    ipp_t* request = cups.ippNewRequest(operation);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueuri(printer).c_str());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    return request;
}

// libcups's own connection of a thread of offthread: a wait gives up after
// answerbound of silence, the server then counts as silent, and the rest of
// the work's waits give up at once.
thread_local bool gaveup = false;

int giveup(http_t* http, void*) {
    gaveup = true;
    fellsilent();
    libcups()->httpSetTimeout(http, 0.001, giveup, nullptr);
    return 0;
}

// One piece of work of offthread, shared by its thread and the waiter.
class Work : public Errand {
public:
    void quiet() override {
        const std::lock_guard lock(mutex);
        askingsince.reset();
        changed.notify_all();
    }
    void asking() override {
        const std::lock_guard lock(mutex);
        askingsince = Clock::now();
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Clock::time_point> askingsince = Clock::now();
    bool ended = false, givenup = false;
    bool silent = false;  // a wait of libcups's own connection gave up: what the work found is not whole
};

// How often a wait looks whether a signal came (the handler cannot wake
// it) and paints the windows.
constexpr std::chrono::milliseconds signallook = paintslice;

}  // namespace

Reply reply() {
    const Cups* api = libcups();
    if (!api) return Reply::none;
    const Cups& cups = *api;
    if (keptsilent()) return Reply::silent;
    Reply answer;
    // Any answer will do, "no default printer" included.
    ask(cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), answer);
    return answer;
}

QueueState queuestate(const std::string& printer) {
    QueueState state;
    const Cups* api = libcups();
    if (!api) {
        state.reply = Reply::none;
        return state;
    }
    const Cups& cups = *api;
    if (keptsilent()) return state;
    ipp_t* request = queuerequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printer);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs", "printer-state-message"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const Response response = ask(request, state.reply);
    if (!response) return state;
    state.missing = cups.ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND;
    if (cups.ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return state;
    if (ipp_attribute_t* a = cups.ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = cups.ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = cups.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = cups.ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* a = cups.ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_ZERO))
        if (const char* text = cups.ippGetString(a, 0, nullptr)) state.message = text;
    return state;
}

bool runoffthread(std::function<void(Errand&)> call) {
    const Cups* api = libcups();
    if (api && keptsilent()) return false;
    auto work = std::make_shared<Work>();
    std::thread([work, call = std::move(call)]() mutable {
        if (const Cups* cups = libcups())
            if (http_t* http = keptconnection()) cups->httpSetTimeout(http, answerbound.count() / 1000.0, giveup, nullptr);
        gaveup = false;
        call(*work);
        // What the work holds (a printer of the print support library) goes
        // before it counts as ended.
        call = nullptr;
        const std::lock_guard lock(work->mutex);
        work->ended = true;
        work->silent = gaveup;
        if (work->givenup) --abandoned;
        work->changed.notify_all();
    }).detach();
    std::unique_lock lock(work->mutex);
    while (!work->ended) {
        if (work->askingsince) {
            if (Clock::now() - *work->askingsince >= answerbound || platform::answeringdefaults()) break;
            const Clock::time_point until = std::min(*work->askingsince + answerbound, Clock::now() + signallook);
            work->changed.wait_until(lock, until);
        } else {
            work->changed.wait_for(lock, signallook);
        }
        lock.unlock();
        paintowed();
        lock.lock();
    }
    if (work->ended) return !work->silent;
    work->givenup = true;
    ++abandoned;
    everabandoned = true;
    lock.unlock();
    if (api) fellsilent();
    return false;
}

int abandonedwork() { return abandoned; }

bool anyabandoned() { return everabandoned; }

namespace {

// newestjob, asked whatever was found of the server before.
JobState listnewest(const std::string& printer, int after, bool verdict) {
    JobState job;
    const Cups& cups = *libcups();
    ipp_t* request = queuerequest(IPP_OP_GET_JOBS, printer);
    cups.ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    if (after > 0) cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-job-id", after + 1);
    static const char* const wanted[] = {"job-id", "job-state", "job-state-reasons"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const Response response = ask(request, job.reply, verdict);
    if (!response || cups.ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return job;
    job.listed = true;
    // One group of attributes a job, each opened by its job-id.
    JobState current;
    auto keep = [&] {
        if (current.id <= after || current.id <= job.id) return;
        const Reply answered = job.reply;
        job = current;
        job.reply = answered;
        job.listed = true;
    };
    for (ipp_attribute_t* a = cups.ippFirstAttribute(response.get()); a; a = cups.ippNextAttribute(response.get())) {
        const char* name = cups.ippGetName(a);
        if (!name) continue;
        const std::string_view attribute(name);
        if (attribute == "job-id") {
            keep();
            current = {};
            current.id = cups.ippGetInteger(a, 0);
        } else if (attribute == "job-state") {
            current.state = cups.ippGetInteger(a, 0);
        } else if (attribute == "job-state-reasons") {
            for (int i = 0; i < cups.ippGetCount(a); ++i) {
                const char* reason = cups.ippGetString(a, i, nullptr);
                if (!reason) continue;
                if (std::string_view(reason) == "job-incoming") current.incoming = true;
                current.reasons += (current.reasons.empty() ? "" : ",") + std::string(reason);
            }
        }
    }
    keep();
    return job;
}

bool cancel(const std::string& printer, int id, bool verdict) {
    const Cups& cups = *libcups();
    ipp_t* request = queuerequest(IPP_OP_CANCEL_JOB, printer);
    cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    Reply answer;
    const Response response = ask(request, answer, verdict);
    return response && cups.ippGetStatusCode(response.get()) <= IPP_STATUS_OK_CONFLICTING;
}

// How long a job left empty is looked after, and how often it is asked for.
constexpr std::chrono::minutes emptyjobwatched{2};
constexpr std::chrono::milliseconds emptyjobasked{500};
std::atomic<int> emptyjobsunderway{0};

}  // namespace

JobState newestjob(const std::string& printer, int after) {
    JobState none;
    if (!libcups()) none.reply = Reply::none;
    if (!libcups() || keptsilent()) return none;
    return listnewest(printer, after, true);
}

bool canceljob(const std::string& printer, int id) {
    return libcups() && !keptsilent() && cancel(printer, id, true);
}

void cancelleftempty(const std::string& printer, int after) {
    if (!libcups() || after < 0) return;
    ++emptyjobsunderway;
    std::thread([printer, after] {
        // Asked apart from the program's own questions: what a server busy
        // or silent now says later is no verdict on it.
        const Clock::time_point end = Clock::now() + emptyjobwatched;
        while (Clock::now() < end && !platform::answeringdefaults()) {
            // A sender given up on may still be sending the document.
            if (abandoned == 0) {
                const JobState job = listnewest(printer, after, false);
                if (job.reply == Reply::answered && job.listed &&
                    (job.id == 0 || !job.incoming || cancel(printer, job.id, false)))
                    break;
            }
            std::this_thread::sleep_for(emptyjobasked);
        }
        --emptyjobsunderway;
    }).detach();
}

int emptyjobswatched() { return emptyjobsunderway; }

std::string lastrefusal() {
    const Cups* api = libcups();
    if (!api) return "";
    const Cups& cups = *api;
    if (cups.cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return "";
    const char* words = cups.cupsLastErrorString();
    return words && *words ? words : cups.ippErrorString(cups.cupsLastError());
}

}  // namespace gui::printserver
