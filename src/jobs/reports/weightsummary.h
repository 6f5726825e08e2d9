#pragma once
// The weight summaries of the job master screen: one release's bar list
// read and totalled into a report's weight-totals array (shared by the job,
// order and tracking summaries, each with its own reading rules), and the
// hand-over of a finished array to the weight summary printout.
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace jobs {

struct Releasetotalling {
    // Which file of the release: its detailing (.DET) or barlist (.DAT)
    // file, or the one the program's mode names.
    enum class Kind { Detailing, Barlisting, Programmode };
    Kind kind = Kind::Barlisting;
    // The job summary reads in the file's own mode; the order summary and
    // the tracking report read while estimating.
    bool readinestimating = false;
    // The grade of the release fills in the lines' size/grade.
    bool graderule = false;
    // The tracking report's line filters: "S" tagged lines only, "U"
    // untagged only; rebar only leaves mesh and accessories out.
    std::string shipped = "A";
    bool rebaronly = false;
};

// The report's totals, empty: every material, class, measure, line set and
// the twelve coatings.
void clearsummarytotals(bending::Weighttotalsarray& totals);
// Reads the release's bar list and adds (or, for an RS_ release of its
// barlist file, subtracts) its totals into the report's; weights of a
// metric job become pounds. A missing file adds nothing. The lines last
// read are left in lines. The program modes, opt397 and the report flags
// are put back.
void totalrelease(const std::string& name, const std::string& coating, const std::string& grade,
                  const Releasetotalling& how, bending::Weighttotalsarray& into,
                  std::vector<datafiles::Barline>& lines);
// The size/grade a line takes from its release's grade ("75", "80", "100"
// or "40"), when the material table has it; otherwise the line's own.
std::string gradedsize(const std::string& szgr, const std::string& grade);

// Prints the totals as a weight summary (the printer dialog first; Cancel
// sets printcancelled): the title and the two heading labels.
void printweightsummary(const std::string& title, const bending::Weighttotalsarray& totals,
                        const std::string& label1, const std::string& label2, bool fixedpage, bool grandtotals);

}  // namespace jobs
