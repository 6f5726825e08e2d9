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
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grid.h"
#include "platform/forms/listcontrols.h"

namespace jobs {

class frmRelselect : public platform::Form {
public:
    frmRelselect();

    platform::Label Label1{*this, "Label1"};
    platform::ListBox List1{*this, "List1"};
    platform::Label Label2{*this, "Label2"};
    platform::Grid zgrid{*this, "zgrid"};
    platform::CommandButton cmdSelectallmand1{*this, "cmdSelectallmand1"};
    platform::CommandButton cmdOkay{*this, "cmdOkay"};
    platform::CommandButton cmdUnselectallCommand2{*this, "cmdUnselectallCommand2"};
    platform::CommandButton cmdCancel{*this, "cmdCancel"};

    // The job's releases, from index 1.
    std::vector<datafiles::Releaserecord> releases;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Publicvariablesget();
    void Publicvariablesset();
    void leavingform() { Publicvariablesset(); }
    void setupgrid();
    void arraytogrid1line(int32_t i);
    void zgrid_Click(int col, int row);
    void zgrid_DblClick(int col, int row) { zgrid_Click(col, row); }
    void List1_Click();
    void List1_DblClick() { List1_Click(); }
    void cmdSelectallmand1_Click();
    void cmdUnselectallCommand2_Click();
    void cmdOkay_Click();
    void cmdCancel_Click();
};

// Shows the selection screen for the job's releases under the title, any
// release pickable; false when the user cancelled. The picks are left in
// relselected.
bool pickjobreleases(const std::string& title, const std::string& job);

}  // namespace jobs
