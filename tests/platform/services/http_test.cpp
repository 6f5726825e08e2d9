// A request's whole deadline and its reply's size limit: a service that
// answers a byte at a time, or with more than a reply may hold, ends the
// request within its bound with the reason; one that is slow but within
// them is read whole.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/services/http.h"

namespace {

// A socket listening on a free port of the loopback.
int loopbacklistener(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 4);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return listener;
}

// One reply to every request, its body written in pieces of a given size
// with a pause after each; the head says the body's whole length, or not
// (the body then ends with the connection).
class Dripserver {
public:
    Dripserver(std::string body, std::size_t piece, int pausems, bool announced = true)
        : body_(std::move(body)), piece_(piece), pausems_(pausems), announced_(announced) {
        listener_ = loopbacklistener(port_);
        thread_ = std::thread([this] { run(); });
    }
    ~Dripserver() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/jobs/1001"; }
    int requests() const { return requests_; }
    // The body's bytes sent so far.
    std::size_t sent() const { return sent_; }

private:
    static bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void run() {
        while (!stopping_) {
            if (!readable(listener_, 50)) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++requests_;
            std::string head;
            char buf[2048];
            while (!stopping_ && head.find("\r\n\r\n") == std::string::npos && readable(client, 2000)) {
                const ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<std::size_t>(n));
            }
            const std::string length =
                announced_ ? "Content-Length: " + std::to_string(body_.size()) + "\r\n" : std::string();
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + length + "Connection: close\r\n\r\n";
            bool open = ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) > 0;
            for (std::size_t at = 0; open && !stopping_ && at < body_.size(); at += piece_) {
                const std::string part = body_.substr(at, piece_);
                open = ::send(client, part.data(), part.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(part.size());
                if (open) sent_ += part.size();
                if (pausems_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pausems_));
            }
            ::close(client);
        }
    }

    std::string body_;
    std::size_t piece_;
    int pausems_;
    bool announced_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

struct Timeouts {
    explicit Timeouts(const platform::Httptimeouts& t) { platform::sethttptimeouts(t); }
    ~Timeouts() { platform::sethttptimeouts({}); }
};

// The error a GET ends with; "" when it is read whole (the reply then in
// text).
std::string get(const std::string& url, std::string* text = nullptr) {
    platform::Httprequest r;
    r.open("GET", url);
    try {
        r.send();
    } catch (const platform::Error& e) {
        return e.what();
    }
    if (text) *text = r.responsetext();
    return "";
}

}  // namespace

// A body at two bytes a second never stalls for the second that ends a
// silent reply, so only the whole deadline ends it; a slow reply that
// arrives within the deadline is read whole.
TEST(HttpBounds, AReplyDrippingPastTheDeadlineEndsAtIt) {
    Timeouts t({1000, 1000, 1000, 2000, 32768, std::size_t{1} << 20});
    {
        Dripserver slow(std::string(400, 'x'), 1, 500);
        const std::string error = get(slow.url());
        const std::size_t sent = slow.sent();
        EXPECT_EQ(error, "no whole reply within 2 seconds");
        // It ended at the deadline, a few bytes in, not when the body was
        // done (200 s).
        EXPECT_LT(sent, std::size_t{40});
        EXPECT_EQ(slow.requests(), 1);
    }
    {
        Dripserver honest(std::string(2000, 'y'), 200, 50);
        std::string text;
        EXPECT_EQ(get(honest.url(), &text), "");
        EXPECT_EQ(text, std::string(2000, 'y'));
    }
}

// A reply past the limit is not read on, whether its length is announced
// or found as it comes, and the reason says the limit. One at the limit is
// read.
TEST(HttpBounds, AReplyLargerThanTheLimitIsNotRead) {
    Timeouts t({1000, 1000, 1000, 20000, 32768, 65536});
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "length announced" : "length not announced");
        Dripserver big(std::string(65537, 'z'), 8192, 0, announced);
        EXPECT_EQ(get(big.url()), "its reply is larger than 65536 bytes, more than a reply is read");
        EXPECT_EQ(big.requests(), 1);
    }
    {
        Dripserver full(std::string(65536, 'z'), 8192, 0);
        std::string text;
        EXPECT_EQ(get(full.url(), &text), "");
        EXPECT_EQ(text.size(), std::size_t{65536});
    }
}

namespace {

// Takes each connection and never answers; counts them.
class Silentserver {
public:
    Silentserver() {
        listener_ = loopbacklistener(port_);
        thread_ = std::thread([this] {
            while (!stopping_) {
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client >= 0) {
                    clients_.push_back(client);
                    ++accepted_;
                    accepted_.notify_all();
                }
            }
        });
    }
    ~Silentserver() {
        stopping_ = true;
        thread_.join();
        for (int c : clients_) ::close(c);
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/jobs/1001"; }
    // Blocks until a connection was taken.
    void waitaccepted() const { accepted_.wait(0); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace

// A request under way when the program is asked to end (a logout) ends
// then, not at its time-outs (a minute here); one asked after the end is
// not sent. Forgotten, the next waits as before.
TEST(HttpBounds, ARequestEndsWhenTheProgramIsAskedToEnd) {
    Timeouts t({60000, 60000, 60000, 60000, 32768, std::size_t{1} << 20});
    Silentserver silent;
    std::thread logout([&] {
        silent.waitaccepted();
        platform::setanswerdefaults(true);
    });
    EXPECT_EQ(get(silent.url()), "the program is ending: the request was not waited for");
    logout.join();
    EXPECT_EQ(get(silent.url()), "the program is ending: the request was not waited for");
    platform::setanswerdefaults(false);
    Dripserver honest("ok", 2, 0);
    std::string text;
    EXPECT_EQ(get(honest.url(), &text), "");
    EXPECT_EQ(text, "ok");
}

// A reply that stops coming is told as a stall, whatever the clocks read;
// only the library's own deadline is told as the whole deadline.
TEST(HttpBounds, AStalledReplyIsNotTheWholeDeadline) {
    Timeouts t({1000, 1000, 1000, 60000, 32768, std::size_t{1} << 20});
    Silentserver silent;
    EXPECT_EQ(get(silent.url()), "Timeout was reached");
}
