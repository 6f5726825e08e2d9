#pragma once
// A fresh installation whose user has already answered the one-time
// job-folder notice, so that start-up shows no notice.
#include "platform/files/filesystem.h"

namespace testsupport {

inline void noticesseen() { platform::writewholefile("C:\\ZORVA97\\SYSTEM\\ACAD\\mx1", "text\r\n"); }

}  // namespace testsupport
