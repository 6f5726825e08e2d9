#pragma once
// A fresh installation: on a root without a settings file the program lays
// down everything a new site starts from, so that its first run opens a
// working release instead of a row of missing-file messages:
//   - the settings file and the CAD preferences file with their defaults;
//   - the station lock text misc\lockfile.txt;
//   - the data folders, the material table, the stock-and-lap table, the
//     pin sizes, the empty macro file DEFAULT and the default bundling table;
//   - the dot pictures of the generic box and the straight bar (pix\TBOX.PCS,
//     pix\TSTR.PCS), so that every bar prints a bend picture;
//   - an empty estimating job master and a job master holding one sample
//     job, with one release whose bar list runs past a page of the grid;
//   - the station's last job and last release: the sample's.
//
// Every file is laid down only where there is none, through the writers
// that own it, and the settings file comes last: a run cut short leaves no
// settings file, so the next start completes the rest without touching
// what is already there. A root with a settings file is never touched.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace app {

// The sample job and its release.
constexpr const char* samplejobnumber = "1001";
constexpr const char* samplereleasenumber = "1001-1";

// Lays down the default installation when the settings file (PARMS.TXT of
// the setup drive) is missing. True when it did; false, with nothing
// written, when the settings file is there. A failing step goes to the
// caller (platform::Error) before the settings file is written. The
// settings variables are left as the default settings give them; the
// program modes are as they were.
bool ensuredefaultinstallation();

// What the program says, once, when it has laid down a new installation
// on the host folder root (as an absolute path), so that a mistyped root
// does not pass unnoticed.
std::string newrootnotice(const std::string& root);

// The sample job: imperial sizes and lengths.
datafiles::Jobrecord samplejob();
// Its one release.
datafiles::Releaserecord samplerelease();
// Its bar lines, from 1: headings (comment lines) and straight and bent
// bars of sizes #3 to #8, their weights from the default material table.
std::vector<datafiles::Barline> samplebarlines();

}  // namespace app
