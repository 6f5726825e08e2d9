/*
 * Copies the entities of selected callouts and builds the records and bar lines that belong to the
 * copies. The callouts are selected first; copyselectedcallouts then gathers their entities, gives
 * each callout met a new call number, places the copies and notes a pair of new and old handle for
 * each one. makenewbarlines comes last, because it reads those numbers and pairs to tie the new
 * lines to the copied bars and outlines. Function groups are renumbered by unbroken runs, and
 * copiedfunctiongroupsfree counts the same runs beforehand, so a shortage can be found before
 * anything is drawn.
 */
#include "cad/callouts/commands/copiedcallouts.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/varygroups.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadnumbers.h"
#include "cad/entities/cadtexts.h"
#include "cad/preferences/cadsettings.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// A handle as the number it stands for: trimmed, upper-cased, leading
// zeros dropped; "" for a blank one.
std::string handlekey(const std::string& handle) {
    std::string key = app::uppercase(app::trimnulls(handle));
    const std::size_t first = key.find_first_not_of('0');
    // A handle of zeros only keeps one "0", so that it stays distinct from a blank one: "00" gives
    // "0", "0A3" gives "A3".
    if (first == std::string::npos) return key.empty() ? key : "0";
    return key.substr(first);
}

std::string handleof(const Entity& entity) {
    std::string handle;
    skipfailure([&] { handle = entity.Handle(); });
    return handle;
}

bool isrange(const datafiles::Barline& line) { return app::sametext(line.code.text(), "RANG"); }

}  // namespace

Copiedcallouts::Copiedcallouts(int32_t highest, const Copyplacement& placement)
    : highest_(highest), placement_(placement) {
    // Drawn items are indexed by call number, so their count sizes the map; select enlarges it for
    // a higher number.
    const std::size_t items = app::state().cad.drawnitems.size();
    callmap_.resize(std::max<std::size_t>(items, 1));
}

void Copiedcallouts::select(int32_t callno) {
    if (callno < 1) return;
    if (static_cast<std::size_t>(callno) >= callmap_.size()) callmap_.resize(static_cast<std::size_t>(callno) + 1);
    callmap_[static_cast<std::size_t>(callno)].selected = true;
}

bool Copiedcallouts::selected(int32_t callno) const {
    return callno >= 1 && static_cast<std::size_t>(callno) < callmap_.size() &&
           callmap_[static_cast<std::size_t>(callno)].selected;
}

std::vector<int32_t> Copiedcallouts::selectedcallnos() const {
    std::vector<int32_t> callnos;
    for (std::size_t c = 1; c < callmap_.size(); ++c)
        if (callmap_[c].selected) callnos.push_back(static_cast<int32_t>(c));
    return callnos;
}

// Also 0 for a callout that is selected but not yet prepared, which recordcopiedentity and
// makenewbarlines rely on to leave its records alone.
int32_t Copiedcallouts::newcallno(int32_t callno) const {
    return selected(callno) ? callmap_[static_cast<std::size_t>(callno)].newcallno : 0;
}

int32_t Copiedcallouts::preparecopiedcallout(int32_t c) {
    if (!selected(c)) return 0;
    Callentry& entry = callmap_[static_cast<std::size_t>(c)];
    // Called once for each recorded entity of the callout, so later calls must return the number
    // already given instead of taking another.
    if (entry.newcallno > 0) return entry.newcallno;
    // Numbers follow the order in which callouts are first met, not their old order: with highest_
    // 40, the first one prepared becomes 41 and the next 42.
    entry.newcallno = highest_ + ++given_;

    // The new item starts as a copy of the source's, so whatever is not changed below carries
    // over. Its handle1 still names the original entity here, which measuredmirror needs for
    // measuring.
    Drawnitemrecord item = drawnitem(c);
    item.handle2.clear();
    item.textx = 0;
    item.texty = 0;
    const Copyplacement& p = placement_;
    if (!p.mirror) {
        if (item.calloutdrawn != 0 || item.drawnformat == 11) {
            item.drawnx += p.dx;
            item.drawny += p.dy;
        }
        // Elements 3 and 4 of drawnvalues hold the x and y of the structure's origin, which shifts
        // separately from the callout's own position.
        if (item.structuredrawn()) {
            item.drawnvalues[3] += p.dx;
            item.drawnvalues[4] += p.dy;
        }
    } else {
        measuredmirror(item);
    }
    setdrawnitem(entry.newcallno, item);
    return entry.newcallno;
}

