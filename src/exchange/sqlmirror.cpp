#include "exchange/sqlmirror.h"

#include "datafiles/records.h"

namespace exchange {

bool edbactive() { return false; }

void EDBputparms(const std::string& username) {}

void EDBputparmsprompts() {}

void EDBfgetahjoblst(std::vector<datafiles::Jobrecord>& jobs) {}

void EDBfputahjoblst(const std::vector<datafiles::Jobrecord>& jobs) {}

void EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases) {}

void EDBfputahrellst(const std::string& jobnumber,
                     const std::vector<datafiles::Releaserecord>& releases) {}

bool EDBLocjobmasfileis(std::string& holder, std::string& since) {
    holder.clear();
    since.clear();
    return false;
}

void EDBLocjobmasfilenow(bool take) {}

}  // namespace exchange
