#pragma once
// The private scheduler reached through a port of the loopback, failing as
// a print server on the network can: cutting the connection when a
// document starts to arrive (and, with cutandgone, listening no more from
// then on), answering on the first connection and then never again (every
// later connection is taken and held without a word), or passing a set
// number of replies and then holding every connection, old and new,
// without another word (stallafter; stallatdocument: from the moment a
// document starts to arrive), or closing, without a word, the
// first connection that asks for a queue's jobs (droplisting), or cutting
// the document and then holding without a word the first question for a
// queue's jobs after it, as a loaded server late to answer
// (cutthenlate), or passing each reply's header at once and what follows
// it a moment later, as a loaded server or a network can (lagbody).
// Everything else passes unchanged.
// release() ends the holding: held and later connections are closed at
// once, so a client still waiting ends.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class PrintServerProxy {
public:
    enum class Fault { cutdocument, cutandgone, answeronce, stallafter, stallatdocument, droplisting, cutthenlate, lagbody };

    // replies: how many replies stallafter passes (stallatdocument: any
    // number).
    PrintServerProxy(std::string socket, Fault fault, int replies = 0)
        : socket_(std::move(socket)), fault_(fault), replieslimit_(fault == Fault::stallatdocument ? INT_MAX : replies) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~PrintServerProxy() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (Link& link : links_) closelink(link);
        if (listener_ >= 0) ::close(listener_);
    }
    PrintServerProxy(const PrintServerProxy&) = delete;
    PrintServerProxy& operator=(const PrintServerProxy&) = delete;

    // The server as CUPS_SERVER names it ("" when the port could not be had).
    std::string server() const { return port_ ? "127.0.0.1:" + std::to_string(port_) : ""; }
    void release() { released_ = true; }
    bool released() const { return released_; }
    // Connections cut as a document arrived.
    int cuts() const { return cuts_; }
    // Replies passed from the scheduler.
    int replies() const { return replies_; }
    // Silent from now on (stallafter).
    void stall() { replieslimit_ = replies_.load(); }
    // Whether a request was held without a reply (stallafter).
    bool stalled() const { return stalled_; }

    // Whether a question for the jobs was dropped (droplisting) or held
    // (cutthenlate).
    bool dropped() const { return dropped_; }

private:
    struct Link {
        int client = -1, upstream = -1;
        bool held = false;
        std::string tail;  // the end of what the client sent, for a mark split between reads
    };

    void closelink(Link& link) {
        if (link.client >= 0) ::close(link.client);
        if (link.upstream >= 0) ::close(link.upstream);
        link.client = link.upstream = -1;
    }

    int connectupstream() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Passes what is waiting from one end to the other; false when the link ends.
    bool pass(Link& link, bool fromclient) {
        char buffer[65536];
        const ssize_t n = ::recv(fromclient ? link.client : link.upstream, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        std::string_view data(buffer, static_cast<std::size_t>(n));
        const bool cutting = fault_ == Fault::cutdocument || fault_ == Fault::cutandgone || fault_ == Fault::cutthenlate;
        if (fromclient && (cutting || fault_ == Fault::stallatdocument)) {
            // A document printed through the plugin is a PDF.
            if ((link.tail + std::string(data)).find("%PDF") != std::string::npos) {
                if (fault_ == Fault::stallatdocument) {
                    // Silent from here on, this connection included.
                    stall();
                    link.held = stalled_ = true;
                    return true;
                }
                ++cuts_;
                if (fault_ == Fault::cutandgone) gone_ = true;
                return false;
            }
            link.tail = std::string(data.substr(data.size() > 4 ? data.size() - 4 : 0));
        }
        if (fromclient && fault_ == Fault::droplisting && !dropped_ &&
            std::string_view(data).find("which-jobs") != std::string_view::npos) {
            dropped_ = true;
            return false;
        }
        if (fromclient && fault_ == Fault::cutthenlate && cuts_ > 0 && !dropped_ &&
            std::string_view(data).find("which-jobs") != std::string_view::npos) {
            dropped_ = true;
            link.held = true;
            return true;
        }
        if (fault_ == Fault::stallafter || fault_ == Fault::stallatdocument) {
            if (fromclient && replies_ >= replieslimit_) {
                // Taken, never passed on: the client waits for its reply.
                link.held = true;
                stalled_ = true;
                return true;
            }
            if (!fromclient && data.starts_with("HTTP/")) ++replies_;
        }
        const int to = fromclient ? link.upstream : link.client;
        if (!fromclient && fault_ == Fault::lagbody) {
            std::size_t head = 0;
            if (data.starts_with("HTTP/")) {
                const std::size_t end = data.find("\r\n\r\n");
                head = end == std::string_view::npos ? data.size() : end + 4;
            }
            if (!sendall(to, data.substr(0, head))) return false;
            if (head == data.size()) return true;
            // Longer than the program's paint slice (16 ms), short enough that
            // Qt's many questions for the printers stay within the bound.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return sendall(to, data.substr(head));
        }
        return sendall(to, data);
    }

    static bool sendall(int to, std::string_view data) {
        for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t m = ::send(to, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (m <= 0) return false;
            sent += static_cast<std::size_t>(m);
        }
        return true;
    }

    void run() {
        int accepted = 0;
        while (!stop_) {
            if (gone_) {
                // Nobody listens any more: every connection is refused.
                for (Link& link : links_) closelink(link);
                ::close(listener_);
                listener_ = -1;
                return;
            }
            if (released_)
                for (Link& link : links_)
                    if (link.held) closelink(link);
            std::vector<pollfd> polls{{listener_, POLLIN, 0}};
            std::vector<std::pair<std::size_t, bool>> owners;  // link, from client
            for (std::size_t i = 0; i < links_.size(); ++i) {
                if (links_[i].client < 0 || links_[i].held) continue;
                polls.push_back({links_[i].client, POLLIN, 0});
                owners.emplace_back(i, true);
                polls.push_back({links_[i].upstream, POLLIN, 0});
                owners.emplace_back(i, false);
            }
            if (::poll(polls.data(), polls.size(), 50) <= 0) continue;
            if (polls[0].revents & POLLIN) {
                if (const int c = ::accept(listener_, nullptr, nullptr); c >= 0) {
                    Link link;
                    link.client = c;
                    ++accepted;
                    if (released_) {
                        ::close(c);
                        continue;
                    }
                    if (fault_ == Fault::answeronce && accepted > 1) link.held = true;
                    if ((fault_ == Fault::stallafter || fault_ == Fault::stallatdocument) && replies_ >= replieslimit_)
                        link.held = stalled_ = true;
                    else if ((link.upstream = connectupstream()) < 0) closelink(link);
                    if (link.client >= 0) links_.push_back(link);
                }
            }
            for (std::size_t p = 1; p < polls.size(); ++p) {
                if (!(polls[p].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Link& link = links_[owners[p - 1].first];
                if (link.client < 0) continue;
                if (!pass(link, owners[p - 1].second)) closelink(link);
            }
        }
    }

    std::string socket_;
    Fault fault_;
    std::atomic<int> replieslimit_;
    int listener_ = -1, port_ = 0;
    std::atomic<bool> stop_{false}, released_{false}, gone_{false}, stalled_{false}, dropped_{false};
    std::atomic<int> cuts_{0}, replies_{0};
    std::vector<Link> links_;
    std::thread thread_;
};

}  // namespace testsupport
