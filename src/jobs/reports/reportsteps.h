#pragma once
// Small steps the weight reports of the job master screen share: the
// program modes kept while a report reads files of another mode, the
// number an answer begins with, the job-line number texts and the
// conversion of a metric job's weight totals to pounds.
#include <cstdint>
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/recordtypes.h"

namespace jobs {

// The names the weight reports are written in, and their line end.
namespace reportterms {
using bending::Weighttotalsarray;
using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;
inline const std::string crlf = "\r\n";
}  // namespace reportterms

// The three program modes, put back however the holder ends.
class Keepmodes {
public:
    Keepmodes();
    ~Keepmodes();
    Keepmodes(const Keepmodes&) = delete;
    Keepmodes& operator=(const Keepmodes&) = delete;

private:
    bool estimating_, barlisting_, detailing_;
};

// opt397 and the two report flags of the weight totals, put back however
// the holder ends.
class Keeptotalsflags {
public:
    Keeptotalsflags();
    ~Keeptotalsflags();
    Keeptotalsflags(const Keeptotalsflags&) = delete;
    Keeptotalsflags& operator=(const Keeptotalsflags&) = delete;
    bool opt397() const { return opt397_; }

private:
    bool opt397_;
    int16_t reportmodeflag1_, reportmodeflag3_;
};

// The number the answer begins with, to the nearest whole number (halves to
// even); 0 when it begins with none or does not fit.
int32_t answernumber(const std::string& answer);
// A number as the reports write it: a leading blank, or its minus sign.
std::string spacednumber(int64_t n);

// Offers to copy the report file elsewhere: asks "Export <report> to File"
// under the title (No the default), then for the file's name with
// defaultname offered; a copy that fails sounds the alert and says so.
void offerreportexport(const std::string& report, const std::string& title, const std::string& defaultname);

// Multiplies every non-zero weight (and, with feet, linear-feet) cell of a
// metric job's totals by 2.2046: kilograms to pounds.
void kilogramstopounds(bending::Weighttotalsarray& totals, bool feet);

// Asks a report's first job line, offering offered, or S to pick the jobs
// among jobs. The answer; picked for S, and false where the picking was
// given up (the alert sounded).
bool askfirstjobline(const std::vector<datafiles::Jobrecord>& jobs, const std::string& title,
                     const std::string& offered, std::string& answer, bool& picked);

// The question of the material a report is of (its code, or ALL).
extern const char* const materialprompt;

}  // namespace jobs
