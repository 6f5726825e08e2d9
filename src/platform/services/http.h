#pragma once
// The request object of the job-tracker client, over libcurl: open a
// method and an address, set headers, send (synchronously) and read the
// reply text. Only send fails; it throws platform::Error carrying libcurl's
// code and text (a refused connection: 7, "Couldn't connect to server").
// The reply's HTTP status is kept; its headers are not read. A request
// under way when the program is asked to end (platform::answeringdefaults:
// a logout, a shutdown) ends at once, failing with "the program is ending",
// so that its closing is not held by a service that does not answer.
//
// Texts are Windows-1252 inside the program: a body goes out as UTF-8 and
// the reply comes back the other way. Certificates are verified.
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How long a request may wait, in milliseconds: to connect, and with no
// data moving while it sends or receives. A silent service cannot hold the
// program past them, nor one that answers a byte at a time past the whole
// request's deadline ("no whole reply within ..."): wholems, and for a
// body a second more for each bodybytespersecond of it, so that an upload
// on a slow line still goes.
// A reply larger than replybytes is not read.
struct Httptimeouts {
    long connectms = 60000;
    long sendms = 30000;
    long receivems = 30000;
    long wholems = 60000;
    long bodybytespersecond = 32768;
    std::size_t replybytes = std::size_t{16} << 20;
};
Httptimeouts httptimeouts();
// Tests shorten them; settimeouts({}) restores the defaults.
void sethttptimeouts(const Httptimeouts& timeouts);

class Httprequest {
public:
    void open(const std::string& method, const std::string& url);
    void setrequestheader(const std::string& name, const std::string& value);
    // Sends without a body (a GET) or with one (an empty text still counts
    // as a body: Content-Length 0).
    void send();
    void send(const std::string& body);
    // A send (on a thread of its own) that ends, failing with "the wait
    // was given up", once the flag turns true. Nothing for nullptr.
    void abandonwhen(const std::atomic<bool>* flag) { abandon_ = flag; }
    // The reply received by the last send; empty when none came.
    const std::string& responsetext() const { return response_; }
    // The HTTP status of that reply (200, 404, 503 ...); 0 when none came.
    long status() const { return status_; }

private:
    void perform(const std::string* body);

    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string response_;
    long status_ = 0;
    bool opened_ = false;
    const std::atomic<bool>* abandon_ = nullptr;
};

}  // namespace platform
