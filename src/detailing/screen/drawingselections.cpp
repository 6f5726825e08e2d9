// The detailing screen's tools over a selection the user makes on the
// drawing. For now each runs the selection and changes nothing: the lines
// the selected callouts belong to are neither shown nor set.
#include <string>
#include <vector>

#include "cad/picks/selectionscans.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"

namespace detailing {

namespace {

void selectondrawing() {
    std::vector<cad::Entity> entities;
    std::vector<std::string> texts;
    cad::Scancounts counts{};
    int32_t total = 0, textmatches = 0, blockmatches = 0;
    platform::skipfailure(
        [&] { cad::selectionscan("", entities, texts, counts, total, textmatches, blockmatches, 0); });
}

}  // namespace

void CADfrmBarlst::zsetfcolfromcadscreen() { selectondrawing(); }

void CADfrmBarlst::Dwgselshowcallnoslinenosfnos() { selectondrawing(); }

}  // namespace detailing
