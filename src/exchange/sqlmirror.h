#pragma once
// The SQL mirror of the data files: while it is active (settings line 468
// and not 469), the readers and writers of the data files hand their
// records to its tables instead of, or besides, the files.
//
// Each table procedure opens its own connection, traps its own errors with
// the box "... Error during <name>. Continue anyway? " and answers whether
// every step went through, so that a caller never writes back what it
// could not read, nor takes a failed write for a save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/records/recordtypes.h"

namespace platform {
class Database;
}

namespace exchange {

// What the mirror keeps for the run: the connection text was shown under
// the diagnostics (once in a run), and the database user name keying the
// preference and lock rows (nothing assigns it, so it stays empty).
struct Mirrorrun {
    bool edbconnectstringshown = false;
    std::string edbusername;
};
Mirrorrun& mirrorrun();
// A fresh run (tests).
void resetmirrorrun();

// True when the SQL mirror is in use.
bool edbactive();
// Makes edbactive answer true or false (a screen's test of how it changes
// with the mirror in use); off restores the real answer.
void overrideedbactive(bool on, bool active = false);
// The key of the current kind of rows: Jobs.barest (2 estimating, else 0)
// and Barlines.bardetest (2 estimating, 1 detailing, else 0).
int32_t edbbarestvalue();
int32_t edbbardetestvalue();
// The select list of every reading statement.
std::string edbselectall();
// The first line of EDBconnectstring.txt in the misc folder, trimmed, or
// the default string when there is none.
void edbgetconnectstring(std::string& connectstring);
// What the mirror connects to: the file's line as an ODBC connection
// string when it holds one, else the data source ZORVA97EDB when the
// driver manager knows it, else the embedded database on the data drive
// (made with the mirror's tables when missing). Throws when none opens.
std::string edbmirrorconnection();
std::unique_ptr<platform::Database> edbopenconnection();
// The mirror's diagnostic box (title "File Conversion") under settings
// line 3's DEBUGEDB, and a mapper's failed-column box.
void edbdebugbox(const std::string& text);
void edbcolumnfailure(const std::string& description, const std::string& mapper);

// Replaces that user's 800 rows of UsersSetupPref with the values (from
// column 41, up to 40 characters) of the settings lines; the mirror's own
// switches (lines 468, 469) go empty. A blank name touches nothing; with
// the one-time creation on, every user's rows go first.
void EDBputparms(const std::string& username);
// Replaces the rows of SetupPrompts with the prompts (columns 1 to 40) of
// the 800 settings lines.
void EDBputparmsprompts();
// The prompts in line order into prompts[1..] (40 characters each), as far
// as rows go; positions without a row keep what they held.
void EDBgetparmsprompts(std::vector<std::string>& prompts);
// That user's values in line order into columns 41 on of the settings
// lines (60 characters at most, a line never grows); lines without a row
// keep what they held.
void EDBgetparms(const std::string& username);

// The jobs of the current kind, in place of the job master file (arrays
// from 1; an empty kind leaves the array as passed); the put replaces the
// kind's jobs in one transaction. False when a step failed.
bool EDBfgetahjoblst(std::vector<datafiles::Jobrecord>& jobs);
bool EDBfputahjoblst(const std::vector<datafiles::Jobrecord>& jobs);
// The releases of a job, in place of its release file.
bool EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases);
bool EDBfputahrellst(const std::string& jobnumber, const std::vector<datafiles::Releaserecord>& releases);
// The bar lines of a bar list (name or path), in place of its file's lines
// (arrays from 1); the put replaces the release's lines of the current kind.
bool EDBfgetahbarlst(const std::string& name, std::vector<datafiles::Barline>& lines);
bool EDBfputahbarlst(const std::string& path, const std::vector<datafiles::Barline>& lines);
// The job and release of a bar list, in place of its file's header.
bool EDBfgetahbarlstheaderonly(const std::string& path, datafiles::Jobrecord& job,
                               datafiles::Releaserecord& release);
bool EDBfputahbarlstheaderonly(const std::string& path, const datafiles::Jobrecord& job,
                               const datafiles::Releaserecord& release);
// The material table (materialtable, positions 1 to 1500) from the
// Materials table, its rows packed into positions 1, 2, ...; the put
// replaces the rows with the used entries up to materialcount.
bool EDBfgetahmaterials();
bool EDBfputahmaterials();
// The job-master modify permission as the 'Jobs' row of the Filelocks
// table: the check clears both texts, then fills them with the holder and
// the time it was taken when a row is there; the take adds this station's
// row unless a row is there (false when another station holds it), the
// give-up deletes this station's row only.
bool EDBLocjobmasfileis(std::string& holder, std::string& since);
bool EDBLocjobmasfilenow(bool take);
// This station as a lock row names it: user and host.
std::string edbstation();
// The mirror's Releases table holds the release named by the base name of
// the path or name; false while the mirror is not in use.
bool EDBrelexists(const std::string& path);

}  // namespace exchange
