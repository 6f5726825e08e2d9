#pragma once
// The bar lists of every release of a job, printed one after another.
#include <array>
#include <string>

namespace printing {

// What to print, held in memory only: room for up to 30 release names.
// Empty, it means every release of the job.
struct Releaselistparam {
    std::array<std::string, 31> releases;  // from index 1
};

// Prints, in release-file order, the bar list of every release of the job
// whose number is not blank, asking the print choices for the first only.
// Not available in this edition yet: it prints nothing.
void printbarlistforeveryrelease(Releaselistparam& param, std::string& jobnumber);

}  // namespace printing
