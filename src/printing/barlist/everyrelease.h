#pragma once
// The bar lists of every release of a job, printed one after another into
// one document: the choices and printer dialogs come with the first
// release that has lines to print, the preview once after the last.
#include <array>
#include <string>

namespace printing {

// What to print when no job number is given: up to 30 bar list names.
struct Releaselistparam {
    std::array<std::string, 31> releases;  // from index 1
};

// Prints, in release-file order, the bar list of every release of the job
// whose number is not blank (with a blank job number, of every name in
// param). A release whose bar list file is missing or has no line to print
// is passed over without a word. The run flags (everyreleaserun,
// firstreleaseprint, lastreleaseprint) and the union rule are as before
// afterwards, whatever happened. The current job and release are those of
// the last file read.
void printbarlistforeveryrelease(Releaselistparam& param, std::string& jobnumber);

}  // namespace printing
