#pragma once
// A drawing-library item: four files in the library folder named by the
// item's title T, T.DXF (the whole drawing), T.DET (the bar list), T.DEE
// and T.DEC (its drawing extras and drawn items). While an export or import
// runs, each entity linked to a bar line carries a library mark in the
// program's extended data, "HANDLE = <its handle> - LIB = <T>", so that the
// import can tell which new entity came from which old one and rewrite the
// handles the item's records hold.
//
// Handles are hexadecimal texts of up to 8 digits; they are compared as
// numbers and written upper case without leading zeros.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cad/entities/entityproperties.h"
#include "platform/drawing/automation/cadautomation.h"

namespace cad {

// The path with a final ".DXF" (any case) replaced by ext.
std::string libraryitemfile(const std::string& dxfpath, const std::string& ext);

// An export puts an item's four files in place together. It writes them
// under staged names of its own, ".~<T>.<pid>.<station>.<ext>" (a title
// holds no dot), then the go-ahead ".~<T>.<pid>.<station>.GO", renames
// the four over the item's (the drawing last) and removes the go-ahead. A
// go-ahead found later means its staged files are whole: whoever finds it
// finishes the renames, so a reader sees the whole old item or the whole
// new one. Staged files without a go-ahead are dropped once their writer
// is known to be gone (platform::leftbydeadwriter).
// The staged base name (no extension) of this writer's files of an item.
std::string stagedlibrarybase(const std::string& folder, const std::string& title);
// Finishes the exports of the title (every title when blank) that were
// stopped after their go-ahead, and removes the staged files and the
// temporaries of writers that died. Throws platform::Error when an
// export of the title cannot be finished (its item is then not whole).
void tidylibraryfolder(const std::string& folder, const std::string& title = "");

// The handle text as a number; none for a blank text, or one that is not
// a hexadecimal number of up to 8 digits.
std::optional<uint32_t> handlenumber(const std::string& text);
// The number as a handle text: upper case, no leading zeros.
std::string handletext(uint32_t value);

// The old and new handle of each entity an import brought in.
struct Handlepairs {
    std::vector<uint32_t> old, now;
    void add(uint32_t o, uint32_t n) {
        old.push_back(o);
        now.push_back(n);
    }
    // The new handle of the first pair whose old handle the text names;
    // the text as it was when it names none.
    std::string map(const std::string& handle) const;
};

// The old handle and item title of a library mark; false for a text that
// is no mark.
bool readlibrarymark(const std::string& mark, std::string& oldhandle, std::string& title);

// A named selection set of the document, made when missing (a program
// that keeps sets gives the one there), emptied.
platform::automation::SelectionSet libraryselectionset(platform::automation::Document& document,
                                                       const std::string& name);
// The entities holding the program's extended data (select-all mode).
std::vector<Entity> linkedentities(platform::automation::Document& document, const std::string& setname);
// Removes the library marks of each entity whose line link is above 0.
void removelibrarymarks(const std::vector<Entity>& entities);

}  // namespace cad
