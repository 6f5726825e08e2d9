#pragma once
// The drawing window of the tests: a queue of the user's clicks (at drawing
// points), typed texts, right clicks, Enter, Esc, keys and dragged boxes,
// run through the engine's own snap, ortho and hit rules in a 1000 by 700
// pixel view. A pick with nothing queued fails the test. Prompts, zooms,
// captions, regens and, at each pick, the forms then showing are recorded;
// every doevents records the display list.
//
//     testsupport::ScriptedView view;  // installed while it lives
//     view.setdocument(&doc, "R1");
//     view.click(100, 0).rightclick();
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/drawing/view/drawingview.h"
#include "platform/forms/forms.h"

namespace testsupport {

class ScriptedView : public platform::DrawingView {
public:
    ScriptedView();
    ~ScriptedView() override;

    ScriptedView& click(double x, double y);
    ScriptedView& type(const std::string& text);
    ScriptedView& rightclick();
    ScriptedView& enter();
    ScriptedView& esc();
    ScriptedView& key(const std::string& name);  // "F3", "F8"
    ScriptedView& box(double x1, double y1, double x2, double y2);
    bool queueempty() const { return queue_.empty(); }
    // Shows an empty drawing of its own (no snaps, no ortho), for picks
    // where no release drawing is open.
    ScriptedView& opendrawing(const std::string& name = "TEST.dxf");

    std::vector<std::string> prompts;        // each pick's prompt, in order
    std::vector<std::optional<platform::Point3>> bases;  // each pick's base point
    std::vector<std::string> promptlines;    // every text the prompt line showed
    std::vector<std::vector<std::string>> formsatpicks;  // forms showing at each pick
    std::vector<std::vector<platform::DisplayItem>> repaints;  // at each doevents
    std::vector<std::string> captions;
    int zooms = 0;
    std::function<void()> onpick;  // runs as each pick begins
    int picks = 0;

    void refresh() override;

protected:
    platform::ViewInput nextinput() override;
    void pickbegins() override;
    void windowchanged() override;
    void viewchanged() override { ++zooms; }
    void promptchanged() override { promptlines.push_back(promptline()); }

private:
    std::deque<platform::ViewInput> queue_;
    std::unique_ptr<platform::Document> owned_;
    platform::DrawingView* previous_ = nullptr;
};

// Header-only: the platform tests use it without the program library.



inline ScriptedView::ScriptedView() {
    previous_ = platform::drawingview();
    platform::setdrawingview(this);
    setviewport(1000, 700);
}

inline ScriptedView::~ScriptedView() {
    if (platform::drawingview() == this) platform::setdrawingview(previous_);
    EXPECT_TRUE(queue_.empty()) << queue_.size() << " queued inputs were never taken";
}

inline ScriptedView& ScriptedView::opendrawing(const std::string& name) {
    owned_ = std::make_unique<platform::Document>();
    setdocument(owned_.get(), name);
    return *this;
}

inline ScriptedView& ScriptedView::click(double x, double y) {
    queue_.push_back({platform::ViewInput::Kind::Click, {x, y, 0}, {}, ""});
    return *this;
}

inline ScriptedView& ScriptedView::type(const std::string& text) {
    queue_.push_back({platform::ViewInput::Kind::Text, {}, {}, text});
    return *this;
}

inline ScriptedView& ScriptedView::rightclick() {
    queue_.push_back({platform::ViewInput::Kind::RightClick, {}, {}, ""});
    return *this;
}

inline ScriptedView& ScriptedView::enter() {
    queue_.push_back({platform::ViewInput::Kind::Enter, {}, {}, ""});
    return *this;
}

inline ScriptedView& ScriptedView::esc() {
    queue_.push_back({platform::ViewInput::Kind::Esc, {}, {}, ""});
    return *this;
}

inline ScriptedView& ScriptedView::key(const std::string& name) {
    queue_.push_back({platform::ViewInput::Kind::Key, {}, {}, name});
    return *this;
}

inline ScriptedView& ScriptedView::box(double x1, double y1, double x2, double y2) {
    queue_.push_back({platform::ViewInput::Kind::Box, {x1, y1, 0}, {x2, y2, 0}, ""});
    return *this;
}

inline void ScriptedView::refresh() {
    forgetshownlist();
    repaints.push_back(currentdisplaylist());
}

inline platform::ViewInput ScriptedView::nextinput() {
    if (queue_.empty()) {
        ADD_FAILURE() << "A pick asked \"" << pickstate().prompt << "\" with nothing queued";
        return {platform::ViewInput::Kind::Esc, {}, {}, ""};
    }
    platform::ViewInput in = queue_.front();
    queue_.pop_front();
    return in;
}

inline void ScriptedView::pickbegins() {
    ++picks;
    prompts.push_back(pickstate().prompt);
    bases.push_back(pickstate().base);
    std::vector<std::string> showing;
    for (const platform::Form* f : platform::loadedforms())
        if (f->visible()) showing.push_back(f->name());
    formsatpicks.push_back(showing);
    if (onpick) onpick();
}

inline void ScriptedView::windowchanged() { captions.push_back(caption()); }

}  // namespace testsupport
