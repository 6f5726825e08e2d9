/*
 * Answers an empty text whatever list of lines it is given.
 */
#include "functioncodes/squarefeet.h"

namespace functioncodes {

std::string panelsandgridstotalsquarefeet(const std::vector<datafiles::Barline>&) { return ""; }

}  // namespace functioncodes
