// Writes a document as an ASCII DXF R2000 file: CR LF lines, Windows-1252
// texts, every object with its own handle and its owner's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/drawing/drawingedits.h"
#include "platform/drawing/dxf/dxfwriter.h"
#include "platform/files/filewriter.h"
#include "platform/forms/endsignals.h"

namespace platform {

namespace dxfdetail {

namespace {

// The extents of the entities: their boxes together; none when empty.
bool extents(const std::vector<Entity*>& entities, Box3& all) {
    bool any = false;
    for (const Entity* e : entities) {
        Box3 b;
        try {
            b = e->boundingbox();
        } catch (const Error&) {
            continue;  // kinds without extents
        }
        // An endless line stands in no extents.
        if (!std::isfinite(b.min.x) || !std::isfinite(b.min.y) || !std::isfinite(b.max.x) || !std::isfinite(b.max.y))
            continue;
        if (!any) {
            all = b;
            any = true;
            continue;
        }
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z)};
    }
    return any;
}

}  // namespace

void Writer::tablehead(const char* name, std::uint64_t h, std::size_t count) {
    o.raw(0, "TABLE");
    o.raw(2, name);
    o.handle(5, h);
    o.raw(330, "0");
    o.raw(100, "AcDbSymbolTable");
    o.integer(70, static_cast<long long>(count));
}

void Writer::record(const char* type, std::uint64_t h, std::uint64_t owner, const char* subclass) {
    o.raw(0, type);
    o.handle(5, h);
    o.handle(330, owner);
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, subclass);
}

std::span<const Group> Writer::recordgroups(std::uint64_t h) const {
    if (whole)
        for (const auto& [record, gs] : doc.kept.recordgroups)
            if (record == h) return gs;
    return {};
}

std::size_t Writer::linkcount(std::span<const Group> gs) {
    std::size_t links = 0;
    for (bool inlinks = false; links < gs.size() && (inlinks || gs[links].code == 102); ++links)
        if (gs[links].code == 102) inlinks = !gs[links].value.empty() && gs[links].value[0] == '{';
    return links;
}

void Writer::blockrecord(std::uint64_t h, std::uint64_t owner, const std::string& name, std::uint64_t layout) {
    const std::span<const Group> own = recordgroups(h);
    // Its links (extension dictionary, reactors) come before its owner.
    const std::size_t links = linkcount(own);
    o.raw(0, "BLOCK_RECORD");
    o.handle(5, h);
    linked(own.first(links));
    o.handle(330, owner);
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, "AcDbBlockTableRecord");
    o.text(2, name);
    if (layout) o.handle(340, layout);
    else o.raw(340, "0");
    linked(own.subspan(links));
}

void Writer::entries(const std::vector<Group>& gs, std::initializer_list<std::uint64_t> written,
             std::initializer_list<std::string_view> names) {
    for (std::size_t i = 0; i + 1 < gs.size(); i += 2) {
        const std::uint64_t h = handlenumber(gs[i + 1].value);
        if (std::find(written.begin(), written.end(), h) != written.end()) continue;
        if (std::find(names.begin(), names.end(), std::string_view(gs[i].value)) != names.end()) continue;
        o.raw(3, gs[i].value);
        o.raw(gs[i + 1].code, gs[i + 1].value);
    }
}

void Writer::dropobjects() {
    const auto& objects = doc.kept.objects;
    droppedobjects.assign(objects.size(), false);
    if (!whole) return;
    for (const auto& x : objects)
        for (std::uint64_t h : x.entitylinks)
            if (!doc.HandleToObject(handletext(h))) gone.insert(h);
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (droppedobjects[i]) continue;
            const auto& x = objects[i];
            if ((x.entityowner != 0 && gone.contains(x.entityowner)) || gone.contains(ownerhandle(x))) {
                droppedobjects[i] = more = true;
                gone.insert(x.handle);
            }
        }
    }
}

