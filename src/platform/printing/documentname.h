#pragma once
// The name of the document on the print surface: a PDF's title and the
// name in the print queue. The program prints one document at a time: a
// printout names its document once it has started it, and starting a
// document clears the name.
#include <string>

namespace platform {

void setdocumentname(const std::string& name);
// "" while the document has no name.
const std::string& documentname();

}  // namespace platform