// A structure's origin is its lower left corner (a circle's its centre):
// mirrored, the far corner becomes the new lower left one.
void Copiedcallouts::measuredmirror(Drawnitemrecord& item) const {
    double width = 0, height = 0;
    bool circle = false;
    const std::string main = app::trimnulls(item.handle1);
    if (!app::isblank(main)) {
        Entity entity;
        // When the entity is gone or cannot be measured, width and height stay 0 and the origin is
        // mirrored as a plain point.
        skipfailure([&] { entityfromhandle(main, entity); });
        if (entity) {
            skipfailure([&] {
                platform::automation::Point lower, upper;
                entity.GetBoundingBox(lower, upper);
                width = upper.x - lower.x;
                height = upper.y - lower.y;
            });
            // Asked separately from the box, so a failure of one does not lose the other.
            skipfailure([&] { circle = entity.EntityType() == cadsettings().entcodecircle; });
        }
    }
    const Copyplacement& p = placement_;
    // A vertical line mirrors x about x1; any other line takes the second branch and mirrors y
    // about y1. With the line at x 100, a structure from 20 to 50 lands on 150 to 180, and its new
    // left corner is 2 * 100 - 20 - 30 = 150. A circle's origin is its centre, so no width is
    // taken off.
    if (nearlyequal(p.x1, p.x2)) {
        if (item.calloutdrawn != 0) item.drawnx = 2 * p.x1 - item.drawnx;
        if (item.structuredrawn()) item.drawnvalues[3] = 2 * p.x1 - item.drawnvalues[3] - (circle ? 0 : width);
    } else {
        if (item.calloutdrawn != 0) item.drawny = 2 * p.y1 - item.drawny;
        if (item.structuredrawn()) item.drawnvalues[4] = 2 * p.y1 - item.drawnvalues[4] - (circle ? 0 : height);
    }
}

void Copiedcallouts::recordcopiedentity(int32_t c, const std::string& fromhandle, const Extrasrecord& record,
                                        Entity copy) {
    const int32_t n = newcallno(c);
    if (n < 1 || !copy) return;
    // The copy carries the original's extended data; the link added last
    // is the one that counts, so it now leads to the new callout.
    skipfailure([&] { linkentitytoline(copy, linelinktext(n), record.extratext); });
    const std::string copyhandle = app::uppercase(app::trimnulls(handleof(copy)));
    Drawnitemrecord original = drawnitem(c);
    // Only the copy of the source callout's main entity becomes the new callout's main entity;
    // other copies get just their link.
    if (!app::isblank(original.handle1) && app::sametext(app::trimnulls(fromhandle), app::trimnulls(original.handle1))) {
        Drawnitemrecord item = drawnitem(n);
        item.handle1 = copyhandle;
        setdrawnitem(n, item);
    }
}

void Copiedcallouts::addhandlepair(const std::string& newhandle, const std::string& oldhandle) {
    handlemap_.emplace_back(newhandle, oldhandle);
}

// The search runs to the end, so the last copy noted for a handle wins; the result is "" when
// there is none. A blank handle would match a blank old one, so callers test for blanks first.
std::string Copiedcallouts::copyof(const std::string& oldhandle) const {
    std::string found;
    for (const auto& [made, from] : handlemap_)
        if (app::sametext(app::trimnulls(from), oldhandle)) found = app::uppercase(app::trimnulls(made));
    return found;
}

bool Copiedcallouts::makenewbarlines(const std::vector<datafiles::Barline>& list,
                                     std::vector<datafiles::Barline>& dwork) const {
    // Element 0 is unused and element 1 is a cleared line, which the first copied line fills.
    dwork.assign(2, datafiles::Barline{});
    bending::clearbarline(dwork[1]);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const datafiles::Barline& line = list[i];
        const int32_t c = line.callno;
        if (!selected(c)) continue;
        // A new element is added only when the last one is in use, so a blank copied line is
        // overwritten by the next instead of leaving a gap.
        if (!bending::islineblank(dwork.back())) dwork.emplace_back();
        datafiles::Barline& made = dwork.back();
        made = line;
        // A selected callout that was not prepared, having no recorded entity among those copied,
        // gives lines with call number 0.
        const int32_t n = newcallno(c);
        made.callno = static_cast<int16_t>(n);
        // The copied line must not keep pointing at the original's bar; the handle is filled again
        // below only when that bar was copied too.
        made.cadentityhandle = "";
        made.fab = "";
        made.relcode = 0;
        const std::string bar = line.cadentityhandle.text();
        if (!app::isblank(bar)) {
            const std::string copy = copyof(bar);
            if (!copy.empty()) made.cadentityhandle = copy;
        }
    }
    // A copied main entity becomes the new callout's own, also a range
    // outline or a picked structure that has no extras record.
    for (std::size_t c = 1; c < callmap_.size(); ++c) {
        const int32_t n = callmap_[c].newcallno;
        if (!callmap_[c].selected || n < 1) continue;
        const std::string outline = app::trimnulls(drawnitem(static_cast<int32_t>(c)).handle1);
        const std::string copy = app::isblank(outline) ? "" : copyof(outline);
        // Without a copy of the main entity the new drawn item is left as it stands.
        if (copy.empty()) continue;
        Drawnitemrecord item = drawnitem(n);
        item.handle1 = copy;
        setdrawnitem(n, item);
    }
    // Never two groups under one number: no lines rather than tied wrongly.
    if (renumbercopiedfunctiongroups(dwork, list)) return true;
    dwork.assign(2, datafiles::Barline{});
    bending::clearbarline(dwork[1]);
    return false;
}