// A draw-order table names the entities that exist: one erased here
// goes, and a copy of it made here (a mirror that leaves no original)
// stands where it stood, unless the table names the copy already.
std::vector<Group> Writer::sortents(const std::vector<Group>& gs) {
    std::vector<Group> out;
    out.reserve(gs.size());
    std::set<std::uint64_t> named;
    for (std::size_t j = 0; j + 1 < gs.size(); ++j)
        if (gs[j].code == 331) named.insert(handlenumber(gs[j].value));
    const auto& copies = doc.kept.copies;
    for (std::size_t j = 0; j < gs.size(); ++j) {
        if (gs[j].code != 331) {
            out.push_back(gs[j]);
            continue;
        }
        std::uint64_t h = handlenumber(gs[j].value);
        // The latest copy of a copy, while the one before is gone.
        for (std::size_t hops = 0; !holds(handletext(h)) && hops < copies.size(); ++hops) {
            const auto it = copies.find(h);
            if (it == copies.end()) break;
            h = it->second;
        }
        const bool sortkey = j + 1 < gs.size() && gs[j + 1].code == 5;
        if (!holds(handletext(h)) || (h != handlenumber(gs[j].value) && !named.insert(h).second)) {
            j += sortkey;  // and its sort key
            continue;
        }
        out.emplace_back(331, handletext(h));
    }
    return out;
}

void Writer::keptobjects() {
    if (!whole) return;
    const auto& objects = doc.kept.objects;
    std::vector<Group> sorted;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (droppedobjects[i]) continue;
        const bool sortentstable = !objects[i].groups.empty() && objects[i].groups[0].value == "SORTENTSTABLE";
        if (sortentstable) sorted = sortents(objects[i].groups);
        const auto& gs = sortentstable ? sorted : objects[i].groups;
        const std::uint64_t owner = ownerhandle(objects[i]);
        for (std::size_t j = 0; j < gs.size(); ++j) {
            const Group& g = gs[j];
            if ((g.code == 330 || g.code == 340) && gone.contains(handlenumber(g.value)) &&
                handlenumber(g.value) != owner)
                continue;
            o.raw(g.code, g.value);
        }
    }
}

bool Writer::holds(std::string_view handle) {
    const std::uint64_t h = handlenumber(handle);
    if (h == 0) return true;  // no link
    if (whole && doc.HandleToObject(handle)) return true;
    if (!held) {
        held = std::make_unique<HandleTable<char>>();
        auto add = [&](std::uint64_t x) {
            if (x) held->insert(x, 1);
        };
        auto addsubs = [&](const Entity& e) {
            if (keepssubhandles(e))
                for (std::uint64_t i = 0; i < e.filesubcount(); ++i) add(e.filesubhandle() + i);
            if (keepsseqend(e)) add(e.filesubhandle());
            if (e.kind == EntityKind::Insert)
                for (const Entity& a : e.attributes()) add(keptattributehandle(e, a));
        };
        auto addgroups = [&](const std::vector<Group>& gs) {
            for (const auto& g : gs)
                if (g.code == 5 || g.code == 105) add(handlenumber(g.value));
        };
        const auto& fh = doc.filehandles;
        for (std::uint64_t x : {fh.root, fh.groups, fh.layouts, fh.modellayout, fh.paperlayout, fh.vporttable,
                                fh.ltypetable, fh.layertable, fh.styletable, fh.viewtable, fh.ucstable,
                                fh.appidtable, fh.dimstyletable, fh.blockrecordtable, fh.vport, fh.dimstyle,
                                fh.modelrecord, fh.paperrecord, fh.modelbegin, fh.modelend, fh.paperbegin,
                                fh.paperend})
            add(x);
        for (const auto& l : doc.layers()) add(l.handle);
        for (const auto& l : doc.linetypes()) add(l.handle);
        for (const auto& t : doc.textstyles()) add(t.handle);
        for (const auto& a : doc.appids()) add(a.handle);
        for (const auto& b : doc.blocks()) {
            for (std::uint64_t x : {b->handle, b->beginhandle, b->endhandle}) add(x);
            for (const auto& e : b->entities) {
                add(e->handlenumber());
                addsubs(*e);
            }
        }
        if (written)
            for (const Entity* e : *written) {
                if (!whole) add(e->handlenumber());
                addsubs(*e);
            }
        if (whole) {
            const KeptContent& k = doc.kept;
            for (const auto& t : k.tablerecords) addgroups(t.second);
            for (const auto& l : k.layouts) {
                addgroups(l.record);
                addgroups(l.block);
            }
            addgroups(k.paperentities);
            for (std::size_t i = 0; i < k.objects.size(); ++i)
                if (!droppedobjects[i]) add(k.objects[i].handle);
        }
    }
    return held->contains(h);
}

