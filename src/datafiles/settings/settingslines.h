#pragma once
// The table of numbered settings lines: for each line, the settings variable
// it sets and how its value is read. The interpretation walks this table in
// order of line number; lines whose handling is not a plain conversion
// (drives, keywords, the data-drive override, defaults written back, range
// corrections) carry a fix-up routine, or are handled by the interpretation
// itself where the table marks them Special.
//
// Value kinds (the stripped value is the text from column 41 with NULs and
// blanks trimmed; comparisons are made on it upper-cased):
//   SwitchY        true exactly when the value is "Y"
//   SwitchNotN     true unless the value is exactly "N" (blank gives true)
//   SwitchNotY     true unless the value is exactly "Y"
//   SwitchEquals   true exactly when the value equals `equals`
//   SwitchFirst10  true when the first ten characters of the value, stripped,
//                  equal `equals`
//   Number         the numeric reader's value, as a double
//   Single         the same, stored in single precision
//   Whole16        the number rounded half to even into 16 bits
//   Whole32        the same into 32 bits
//   StrictWhole32  the value must read wholly as a number; its floor, 32 bits
//   Character      the whole number as a character code 0..255, one character
//   Text           the stripped value
//   TextUpper      the stripped value upper-cased
//   Special        handled by the interpretation itself (no variable here)
// A conversion that fails (out of range, not a number where one is required)
// leaves the variable as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/state/settingsstate.h"

namespace app {
struct State;
}

namespace datafiles {

enum class ValueKind {
    SwitchY,
    SwitchNotN,
    SwitchNotY,
    SwitchEquals,
    SwitchFirst10,
    Number,
    Single,
    Whole16,
    Whole32,
    StrictWhole32,
    Character,
    Text,
    TextUpper,
    Special,
};

// The settings variable a line sets: a pointer to a member of SettingsState
// of the kind's type (bool for switches, double for Number, float for Single,
// int16_t for Whole16, int32_t for Whole32 and StrictWhole32, std::string for
// Character, Text and TextUpper).
using SettingsTarget = std::variant<std::monostate,
                                    bool app::SettingsState::*,
                                    double app::SettingsState::*,
                                    float app::SettingsState::*,
                                    int16_t app::SettingsState::*,
                                    int32_t app::SettingsState::*,
                                    std::string app::SettingsState::*>;

// Runs after the line's value was converted: range corrections, values
// combined with the run's earlier choices, defaults written back into the
// line in memory (then it sets `defaultswritten`). It may read and set any
// program-wide state. It runs also when the conversion failed (the variable
// then holds its earlier value) and for Special rows, which convert nothing.
using SettingsFixup = void (*)(app::State& s, bool& defaultswritten);

struct SettingsLine {
    int16_t line;
    ValueKind kind;
    SettingsTarget target;
    const char* equals = nullptr;  // SwitchEquals / SwitchFirst10 only
    SettingsFixup fixup = nullptr;
};

// Every interpreted settings line in increasing order of line number. A line
// may appear more than once (line 32 sets several switches).
const std::vector<SettingsLine>& settingslinetable();

// Lines the interpretation handles itself, before or after the table: the
// drives (1, 2), the keywords (3) and the data-drive offer (518, 519). Rows
// for them, if any, are not applied.
bool interpretedapart(int line);

// A converted value, of the type its kind stores (see SettingsTarget).
using SettingsValue = std::variant<bool, double, float, int16_t, int32_t, std::string>;

// The value of settings line n: its text from column 41 on ("" when the
// line is missing or shorter).
std::string settingsvalue(const app::SettingsState& s, int line);
// The value with NULs and blanks trimmed at both ends.
std::string strippedsettingsvalue(const app::SettingsState& s, int line);

// Converts a value (the text from column 41) by its kind; nothing when the
// conversion fails (out of range, not a number where one is required) or
// the kind is Special. Every conversion of a settings value goes through
// here, fix-ups included.
std::optional<SettingsValue> convertsettingsvalue(ValueKind kind, const std::string& value,
                                                  const char* equals = nullptr);
// Converts the row's line and stores the result in the row's target; false
// when nothing was stored (a failed conversion, no target, or a target of
// another type than the kind's), the variable then keeps its value.
bool applysettingsline(app::SettingsState& s, const SettingsLine& row);

// Writes a default back into a line in memory: the value columns 41 to 100
// are blanked first, then the text goes from column 41 (so "0.0" replaced by
// 5 reads " 5", not " 50"); sets defaultswritten. A number is written with
// the leading blank of a positive number (" 12", " 9.75").
void writebackdefault(app::SettingsState& s, int line, const std::string& text,
                      bool& defaultswritten);
void writebackdefault(app::SettingsState& s, int line, double number, bool& defaultswritten);

}  // namespace datafiles
