#pragma once
// Run-time errors of the program and of the platform layers.
//
// Routines signal a failing step by throwing platform::Error with the error
// number the original runtime used for that kind of failure, so that the
// handlers that catch them (retry loops, event-handler boundaries) can tell
// a missing file from a full disk without parsing texts.
#include <stdexcept>
#include <string>

namespace platform {

enum ErrorNumber : int {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errBadFileMode = 54,
    errFileAlreadyOpen = 55,
    errIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errDiskNotReady = 71,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errInvalidPropertyValue = 380,
    errInvalidPropertyArrayIndex = 381,
    errFormAlreadyDisplayed = 400,
};

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Runs one statement of a routine that skips what fails, as the program's
// routines do by default: a run-time error abandons the statement and the
// routine goes on with the next one. True when the statement completed.
template <class Statement>
bool skipfailure(Statement&& statement) {
    try {
        statement();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Runs a statement and passes over whatever it throws.
template <class Statement>
void skipanyfailure(Statement&& statement) {
    try {
        statement();
    } catch (...) {
    }
}

}  // namespace platform
