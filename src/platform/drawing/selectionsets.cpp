// A document's named selection sets: the entities each holds, dropped as
// they are deleted, and the document's list of sets.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {
// Sets hold plain pointers, and each entity counts in insets_ the sets that hold it. Deleted
// entities leave a set lazily: counting, indexing or adding first sweeps them out if the
// document's deletion counter has moved since the last sweep. When the last set lets go of a
// deleted entity, it goes to the document's retire.
thread_local std::uint64_t scanned = 0;
}  // namespace

std::uint64_t entitiesscanned() { return scanned; }
void countscanned(std::size_t entities) { scanned += entities; }

SelectionSet::~SelectionSet() { Clear(); }

// A live entity merely loses one count; only a deleted one whose count falls from 1 to 0 is
// retired.
void SelectionSet::release(Entity* e) const {
    if (e->insets_ > 0 && --e->insets_ == 0 && e->deleted_ && doc_) doc_->retire(e);
}

void SelectionSet::sweep() const {
    // An unchanged counter skips the scan, so repeated Item calls in a loop stay cheap.
    if (!doc_ || swept_ == doc_->setdeletions_) return;
    swept_ = doc_->setdeletions_;
    countscanned(items_.size());
    std::erase_if(items_, [this](Entity* e) {
        if (!e->deleted_) return false;
        release(e);
        return true;
    });
}

int SelectionSet::Count() const {
    sweep();
    return static_cast<int>(items_.size());
}

Entity* SelectionSet::Item(int index) const {
    // Count sweeps before the bound is tested, so indexes shift after deletions: with A, B, C held
    // and A deleted, Item(0) returns B.
    if (index < 0 || index >= Count())
        throw Error(errInvalidCall, "The selection set " + name_ + " has no item " + std::to_string(index));
    return items_[static_cast<std::size_t>(index)];
}

void SelectionSet::Clear() {
    for (Entity* e : items_) release(e);
    items_.clear();
}

void SelectionSet::AddItems(const std::vector<Entity*>& entities) {
    sweep();
    HandleTable<char> held;  // by handle: an entity is held once
    held.reserve(items_.size() + entities.size());
    // Entities with handle 0 are keyed by address, or they would all pass for one duplicate.
    for (Entity* e : items_) held.insert(e->handle_ ? e->handle_ : reinterpret_cast<std::uintptr_t>(e), 1);
    for (Entity* e : entities) {
        if (!e || e->deleted()) continue;
        if (!held.insert(e->handle_ ? e->handle_ : reinterpret_cast<std::uintptr_t>(e), 1)) continue;
        ++e->insets_;
        items_.push_back(e);
    }
}

SelectionSet& Document::AddSelectionSet(const std::string& name) {
    for (const auto& s : sets_)
        if (samefold1252(s->name_, name))
            throw Error(errInvalidCall, "The selection set " + name + " already exists");
    auto s = std::make_unique<SelectionSet>();
    s->doc_ = this;
    s->name_ = name;
    sets_.push_back(std::move(s));
    // The set lives on the heap, so this reference survives growth of sets_.
    return *sets_.back();
}

SelectionSet& Document::SelectionSetItem(std::string_view name) {
    for (auto& s : sets_)
        if (samefold1252(s->name_, name)) return *s;
    throw Error(errInvalidCall, "No selection set " + std::string(name));
}

SelectionSet& Document::SelectionSetItem(int index) {
    if (index < 0 || index >= SelectionSetCount())
        throw Error(errInvalidCall, "No selection set " + std::to_string(index));
    return *sets_[static_cast<std::size_t>(index)];
}

void Document::DeleteSelectionSet(std::string_view name) {
    for (auto it = sets_.begin(); it != sets_.end(); ++it)
        if (samefold1252((*it)->name_, name)) {
            // Destroying the set runs Clear, which releases its entities; references to the set
            // then dangle.
            sets_.erase(it);
            return;
        }
    throw Error(errInvalidCall, "No selection set " + std::string(name));
}

}  // namespace platform
