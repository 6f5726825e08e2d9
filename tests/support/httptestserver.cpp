/*
 * Plays a scripted HTTP server on a loopback socket inside the test process. The constructor
 * binds, listens and starts one thread; that thread accepts a client, reads one request, records
 * it, calls the hook, takes the next script entry and acts on it, and then closes the connection.
 * The test queues entries and reads the record from its own thread, so mutex_ guards the script,
 * the record and the hook, while the stop flag and the drip count are atomics. An entry must be
 * queued before the server reaches for it, since an empty script does not wait but answers 200 at
 * once.
 */
#include "httptestserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Waits up to ms for the socket to be readable.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and an error (-1) both read as not readable. A closed connection counts as
    // readable, and the recv that follows then tells of the end.
    return ::poll(&p, 1, ms) > 0;
}
}  // namespace

std::string HttpTestServer::Request::header(const std::string& name) const {
    // The first match wins when a header is repeated.
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return "";
}

HttpTestServer::HttpTestServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which getsockname reads back below for url().
    a.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 8) != 0)
        throw std::runtime_error("cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, since run() polls listener_ at once. The socket already listens, so a client
    // that connects before the thread runs waits in the backlog.
    thread_ = std::thread([this] { run(); });
}

HttpTestServer::~HttpTestServer() {
    // The flag goes up before the join, and the listener closes after it, so the thread never
    // polls a closed descriptor. A hook that still holds a request holds up the join too.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

std::string HttpTestServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

HttpTestServer& HttpTestServer::reply(const std::string& body, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Scripted::Kind::Reply, body, status});
    return *this;
}

HttpTestServer& HttpTestServer::closewithoutreply() {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Scripted::Kind::Close, "", 200});
    return *this;
}

HttpTestServer& HttpTestServer::staysilent() {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Scripted::Kind::Silent, "", 200});
    return *this;
}

HttpTestServer& HttpTestServer::drip(const std::string& body, int pausems) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Scripted::Kind::Drip, body, 200, pausems});
    return *this;
}

HttpTestServer& HttpTestServer::onrequest(std::function<void(const Request&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
    return *this;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> HttpTestServer::lines() const {
    std::vector<std::string> out;
    // requests() takes the lock itself; locking mutex_ here as well would deadlock, as it is not
    // recursive.
    for (const auto& r : requests()) out.push_back(r.method + " " + r.path);
    return out;
}

void HttpTestServer::run() {
    while (!stopping_) {
        // The short wait bounds how long a raised stopping_ goes unseen.
        if (!readable(listener_, 50)) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        serve(client);
        ::close(client);
    }
}

void HttpTestServer::serve(int client) {
    using clock = std::chrono::steady_clock;
    // One deadline for the whole exchange: reading, the hook's time, and a silent or dripping
    // answer all draw on the same 20 seconds.
    const auto deadline = clock::now() + std::chrono::seconds(20);
    std::string data;
    std::size_t headend = std::string::npos;
    std::size_t length = 0;
    char buf[4096];
    // Reads the head, then the body its Content-Length announces.
    while (!stopping_ && clock::now() < deadline) {
        // headend is where the blank line's four bytes start. With a head of 60 bytes and a
        // Content-Length of 5, reading ends at 69 bytes; without the header, length stays 0 and
        // the head alone is enough.
        if (headend != std::string::npos && data.size() >= headend + 4 + length) break;
        if (!readable(client, 50)) continue;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        // A client gone before its request is whole leaves no record and uses up no script entry.
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        if (headend == std::string::npos) {
            // Searched from the start each time, so an end of head split between two reads is
            // still found.
            headend = data.find("\r\n\r\n");
            if (headend != std::string::npos) {
                const std::string head = lower(data.substr(0, headend));
                // The leading line break ties the match to the start of a line, so
                // "X-Content-Length:" does not pass for it. The 17 below is the length of this
                // search text.
                const std::size_t p = head.find("\r\ncontent-length:");
                if (p != std::string::npos) length = std::stoul(head.substr(p + 17));
            }
        }
    }
    if (headend == std::string::npos) return;

    Request r;
    std::size_t lineend = data.find("\r\n");
    // For "POST /users/login HTTP/1.1" the spaces are at 4 and 17, which gives the method 4
    // characters and the path the 12 from position 5.
    const std::string first = data.substr(0, lineend);
    const std::size_t s1 = first.find(' ');
    const std::size_t s2 = first.find(' ', s1 + 1);
    r.method = first.substr(0, s1);
    r.path = first.substr(s1 + 1, s2 - s1 - 1);
    std::size_t pos = lineend + 2;
    while (pos < headend) {
        std::size_t e = data.find("\r\n", pos);
        if (e == std::string::npos || e > headend) e = headend;
        const std::string line = data.substr(pos, e - pos);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            r.headers.emplace_back(line.substr(0, colon), line.substr(v));
        }
        pos = e + 2;
    }
    r.body = data.substr(headend + 4, length);

    // Copied under the lock but called outside it, so that the hook may itself call reply() or
    // requests(), which lock mutex_.
    std::function<void(const Request&)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
        hook = hook_;
    }
    if (hook) hook(r);
    // Taken after the hook has returned, so a hook can still queue the answer to the very request
    // it was given.
    Scripted next{Scripted::Kind::Reply, "", 200};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!script_.empty()) {
            next = script_.front();
            script_.pop_front();
        }
    }
    if (next.kind == Scripted::Kind::Close) return;
    if (next.kind == Scripted::Kind::Silent) {
        // Until the client gives up (it closes) or the server stops.
        while (!stopping_ && clock::now() < deadline) {
            if (readable(client, 50) && ::recv(client, buf, sizeof buf, 0) <= 0) return;
        }
        return;
    }
    if (next.kind == Scripted::Kind::Drip) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                 std::to_string(next.body.size()) + "\r\nConnection: close\r\n\r\n";
        // Without MSG_NOSIGNAL, a send to a client that has closed would raise SIGPIPE and end the
        // test process.
        if (::send(client, head.data(), head.size(), MSG_NOSIGNAL) <= 0) return;
        // The wait for the client to close doubles as the pause, and comes before the first byte
        // too: ten bytes at 100 ms take about a second.
        for (const char c : next.body) {
            // The client gone (it closed, or reset the connection) ends it.
            if (stopping_ || clock::now() >= deadline ||
                (readable(client, next.pausems) && ::recv(client, buf, sizeof buf, 0) <= 0))
                return;
            if (::send(client, &c, 1, MSG_NOSIGNAL) != 1) return;
            ++dripped_;
        }
        return;
    }
    const char* reason = next.status == 200   ? "OK"
                         : next.status == 404 ? "Not Found"
                         : next.status == 502 ? "Bad Gateway"
                         : next.status == 503 ? "Service Unavailable"
                                              : "Status";
    const char* type = !next.body.empty() && next.body[0] == '<' ? "text/html" : "text/plain";
    const std::string reply = "HTTP/1.1 " + std::to_string(next.status) + " " + reason +
                              "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                              std::to_string(next.body.size()) + "\r\nConnection: close\r\n\r\n" + next.body;
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace testsupport
