#pragma once
// The type texts the whole-chain tests run: every listed code, the numbers
// 1-99 and the sequence rules' codes, each also in lower case and with
// blanks around it, and a few odd texts. (The sequence rules' header cannot
// share a file with the dimension rules', so the list is built apart.)
#include <set>
#include <string>
#include <vector>

namespace dimruletesting {

// Every listed code, the numbers 1-99 and every code of the sequence rules.
std::set<std::string> ruletablecodes();

std::vector<std::string> chaintypetexts();

}  // namespace dimruletesting
