#pragma once
// The file search dialog (winseek, app/startup/winseek.h) as its callers use it:
// the caption, the drive and folder to start in and the file pattern go in
// seekresult1 to seekresult4; the dialog is shown modally; when it closes,
// seekresult5 holds the file selected (without folder, "" when none) and
// seekresult6 the folder its file list showed.
#include <functional>
#include <string>

namespace app {

// Shows a fresh dialog modally with the inputs as seekresult1 to 4 hold
// them; returns once it has closed and set seekresult5 and 6.
void showwinseek();

// Sets the inputs, shows the dialog and returns the folder chosen
// (seekresult6).
std::string filesearchfolder(const std::string& caption, const std::string& drive,
                             const std::string& folder, const std::string& pattern);

// Replaces filesearchfolder's dialog, for tests of its callers that script
// the user's choice; an empty function restores the dialog.
using FileSearchHook = std::function<std::string(const std::string& caption,
                                                 const std::string& drive,
                                                 const std::string& folder,
                                                 const std::string& pattern)>;
void setfilesearchhook(FileSearchHook hook);

}  // namespace app
