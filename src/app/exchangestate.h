#pragma once
// Program-wide state of the outside links that lives for the whole run:
// the job tracker's login. Part of the program-wide state: resetstate()
// starts it afresh.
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
};

ExchangeState& exchangestate();

}  // namespace app
