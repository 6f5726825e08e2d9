#pragma once
// A job report opens each job it walks as the current job and sets the
// unit modes from it. What it changes of the program is put back however
// the report ends (a normal end, a cancel, an error), so that the
// detailing screen never reads lengths in a mode a report left behind.
#include <cstdint>

#include "datafiles/records/records.h"

namespace jobs {

class Keepprogramstate {
public:
    Keepprogramstate();
    ~Keepprogramstate();
    Keepprogramstate(const Keepprogramstate&) = delete;
    Keepprogramstate& operator=(const Keepprogramstate&) = delete;

private:
    datafiles::Jobrecord currentjob_;
    datafiles::Releaserecord currentrelease_;
    bool sizeimperial_, sizesoftmetric_, sizehardmetric_;
    bool lengthimperial_, lengthmetric_, jobqtrflag_;
    int16_t reportmodeflag1_, reportmodeflag2_, reportmodeflag3_;
};

}  // namespace jobs
