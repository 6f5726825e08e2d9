#pragma once
// The ASA bar list export: the bar list file of the open release written
// as a text file of fixed-column records (1A job, the 2R/2P bend shapes, 8,
// 3A release, 3B reference, 0 comments, the 6R/6P/6M bars, 8 WEIGHT) in
// the ASA folder (settings line 386, "c:\asafiles" when blank) or its
// location-code subfolder. One call is one run with its questions.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace exchange {

// True when the file was written. False when the user stopped the run, the
// bar list file could not be read, or the folder or the file could not be
// written (said in a message naming the path; no partial file remains).
// The current job and release take the header of the bar list file;
// writtento, when given, the path of the file written (its folder may be
// the location-code subfolder).
bool createasabarlist(const std::string& barlistfile, std::string asafilename, const std::string& asajobnumber,
                      const std::string& asareleasenumber, const std::string& asacontrolcode,
                      datafiles::Jobrecord& asajob, datafiles::Releaserecord& asarelease,
                      std::string* writtento = nullptr);

// The records of the lines (from 1) as the run builds them, before their
// trailing blanks go: for the run and for tests.
struct Asarun {
    std::string jobnumber, releasenumber, controlcode, reference;
    std::vector<std::string> comments;
    bool untranslatedt3 = false;
    bool translatet3a = false;
};
std::vector<std::string> asarecords(std::vector<datafiles::Barline>& lines, const Asarun& run, double& totalweight);

}  // namespace exchange
