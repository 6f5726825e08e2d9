#pragma once
// The D.O.T. block that heads the first page of the cut sheet (style 5)
// and of each landscape copy: three columns of three captioned values (the
// agency's number, ID number and delivery or fab date; the inspector,
// contact and phone, or the load and release colours and the release
// symbol; input by, detailer and phone). Both printouts take their texts
// here and place them on their own pages.
#include <array>
#include <string>

#include "datafiles/records/records.h"

namespace printing {

struct Dotblockitem {
    std::string caption;
    std::string value;
};

// Items 1 to 9 (column 1 rows 1 to 3, then columns 2 and 3; element 0
// unused), each replaced by the extra heading item of its number when those
// are on; the third column's values cut to 16 characters. alternative: the
// fab date and the load and release colours and symbol in place of the
// delivery date, inspector, contact and phone.
std::array<Dotblockitem, 10> dotblockitems(const datafiles::Jobrecord& job, const datafiles::Releaserecord& release,
                                           bool alternative);
// A four-digit year of the 1990s or 2000s shortened to two digits
// (12/31/1999 gives 12/31/99, 12/20/2005 gives 12/20/05).
std::string shortyear(const std::string& date);

}  // namespace printing
