#pragma once
// The materials list table (state().core.sizetable): size/grade names with
// descriptions that the materials list boxes show and the material lookups
// fall back on for texts the material table does not hold. It comes from
// the comma-separated file named in settings line 163 when that gives any
// row, and otherwise from the mesh and accessory entries of the material
// table for the size mode in force.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

constexpr int sizetablecolumns = 9;
constexpr int16_t splitcommafields = 20;

// Builds the table when needed: once a run from the file; from the
// material table again whenever the size mode has changed since.
// Rows from 1, columns 1 to 9 (element 0 of each unused): 1 the name,
// 2 its description, 3 to 9 further fields of the line (settings lines
// 211 and 212 choose which).
void loadsizetablefile();

// The row whose name (column 1) equals the text, letter case and blanks
// ignored; 0 when none, and always 0 while settings line 163 names no
// materials list file. Builds the table first when needed.
int16_t findmateriallistname(const std::string& text);

// Splits a line at its commas into parts[1..count] (parts indexed from 1,
// at least 21 elements; it is enlarged when smaller), at most 20 fields.
// Blank fields are dropped; an empty field (two commas together, or a
// leading comma) ends the split. Fields keep their blanks.
void splitcomma(const std::string& text, std::vector<std::string>& parts, int16_t& count);

// The text without one pair of enclosing double quotes (only for a text of
// at least 3 characters).
std::string stripquotes(const std::string& text);

}  // namespace app
