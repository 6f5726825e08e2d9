// The CAD automation interface's cost over the engine: 10,000 linked callout
// texts (AddText, StyleName, Layer, SetXData with the line link) added
// through the interface must take at most twice as long as adding the same
// texts straight to the engine's model, measured in the same run. The ratio
// is the median of nine pairs in processor time, each side timed right after
// the other on a fresh drawing; the program fails when the bound is missed.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/automation/cadautomation.h"
#include "pairedratio.h"
#include "verdicts.h"
#include "processormodel.h"

namespace {

constexpr int textcount = 10000;
// 1.0 to 1.1, quiet or under a full load of other programs; 4.5 to 5 when
// each call through the interface looked for its entity among all of the
// drawing's.
constexpr double ratiolimit = 2.0;
namespace automation = platform::automation;

void prepare(platform::Document& d) {
    d.RegisterApp("DorozAZU");
    d.addlayer("CALLOUT");
    d.addtextstyle("CALLOUT").fontfile = "arial.ttf";
}

std::string calltext(int i) { return "3-#5 @ 12\" C/C " + std::to_string(i); }

}  // namespace

int main() {
    benchsupport::printprocessor();
    std::vector<std::string> texts, links;
    for (int i = 0; i < textcount; ++i) {
        texts.push_back(calltext(i));
        links.push_back(" " + std::to_string(i + 1));
    }

    auto engine = [&] {
        platform::Document d;
        prepare(d);
        for (int i = 0; i < textcount; ++i) {
            platform::Entity* e = d.AddText(texts[i], {i * 10.0, 0, 0}, 0.18);
            e->style = "CALLOUT";
            e->layer = "CALLOUT";
            e->SetXData("DorozAZU", {links[i]});
            e->Update();
        }
        if (d.entitycount() != textcount) std::abort();
    };

    auto app = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    auto facade = [&] {
        auto doc = app->documents().Add();
        prepare(doc->drawing());
        automation::ModelSpace& ms = doc->modelspace();
        for (int i = 0; i < textcount; ++i) {
            automation::Entity e = ms.AddText(texts[i], {i * 10.0, 0, 0}, 0.18);
            e.setStyleName("CALLOUT");
            e.setLayer("CALLOUT");
            e.SetXData({1001, 1000}, {"DorozAZU", links[i]});
            e.Update();
        }
        if (ms.Count() != textcount) std::abort();
        doc->Close(false);
    };

    const benchsupport::Pairedtimes paired = benchsupport::pairedratio(
        [&] { return benchsupport::processorms(facade); }, [&] { return benchsupport::processorms(engine); }, 9);
    std::printf("%d linked texts straight to the engine   %8.2f ms of processor time\n", textcount, paired.base);
    std::printf("%d linked texts through the interface    %8.2f ms of processor time\n", textcount, paired.work);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("through the interface against the engine", paired, ratiolimit);
    return verdicts.exitcode();
}