void Writer::linked(std::span<const Group> gs, bool hatch) {
    if (std::none_of(gs.begin(), gs.end(), [&](const Group& g) { return dangling(g); })) {
        groups(gs);
        return;
    }
    std::vector<Group> out;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t reactors = none;  // where the open 102 group starts
    std::size_t count = none;     // a hatch path's count of boundary objects
    bool boundarydropped = false, boundarykept = false;
    for (const Group& g : gs) {
        if (g.code == 102) {
            const bool opens = !g.value.empty() && g.value[0] == '{';
            if (!opens && reactors != none && reactors + 1 == out.size()) {
                out.pop_back();  // nothing left in it
                reactors = none;
                continue;
            }
            reactors = opens ? out.size() : none;
        }
        const bool boundary = hatch && g.code == 330 && count != none;
        if (dangling(g)) {
            if (boundary) {
                const long long n = std::atoll(std::string(out[count].value).c_str());
                out[count].value = std::to_string(std::max(0LL, n - 1));
                boundarydropped = true;
            }
            continue;
        }
        boundarykept = boundarykept || boundary;
        if (hatch && g.code == 97) count = out.size();
        else if (!boundary) count = none;
        out.push_back(g);
    }
    if (boundarydropped && !boundarykept) {
        bool own = false;  // in the hatch's own groups, its first 71 is its associativity
        for (Group& g : out) {
            if (g.code == 100) own = g.value == "AcDbHatch";
            if (own && g.code == 71) {
                g.value = "0";
                break;
            }
        }
    }
    groups(out);
}

std::uint64_t Writer::ownerhandle(const KeptObject& x) {
    bool inlinks = false;
    for (std::size_t i = 1; i < x.groups.size(); ++i) {
        const Group& g = x.groups[i];
        if (g.code == 102) inlinks = !g.value.empty() && g.value[0] == '{';
        else if (g.code == 330 && !inlinks) return handlenumber(g.value);
        else if (g.code == 100) break;
    }
    return 0;
}