namespace {

// How many new groups renumbering gives: one per unbroken run of lines of
// one function group above 0.
int32_t countgroupruns(const std::vector<const datafiles::Barline*>& lines) {
    int32_t runs = 0;
    int16_t previous = 0;
    for (const datafiles::Barline* line : lines) {
        // A group is counted again when it returns after another one or after a 0: groups 5, 5, 0,
        // 5, 7 make three runs.
        const int16_t group = line->functiongroup;
        if (group > 0 && group != previous) ++runs;
        previous = group;
    }
    return runs;
}

}  // namespace

// Must split the lines into runs exactly as countgroupruns does, since numbers is taken to hold
// one entry for each run it counted.
bool renumbercopiedfunctiongroups(std::vector<datafiles::Barline>& lines, const std::vector<datafiles::Barline>& list) {
    std::vector<const datafiles::Barline*> all;
    for (std::size_t i = 1; i < lines.size(); ++i) all.push_back(&lines[i]);
    std::vector<int32_t> wanted(static_cast<std::size_t>(countgroupruns(all)));
    for (std::size_t n = 0; n < wanted.size(); ++n) wanted[n] = static_cast<int32_t>(n) + 1;
    std::vector<int16_t> numbers;
    // Asked for before any line is written, which is what leaves the lines unchanged on failure.
    if (!bending::newfunctiongroups(list, wanted, numbers)) return false;
    std::size_t next = 0;
    std::size_t i = 1;
    while (i < lines.size()) {
        // Kept aside because the loop below overwrites the group it compares with. For groups 5,
        // 5, 0, 5, 7 the lines get numbers[0] twice, 0, numbers[1] and numbers[2].
        const int16_t old = lines[i].functiongroup;
        if (old <= 0) {
            ++i;
            continue;
        }
        for (; i < lines.size() && lines[i].functiongroup == old; ++i) lines[i].functiongroup = numbers[next];
        ++next;
    }
    return true;
}

bool copiedfunctiongroupsfree(const std::vector<datafiles::Barline>& list, const std::vector<int32_t>& callnos) {
    // The lines as the copy brings them: blank ones give way to the next.
    const std::unordered_set<int32_t> copied(callnos.begin(), callnos.end());
    // Lines of callouts that are not copied drop out before counting, so two stretches of one
    // group with only such lines between them count as one run, just as they will stand together
    // in the copy.
    std::vector<const datafiles::Barline*> lines;
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i].callno >= 1 && copied.contains(list[i].callno) && !bending::islineblank(list[i]))
            lines.push_back(&list[i]);
    const int32_t needed = countgroupruns(lines);
    std::vector<int32_t> wanted(static_cast<std::size_t>(needed));
    for (std::size_t n = 0; n < wanted.size(); ++n) wanted[n] = static_cast<int32_t>(n) + 1;
    std::vector<int16_t> numbers;
    if (bending::newfunctiongroups(list, wanted, numbers)) return true;
    bending::nofunctiongroupsleft(list, needed);
    return false;
}

// The set counts a callout once however many records it has, and a callout without a readable
// record takes no number.
int32_t copiedcallnumbers(const std::vector<int32_t>& callnos) {
    const std::unordered_set<int32_t> selected(callnos.begin(), callnos.end());
    std::unordered_set<int32_t> numbered;
    const auto& extras = app::state().cad.extras;
    for (std::size_t i = 1; i < extras.size(); ++i) {
        Extrasrecord extra;
        if (!skipfailure([&] { extra = unpackextras(extras[i]); })) continue;
        if (selected.contains(extra.extraline)) numbered.insert(extra.extraline);
    }
    return static_cast<int32_t>(numbered.size());
}

