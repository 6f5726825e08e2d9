#pragma once
// Whether a document holds drawing work not yet in its file: entities
// added, erased, moved or changed since it was read or last saved. The
// count lives beside the document, not in it, and a change undone by hand
// still counts.
#include <cstdint>
#include <vector>

#include "platform/drawing/drawing.h"

namespace platform {

void noteedit(const Document& doc);
// Adds to entitiesscanned().
void countscanned(std::size_t entities);
// An edit of one entity (added, deleted or changed, told before or after
// the change): a view keeping what it painted takes in just that entity.
void noteedit(const Entity& e);
// The entities of the edits after the edit number since, in order, each
// with its handle then (a deleted entity's place may hold another since);
// false when some of those edits did not say which entity (a table or a
// block changed, or more edits than are kept): anything may have changed.
struct Editedentity {
    const Entity* entity = nullptr;
    std::uint64_t handle = 0;
};
bool editedsince(const Document& doc, uint64_t since, std::vector<Editedentity>& out);
void notesaved(const Document& doc);
bool hasunsavededits(const Document& doc);
// Rises with every edit: a view that painted at one number repaints when
// it has risen, whatever screen made the change.
uint64_t editnumber(const Document& doc);

// Whether an entity is of a kind kept as read that a move, turn, scale or
// mirror leaves where it is (a 3D solid, a region, a surface, a body, a
// table, an underlay, an OLE object, a proxy entity): the program cannot
// work its shape out.
bool staysinplace(const Entity& e);
// What the prompt line says of the entities of a drawing inserted that
// stayed where that drawing has them ("" for none).
std::string stayedinplace(std::size_t count);


}  // namespace platform
