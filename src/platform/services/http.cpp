#include "platform/services/http.h"

// Its option checks are macros over the very names called here through
// the library opened at the first request.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/files/textcodec.h"
#include "platform/services/lazylibrary.h"

namespace platform {

namespace {

Httptimeouts& currenttimeouts() {
    static Httptimeouts t;
    return t;
}

#define CURL_FUNCTIONS(X)                                                                                    \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_perform)      \
    X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all) X(curl_easy_getinfo)                  \
    X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle)            \
    X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_info_read) X(curl_multi_strerror)

// libcurl, opened at the first request.
struct Curl {
    CURL_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};

const Curl& curlstartup() {
    static const Curl loaded = [] {
        Curl api = ZORVA_LAZY_LOAD(Curl, "libcurl.so.4", CURL_FUNCTIONS);
        if (api.problem.empty() && api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            api.problem = api.curl_easy_strerror(CURLE_FAILED_INIT);
        return api;
    }();
    if (!loaded.problem.empty()) throw Error(CURLE_FAILED_INIT, loaded.problem);
    return loaded;
}

// libcurl measures stalls in whole seconds.
long wholeseconds(long ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

// The reply as it comes, up to its limit: past it the transfer stops.
struct Received {
    std::string text;
    std::size_t limit = 0;
    bool toolarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* r = static_cast<Received*>(target);
    if (r->text.size() + size * count > r->limit) {
        r->toolarge = true;
        return 0;
    }
    r->text.append(data, size * count);
    return size * count;
}

// A transfer that moves no byte for the stall limit ends: told apart from
// the whole deadline, which is the library's own (its timeout result).
struct Stallwatch {
    const Curl* api = nullptr;
    CURL* curl = nullptr;
    std::chrono::milliseconds limit{0};
    bool connected = false;
    curl_off_t moved = -1;
    std::chrono::steady_clock::time_point last;
    bool stalled = false;
};

int watchstall(void* target, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    (void)dltotal;
    (void)ultotal;
    auto* w = static_cast<Stallwatch*>(target);
    const auto now = std::chrono::steady_clock::now();
    // The connection has its own bound; the stall counts from it on.
    if (!w->connected) {
        curl_off_t connecttime = 0;
        if (w->api->curl_easy_getinfo(w->curl, CURLINFO_CONNECT_TIME_T, &connecttime) != CURLE_OK ||
            connecttime <= 0)
            return 0;
        w->connected = true;
        w->last = now;
    }
    if (dlnow + ulnow != w->moved) {
        w->moved = dlnow + ulnow;
        w->last = now;
        return 0;
    }
    if (w->limit.count() > 0 && now - w->last >= w->limit) {
        w->stalled = true;
        return 1;
    }
    return 0;
}

std::string sizetext(std::size_t bytes) {
    return bytes >= 1048576 && bytes % 1048576 == 0 ? std::to_string(bytes / 1048576) + " MB"
                                                      : std::to_string(bytes) + " bytes";
}

std::string seconds(long ms) {
    const long s = wholeseconds(ms);
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// What a request ended with when the program's end was asked meanwhile,
// or its wait was given up.
constexpr CURLcode abandoned = CURL_LAST;
constexpr const char* endingmessage = "the program is ending: the request was not waited for";
constexpr const char* givenupmessage = "the wait was given up";

// How long a wait on the transfer may go before the end is looked at again,
// should the end's descriptor not wake it.
constexpr int endlook = 100;

// Runs the transfer to its end, or until the program is asked to end (a
// logout, a shutdown): then at once, so that the closing is not held by a
// service that does not answer; or until giveup turns true.
CURLcode performuntilended(const Curl& api, CURL* c, const std::atomic<bool>* giveup) {
    const auto stop = [giveup] { return answeringdefaults() || (giveup && giveup->load()); };
    if (stop()) return abandoned;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(api.curl_multi_init(), api.curl_multi_cleanup);
    if (!multi) throw Error(CURLE_FAILED_INIT, api.curl_easy_strerror(CURLE_FAILED_INIT));
    if (api.curl_multi_add_handle(multi.get(), c) != CURLM_OK)
        throw Error(CURLE_FAILED_INIT, api.curl_easy_strerror(CURLE_FAILED_INIT));
    struct Removed {
        const Curl& api;
        CURLM* multi;
        CURL* c;
        ~Removed() { api.curl_multi_remove_handle(multi, c); }
    } removed{api, multi.get(), c};
    int endfd = endsignaldescriptor();
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        const CURLMcode m = api.curl_multi_perform(multi.get(), &running);
        if (m != CURLM_OK) throw Error(CURLE_FAILED_INIT, api.curl_multi_strerror(m));
        int queued = 0;
        while (CURLMsg* msg = api.curl_multi_info_read(multi.get(), &queued))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) {
                result = msg->data.result;
                running = 0;
            }
        if (running == 0) return result;
        if (stop()) return abandoned;
        curl_waitfd wake{endfd, CURL_WAIT_POLLIN, 0};
        const CURLMcode p = api.curl_multi_poll(multi.get(), endfd >= 0 ? &wake : nullptr, endfd >= 0 ? 1u : 0u,
                                                endlook, nullptr);
        if (p != CURLM_OK) throw Error(CURLE_FAILED_INIT, api.curl_multi_strerror(p));
        // A signal already forgotten (the program went on) leaves the
        // descriptor readable: it no longer wakes the wait.
        if (endfd >= 0 && (wake.revents & CURL_WAIT_POLLIN) && !answeringdefaults()) endfd = -1;
    }
}

}  // namespace

