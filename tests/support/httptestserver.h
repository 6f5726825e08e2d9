#pragma once
// An HTTP/1.1 server of the tests on 127.0.0.1 (a free port, a thread of
// the test process). It records each request and answers the scripted
// replies in order (an empty body once the script runs out); a reply may
// instead close the connection without answering, or stay silent until the
// client gives up, or drip its body a byte at a time; a reply may carry an
// error status. Every wait is bounded and the server stops with the
// object.
//
//     HttpTestServer server;
//     server.reply("{\"token\":\"abc\"}").reply("");
//     ... base address server.url() ...
//     EXPECT_EQ(server.requests()[0].path, "/users/login");
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class HttpTestServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
        std::string body;
        // The header's value; "" when absent (names compared ignoring case).
        std::string header(const std::string& name) const;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string url() const;
    // A reply with status 200, or the status given (a body starting with
    // "<" goes as an HTML page).
    HttpTestServer& reply(const std::string& body, int status = 200);
    HttpTestServer& closewithoutreply();
    HttpTestServer& staysilent();
    // A reply of status 200 whose head announces the whole body, the body
    // then sent a byte at a time pausems apart, until the client gives up.
    HttpTestServer& drip(const std::string& body, int pausems);
    // The bytes of dripped bodies sent so far.
    std::size_t dripped() const { return dripped_; }
    // Called on the server's thread with each request once it is recorded,
    // before it is answered: a test may hold the answer there (the server
    // answers one request at a time).
    HttpTestServer& onrequest(std::function<void(const Request&)> hook);
    // Requests received so far ("METHOD /path").
    std::vector<Request> requests() const;
    std::vector<std::string> lines() const;

private:
    struct Scripted {
        enum class Kind { Reply, Close, Silent, Drip } kind;
        std::string body;
        int status = 200;
        int pausems = 0;
    };
    void run();
    void serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> dripped_{0};
    mutable std::mutex mutex_;
    std::deque<Scripted> script_;
    std::vector<Request> requests_;
    std::function<void(const Request&)> hook_;
    std::thread thread_;
};

}  // namespace testsupport
