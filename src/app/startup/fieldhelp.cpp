/*
 * Writes the help texts of the job and release fields into a table the caller has already sized,
 * each at the index of its field code. Neither function grows the table or clears its other
 * entries. Job texts that do not fit are left out, whereas a release text that does not fit
 * throws. The job texts depend on the estimating mode and the column exchange, and one release
 * text on the clock, so a change in these shows only after another call.
 */
#include "app/startup/fieldhelp.h"

#include "app/language/dates.h"
#include "app/state/state.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"

namespace app {

namespace {

// A code past the end is dropped silently: a table of 34 elements takes code 33 but not 38.
void setifroom(std::vector<std::string>& help, size_t code, const std::string& text) {
    if (code < help.size()) help[code] = text;
}

// The check comes before the write because indexing a vector past its end is undefined. The error
// names the code that did not fit.
void setorfail(std::vector<std::string>& help, size_t code, const std::string& text) {
    if (code >= help.size())
        throw platform::Error(platform::errSubscript,
                              "Subscript out of range: help text " + std::to_string(code));
    help[code] = text;
}

}  // namespace

void jobfieldhelp(std::vector<std::string>& help) {
    const bool estimating = state().core.modeestimating;
    // The job name's and the contractor's texts go with their columns, which
    // settings line 72 exchanges.
    const bool contractorfirst = state().settings.contractorfirst;
    // Both codes come from the same flag, so the two texts never land on one column: contractor
    // first gives 2 to the contractor and 3 to the job name.
    const size_t jobname = contractorfirst ? 3 : 2, contractor = contractorfirst ? 2 : 3;
    setifroom(help, 1,
              "Job Number from 1 to 8 characters or digits. Examples: 1234  AB567  (INS key inserts line, DEL key "
              "deletes line). NEXT=next #.");
    setifroom(help, jobname, "Job Name appears on many documents, including tags, barlists, etc.");
    setifroom(help, contractor,
              "Contractor (Customer). For sorting purposes, try not to use different names for the same customer.");
    setifroom(help, 4,
              "Enter I or S or H for SIZE mode (Imp./Soft/Hard) for this job. SET THIS WHEN CREATING A JOB AND NEVER "
              "CHANGE IT!!!");
    setifroom(help, 5,
              "How will you enter LENGTHS? type I for FT-IN or M for Metric. SET WHEN CREATING A JOB; NEVER CHANGE IT!!!");
    setifroom(help, 6, "Contract tons is the documented job tons (not the actual detailed job weight).");
    setifroom(help, 16, "DOT is for the State of the department of transportation, if applicable.");
    setifroom(help, 33, "Optional: company index 1 to 50 to correspond to Company which is fabricating this job.");
    setifroom(help, 38,
              "If you set this to Y for this job, then for Barlists and Tags, Taglengths and Cutlengths will show "
              "quarter inches (not round to inch).");
    if (estimating) {
        setifroom(help, 39, "Leave empty for Estimating Job screen.");
        // Overwrites the job name text stored above, so it has to stay after that call.
        setifroom(help, jobname, "Job Name appears on many documents, including barlists, pricing reports, etc.");
    } else {
        setifroom(help, 39,
                  "For the 'Fab vs Est' report, available from the barlist mode Radazudiv screen, this estimating job "
                  "# will automatically be compared.");
    }
}

void releasefieldhelp(std::vector<std::string>& help) {
    // The highest code used is 19, so the table needs at least 20 elements. Codes are written in
    // rising order: with 16 elements the texts up to code 15 are stored before 19 throws.
    setorfail(help, 1,
              "Rel Number, must be UNIQUE!!  STRONGLY recommend 123456-001 system (JOBNO-REL) (12 characters maximum)");
    setorfail(help, 2, "Release Descriptor, 1 to 3 characters");
    setorfail(help, 3, "Release SAC code (Bid Item), 1 to 10 characters");
    setorfail(help, 4,
              "Material Usage appears on many documents, including tags, barlists, etc. *CI5432-1 copies rel info from "
              "5432-1");
    setorfail(help, 5,
              "Mat Code - 7 10 mil E EP epoxy, GAlv, SS=Stainless, W=Weld, FX=MMFX, B=black. Leave empty if mixing "
              "grades/coatings!");
    setorfail(help, 6,
              "CAUTION: Leave EMPTY if you will mix grades in this release! If you enter the Grade here, it will apply "
              "to EVERY barlist line!");
    setorfail(help, 9,
              "Release Total Imperial tons (lbs/2000) - you can not enter this item - it is computed for you");
    setorfail(help, 10,
              "SHIPPED Imperial tons (lbs/2000) (Tagged=Shipped) - you can not enter this item - it is computed for you");
    setorfail(help, 11,
              "UNSHIPPED Imperial tons (lbs/2000) (Not Tagged=Unshipped) - you can not enter this item - it is "
              "computed for you");
    // The date is fixed into the text when this runs, so a table kept past midnight still shows
    // the earlier day.
    setorfail(help, 15,
              "Delivery Date: for today's date (" + datevaluetext8(platform::clock().now()) + "), enter - or .");
    setorfail(help, 19, "Your initials, or type the Line Number of another release to copy Initials and all Notes");
}

}  // namespace app
