#pragma once
// The keys of the job master screen's sorts, one per job 1 to n (keys
// from index 1), as finishsort sorts them.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace jobs {

// Job numbers: "5A120" -> "5000120" when every number is a digit and a
// letter, "ABC12" -> "00012" when every number is three letters and a
// number, else eight digits for a number and the upper-cased first eight
// characters for other texts.
std::vector<std::string> jobnumbersortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n);
// Contractors (company indexes when bycompany), each followed by the job's
// line, so that jobs of one contractor keep their order.
std::vector<std::string> contractorsortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n,
                                            bool bycompany);
// Unshipped pounds, right-justified in 12 characters.
std::vector<std::string> unshippedsortkeys(const std::vector<datafiles::Jobrecord>& jobs, int32_t n);

}  // namespace jobs
