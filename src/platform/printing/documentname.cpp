/*
 * Keeps one string for the whole process, replaced by each call.
 */
#include "platform/printing/documentname.h"

namespace platform {

namespace {

std::string name;

}  // namespace

void setdocumentname(const std::string& n) { name = n; }

const std::string& documentname() { return name; }

}  // namespace platform