std::string Writer::run(const std::vector<Entity*>& entities) {
    o.s.reserve(o.sink ? Out::piece + 8192 : entities.size() * 240 + 8192);
    written = &entities;
    dropobjects();
    // The structure's handles come first so $HANDSEED can follow them:
    // those the drawing was read with, else new ones.
    const Document::FileHandles& fh = doc.filehandles;
    static const KeptContent none;
    const KeptContent& k = whole ? doc.kept : none;
    // The first paper layout as read, when it was kept; else one made here.
    const bool paperkept = std::any_of(k.objects.begin(), k.objects.end(), [&](const KeptObject& x) {
        return x.handle == k.paperrecordlayout && !x.groups.empty() && x.groups[0].value == "LAYOUT";
    });
    std::uint64_t hroot = kept(fh.root), hgroups = kept(fh.groups), hlayouts = kept(fh.layouts),
                  hmodellayout = kept(fh.modellayout),
                  hpaperlayout = paperkept ? k.paperrecordlayout : kept(fh.paperlayout);
    std::uint64_t tvport = kept(fh.vporttable), tltype = kept(fh.ltypetable), tlayer = kept(fh.layertable),
                  tstyle = kept(fh.styletable), tview = kept(fh.viewtable), tucs = kept(fh.ucstable),
                  tappid = kept(fh.appidtable), tdim = kept(fh.dimstyletable), tbr = kept(fh.blockrecordtable);
    std::uint64_t vport = kept(fh.vport), dimstd = kept(fh.dimstyle);
    modelrecord = kept(fh.modelrecord);
    paperrecord = kept(fh.paperrecord);
    std::uint64_t mb = kept(fh.modelbegin), me = kept(fh.modelend), pb = kept(fh.paperbegin),
                  pe = kept(fh.paperend);
    // Vertices and sequence ends without handles of their own take new
    // ones while writing: count them.
    std::uint64_t extra = 0;
    auto countextra = [&](const Entity& e) { extra += freshsubobjects(e); };
    for (const Entity* e : entities) countextra(*e);
    for (const auto& b : doc.blocks())
        for (const auto& e : b->entities) countextra(*e);
    Box3 ext;
    const bool hasextents = extents(entities, ext);
    if (!hasextents) ext = {{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}};  // as CAD programs mark none

    // The version read, where it is 2000 or a later one the writer's
    // structure serves (2007 on with its texts in UTF-8); else 2000: an
    // older file's entities and objects are written as 2000 has them.
    static constexpr std::string_view versions[] = {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};
    const std::string_view version =
        std::find(std::begin(versions), std::end(versions), doc.dxfversion) != std::end(versions) ? doc.dxfversion
                                                                                                    : versions[0];
    o.utf8 = version >= "AC1021";
    o.raw(0, "SECTION");
    o.raw(2, "HEADER");
    o.raw(9, "$ACADVER");
    o.raw(1, version);
    o.raw(9, "$DWGCODEPAGE");
    o.raw(3, "ANSI_1252");
    o.raw(9, "$INSBASE");
    o.point(10, {0, 0, 0});
    o.raw(9, "$EXTMIN");
    o.point(10, ext.min);
    o.raw(9, "$EXTMAX");
    o.point(10, ext.max);
    o.raw(9, "$ORTHOMODE");
    o.integer(70, static_cast<long long>(doc.GetVariable("ORTHOMODE")));
    o.raw(9, "$OSMODE");
    o.integer(70, static_cast<long long>(doc.GetVariable("OSMODE")));
    o.raw(9, "$MIRRTEXT");
    o.integer(70, static_cast<long long>(doc.GetVariable("MIRRTEXT")));
    o.raw(9, "$TEXTSTYLE");
    o.text(7, doc.activetextstyle);
    o.raw(9, "$DIMASZ");
    o.num(40, doc.GetVariable("DIMASZ"));
    o.raw(9, "$LUNITS");
    o.integer(70, static_cast<long long>(doc.GetVariable("LUNITS")));
    o.raw(9, "$PLINEGEN");
    o.integer(70, static_cast<long long>(doc.GetVariable("PLINEGEN")));
    o.raw(9, "$PELLIPSE");
    o.integer(70, static_cast<long long>(doc.GetVariable("PELLIPSE")));
    o.raw(9, "$INSUNITS");
    o.integer(70, static_cast<long long>(doc.GetVariable("INSUNITS")));
    o.raw(9, "$HANDSEED");
    o.handle(5, next + extra);
    o.raw(0, "ENDSEC");

    o.raw(0, "SECTION");
    o.raw(2, "CLASSES");
    groups(k.classes);
    o.raw(0, "ENDSEC");

    o.raw(0, "SECTION");
    o.raw(2, "TABLES");
    // The records of a table kept as read, and how many.
    auto records = [&](std::string_view table) -> std::pair<std::span<const Group>, std::size_t> {
        for (const auto& [name, gs] : k.tablerecords)
            if (name == table)
                return {gs, static_cast<std::size_t>(std::count_if(gs.begin(), gs.end(),
                                                                   [](const Group& g) { return g.code == 0; }))};
        return {{}, 0};
    };
    const auto [vports, nvports] = records("VPORT");
    tablehead("VPORT", tvport, nvports ? nvports : 1);
    if (nvports) {
        linked(vports);
    } else {
        record("VPORT", vport, tvport, "AcDbViewportTableRecord");
        o.raw(2, "*Active");
        o.integer(70, 0);
        o.num(10, 0);
        o.num(20, 0);
        o.num(11, 1);
        o.num(21, 1);
        o.num(12, 0);
        o.num(22, 0);
        o.num(40, 100);
        o.num(41, 1.5);
    }
    o.raw(0, "ENDTAB");

    tablehead("LTYPE", tltype, doc.linetypes().size());
    for (const auto& l : doc.linetypes()) {
        record("LTYPE", l.handle, tltype, "AcDbLinetypeTableRecord");
        o.text(2, l.name);
        o.integer(70, 0);
        o.text(3, l.description);
        o.integer(72, 65);
        o.integer(73, static_cast<long long>(l.pattern.size()));
        double total = 0;
        for (double d : l.pattern) total += std::abs(d);
        o.num(40, l.length >= 0 ? l.length : total);
        for (std::size_t i = 0; i < l.pattern.size(); ++i) {
            o.num(49, l.pattern[i]);
            if (i < l.elements.size() && !l.elements[i].empty()) linked(l.elements[i]);
            else o.integer(74, 0);
        }
    }
    o.raw(0, "ENDTAB");

    tablehead("LAYER", tlayer, doc.layers().size());
    for (const auto& l : doc.layers()) {
        record("LAYER", l.handle, tlayer, "AcDbLayerTableRecord");
        o.text(2, l.name);
        o.integer(70, l.frozen ? 1 : 0);
        o.integer(62, l.on ? l.color : -l.color);
        o.text(6, l.linetype);
        o.integer(370, -3);
        o.raw(390, "0");
    }
    o.raw(0, "ENDTAB");

    const auto [shapefiles, nshapefiles] = records("STYLE");
    tablehead("STYLE", tstyle, doc.textstyles().size() + nshapefiles);
    for (const auto& s : doc.textstyles()) {
        record("STYLE", s.handle, tstyle, "AcDbTextStyleTableRecord");
        o.text(2, s.name);
        o.integer(70, 0);
        o.num(40, s.height);
        o.num(41, s.widthfactor);
        o.num(50, s.oblique);
        o.integer(71, s.generation);
        o.num(42, s.lastheight);
        o.text(3, s.fontfile);
        o.raw(4, "");
    }
    linked(shapefiles);
    o.raw(0, "ENDTAB");

    const auto [views, nviews] = records("VIEW");
    tablehead("VIEW", tview, nviews);
    linked(views);
    o.raw(0, "ENDTAB");
    const auto [ucss, nucss] = records("UCS");
    tablehead("UCS", tucs, nucss);
    linked(ucss);
    o.raw(0, "ENDTAB");

    tablehead("APPID", tappid, doc.appids().size());
    for (const auto& a : doc.appids()) {
        record("APPID", a.handle, tappid, "AcDbRegAppTableRecord");
        o.text(2, a.name);
        o.integer(70, 0);
    }
    o.raw(0, "ENDTAB");

    const auto [dimstyles, ndimstyles] = records("DIMSTYLE");
    tablehead("DIMSTYLE", tdim, 1 + ndimstyles);
    o.raw(100, "AcDbDimStyleTable");
    o.raw(0, "DIMSTYLE");
    o.handle(105, dimstd);
    // The Standard style read: its links, then its sizes as read.
    const std::span<const Group> standard = recordgroups(dimstd);
    const std::size_t standardlinks = linkcount(standard);
    linked(standard.first(standardlinks));
    o.handle(330, tdim);
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, "AcDbDimStyleTableRecord");
    o.raw(2, "Standard");
    if (standard.empty()) {
        o.integer(70, 0);
        o.num(41, doc.GetVariable("DIMASZ"));
    }
    linked(standard.subspan(standardlinks));
    linked(dimstyles);
    o.raw(0, "ENDTAB");

    tablehead("BLOCK_RECORD", tbr, doc.blocks().size() + 2 + k.layouts.size());
    blockrecord(modelrecord, tbr, "*Model_Space", hmodellayout);
    blockrecord(paperrecord, tbr, "*Paper_Space", hpaperlayout);
    for (const auto& b : doc.blocks()) blockrecord(b->handle, tbr, b->name, 0);
    for (const auto& l : k.layouts) groups(l.record);
    o.raw(0, "ENDTAB");
    o.raw(0, "ENDSEC");

    o.raw(0, "SECTION");
    o.raw(2, "BLOCKS");
    auto blockhead = [&](std::uint64_t h, std::uint64_t owner, const std::string& name, Point3 base) {
        o.raw(0, "BLOCK");
        o.handle(5, h);
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.raw(8, "0");
        o.raw(100, "AcDbBlockBegin");
        o.text(2, name);
        o.integer(70, 0);
        o.point(10, base);
        o.text(3, name);
        o.raw(1, "");
    };
    auto blockend = [&](std::uint64_t h, std::uint64_t owner) {
        o.raw(0, "ENDBLK");
        o.handle(5, h);
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.raw(8, "0");
        o.raw(100, "AcDbBlockEnd");
    };
    blockhead(mb, modelrecord, "*Model_Space", {});
    blockend(me, modelrecord);
    blockhead(pb, paperrecord, "*Paper_Space", {});
    if (k.paperinblock) groups(k.paperentities);
    blockend(pe, paperrecord);
    for (const auto& l : k.layouts) groups(l.block);
    for (const auto& b : doc.blocks()) {
        blockhead(b->beginhandle, b->handle, b->name, b->base);
        for (const auto& e : b->entities) entity(*e, b->handle);
        blockend(b->endhandle, b->handle);
    }
    o.raw(0, "ENDSEC");

    o.raw(0, "SECTION");
    o.raw(2, "ENTITIES");
    for (const Entity* e : entities) entity(*e, modelrecord);
    if (!k.paperinblock) groups(k.paperentities);
    o.raw(0, "ENDSEC");

    o.raw(0, "SECTION");
    o.raw(2, "OBJECTS");
    o.raw(0, "DICTIONARY");
    o.handle(5, hroot);
    o.raw(330, "0");
    o.raw(100, "AcDbDictionary");
    o.integer(281, 1);
    o.raw(3, "ACAD_GROUP");
    o.handle(350, hgroups);
    o.raw(3, "ACAD_LAYOUT");
    o.handle(350, hlayouts);
    entries(k.rootentries, {hgroups, hlayouts}, {"ACAD_GROUP", "ACAD_LAYOUT"});
    o.raw(0, "DICTIONARY");
    o.handle(5, hgroups);
    o.handle(330, hroot);
    o.raw(100, "AcDbDictionary");
    o.integer(281, 1);
    entries(k.groupentries, {}, {});
    o.raw(0, "DICTIONARY");
    o.handle(5, hlayouts);
    o.handle(330, hroot);
    o.raw(100, "AcDbDictionary");
    o.integer(281, 1);
    if (paperkept) {
        entries(k.layoutentries, {hmodellayout}, {"Model"});
    } else {
        o.raw(3, "Layout1");
        o.handle(350, hpaperlayout);
        entries(k.layoutentries, {hmodellayout, hpaperlayout}, {"Model", "Layout1"});
    }
    o.raw(3, "Model");
    o.handle(350, hmodellayout);
    auto layout = [&](std::uint64_t h, const char* name, int order, std::uint64_t record) {
        groups(layoutgroups(h, hlayouts, name, order, record));
    };
    // The model space's layout as read, where it was kept.
    const bool modelkept = std::any_of(k.objects.begin(), k.objects.end(), [&](const KeptObject& x) {
        return x.handle == hmodellayout && !x.groups.empty() && x.groups[0].value == "LAYOUT";
    });
    if (!modelkept) layout(hmodellayout, "Model", 0, modelrecord);
    if (!paperkept) layout(hpaperlayout, "Layout1", 1, paperrecord);
    keptobjects();
    o.raw(0, "ENDSEC");
    groups(k.sections);
    o.raw(0, "EOF");
    if (o.sink) o.pass();
    return std::move(o.s);
}

}  // namespace dxfdetail

