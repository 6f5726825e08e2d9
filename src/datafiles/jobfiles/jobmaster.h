#pragma once
// The job master file: every job of one data set as Jobrecord records back
// to back, "JOBMAS.TXT" (production and detailing) or "EJOBMAS.TXT"
// (estimating, while modeestimating is on) in the data folder. It is read
// whole into an array indexed from 1 and written back whole; it never gets
// shorter (a shorter array is padded with blank records to the file's
// length, so jobs deleted from the array are blanked on file).
//
// Integrity marker: the writer puts 2468 in filemarker and the array's
// upper bound n in recordcount of records 1 and n (bytes 938/940 and
// (n - 1) * 1000 + 938/940 of the file), so that a reader can tell a file
// that another station is rewriting in place. A file whose markers do not
// agree is read again for the file routines' bound and then reported as
// unavailable, never used, unless it ends in a partial record: such a file
// is cut off, not being rewritten, and its whole records are used once a
// damaged copy of it is kept. A file that is there but cannot be read is
// told once and never written over in the run. After a checked read both fields are 0 in
// memory. This program itself replaces the file through the whole-file
// writer, so its readers only meet such a file from other writers.
//
// The first read of a day keeps a ".BAK" copy, and a ".bac" copy is
// refreshed when it is more than a day older than the file.
//
// Update queue: a station that cannot take the job-master modify
// permission queues its job records in "JOBMAS.UPD" ("EJOBMAS.UPD"); the
// holder of the permission merges them. Records are added one whole record
// at a time (appendradazudivupd) and the merge takes the queue away under a
// name of its own before reading it, so no queued record is lost or merged
// twice while stations add to it.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

// Reads the job master of the current data set from the data drive into
// jobs (from 1). True when jobs now holds it; otherwise jobs is as it was
// (but for cleared markers) and the user has been told.
bool readradazudiv(std::vector<Jobrecord>& jobs);
// The same from the given drive. found turns false when the file is not
// there (no message unless the drive is the data drive) or could not be
// read consistently (then the quit question).
void readradazudivfile(std::vector<Jobrecord>& jobs, const std::string& drive, bool& found);

// The marker pair of record 1 into count1 and, with checklast, of record n
// into countn; an output whose record carries no marker keeps its value.
// A file too short for a record counts as having no marker there.
void radazudivmarkercheck(const std::string& path, int32_t n, int16_t& count1, int16_t& countn,
                          bool checklast);

// Writes jobs as the job master of the current data set on the data drive.
// True when written (or handed to the SQL mirror).
bool saveradazudiv(std::vector<Jobrecord>& jobs);
// The same on the given drive (its data folder is made when missing).
// jobs gets the markers in records 1 and n and may come back longer, with
// blank records. False in a read-only run, for an empty array, or when the
// file could not be written (the user has been told; the file is as it
// was).
bool writeradazudiv(std::vector<Jobrecord>& jobs, const std::string& drive);

// As saveradazudiv, but the file takes the array's length even when it
// held more records: one whole-file write, so a failed one leaves the old
// file whole.
bool saveradazudivshortened(std::vector<Jobrecord>& jobs);

// The job master file of the current data set on a drive, upper-cased.
std::string radazudivpath(const std::string& drive);
// The update queue of the data set: "JOBMAS.UPD" for the job master flag,
// else "EJOBMAS.UPD", on the data drive, upper-cased.
std::string radazudivupdpath(bool jobmasterflag);

// Reads the update queue into jobs (from 1); found turns true when there
// is one, and nothing changes otherwise. With deleteflag the queue is
// taken away as it is read, so records added meanwhile start a new queue.
// A queue that cannot be read is reported and left where it is.
void readradazudivupd(std::vector<Jobrecord>& jobs, bool jobmasterflag, bool& found, bool deleteflag);
// Writes jobs over the start of the update queue; the queue never gets
// shorter. Nothing in a read-only run. True when written.
bool writeradazudivupd(const std::vector<Jobrecord>& jobs, bool jobmasterflag);
// Adds one job record at the end of the update queue, in one step that
// never mixes with another station's. Nothing in a read-only run. True
// when queued.
bool appendradazudivupd(const Jobrecord& job, bool jobmasterflag);
// Merges the update queue into the job master: each queued record (in
// queue order, blank ones skipped) replaces the first job of its number,
// so a job queued twice ends with its later record; jobs not in the job
// master are dropped. merged turns true when a job was replaced. The
// queue is gone afterwards; when the job master cannot be read or
// written, its records go back to the queue for the next merge.
void mergeradazudivupdates(bool jobmasterflag, bool& merged);

// Rewrites the 80 weight totals of record recordnumber of the job master
// from job, when that record has the same job number and job name. done
// turns true when written (false first; left as given in a read-only run).
void rewritejobtotals(const Jobrecord& job, int32_t recordnumber, bool& done);

// Blanks the job number of every later record repeating an earlier one
// and packs the array to the records left (nothing when none is left).
void removeduplicatejobs(std::vector<Jobrecord>& jobs);

}  // namespace datafiles