Httptimeouts httptimeouts() { return currenttimeouts(); }

void sethttptimeouts(const Httptimeouts& timeouts) { currenttimeouts() = timeouts; }

void Httprequest::open(const std::string& method, const std::string& url) {
    method_ = method;
    url_ = url;
    headers_.clear();
    response_.clear();
    opened_ = true;
}

void Httprequest::setrequestheader(const std::string& name, const std::string& value) {
    headers_.emplace_back(name, value);
}

void Httprequest::send() { perform(nullptr); }

void Httprequest::send(const std::string& body) { perform(&body); }

void Httprequest::perform(const std::string* body) {
    response_.clear();
    status_ = 0;
    if (!opened_) throw Error(errInvalidCall, "The request was not opened");
    const Curl& api = curlstartup();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(api.curl_easy_init(), api.curl_easy_cleanup);
    if (!curl) throw Error(CURLE_FAILED_INIT, api.curl_easy_strerror(CURLE_FAILED_INIT));
    CURL* c = curl.get();

    struct curl_slist* list = nullptr;
    for (const auto& [name, value] : headers_)
        list = api.curl_slist_append(list, utf8from1252(name + ": " + value).c_str());
    // No waiting for a "100 Continue" that a plain service never sends.
    list = api.curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(list, api.curl_slist_free_all);

    const std::string utf8body = body ? utf8from1252(*body) : std::string();
    const Httptimeouts t = currenttimeouts();
    Received received;
    received.limit = t.replybytes;
    const long deadline =
        t.wholems + (t.bodybytespersecond > 0 ? static_cast<long>(utf8body.size() * 1000 /
                                                                   static_cast<std::size_t>(t.bodybytespersecond))
                                              : 0);

    api.curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    api.curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (method_ == "GET" && !body) api.curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    else api.curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method_.c_str());
    if (body) {
        api.curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(utf8body.size()));
        api.curl_easy_setopt(c, CURLOPT_POSTFIELDS, utf8body.c_str());
        api.curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    api.curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    api.curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);
    api.curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, t.connectms);
    // A send or a reply that stalls for the longer of the two limits ends
    // the request.
    Stallwatch stall;
    stall.api = &api;
    stall.curl = c;
    stall.limit = std::chrono::milliseconds(std::max(t.sendms, t.receivems));
    api.curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api.curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchstall);
    api.curl_easy_setopt(c, CURLOPT_XFERINFODATA, &stall);
    api.curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, deadline);
    api.curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.replybytes));
    api.curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);

    const CURLcode code = performuntilended(api, c, abandon_);
    if (code == abandoned)
        throw Error(static_cast<int>(CURLE_ABORTED_BY_CALLBACK), answeringdefaults() ? endingmessage : givenupmessage);
    if (received.toolarge || code == CURLE_FILESIZE_EXCEEDED)
        throw Error(static_cast<int>(code), "its reply is larger than " + sizetext(t.replybytes) + ", more than a reply is read");
    if (stall.stalled) throw Error(static_cast<int>(CURLE_OPERATION_TIMEDOUT), api.curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    // The library's own time-out once connected is the whole deadline; before
    // it, the connection's.
    if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        if (stall.connected ||
            (api.curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK && connected > 0))
            throw Error(static_cast<int>(code), "no whole reply within " + seconds(deadline));
    }
    if (code != CURLE_OK) throw Error(static_cast<int>(code), api.curl_easy_strerror(code));
    long status = 0;
    if (api.curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) status_ = status;
    response_ = isvalidutf8(received.text) ? cp1252fromutf8(received.text) : received.text;
}

}  // namespace platform
