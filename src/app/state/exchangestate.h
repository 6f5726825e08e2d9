#pragma once
// Program-wide state of the outside links that lives for the whole run:
// the job tracker's login and upkeep, and the estimating list's pieces flag
// and page state. Part of the program-wide state: resetstate() starts it
// afresh.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct ExchangeState {
    // The "Authorization" header value, "Bearer " and the token; empty
    // while no token is held. Never written to a file.
    std::string jtmauthorization;
    // The password of the run, asked at the first login and kept in memory
    // only.
    std::string jtmpassword;
    bool jtmpasswordasked = false;
    // The user was told, once in the run, that the tracker's address is not
    // https and the login would travel unencrypted; and agreed to it.
    bool jtmplainaddressasked = false;
    bool jtmplainaddressallowed = false;
    // When the periodic step last ran the delivery-date check (the clock's
    // now); unset until the first.
    std::optional<double> jtmgatetime;
    // The job whose releases screen is open on this station ("" when none):
    // the delivery-date check leaves its release file to that screen.
    std::string jtmopenreleasesjob;
    // A request found the service silent or unreachable and the user was
    // told; cleared by the next request it answers, so one outage is told
    // once.
    bool jtmnoanswertold = false;
    // The rounds of requests open (exchange::Jtmround), and whether one of
    // the round's requests went unanswered: the others are then not tried.
    int jtmrounds = 0;
    bool jtmroundunanswered = false;
    // A failure of the open round was told: no other of the round is.
    bool jtmroundtold = false;
    // Sends that failed in the run (each queued), and whether the queued
    // jobs are being sent (a failure then keeps its line).
    int64_t jtmsendfailures = 0;
    bool jtmsendingqueued = false;

    // The weight summary shows piece counts instead of percentages (-1 on).
    int16_t summarypieces = 0;
    // The estimating list's page state, cleared at the start of every run:
    // pages ended so far, something printed on the page being built, the
    // first row under the page heading, the page length in rows, and the
    // factor every printed weight is multiplied by (set when the report's
    // unit differs from the job's).
    int16_t estlistpageno = 0;
    bool estlistpagehascontent = false;
    int16_t estlisttoprow = 0;
    int32_t estlistpagelength = 0;
    bool estlistweightsconverted = false;
    double estlistweightfactor = 0.0;
};

ExchangeState& exchangestate();

}  // namespace app
