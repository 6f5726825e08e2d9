#pragma once
// Databases for the SQL mirror's tests: a fresh PostgreSQL database on the
// throwaway cluster of the test run (or on one this test program starts
// itself when run by hand), made from the project's PostgreSQL script.
#include <string>

namespace testsupport {

// The connection string of a new, empty database holding the mirror's
// tables; throws when no cluster can be had.
std::string newpostgresdatabase();
// Runs one statement on a database as its owner (outside the program's
// connection choice): triggers, altered columns, rows written by "another
// station".
void runsql(const std::string& connection, const std::string& sql);
// The statements of a checked-in schema script.
std::string schemascript(const std::string& dialect);

}  // namespace testsupport
