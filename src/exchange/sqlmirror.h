#pragma once
// The SQL mirror of the data files: when it is in use, the readers and
// writers of data files hand their records to it instead of, or besides,
// the files.
//
// Not connected in this build: edbactive is false, so every reader and
// writer takes its file path, and the mirror's routines store nothing.
#include <string>

namespace exchange {

// True when the SQL mirror is in use.
bool edbactive();

// Stores the 800 settings lines as that user's lines.
void EDBputparms(const std::string& username);
// Stores the prompts (columns 1 to 40) of the 800 settings lines.
void EDBputparmsprompts();

}  // namespace exchange
