#pragma once
// A data root with bend pictures for the bend-type sheet's tests: the misc
// folder C:\ZORVA97\MISC\ with its bendswmf\ folder, the list picture
// folder on the data drive, and small picture files (SVG, or a PNG header
// that the picture boxes accept) named by their types.
#include <string>

#include "app/state/state.h"
#include "cad/bars/bendtypesheet.h"
#include "support/apptest.h"
#include "support/barlistcall.h"
#include "support/temproot.h"

namespace testsupport {

// A line drawing of 240 by 120 units: a black L on white.
inline std::string svgpicture() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"120\" viewBox=\"0 0 240 120\">"
           "<rect width=\"240\" height=\"120\" fill=\"white\"/>"
           "<path d=\"M 20 20 L 20 100 L 220 100\" stroke=\"black\" stroke-width=\"6\" fill=\"none\"/></svg>";
}

class BendTypeSheetTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        startbarliststate();
        auto& s = app::state().settings;
        s.programdrive = "C:";
        s.datadrive = "C:";
        s.miscfolder = "C:\\ZORVA97\\MISC\\";
        root.makefolder("C/ZORVA97/MISC/bendswmf");
        root.makefolder("C/ZORVA97/DATA/BENDING/LISTWMF");
        root.makefolder("C/ZORVA97/SYSTEM");
        cad::bendtypesheethandover() = cad::Bendtypesheethandover{};
        cad::chosenbendtype().clear();
    }
    void TearDown() override {
        cad::bendtypesheethandover() = cad::Bendtypesheethandover{};
        AppTest::TearDown();
    }
    // A picture in bendswmf\ (or the list folder) under that file name.
    void picture(const std::string& name, bool listfolder = false) {
        const std::string folder = listfolder ? "C/ZORVA97/DATA/BENDING/LISTWMF/" : "C/ZORVA97/MISC/bendswmf/";
        const bool png = name.size() > 4 && (name.substr(name.size() - 4) == ".png" || name.substr(name.size() - 4) == ".PNG");
        root.writefile(folder + name, png ? std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0') : svgpicture());
    }
    TempRoot root{"C"};
};

}  // namespace testsupport
