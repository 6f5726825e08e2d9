#pragma once
// The CAD preferences editor screen: the settings editor's screen over the
// 400 lines of PARMSCAD.TXT. Closing it saves the file and reloads every
// CAD setting at once.
#include "datafiles/settings/settingseditor.h"

namespace cad {

class CADfrmGetparms : public datafiles::frmGetparms {
public:
    CADfrmGetparms();
};

// Opens the CAD preferences editor modally; each opening is a fresh screen.
void showcadprefseditor();

}  // namespace cad
