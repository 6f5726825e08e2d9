#include "exchange/jobtracker.h"

#include <algorithm>
#include <cstdio>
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
        "NOTE: The Job Tracker Module web data WILL NOT BE UPDATED\r\n"
        "for the duration of this ZORVA 97 session!\r\n\r\n",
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
        if (body) request.send(*body);
        else request.send();
        status = request.status();
        reply = request.responsetext();
    } catch (const std::exception& e) {
        // No answer is no answer: the caller must never read it as the
        // service's word (a lookup that timed out is not "no such job").
        if (x.jtmrounds > 0) x.jtmroundunanswered = true;
        tellfailure("Job Tracker Not Answering", "The job tracker did not answer (" + std::string(e.what()) + ")",
                    method, url);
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
    bool failed = false;
    std::string reply;
    try {
        platform::Httprequest request;
        request.open("POST", jtmurl("users/login"));
        request.setrequestheader("content-type", "application/json");
        request.send(body);
        reply = request.responsetext();
    } catch (const platform::Error& e) {
        failed = true;
        platform::msgbox((e.number() >= 0 ? " " : "") + std::to_string(e.number()) + "  " + e.what());
    } catch (const std::exception& e) {
        failed = true;
        platform::msgbox(std::string(" 0  ") + e.what());
    }
    constexpr const char* wrong = "WRONG USERNAME OR PASSWORD";
    if (!failed && app::sametext(reply, wrong)) {
        app::soundalert();
        platform::msgbox(reply, platform::vbOKOnly + platform::vbCritical, reply);
    }
    x.jtmauthorization.clear();
    if (!failed && !app::isblank(reply) && !app::sametext(reply, "false") && !app::sametext(reply, wrong)) {
        // A reply without a token is a login that did not go through.
        if (const auto token = jtmreplytoken(reply)) x.jtmauthorization = "Bearer " + *token;
        else platform::msgbox(" 0  The job tracker's login reply holds no token");
    }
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

std::string jtmdeletejobrelease(const std::string& releasenumber, const std::string& jobnumber, bool wholejob) {
    const std::string release = app::trimnulls(releasenumber);
    const std::string job = app::trimnulls(jobnumber);
    const bool nojob = job.empty();
    // A whole job needs no release number: it is not named as missing then.
    const bool norelease = !wholejob && release.empty();
    std::optional<Jtmwriteahead> ahead;
    if (!nojob && !norelease) ahead.emplace(jtmdeletionline(job, wholejob ? std::string() : release));
    if (!jtmready(nojob, norelease)) return std::string();
    const std::string path =
        wholejob ? "jobs/" + jtmpathpart(job) : "releases/" + jtmpathpart(job) + "/" + jtmpathpart(release);
    Jtmround round;
    const std::string empty;
    const auto reply = jtmrequest("DELETE", jtmurl(path), &empty);
    if (!reply) jtmqueuedeletion(job, wholejob ? std::string() : release);
    else ahead->taken();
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

namespace {

// Appends the line to the pending list; with once, not when the list holds
// it already. True when it was added. The list is shared by the stations:
// the look and the append are one step under its lock.
bool addpendingline(const std::string& line, bool once) {
    const std::string path = jtmpendinglistpath();
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    platform::checkqueuefile(path);
    bool added = false;
    app::retryfilestep([&] {
        if (!app::folderexists(folder)) app::makefolder(folder);
        platform::queueupdate(path, [&](const std::string& list) {
            added = false;
            if (once) {
                for (const std::string& listed : platform::splitlines(list))
                    if (listed == line) return list;
            }
            added = true;
            // A list whose last line lacks its end gets one, so numbers never run together.
            if (!list.empty() && list.back() != '\n' && list.back() != '\r') return list + "\r\n" + line + "\r\n";
            return list + line + "\r\n";
        });
    });
    return added;
}

// Appends the line unless the list holds it twice already: a change that
// could not be sent whose line another station's change listed first,
// which that station takes off once the service took its own.
void addpendingcopy(const std::string& line) {
    const std::string path = jtmpendinglistpath();
    platform::checkqueuefile(path);
    app::retryfilestep([&] {
        platform::queueupdate(path, [&](const std::string& list) {
            const auto lines = platform::splitlines(list);
            if (std::count(lines.begin(), lines.end(), line) >= 2) return list;
            if (!list.empty() && list.back() != '\n' && list.back() != '\r') return list + "\r\n" + line + "\r\n";
            return list + line + "\r\n";
        });
    });
}

// Takes the line off the pending list once (the first of its kind).
void removependingline(const std::string& line) {
    const std::string path = jtmpendinglistpath();
    platform::checkqueuefile(path);
    app::retryfilestep([&] {
        platform::queueupdate(path, [&](const std::string& list) {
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
    });
}

void queueline(const std::string& line) {
    auto& x = app::exchangestate();
    ++x.jtmsendfailures;
    // The list being sent keeps the line itself.
    if (x.jtmsendingqueued) return;
    addpendingline(line, true);
}

}  // namespace

void jtmaddpendingjob(const std::string& jobnumber) { addpendingline(jobnumber, false); }

void jtmqueuejob(const std::string& jobnumber) { queueline(app::trimnulls(jobnumber)); }

std::string jtmdeletionline(const std::string& jobnumber, const std::string& releasenumber) {
    return "DELETE\t" + app::trimnulls(jobnumber) + "\t" + app::trimnulls(releasenumber);
}

void jtmqueuedeletion(const std::string& jobnumber, const std::string& releasenumber) {
    queueline(jtmdeletionline(jobnumber, releasenumber));
}

Jtmwriteahead::Jtmwriteahead(const std::string& line) : line_(line) {
    // The list being sent holds its lines already.
    if (app::exchangestate().jtmsendingqueued) return;
    // A list that cannot be written now does not hold the change back: it
    // is sent, and queued as before should it fail.
    auto& here = app::exchangestate().jtmlistedhere;
    platform::skipfailure([&] {
        added_ = addpendingline(line_, true);
        listed_ = !added_ && !here.count(line_);
        if (added_) here.insert(line_);
    });
}

Jtmwriteahead::~Jtmwriteahead() {
    if (taken_ || !listed_) return;
    platform::skipanyfailure([&] {
        addpendingcopy(line_);
        app::exchangestate().jtmlistedhere.insert(line_);
    });
}

void Jtmwriteahead::taken() {
    taken_ = true;
    if (!added_) return;
    added_ = false;
    app::exchangestate().jtmlistedhere.erase(line_);
    // Should the list not be writable now, the line stays: the change is
    // sent again, which the service takes as the same.
    platform::skipfailure([&] { removependingline(line_); });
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
