#include "exchange/jobtracker.h"

#include "datafiles/records.h"

namespace exchange {

std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines,
                           const datafiles::Releaserecord& release, const datafiles::Jobrecord& job) {
    return std::string();
}

}  // namespace exchange
