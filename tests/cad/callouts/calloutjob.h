#pragma once
// The job the callout text tests run in: imperial sizes and lengths, the
// default materials with a mesh and a chair added, the fraction
// characters ¼ ½ ¾ on CAD preference lines 6 to 8, IntelliCAD (so "%%"
// stands before a fraction character), every other preference as a fresh
// run has it.
#include <string>

#include "app/state/state.h"
#include "app/units/barsizes.h"
#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "bending/catalogue/smoothbarnames.h"
#include "cad/preferences/cadsettings.h"
#include "support/apptest.h"

namespace testsupport {

class CalloutJob : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        addmaterial("M", "6X6W", "", "");
        addmaterial("A", "CHAIR", "CHAIR 3IN", "Q");
        job('I', 'I');
        bending::buildsmoothbarnames();
        auto& c = cad::cadsettings();
        c.cadopt006 = "\xBC";
        c.cadopt007 = "\xBD";
        c.cadopt008 = "\xBE";
        app::state().cad.intellicad = true;
    }
    // The size and length modes of the open job (I, S or H; I or M).
    void job(char sizes, char lengths) {
        auto& core = app::state().core;
        core.currentjob.szish = std::string(1, sizes);
        core.currentjob.lenim = std::string(1, lengths);
        app::setunitmodes();
    }
    // A CAD preference line as the file holds it: the value from column 41.
    void preference(int line, const std::string& value) {
        auto& lines = app::state().cad.parmscadlines;
        lines.resize(401, std::string(40, ' '));
        lines[static_cast<std::size_t>(line)] = std::string(40, ' ') + value;
    }
    void addmaterial(const char* category, const char* name, const char* longname, const char* weightfactor) {
        auto& table = app::state().core.materialtable;
        auto& m = table[static_cast<std::size_t>(app::lastmaterialindex())];
        m.category = category;
        m.mat6 = name;
        m.mat12 = longname;
        m.wtfactor = weightfactor;
        m.mathashcode = app::materialhashcode(name);
        app::countmaterials();
    }
};

}  // namespace testsupport
