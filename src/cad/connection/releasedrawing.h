#pragma once
// The files of a release's drawing: where the drawing lives, its opening
// copy in the backup folder, and its settings file (.DES beside the .DET:
// line 1 the callout text height, line 2 the text width factor, line 3
// "Bend Schedule has been done" after a bend schedule). The settings lines
// are cad().calloutitems, items from 1.
//
// A drawing file is a DXF file named after the release (cadconnection.h).
#include <string>

namespace cad {

// The drawing folder (CAD preference line 4, the setting caddrawingfolder).
std::string caddrawingfolder();
// The folder of a release's drawing (the name with or without ".DWG"):
// the drawing folder, or its job-number subfolder (made when missing) when
// job subfolders are on (line 36) and the name holds a dash.
std::string dwgfolderforname(const std::string& relno);
// The drawing library's folder below the drawing folder (not made here).
std::string dwglibraryfolder();
// Removes what writes killed in an earlier run left in the drawing folder,
// its subfolders and the drawing library: temporaries of saves of this
// station's dead processes (each as large as its drawing), and staged
// library files (an export stopped after its go-ahead is finished).
void removeleftoverdrawingfiles();
// A status text of a CAD operation: the finished sound and the timed
// display box, only while CAD preference line 2 asks for them.
void cadstatusmessage(const std::string& text);
// The drawing file of a release, upper-cased.
std::string releasedrawingpath(const std::string& relno);

// The settings file of a release (its .DET path with ".DES").
std::string dwgsettingspath(const std::string& relno);
// Reads up to 10 lines of the release's settings file into calloutitems
// (items 1 to 10, blank when missing).
void getdwgsettings(const std::string& relno);
// Writes calloutitems back, replacing the file whole; nothing in a
// read-only run.
void putdwgsettings(const std::string& relno);

// With tonotfromtf copies the release drawing to BACKDWG\<release>.DWY,
// else the .DWY back over the drawing. Nothing for a blank release, in a
// read-only run, or when the drawing does not exist.
void zcopydwgfiletodwy(const std::string& relno, bool tonotfromtf);

// Offers a prototype drawing for a release whose drawing is not found:
// "Browse for Prototype Drawing?", the file search screen on the prototype
// folder (made when missing), and the copy of the chosen file to
// drawingpath once confirmed. True when a prototype was copied there; a
// file that is not a drawing the program can read is not copied.
bool browseforprototype(const std::string& relno, const std::string& drawingpath);

// The rest of an opened drawing's set-up: LUNITS 4 in imperial jobs and 2
// in metric ones, the CAD window at the top left (750 pixels, widened with
// an enlarged screen and by CAD preference line 99), and the text style
// (applytextstyleonly, then ensuretextstyle).
void thisdwgfinishsetup();

}  // namespace cad
