#include "exchange/sqlmirror.h"

namespace exchange {

bool edbactive() { return false; }

void EDBputparms(const std::string& username) {}

void EDBputparmsprompts() {}

}  // namespace exchange
