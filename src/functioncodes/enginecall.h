#pragma once
// One call of the function-code engine: the working state that every
// expansion of that call shares, and the expansions and their local line
// routines as members working on it.
//
// An expansion fills the run request (runqty, runlength, runtext) and the
// stock and lap of its run, calls the shared routines, and appends its
// lines through the adders of generatedlines.h with gencount as the count.
// Each statement that may fail runs as a step: a run-time error skips that
// statement, leaving its value or line unset, and the expansion goes on.
// Once gencount reaches its limit the next append ends the expansion.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/records.h"
#include "platform/error.h"

namespace functioncodes {

class Fcnengine {
public:
    Fcnengine(datafiles::Barline& fcnline, std::vector<datafiles::Barline>& lines, bool lengthsimperial);
    Fcnengine(const Fcnengine&) = delete;
    Fcnengine& operator=(const Fcnengine&) = delete;

    // Entry, the expansion of the code, and the finishing of every line.
    void run(double& weight);

    int16_t fcnindex = 0;      // the code's place in the function-code list
    int16_t gencount = 0;      // lines generated so far, the last one's index
    double unitsperinch = 0;   // 4 for quarter inches, 25 for millimetres
    double fcnqty = 0;         // the function line's quantity at entry
    bool drilledpierflag = false;  // DRPR: T99 lines keep their lengths, lines take the sign and multipliers
    // The run request of the run-line adder.
    int32_t runqty = 0;
    int32_t runlength = 0;
    std::string runtext;
    // The stock and lap of the current run, and its last split.
    int32_t stocklength = 0;
    int32_t laplength = 0;
    int32_t fullbarcount = 0;
    int32_t remaindercount = 0;
    int32_t remainderlength = 0;
    double runfeet = 0;
    int32_t hookoverflow = 0;

private:
    datafiles::Barline& fcnline;
    std::vector<datafiles::Barline>& lines;
    const bool lengthsimperial;

    // One statement of an expansion; true when it completed.
    template <class Statement>
    static bool step(Statement&& statement) {
        return platform::skipfailure(std::forward<Statement>(statement));
    }

    void expand();
    void finish(double& weight);
    double sumgeneratedweights() const;
    // Puts the prefix LINE or FCON built before the first line's description.
    void addlengthprefix(const std::string& prefix);
};

}  // namespace functioncodes
