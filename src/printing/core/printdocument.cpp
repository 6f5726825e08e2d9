/*
 * Opens, closes and names the document on the print surface. printstartdoc() only sets the paper,
 * and naming is a separate step for the caller once the document has started. Both nameprintout()
 * forms build their text with printouttitle().
 */
#include "printing/core/printdocument.h"

#include "app/language/text.h"
#include "app/state/state.h"
#include "platform/printing/documentname.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

void printstartdoc() { setletterpaper(); }

void printenddoc() {
    platform::Printer& surface = printsurface();
    if (surface.documentopen()) surface.EndDoc();
}

std::string printouttitle(const std::string& printout, const std::string& release, const std::string& job) {
    // The release goes before the job, so a title never carries both.
    if (!app::isblank(release)) return printout + " - Release " + app::trimnulls(release);
    if (!app::isblank(job)) return printout + " - Job " + app::trimnulls(job);
    return printout;
}

void nameprintout(const std::string& printout, const std::string& release, const std::string& job) {
    platform::setdocumentname(printouttitle(printout, release, job));
}

void nameprintout(const std::string& printout, bool wholejob) {
    const auto& core = app::state().core;
    // An empty release makes printouttitle() fall through to the job number: with wholejob set,
    // "Bar List" for job 1001 is named "Bar List - Job 1001".
    nameprintout(printout, wholejob ? std::string() : core.currentrelease.Releasenumber.raw(),
                 core.currentjob.Jobnumber.raw());
}

}  // namespace printing
