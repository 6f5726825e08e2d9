#include "exchange/jobtracker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <random>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/state/exchangestate.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/startup/closing.h"
#include "datafiles/records/records.h"
#include "datafiles/settings/settingslines.h"
#include "exchange/jobtrackercall.h"
#include "exchange/jobtrackerreplies.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/recordqueue.h"
#include "platform/files/textcodec.h"
#include "platform/services/http.h"
#include "platform/forms/passwordbox.h"
#include "platform/forms/ui.h"
#include "platform/forms/waitbox.h"

namespace exchange {

namespace {

constexpr const char* tokentitle = "The Job Tracker Module TOKEN is NOT AVAILABLE!";
constexpr const char* notokenmessage = "Job Tracker Module: Login Token not available";

// The four-line question before quitting or going on without the
// service.
void loginrefused() {
    auto& s = app::state().settings;
    app::soundalert();
    const std::string question =
        "You have chosen to use the ZORVA 97 Job Tracker Module\r\n\r\n"
        "However, The Job Tracker Module TOKEN is NOT AVAILABLE!\r\n\r\n"
        "It is suggested you now quit ZORVA 97 and investigate.\r\n\r\n"
        "Quit ZORVA 97?\r\n\r\n";
    const int answer = platform::msgbox(question, platform::vbYesNo + platform::vbCritical, tokentitle);
    // Either way the tracker is off for the run, so that closing the screens
    // neither logs in again nor sends.
    s.jtmloginfailed = true;
    s.jtmusing = false;
    if (answer == platform::vbYes) app::endprogram();
    platform::msgbox(
        "NOTE: The Job Tracker Module is not used for the rest of this ZORVA 97 session.\r\n\r\n"
        "Changes to jobs and releases are kept in the list of pending jobs and sent at the next login, "
        "when the job master screen opens in a later session.\r\n\r\n",
        platform::vbOKOnly + platform::vbCritical, tokentitle);
}

// True for an https address; for any other, the user is asked once in the
// run whether the login may travel unencrypted.
bool plainaddressaccepted(const std::string& url) {
    auto& x = app::exchangestate();
    if (app::sametext(app::leftchars(app::trimnulls(url), 8), "https://")) return true;
    if (!x.jtmplainaddressasked) {
        x.jtmplainaddressasked = true;
        x.jtmplainaddressallowed =
            platform::msgbox("The Job Tracker address " + url +
                                 " is not an https:// address.\r\n\r\n"
                                 "The account name and password would travel over the network unencrypted, "
                                 "readable by anyone on the way.\r\n\r\nSend them anyway?",
                             platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2,
                             "Job Tracker Login Not Encrypted") == platform::vbYes;
    }
    return x.jtmplainaddressallowed;
}

// Why a request got no answer, in words: libcurl's own for what it names
// well, and its bare time-out said as what it is.
std::string noanswerwords(const std::exception& e) {
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    if (error && error->number() == 28 && std::string(e.what()) == "Timeout was reached")
        return "no answer came within the time allowed";
    return e.what();
}

// Sends the request on a thread of its own while the wait box says what
// waits, so that no key is taken without a word meanwhile; a wait given up
// fails as a request that was not answered.
void sendwaiting(platform::Httprequest& request, const std::string* body, const std::string& prompt,
                 const std::string& title) {
    std::atomic<bool> done{false};
    std::atomic<bool> giveup{false};
    std::exception_ptr failure;
    request.abandonwhen(&giveup);
    std::thread worker([&] {
        try {
            if (body) request.send(*body);
            else request.send();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    bool finished = false;
    try {
        finished = platform::waitbox(prompt, title, [&] { return done.load(); });
    } catch (...) {
        giveup = true;
        worker.join();
        request.abandonwhen(nullptr);
        throw;
    }
    if (!finished) giveup = true;
    worker.join();
    request.abandonwhen(nullptr);
    if (failure) std::rethrow_exception(failure);
}

// Why the login's reply gives no token, in words; "" for a token (put
// into authorization) or for the service's own words of a refused
// password, shown as they are.
std::string replyproblem(const std::string& reply, long status, std::string& authorization) {
    constexpr const char* wrong = "WRONG USERNAME OR PASSWORD";
    if (app::sametext(reply, wrong)) {
        app::soundalert();
        platform::msgbox(reply, platform::vbOKOnly + platform::vbCritical, reply);
        return std::string();
    }
    if (status == 401 || status == 403)
        return "The job tracker refused the login: the user name or password was not accepted (HTTP status " +
               std::to_string(status) + ").";
    if (status < 200 || status >= 300)
        return "The job tracker answered the login with an error (HTTP status " + std::to_string(status) + ").";
    if (app::sametext(reply, "false")) return "The job tracker refused the login.";
    if (const auto token = jtmreplytoken(reply)) {
        authorization = "Bearer " + *token;
        return std::string();
    }
    return "The job tracker's reply to the login holds no token.";
}

void refuse(const std::vector<const char*>& problems) {
    app::soundalert();
    for (const char* p : problems) platform::msgbox(p, platform::vbOKOnly + platform::vbExclamation);
}

}  // namespace

std::string jtmjsontext(const std::string& text) { return platform::utf8from1252(app::trimnulls(app::sqltext(text))); }

std::string jtmpathpart(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

// Once for an outage: the first failure is told, the next ones are not
// until the service answers again; and once in a round, whatever requests
// of the round it answers in between.
void tellfailure(const std::string& title, const std::string& what, const std::string& method,
                 const std::string& url) {
    auto& x = app::exchangestate();
    if (x.jtmnoanswertold || x.jtmroundtold) return;
    x.jtmnoanswertold = true;
    if (x.jtmrounds > 0) x.jtmroundtold = true;
    platform::msgbox(what + ":\r\n\r\n" + method + " " + url +
                         "\r\n\r\nNothing was changed on it. A change to a job or release that was not sent "
                         "is kept in the list of pending jobs and sent when the job master screen opens with "
                         "the job tracker answering.\r\nThis is told once until the job tracker answers again.",
                     platform::vbOKOnly + platform::vbExclamation, title);
}

}  // namespace

void jtmtellunreadable(const std::string& method, const std::string& url) {
    tellfailure("Job Tracker Error", "The job tracker's reply could not be read", method, url);
}

std::optional<std::string> jtmrequest(const std::string& method, const std::string& url, const std::string* body,
                                      const Jtmasked* lookup) {
    auto& x = app::exchangestate();
    // The round already waited once on a silent service.
    if (x.jtmroundunanswered) return std::nullopt;
    long status = 0;
    std::string reply;
    try {
        platform::Httprequest request;
        request.open(method, url);
        request.setrequestheader("Authorization", x.jtmauthorization);
        request.setrequestheader("content-type", "application/json");
        sendwaiting(request, body,
                    "Waiting for the job tracker to answer:\r\n" + method + " " + url +
                        "\r\n\r\nKeys typed meanwhile are not taken.\r\n\r\n"
                        "Give Up ends the wait as if it had not answered: a change is kept in the list of pending "
                        "jobs and sent later.",
                    "Job Tracker - Waiting");
        status = request.status();
        reply = request.responsetext();
    } catch (const std::exception& e) {
        // No answer is no answer: the caller must never read it as the
        // service's word (a lookup that timed out is not "no such job").
        if (x.jtmrounds > 0) x.jtmroundunanswered = true;
        tellfailure("Job Tracker Not Answering", "The job tracker did not answer (" + noanswerwords(e) + ")", method,
                    url);
        return std::nullopt;
    }
    if (status >= 200 && status < 300) {
        // A page where a lookup's reply belongs (a proxy's, say), or JSON
        // that is not the record asked, is no answer of the service either.
        if (lookup && !jtmreplyholds(reply, *lookup)) {
            jtmtellunreadable(method, url);
            return std::nullopt;
        }
        x.jtmnoanswertold = false;
        return reply;
    }
    // The service's own word that it does not hold the record; anything
    // else (a proxy's error page for a service restarting) says nothing.
    // It does not show the service answering: a wrong address answers 404
    // to everything, and its failures are told once.
    if ((status == 404 || status == 410) && (method == "GET" || method == "DELETE")) return std::string();
    tellfailure("Job Tracker Error", "The job tracker answered with an error (HTTP status " + std::to_string(status) + ")",
                method, url);
    return std::nullopt;
}

std::string jtmurl(const std::string& path) { return app::state().settings.jtmbaseurl + path; }

bool jtmtokenheld() { return !app::isblank(app::exchangestate().jtmauthorization); }

void jtmlogin() {
    auto& x = app::exchangestate();
    if (!app::isblank(x.jtmauthorization)) return;
    const std::string user = datafiles::strippedsettingsvalue(app::state().settings, 484);
    // An account and password go out over an address that is not https only
    // once the user has been told, and agreed.
    if ((!user.empty() || !x.jtmpassword.empty()) && !plainaddressaccepted(jtmurl("users/login"))) {
        loginrefused();
        return;
    }
    // Asked once a run, only where the site names an account.
    if (!user.empty() && !x.jtmpasswordasked) {
        x.jtmpassword = platform::passwordbox("Job tracker password for " + user + ":", "Job Tracker Login");
        x.jtmpasswordasked = true;
    }
    // The account and password go as they are, quotes and all. The library
    // writes UTF-8; the request sends the program's Windows-1252 as UTF-8.
    const std::string body = platform::cp1252fromutf8(
        nlohmann::ordered_json{{"userName", platform::utf8from1252(user)},
                               {"passWord", platform::utf8from1252(x.jtmpassword)}}
            .dump());
    const std::string url = jtmurl("users/login");
    // What kept the login from going through, in words.
    std::string problem;
    std::string reply;
    long status = 0;
    try {
        platform::Httprequest request;
        request.open("POST", url);
        request.setrequestheader("content-type", "application/json");
        sendwaiting(request, &body,
                    "Waiting for the job tracker to answer the login:\r\n" + url +
                        "\r\n\r\nKeys typed meanwhile are not taken.\r\n\r\n"
                        "Give Up counts the login as failed: changes are kept in the list of pending jobs and "
                        "sent at the next login.",
                    "Job Tracker Login - Waiting");
        reply = request.responsetext();
        status = request.status();
    } catch (const std::exception& e) {
        problem = "The job tracker did not answer the login (" + noanswerwords(e) + "):\r\n" + url;
    }
    x.jtmauthorization.clear();
    if (problem.empty()) problem = replyproblem(reply, status, x.jtmauthorization);
    if (!problem.empty()) platform::msgbox(problem, platform::vbOKOnly + platform::vbExclamation, "Job Tracker Login");
    if (app::isblank(x.jtmauthorization)) loginrefused();
}

std::optional<std::string> jtmget(const std::string& url, const std::string& jobnumber,
                                  const std::string& releasenumber) {
    const bool millcert = url.find("millcerts/") != std::string::npos;
    const bool nojob = !millcert && app::isblank(jobnumber);
    if (!jtmready(nojob, false)) return std::string();
    const Jtmasked asked{Jtmasked::Kind::document, jobnumber, releasenumber};
    return jtmrequest("GET", url, nullptr, &asked);
}

std::optional<std::string> jtmgetjob(const std::string& jobnumber) {
    const bool nojob = app::isblank(jobnumber);
    if (!jtmready(nojob, false)) return std::string();
    const Jtmasked asked{Jtmasked::Kind::job, app::trimnulls(jobnumber), std::string()};
    return jtmrequest("GET", jtmurl("jobs/" + jtmpathpart(asked.job)), nullptr, &asked);
}

std::optional<std::string> jtmgetrelease(const std::string& releasenumber, const std::string& jobnumber) {
    const bool norelease = app::isblank(releasenumber);
    if (!jtmready(false, norelease)) return std::string();
    const std::string path = "releases/" + jtmpathpart(app::trimnulls(jobnumber)) + "/" +
                             jtmpathpart(app::trimnulls(releasenumber));
    const Jtmasked asked{Jtmasked::Kind::release, app::trimnulls(jobnumber), app::trimnulls(releasenumber)};
    return jtmrequest("GET", jtmurl(path), nullptr, &asked);
}

std::string jtmdeletejobrelease(const std::string& releasenumber, const std::string& jobnumber, bool wholejob,
                                Jtmchange* change) {
    const std::string release = app::trimnulls(releasenumber);
    const std::string job = app::trimnulls(jobnumber);
    const bool nojob = job.empty();
    // A whole job needs no release number: it is not named as missing then.
    const bool norelease = !wholejob && release.empty();
    std::optional<Jtmchange> own;
    if (!change && !nojob && !norelease) change = &own.emplace(jtmdeletionline(job, wholejob ? std::string() : release));
    if (!jtmready(nojob, norelease)) return std::string();
    const std::string path =
        wholejob ? "jobs/" + jtmpathpart(job) : "releases/" + jtmpathpart(job) + "/" + jtmpathpart(release);
    Jtmround round;
    const std::string empty;
    const auto reply = jtmrequest("DELETE", jtmurl(path), &empty);
    if (!reply) change->failed();
    else change->taken();
    return reply.value_or(std::string());
}

bool jtmready(bool nojob, bool norelease) {
    jtmlogin();
    const bool notoken = !jtmtokenheld();
    if (!notoken && !nojob && !norelease) return true;
    std::vector<const char*> problems;
    if (notoken) problems.push_back(notokenmessage);
    if (nojob) problems.push_back("Job number empty");
    if (norelease) problems.push_back("Release number empty");
    refuse(problems);
    return false;
}

const char* jtmnotokenmessage() { return notokenmessage; }

std::string jtmpendinglistpath() {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\JOBTRACKER\\QRNjobspending.txt";
}

void jtmtellpendingfailure(const platform::Error& e, const std::string& what) {
    const std::string path = jtmpendinglistpath();
    platform::skipfailure([&] {
        platform::msgbox("The list of changes waiting for the job tracker, " + path + ", " + what + ":\r\n" +
                             e.what(),
                         platform::vbOKOnly + platform::vbExclamation, "Job Tracker");
    });
}

namespace {

// The list with the line at its end, a list whose last line lacks its end
// getting one, so that lines never run together.
std::string withline(const std::string& list, const std::string& line) {
    if (!list.empty() && list.back() != '\n' && list.back() != '\r') return list + "\r\n" + line + "\r\n";
    return list + line + "\r\n";
}

// One step on the shared list under its lock, the list's folder made when
// missing; a step that keeps failing throws platform::Error.
void updatependinglist(const std::function<std::string(const std::string&)>& change) {
    const std::string path = jtmpendinglistpath();
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    platform::checkqueuefile(path);
    app::retryfilestep([&] {
        if (!app::folderexists(folder)) app::makefolder(folder);
        platform::queueupdate(path, change);
    });
}

bool listholds(const std::string& list, const std::string& line) {
    for (const std::string& listed : platform::splitlines(list))
        if (listed == line) return true;
    return false;
}

constexpr std::size_t markdigits = 16;

// A mark no other change has, on this station or another.
std::string newmark() {
    static const char* hex = "0123456789ABCDEF";
    std::random_device random;
    std::string mark = "@";
    for (std::size_t i = 0; i < markdigits / 8; ++i) {
        uint32_t bits = random();
        for (int d = 0; d < 8; ++d, bits >>= 4) mark += hex[bits & 15];
    }
    return mark;
}

// The change as the user knows it.
std::string changetext(const std::string& entry) {
    const std::string mark = "DELETE\t";
    if (entry.rfind(mark, 0) != 0) return "the change to job " + entry;
    const std::string rest = entry.substr(mark.size());
    const std::size_t tab = rest.find('\t');
    const std::string job = rest.substr(0, tab);
    const std::string release = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
    if (release.empty()) return "the deletion of job " + job;
    return "the deletion of release " + release + " of job " + job;
}

}  // namespace

std::string jtmpendingentry(const std::string& line) {
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos || line.size() - tab != markdigits + 2 || line[tab + 1] != '@') return line;
    for (std::size_t i = tab + 2; i < line.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return line;
    return line.substr(0, tab);
}

void jtmaddpendingjob(const std::string& jobnumber) { Jtmchange change(app::trimnulls(jobnumber)); }

std::string jtmdeletionline(const std::string& jobnumber, const std::string& releasenumber) {
    return "DELETE\t" + app::trimnulls(jobnumber) + "\t" + app::trimnulls(releasenumber);
}

void jtmqueuedeletion(const std::string& jobnumber, const std::string& releasenumber) {
    Jtmchange change(jtmdeletionline(jobnumber, releasenumber));
}

Jtmchange::Jtmchange(const std::string& entry) : entry_(entry) {
    // The list being sent holds its lines already.
    if (app::exchangestate().jtmsendingqueued) return;
    line_ = entry_ + "\t" + newmark();
    try {
        updatependinglist([&](const std::string& list) { return withline(list, line_); });
        listed_ = true;
    } catch (const platform::Error& e) {
        jtmtellpendingfailure(e, "could not be written: " + changetext(entry_) +
                                     " is saved and sent, but should the job tracker not take it, it is not "
                                     "kept for a later sending");
    }
}

void Jtmchange::taken() {
    if (line_.empty()) return;
    const std::string line = line_;
    line_.clear();
    try {
        updatependinglist([&](const std::string& list) {
            std::string out;
            bool removed = false;
            for (const std::string& listed : platform::splitlines(list)) {
                if (!removed && listed == line) {
                    removed = true;
                    continue;
                }
                out += listed + "\r\n";
            }
            return removed ? out : list;
        });
    } catch (const platform::Error& e) {
        if (listed_)
            jtmtellpendingfailure(e, "could not be written: " + changetext(entry_) +
                                         ", which the job tracker took, stays on it and is sent again");
    }
}

void Jtmchange::failed() {
    ++app::exchangestate().jtmsendfailures;
    if (line_.empty()) return;
    try {
        updatependinglist([&](const std::string& list) { return listholds(list, line_) ? list : withline(list, line_); });
    } catch (const platform::Error& e) {
        // A line that could not be written at first was told then.
        if (listed_)
            jtmtellpendingfailure(e, "could not be written: " + changetext(entry_) +
                                         ", which the job tracker did not take, is not kept for a later sending");
    }
    line_.clear();
}

Jtmround::Jtmround() { ++app::exchangestate().jtmrounds; }

Jtmround::~Jtmround() {
    auto& x = app::exchangestate();
    if (--x.jtmrounds <= 0) {
        x.jtmrounds = 0;
        x.jtmroundunanswered = false;
        x.jtmroundtold = false;
    }
}

}  // namespace exchange
