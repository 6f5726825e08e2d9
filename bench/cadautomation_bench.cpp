// The CAD automation interface's cost over the engine: 10,000 linked callout
// texts (AddText, StyleName, Layer, SetXData with the line link) added
// through the interface must take at most 3 times as long as adding the same
// texts straight to the engine's model, measured in the same run. Times are
// medians of seven runs in processor time, each on a fresh drawing; the
// program fails when the bound is missed.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/cadautomation.h"
#include "mediantime.h"
#include "verdicts.h"

namespace {

constexpr int textcount = 10000;
namespace automation = platform::automation;

benchsupport::Mediantimes times(const std::function<void()>& work) { return benchsupport::mediantimes(work, 7); }

void prepare(platform::Document& d) {
    d.RegisterApp("DorozAZU");
    d.addlayer("CALLOUT");
    d.addtextstyle("CALLOUT").fontfile = "arial.ttf";
}

std::string calltext(int i) { return "3-#5 @ 12\" C/C " + std::to_string(i); }

}  // namespace

int main() {
    std::vector<std::string> texts, links;
    for (int i = 0; i < textcount; ++i) {
        texts.push_back(calltext(i));
        links.push_back(" " + std::to_string(i + 1));
    }

    const benchsupport::Mediantimes engine = times([&] {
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
    });

    auto app = std::make_shared<automation::Application>(automation::Program::AutoCAD);
    const benchsupport::Mediantimes facade = times([&] {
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
    });

    std::printf("%d linked texts straight to the engine   %8.2f ms of processor time, %8.2f ms elapsed\n", textcount,
                engine.processor * 1000, engine.elapsed * 1000);
    std::printf("%d linked texts through the interface    %8.2f ms of processor time, %8.2f ms elapsed\n", textcount,
                facade.processor * 1000, facade.elapsed * 1000);
    benchsupport::Verdicts verdicts;
    verdicts.ratio("through the interface against the engine", facade.processor * 1000, engine.processor * 1000, 3);
    return verdicts.exitcode();
}
