#pragma once
// Starting and ending a print document on the print surface.
#include <string>

namespace printing {

// Letter paper for the document about to start (the caller starts it).
void printstartdoc();
// Ends the document when one is open; nothing otherwise.
void printenddoc();

// A document's name: the printout followed by the release ("Bar List -
// Release 1001-2"), else by the job ("Estimating List - Job 1001"), else the
// printout alone.
std::string printouttitle(const std::string& printout, const std::string& release, const std::string& job);
// Names the document just started on the print surface by printouttitle.
void nameprintout(const std::string& printout, const std::string& release, const std::string& job);
// The same with the open release and job; wholejob leaves the release out.
void nameprintout(const std::string& printout, bool wholejob = false);

}  // namespace printing
