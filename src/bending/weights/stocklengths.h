#pragma once
// Stock-length bars: a straight rebar line whose tag length is one of the
// stock lengths a bundling table lists for its bar size. The table last
// read is kept with its file's date and time and read again only when
// another table is asked for or the file changes on disk.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace bending {

// The count of the line's stock-length pair in the named bundling table
// ("default" when the name is blank or names no file), 0 when the line is
// no stock-length bar. A metric tag length matches when it is less than 8
// quarter inches from the stock length (50 for the round lengths 6000 to
// 18100 mm). With neither the table nor "default" on the drive every line
// is non-stock.
int32_t isstocklengthbar(const std::string& tablename, const datafiles::Barline& line);

// While one lives, the table is looked at on disk once per name: a bar
// list's totals do not ask the file's date for each of their lines.
class Stocklengthtablehold {
public:
    Stocklengthtablehold();
    ~Stocklengthtablehold();
    Stocklengthtablehold(const Stocklengthtablehold&) = delete;
    Stocklengthtablehold& operator=(const Stocklengthtablehold&) = delete;
};

}  // namespace bending
