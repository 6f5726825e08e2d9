#pragma once
// The file search dialog (winseek): the program's folder and file browser.
// The caller gives the caption, the drive and folder to start in and the
// file pattern; the dialog is shown modally and, when it closes, hands back
// the folder its file list showed (empty when none).
#include <functional>
#include <string>

namespace app {

std::string filesearchfolder(const std::string& caption, const std::string& drive,
                             const std::string& folder, const std::string& pattern);

// Replaces the dialog, for tests that script the user's choice; an empty
// function restores the dialog.
using FileSearchHook = std::function<std::string(const std::string& caption,
                                                 const std::string& drive,
                                                 const std::string& folder,
                                                 const std::string& pattern)>;
void setfilesearchhook(FileSearchHook hook);

}  // namespace app