Entity copycalloutentity(const Entity& entity, const Copyplacement& p, bool intellicad) {
    Entity made;
    const platform::automation::Point a{p.x1, p.y1, 0}, b{p.x2, p.y2, 0};
    const bool done = skipfailure([&] {
        if (!p.mirror) {
            made = entity.Copy();
            // The two points give only the displacement, so the entity's own position does not
            // matter.
            made.Move({0, 0, 0}, {p.dx, p.dy, 0});
        } else if (intellicad && nearlyequal(p.x1, p.x2) && entity.EntityType() == cadsettings().entcodetext) {
            // IntelliCAD would write the text backwards: the copy is moved
            // so that its middle lands on the mirror image of the middle.
            const platform::automation::Point at = entity.InsertionPoint();
            platform::automation::Point lower, upper;
            entity.GetBoundingBox(lower, upper);
            made = entity.Copy();
            // Takes the insertion point as the left end of the text. With the line at x 100 and a
            // text at 20 of width 30, the middle is 35 and the shift 2 * (100 - 35) = 130, so the
            // text stands from 150 to 180 and still reads forwards.
            made.Move({0, 0, 0}, {2 * (p.x1 - (at.x + std::fabs(upper.x - lower.x) * 0.5)), 0, 0});
        } else {
            made = entity.Mirror(a, b);
        }
        // Inside the guarded step, so a copy that cannot be updated also counts as failed and is
        // deleted below.
        made.Update();
    });
    if (done) return made;
    // A copy the program made but could not place would lie over the
    // original, tied to nothing.
    if (made) skipfailure([&] { made.Delete(); });
    return Entity{};
}

int32_t copyselectedcallouts(std::vector<Entity>& picked, Copiedcallouts& run,
                             const std::vector<datafiles::Barline>& list, bool intellicad) {
    const auto& c = app::state().cad;
    // Element 0 is a placeholder; without it the first entity appended would land there and be
    // skipped by the loops from 1.
    if (picked.empty()) picked.emplace_back();

    // The extras as the run found them: the records it appends are not
    // matched again.
    std::vector<Extrasrecord> extras(c.extras.size());
    for (std::size_t i = 1; i < c.extras.size(); ++i) skipfailure([&] { extras[i] = unpackextras(c.extras[i]); });

    // Keys of everything already in picked, so an entity both picked by the user and recorded for
    // a callout is copied once.
    std::unordered_set<std::string> noted;
    for (std::size_t i = 1; i < picked.size(); ++i)
        if (picked[i]) noted.insert(handlekey(handleof(picked[i])));
    auto append = [&](const std::string& handle) {
        const std::string key = handlekey(handle);
        if (key.empty() || noted.count(key)) return;
        Entity entity;
        skipfailure([&] { entityfromhandle(app::trimnulls(handle), entity); });
        // A recorded entity that is no longer in the drawing is passed over.
        if (!entity) return;
        picked.push_back(entity);
        noted.insert(key);
    };
    // A pick may touch only part of a callout; this brings in the rest of its recorded entities.
    for (std::size_t i = 1; i < extras.size(); ++i)
        if (run.selected(extras[i].extraline)) append(extras[i].handle);
    // The outline of a range line is known by the drawn item's main handle and may have no extras
    // record, so it is added separately.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (run.selected(list[i].callno) && isrange(list[i])) append(drawnitem(list[i].callno).handle1);

    // The first record of a selected callout for each handle.
    std::unordered_map<std::string, std::size_t> recordof;
    for (std::size_t i = 1; i < extras.size(); ++i) {
        if (!run.selected(extras[i].extraline)) continue;
        const std::string key = handlekey(extras[i].handle);
        // emplace leaves an existing entry alone, which is what makes the first record win.
        if (!key.empty()) recordof.emplace(key, i);
    }

    int32_t copied = 0;
    for (std::size_t i = 1; i < picked.size(); ++i) {
        // The reference stays valid because picked no longer grows from here on; appending inside
        // this loop could move its elements.
        const Entity& entity = picked[i];
        if (!entity) continue;
        std::string handle;
        if (!skipfailure([&] { handle = entity.Handle(); })) continue;
        const auto match = recordof.find(handlekey(handle));
        int32_t callout = 0;
        if (match != recordof.end()) {
            callout = extras[match->second].extraline;
            // Comes before the copy, because recordcopiedentity does nothing until the callout has
            // its new number. The number stays taken even if the copy then fails.
            run.preparecopiedcallout(callout);
        }
        Entity made = copycalloutentity(entity, run.placement(), intellicad);
        if (!made) continue;
        ++copied;
        if (callout > 0) run.recordcopiedentity(callout, handle, extras[match->second], made);
        // Noted for entities without a record too, since makenewbarlines finds copied bars and
        // outlines only through these pairs.
        run.addhandlepair(app::trimnulls(handleof(made)), app::trimnulls(handle));
    }
    return copied;
}

}  // namespace cad
