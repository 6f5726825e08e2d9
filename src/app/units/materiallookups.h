#pragma once
// What a size/grade text is, asked of the material table: the search of a
// short name honouring the job's size mode (a file may hold the same short
// name once per size mode), key codes typed instead of short names, smooth
// bar names, the size, long-name and grade texts of an entry, material
// types, mesh square feet, and the accessory entry "ACC" that must exist.
// Texts the material table does not hold fall back on the materials list.
//
// Short names are compared with letter case kept; key codes, categories and
// coating codes with letter case ignored. Index 0 means "not found".
#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/records/records.h"

namespace app {

// The first acceptable entry whose short name equals the stripped text
// (letter case kept). With require, a rebar entry with a size mode letter
// other than the job's is skipped.
int32_t findmaterial(std::string_view text, bool require);
int32_t findmaterialshort(std::string_view text, bool require);
// The index the rest of the program uses: the job's size mode honoured.
int32_t findsize(std::string_view text);
// The entries the short-name searches on this thread (findmaterial and the
// rebar-name tests) have compared: a count of their work that the
// machine's speed and load do not move, for the benchmarks.
int64_t materialentriescompared();
// Known in the material table or in the materials list.
bool isknownsize(const std::string& text);
// The text is a known size/grade, or a key code: then shortname is the
// short name of its entry (otherwise empty). A blank text becomes "".
bool resolvesizeorkeycode(std::string& text, std::string& shortname);
// The material table's own name of bar size number `size` in the job's
// size mode ("#8" for 8 in an imperial job): the first rebar entry of that
// size that the size lookup finds as itself; "" when the table has none.
std::string barsizename(int32_t size);
// The one reading of a bar size typed or stored anywhere a bar size is
// asked (the Sz/Gr column, a function code's size input, a function line's
// size/grade): a short name of the table in the job's size mode, grade
// letters included (#5, 5-60, #5GR75, 16, 15M), a key code, a smooth-bar
// name, or a size number with or without its mark ("5", "#5", "16mm",
// "15m") of a size the table holds. True with the size number (0 for a
// blank text or "0": no bars); false when the table holds no bar of it.
bool readbarsize(const std::string& text, int32_t& size);
// readbarsize's number; 0 for a text it refuses.
int32_t barsizeof(const std::string& text);
// A size text as a bar line stores it: a bare size number ("8", " 8")
// becomes its material's own name; any other text comes back as it is.
std::string namedbarsize(const std::string& szgr);
// A generated line's size as typed lines carry it: a bare size number
// ("5", " 5") becomes the function line's own size text when that names
// the same size in another form (#5, 5-60, #5GR75), else the table's own
// name of the size. Any other text comes back as it is.
std::string generatedbarsize(const std::string& szgr, const std::string& fcnsize);
// The message refusing a size that names no bar of the table, for the
// input or field named by caption; it ends on the examples of the mode's
// sizes, for the caller to finish the sentence.
std::string unknownsizemessage(const std::string& text, const std::string& caption);
// The size/grade as the material table spells it (its stored six
// characters); with smooth-bar diameters on, a name 2S to 12S in the text is
// first replaced by its diameter text.
std::string normalizesizename(std::string& text);
// The text names a rebar entry.
bool isrebarsize(const std::string& text);
// 1 rebar, 2 mesh, 3 accessory, 4 labor, 0 anything else or no entry.
int16_t materialtype(int32_t index);
// The line's size/grade is the short name of a rebar entry (any size mode).
bool linematerialindex(const datafiles::Barline& line);
// The same with letter case ignored: the line's size/grade, trimmed, is the
// short name of a rebar entry.
bool hasrebarsize(const datafiles::Barline& line);
// The same for a size/grade text.
bool isrebarsizename(const std::string& size);
// The line's F field is "T".
bool islinetagged(const datafiles::Barline& line);
bool ismeshline(const datafiles::Barline& line);
// ismeshline with the size's part known: whether the size/grade is a mesh
// entry (ismeshsize), which a sort asks once for all lines of one size.
bool ismeshsize(const std::string& size);
bool ismeshline(const datafiles::Barline& line, bool meshsize);
// Square feet per roll or sheet: the entry's own when at least 1, else
// settings line 11 (rolls) or 12 (sheets).
double meshrollsqft(int32_t index);
double meshsheetsqft(int32_t index);
// Square feet of count rolls (short name beginning with R) or sheets; 0 for
// an entry that is not mesh.
double meshweight(int32_t index, double count);
// Rounded up to a whole number (2.00000001 stays 2).
double roundupwhole(double value);
// The size part of a size/grade text (#5GR60 gives #5).
std::string sizepartofsizegrade(const std::string& text);
// The grade part of a size/grade text or long name (#5GR75 gives 75).
std::string gradename(const std::string& text);
// Size text, long name (or size) and grade of the entry; nothing is set for
// an index outside the table in use.
void sizedescriptiontexts(int32_t index, const std::string& grade, std::string& t1,
                          std::string& t2, std::string& t3);
// The same for a size/grade text, from the materials list when the table
// does not hold it.
void sizedescriptions(const std::string& szgr, const std::string& grade, std::string& t1,
                      std::string& t2, std::string& t3);
std::string sizedescription2(const std::string& szgr);
// #5 and 60 give "#5 Gr60"; the size alone when it holds the grade already.
std::string sizegradetext(const std::string& size, const std::string& grade);
// Makes sure the accessory entry "ACC" exists: inserts it after the last
// accessory (or after the last entry in use), then writes and reloads the
// file. A table with no free line is left as it is, with a message.
void accessorymaterials();

}  // namespace app
