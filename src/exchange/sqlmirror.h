#pragma once
// The SQL mirror of the data files: when it is in use, the readers and
// writers of data files hand their records to it instead of, or besides,
// the files.
//
// Not connected in this build: edbactive is false, so every reader and
// writer takes its file path, and the mirror's routines store nothing.
#include <string>
#include <vector>

namespace datafiles {
struct Barline;
struct Jobrecord;
struct Releaserecord;
}  // namespace datafiles

namespace exchange {

// True when the SQL mirror is in use.
bool edbactive();
// Makes edbactive answer true or false (a screen's test of how it changes
// with the mirror in use); off restores the real answer.
void overrideedbactive(bool on, bool active = false);

// Stores the 800 settings lines as that user's lines.
void EDBputparms(const std::string& username);
// Stores the prompts (columns 1 to 40) of the 800 settings lines.
void EDBputparmsprompts();

// The jobs of the current data set, in place of the job master file
// (arrays from 1); the put replaces the data set's jobs.
void EDBfgetahjoblst(std::vector<datafiles::Jobrecord>& jobs);
void EDBfputahjoblst(const std::vector<datafiles::Jobrecord>& jobs);
// The releases of a job, in place of its release file.
void EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases);
void EDBfputahrellst(const std::string& jobnumber,
                     const std::vector<datafiles::Releaserecord>& releases);
// The bar lines of a bar list (name or path), in place of its file's lines
// (arrays from 1); the put replaces the release's lines of the current kind.
void EDBfgetahbarlst(const std::string& name, std::vector<datafiles::Barline>& lines);
void EDBfputahbarlst(const std::string& path, const std::vector<datafiles::Barline>& lines);
// The job and release of a bar list, in place of its file's header.
void EDBfgetahbarlstheaderonly(const std::string& path, datafiles::Jobrecord& job,
                               datafiles::Releaserecord& release);
void EDBfputahbarlstheaderonly(const std::string& path, const datafiles::Jobrecord& job,
                               const datafiles::Releaserecord& release);
// The job-master modify permission as a row of the lock table: the test
// clears both texts, then fills them with the holder and the time it was
// taken when a row is there; the take adds this user's row unless another
// user has one, the give-up deletes this user's rows.
bool EDBLocjobmasfileis(std::string& holder, std::string& since);
void EDBLocjobmasfilenow(bool take);
// The mirror's Releases table holds the release named by the base name of
// the path or name; false while the mirror is not in use.
bool EDBrelexists(const std::string& path);

}  // namespace exchange