using dxfdetail::Writer;

std::string Document::dxftext(const std::vector<Entity*>* only) const {
    Writer w(*this, only == nullptr);
    return w.run(only ? *only : modelspace());
}

namespace {

// A drawing of that many bytes would not be opened again: refused, the
// file left as it was.
void refusepastreader(const std::string& hostpath, std::int64_t bytes) {
    const std::int64_t limit = drawinglimits().filebytes;
    if (bytes <= limit) return;
    throw Error(errOverflow, "The drawing " + hostpath + " is not saved: it would be " + megabytes(bytes) +
                                 ", more than the " + megabytes(limit) +
                                 " this program opens. Erase what it need not hold, or move part of it to "
                                 "another drawing, and save again; the file is left as it was.");
}

}  // namespace

void Document::save(const std::string& hostpath) const {
    if (readonly)
        throw Error(errPermissionDenied, "The drawing " + hostpath + " is read-only: " + readonlyreason);
    // A file the next open would refuse is not written: its bytes are
    // counted first, and the old file is left as it was.
    std::int64_t bytes = 0;
    {
        // Measuring a large drawing is part of a closing's progress too.
        const Bytesink count = [&bytes](std::string_view piece) {
            const std::int64_t before = bytes;
            bytes += static_cast<std::int64_t>(piece.size());
            if ((before ^ bytes) >> 22) progressed();
        };
        Writer w(*this, true);
        w.o.sink = &count;
        w.run(modelspace());
    }
    refusepastreader(hostpath, bytes);
    writefileatomic(hostpath, [this](const Bytesink& sink) {
        Writer w(*this, true);
        w.o.sink = &sink;
        w.run(modelspace());
    });
    notesaved(*this);
}

void Document::Export(const std::string& hostpath, const std::string& kind, const SelectionSet& set) const {
    if (!samefold1252(kind, "DXF")) throw Error(errInvalidCall, "Drawings are exported as DXF only");
    // The tables travel whole (they are small); the entities are the set's.
    std::vector<Entity*> only = set.entities();
    const std::string text = dxftext(&only);
    refusepastreader(hostpath, static_cast<std::int64_t>(text.size()));
    writefileatomic(hostpath, text);
}

}  // namespace platform
