#pragma once
// The release selection screen: the releases of one job in a grid from
// which the user picks any number into a list, shown modally. Its callers
// set the program-wide relselecttitle (caption), relselectjob (whose
// release file it lists), relselectmode (a release that may not be
// picked), relselectcancelled (false) and relselected (one empty element)
// first, and read relselectcancelled and relselected (release numbers
// from index 1, in pick order) once it has gone. Every way out hands the
// picks back; only Cancel marks the selection cancelled.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "jobs/screens/picklistscreen.h"

namespace jobs {

class frmRelselect : public PicklistScreen {
public:
    frmRelselect();

    // The job's releases, from index 1.
    std::vector<datafiles::Releaserecord> releases;

    void Form_Load() override;
    void Publicvariablesget();
    void Publicvariablesset() override;
    void setupgrid();
    void arraytogrid1line(int32_t i);
    void zgrid_Click(int col, int row) override;
    void cmdSelectallmand1_Click() override;
    void cmdUnselectallCommand2_Click() override;

protected:
    void markcancelled() override;
};

// Shows the selection screen for the job's releases under the title, any
// release pickable; false when the user cancelled. The picks are left in
// relselected.
bool pickjobreleases(const std::string& title, const std::string& job);

}  // namespace jobs
