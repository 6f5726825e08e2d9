#pragma once
// The settings file PARMS.TXT and what it means to the program.
//
// The settings are 800 numbered lines of 100 characters: a prompt in
// columns 1 to 40 and a value from column 41. They sit in the setup folder
// (drive & "\ZORVA97\SYSTEM\", the drive named by C:\ZORVA97\SYSTEM\PARMSDRV.TXT)
// so that the stations of a site can share one file. New prompts and lines
// reach every station once through a queue file PARMS.que beside it; a
// backup PARMS.BAK is refreshed at most every 31 days.
//
// The interpretation turns the lines into the settings variables
// (app::SettingsState). It runs at start-up inside readparms and again
// after every change of a line (saveparms, then initsettings), so it gives
// the same result over the same lines, except for the choices of the run
// that it keeps: a data drive changed at start-up, and what the line table's
// fix-ups keep.
//
// File steps are retried for up to 2 s; a settings file that cannot be read
// or written then gets a message and is left as it was.
#include <string>
#include <vector>

#include "datafiles/settings/settingslines.h"

namespace datafiles {

// The drive of the setup folder: the first line of
// "C:\ZORVA97\SYSTEM\PARMSDRV.TXT", trimmed (perhaps empty), or "C:" when
// that file is missing. A failure to read it goes to the caller.
std::string parmsdrive();
// parmsdrive() & "\ZORVA97\SYSTEM\PARMS.TXT".
std::string parmsfile();

// Fills the settings lines from the settings file, merges a waiting queue
// file, interprets the lines, loads the recut rules, and saves the lines
// when the interpretation wrote a default back.
void readparms();
// Writes the 800 lines to the settings file (all 100 characters, CR LF),
// through the whole-file writer, and refreshes the backup. Nothing is
// written while line 1's value is blank. True when the lines were stored.
bool saveparms();
// Interprets the lines in memory; defaults written back are not saved.
void initsettings();

// Interprets the settings lines: drives and folders, the data-drive offer,
// the line table in order (the job-tracker lines 480 to 492 and the
// keywords of line 3 after line 618), then the final corrections.
// defaultswritten is set when a default was written back into a line and
// never cleared here.
void interpretparms(bool& defaultswritten);
// The same with another table of lines.
void interpretparms(const std::vector<SettingsLine>& table, bool& defaultswritten);

// A drive value made a drive: "" -> "C:", "D" -> "D:", "DX" -> "D:";
// longer values stay. The program drive also makes any "C:" followed by one
// character "C:".
std::string normalisedrive(const std::string& value, bool programdrive);

// The bar-list sort switches kept in systemfolder & "parmsort.TXT", one "T"
// or "F" a line. Reading only sets switches: callers clear them first.
void readsortparms();
void writesortparms();

// The CAD drawing folder (CAD preference line 4, upper-cased) and the job
// subfolder switch (line 36 starting with "Y"). A missing file gives an
// empty folder and leaves the switch as passed.
void parmscad(std::string& folder, bool& subfolders);

}  // namespace datafiles
