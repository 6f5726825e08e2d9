#pragma once
// The unit pricing screen, shown modally: on loading it reads the unit
// pricing file of the job the job master screen hands over (unitpricejob),
// or the file "default" when no job is handed over, and lists the files of
// the unit pricing folder. Nothing here writes the file.
#include <string>

#include "app/unitpricing.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/listcontrols.h"

namespace jobs {

class frmUnitPric : public platform::Form {
public:
    frmUnitPric();

    platform::Label lblFile{*this, "lblFile"};
    platform::FileListBox File1{*this, "File1"};
    platform::CommandButton cmdExit{*this, "cmdExit"};

    // A file name handed over by the caller; when empty, unitpricejob names it.
    std::string handover;
    // The file read on loading and its prices (rows from 1).
    std::string pricingfile;
    app::Unitprices prices;

    void Form_Load() override;
    void cmdExit_Click() { Unload(); }
};

}  // namespace jobs
