#pragma once
// What start-up takes from the CAD preferences (PARMSCAD.TXT): the lines
// into parmscadlines and every CAD setting, the entity-type codes of the
// CAD program in use, and the one-time notices.
namespace cad {

// Reads PARMSCAD.TXT into parmscadlines (lines 1 to 400 of 100
// characters, element 0 unused), merges the template PARMSCAD.que (its
// prompts over every line, its whole lines past the file's last used one)
// and writes the file back when the template was read; then
// interpretcadprefs. A missing or unreadable file reads as blank lines and
// is not rewritten.
void loadcadprefs();
// Turns the loaded lines into the CAD settings (cad/preferences/cadsettings.h and the
// settings kept in app::state().cad), then setentitytypecodes.
void interpretcadprefs();
// The entity-type codes (entcodeline ... extendnone) of the CAD program
// intellicad names.
void setentitytypecodes();
// The one-time new-feature notices of this computer: each of the 16
// notices whose marker file (mx1 to mx16) is missing is marked, then
// shown; notice 1 offers job drawing folders (line 36) and copies the
// drawings already in the drawing folder into them.
void featurenotices();
// The markers of notices 2 to 16, for a fresh installation, which has no
// new features to announce.
void laydownshownnotices();

}  // namespace cad
