#include "exchange/sqlmirror.h"

#include "datafiles/records.h"

namespace exchange {

namespace {
bool overridden = false;
bool overrideanswer = false;
}  // namespace

bool edbactive() { return overridden && overrideanswer; }

void overrideedbactive(bool on, bool active) {
    overridden = on;
    overrideanswer = active;
}

void EDBputparms(const std::string& username) {}

void EDBputparmsprompts() {}

void EDBfgetahjoblst(std::vector<datafiles::Jobrecord>& jobs) {}

void EDBfputahjoblst(const std::vector<datafiles::Jobrecord>& jobs) {}

void EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases) {}

void EDBfputahrellst(const std::string& jobnumber,
                     const std::vector<datafiles::Releaserecord>& releases) {}

void EDBfgetahbarlst(const std::string& name, std::vector<datafiles::Barline>& lines) {}

void EDBfputahbarlst(const std::string& path, const std::vector<datafiles::Barline>& lines) {}

void EDBfgetahbarlstheaderonly(const std::string& path, datafiles::Jobrecord& job,
                               datafiles::Releaserecord& release) {}

void EDBfputahbarlstheaderonly(const std::string& path, const datafiles::Jobrecord& job,
                               const datafiles::Releaserecord& release) {}

bool EDBLocjobmasfileis(std::string& holder, std::string& since) {
    holder.clear();
    since.clear();
    return false;
}

void EDBLocjobmasfilenow(bool take) {}

// No table to look in while the mirror is not connected.
bool EDBrelexists(const std::string& /*path*/) { return false; }

}  // namespace exchange
