#pragma once
// Erasing a callout and drawing it again from its changed lines, with the
// format, choices and place its drawn-item record saved; for a function
// line's callout its structure outline and bars too. Used when lines
// change, are deleted, or the screen's length mode is reversed.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// What the redo needs of the detailing screen.
struct Redoscreen {
    platform::Form& screen;
    std::vector<datafiles::Barline>& barlist;
    // A range structure's takeoff leaves its lines here (from 1).
    std::vector<datafiles::Barline>& dwork;
    std::vector<int32_t>& pickedschedulelines;
    // Cleared by every redo: the callout command no longer waits for clicks.
    bool& calloutcommandrunning;
    bool lengthmodeswitched = false;
    // Rewrite each line's own text of a detailing callout in place.
    bool redoeachlinetext = false;
    // Inserts dwork's lines into the list at that line.
    std::function<void(int32_t)> insertarraylines;
    std::function<void()> focusgrid;
};

// Erases the callout of call number thiscallnotfcn (of a function line's
// callout thiscallfcn, when not 0: then everything drawn for it, else its
// text callout) and draws it again. A detailing callout whose lines have
// their own texts gets only the text of linenomodified (with
// redoeachlinetext, every line's) rewritten. A moved main text of a boxed
// callout takes the redraw with it.
void CADeraseandredocallout(Redoscreen& on, int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                            bool donotdeletemainstructure, bool donoteraseleader);

// A bar drawn for a line of call number callno stays in the drawing when
// the line is taken into a callout: its entities, all but its label text,
// stay tied to the call number but no longer count as callout text, so
// that erasing the text callout (here or in the callout command) leaves
// them. The line shares the callout's number from then on, so the bar
// also keeps linekey, the line's entity handle, to know its line by.
void keepdrawnbar(int32_t callno, const std::string& linekey);
// Erases a bar kept under callno without a line key (kept so before the
// key was recorded): it belongs to the first line of that call's callout.
void erasekeptdrawnbar(int32_t callno);
// Erases the bars kept for the line whose entity handle is linekey.
void erasekeptdrawnbarsofline(const std::string& linekey);
// A line's entity handle changed: its kept bars follow it.
void rekeykeptdrawnbars(const std::string& oldkey, const std::string& newkey);
// The same for many changes, in their order, in one pass over the extras:
// a schedule changes a line's handle at each of its cells, and a pass for
// each made drawing one grow with its square.
void rekeykeptdrawnbars(const std::vector<std::pair<std::string, std::string>>& steps);

// Before lines first to last are deleted: a callout wholly inside them is
// erased, one reaching beyond them is drawn again without them (their
// quantity becomes -1, which the callout file leaves out).
void deletecalloutsfromdrawingorredoforlines(Redoscreen& on, int32_t first, int32_t last);

// Draws every callout of the drawn-items table again after the length mode
// was reversed (switchtonotfrom) or set back; a detailing callout line by
// line.
void switchcallsimperialtofrommetric(Redoscreen& on, bool switchtonotfrom);

}  // namespace cad
