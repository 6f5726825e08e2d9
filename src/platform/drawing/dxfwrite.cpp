// Writes a document as an ASCII DXF R2000 file: CR LF lines, Windows-1252
// texts, every object with its own handle and its owner's.
#include <algorithm>
#include <set>

#include "platform/drawing/drawingedits.h"
#include "platform/drawing/dxfwriter.h"
#include "platform/files/filewriter.h"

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
        // The first box is copied, so the result does not depend on what the caller's box held
        // before. When no entity has a box, the caller's box stays untouched and run() puts its
        // own mark for empty extents there.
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

// Opens a symbol table; the caller writes the records and the ENDTAB after it. Group 70 carries
// the number of records, so the count has to be known before the records go out.
void Writer::tablehead(const char* name, std::uint64_t h, std::size_t count) {
    o.raw(0, "TABLE");
    o.raw(2, name);
    o.handle(5, h);
    o.raw(330, "0");
    o.raw(100, "AcDbSymbolTable");
    o.integer(70, static_cast<long long>(count));
}

// Writes the groups that table records have in common, up to the subclass marker; the caller adds
// the name and the rest. DIMSTYLE cannot use it, as its handle stands in group 105 instead of 5.
void Writer::record(const char* type, std::uint64_t h, std::uint64_t owner, const char* subclass) {
    o.raw(0, type);
    o.handle(5, h);
    o.handle(330, owner);
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, subclass);
}

// Copies dictionary entries, held as pairs of a name group and a handle group, leaving out those
// that run() writes itself. A pair is skipped when either its handle or its name matches, since a
// dictionary must not hold two entries with one name. Names are compared exactly, case included.
// An unpaired last group is ignored.
void Writer::entries(const std::vector<Group>& gs, std::initializer_list<std::uint64_t> written,
             std::initializer_list<std::string_view> names) {
    for (std::size_t i = 0; i + 1 < gs.size(); i += 2) {
        const std::uint64_t h = handlenumber(gs[i + 1].value);
        if (std::find(written.begin(), written.end(), h) != written.end()) continue;
        if (std::find(names.begin(), names.end(), std::string_view(gs[i].value)) != names.end()) continue;
        o.raw(3, gs[i].value);
        // The handle keeps the code it was read with, so a hard owner entry (360) does not turn
        // into a soft one (350).
        o.raw(gs[i + 1].code, gs[i + 1].value);
    }
}

// Writes the kept objects again, without those whose owners are gone. It first collects the linked
// entity handles the document no longer finds, then drops the objects owned by them, directly or
// through other objects, and last writes the survivors without their pointers to what is gone. A
// partial export writes none of them.
void Writer::keptobjects() {
    if (!whole) return;
    const auto& objects = doc.kept.objects;
    std::set<std::uint64_t> gone;
    for (const auto& x : objects)
        for (std::uint64_t h : x.entitylinks)
            if (!doc.HandleToObject(handletext(h))) gone.insert(h);
    std::vector<bool> dropped(objects.size(), false);
    // Dropping one object can orphan another that stands earlier in the list, so passes repeat
    // until one drops nothing. With entity 1F gone, object 2A owned by it goes in the first pass;
    // object 29, listed before 2A and owned by it, goes in the second. The loop ends because a
    // dropped object is not looked at again.
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (dropped[i]) continue;
            const auto& x = objects[i];
            if ((x.entityowner != 0 && gone.contains(x.entityowner)) || gone.contains(ownerhandle(x))) {
                dropped[i] = more = true;
                gone.insert(x.handle);
            }
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (dropped[i]) continue;
        const auto& gs = objects[i].groups;
        const std::uint64_t owner = ownerhandle(objects[i]);
        for (std::size_t j = 0; j < gs.size(); ++j) {
            const Group& g = gs[j];
            // A 330 or 340 pointer to something gone would dangle in the new file, so the single
            // group is left out and the object stays. Groups with other codes pass as they were
            // read.
            if ((g.code == 330 || g.code == 340) && gone.contains(handlenumber(g.value)) &&
                handlenumber(g.value) != owner)
                continue;
            o.raw(g.code, g.value);
        }
    }
}

// Finds the owner among an object's raw groups, or returns 0 when it names none. A 330 between
// "{..." and "}" in group 102 is a reactor, not the owner, and a 330 after the first subclass
// marker is the object's own data. So 5 2A, 102 {ACAD_REACTORS, 330 C, 102 }, 330 D gives D. The
// search starts at 1 because group 0 holds the type.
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

// Writes the sections in file order and returns the text. Handles are settled before the first
// group goes out, because tables, blocks and objects refer to each other forwards and backwards. A
// Writer serves one run: the call uses up handles and moves the text out.
std::string Writer::run(const std::vector<Entity*>& entities) {
    // With a sink, the buffer is sized for one piece and a margin instead of the whole drawing.
    // Without one, it is guessed from the entities: 1000 of them reserve 248192 bytes.
    o.s.reserve(o.sink ? Out::piece + 8192 : entities.size() * 240 + 8192);
    // The structure's handles come first so $HANDSEED can follow them:
    // those the drawing was read with, else new ones.
    const Document::FileHandles& fh = doc.filehandles;
    static const KeptContent none;
    // A partial export sees empty kept content, so the groups(k...) and entries(k...) calls below
    // write nothing and need no test of their own. The empty one is static because k is a
    // reference.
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
    // The count must agree with the subhandle() calls made later in entity(). A polyline of 4
    // vertices takes 5, with its SEQEND; a mesh of 8 vertices and 6 faces takes 15. Counting too
    // few would put $HANDSEED below a handle in use.
    auto countextra = [&](const Entity& e) {
        if (!keepssubhandles(e)) extra += subobjects(e);
    };
    for (const Entity* e : entities) countextra(*e);
    // Block entities go out in the BLOCKS section through the same entity(), so their vertices
    // take handles too.
    for (const auto& b : doc.blocks())
        for (const auto& e : b->entities) countextra(*e);
    Box3 ext;
    const bool hasextents = extents(entities, ext);
    if (!hasextents) ext = {{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}};  // as CAD programs mark none

    // The version read, where it is 2000 or a later one the writer's
    // structure serves (2007 on with its texts in UTF-8); else 2000: an
    // older file's entities and objects are written as 2000 has them.
    static constexpr std::string_view versions[] = {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"};
    // A drawing read as AC1009 is not in the list and goes out as AC1015, while one read as AC1027
    // keeps its version.
    const std::string_view version =
        std::find(std::begin(versions), std::end(versions), doc.dxfversion) != std::end(versions) ? doc.dxfversion
                                                                                                    : versions[0];
    // Comparing as text works because the version strings have the same length and differ just in
    // digits. This has to be set before the first text goes out, as one file cannot mix encodings.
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
    // The seed is the first free handle, so it must lie above those in the file. With next at hex
    // 200 and 15 handles still to be taken by vertices and sequence ends, it is 20F. Code added
    // below this line must not take further handles unless extra counts them.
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
        groups(vports);
    } else {
        // Without kept viewports one is made: the whole screen, from (0, 0) to (1, 1), looking at
        // the origin with a view 100 units high and, at the ratio 1.5, 150 wide.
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
        // Group 40 is the length of one repeat. Gaps are negative in the pattern, so absolute
        // values are added: 0.5, -0.25, 0, -0.25 gives 1, where a plain sum would give 0.
        double total = 0;
        for (double d : l.pattern) total += std::abs(d);
        o.num(40, total);
        for (double d : l.pattern) {
            o.num(49, d);
            o.integer(74, 0);
        }
    }
    o.raw(0, "ENDTAB");

    tablehead("LAYER", tlayer, doc.layers().size());
    for (const auto& l : doc.layers()) {
        record("LAYER", l.handle, tlayer, "AcDbLayerTableRecord");
        o.text(2, l.name);
        o.integer(70, l.frozen ? 1 : 0);
        // DXF has no group of its own for a layer that is off: the colour's sign tells it, so
        // colour 3 on a layer turned off is written as -3.
        o.integer(62, l.on ? l.color : -l.color);
        o.text(6, l.linetype);
        o.integer(370, -3);
        o.raw(390, "0");
    }
    o.raw(0, "ENDTAB");

    tablehead("STYLE", tstyle, doc.textstyles().size());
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
    o.raw(0, "ENDTAB");

    const auto [views, nviews] = records("VIEW");
    // Views, and the coordinate systems below, come from the kept content alone; without it the
    // tables are still written, with a count of 0.
    tablehead("VIEW", tview, nviews);
    groups(views);
    o.raw(0, "ENDTAB");
    const auto [ucss, nucss] = records("UCS");
    tablehead("UCS", tucs, nucss);
    groups(ucss);
    o.raw(0, "ENDTAB");

    tablehead("APPID", tappid, doc.appids().size());
    for (const auto& a : doc.appids()) {
        record("APPID", a.handle, tappid, "AcDbRegAppTableRecord");
        o.text(2, a.name);
        o.integer(70, 0);
    }
    o.raw(0, "ENDTAB");

    const auto [dimstyles, ndimstyles] = records("DIMSTYLE");
    // The 1 is the Standard style written here; the kept styles follow it, starting with their own
    // group 0.
    tablehead("DIMSTYLE", tdim, 1 + ndimstyles);
    o.raw(100, "AcDbDimStyleTable");
    o.raw(0, "DIMSTYLE");
    o.handle(105, dimstd);
    o.handle(330, tdim);
    o.raw(100, "AcDbSymbolTableRecord");
    o.raw(100, "AcDbDimStyleTableRecord");
    o.raw(2, "Standard");
    o.integer(70, 0);
    o.num(41, doc.GetVariable("DIMASZ"));
    groups(dimstyles);
    o.raw(0, "ENDTAB");

    // The 2 stands for model space and the first paper space. With 3 blocks and 1 further kept
    // layout the count is 6.
    tablehead("BLOCK_RECORD", tbr, doc.blocks().size() + 2 + k.layouts.size());
    record("BLOCK_RECORD", modelrecord, tbr, "AcDbBlockTableRecord");
    o.raw(2, "*Model_Space");
    // The block record points to its layout here, and the layout points back in its last 330. Both
    // sides must use the same handle, although the layout is written much later.
    o.handle(340, hmodellayout);
    record("BLOCK_RECORD", paperrecord, tbr, "AcDbBlockTableRecord");
    o.raw(2, "*Paper_Space");
    o.handle(340, hpaperlayout);
    for (const auto& b : doc.blocks()) {
        record("BLOCK_RECORD", b->handle, tbr, "AcDbBlockTableRecord");
        o.text(2, b->name);
        o.raw(340, "0");
    }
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
    // The model space block stays empty, because its entities go to the ENTITIES section with
    // modelrecord as owner.
    blockhead(mb, modelrecord, "*Model_Space", {});
    blockend(me, modelrecord);
    blockhead(pb, paperrecord, "*Paper_Space", {});
    // The kept paper space entities go either here or at the end of ENTITIES, as paperinblock
    // tells. The two tests are opposites, so the entities come out once.
    if (k.paperinblock) groups(k.paperentities);
    blockend(pe, paperrecord);
    for (const auto& l : k.layouts) groups(l.block);
    for (const auto& b : doc.blocks()) {
        // The block's record handle owns its BLOCK, its ENDBLK and the entities between them,
        // matching the BLOCK_RECORD written in the tables.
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
    // The root dictionary must be the first object of the section, as readers find the others
    // through it.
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
    // A paper layout that was kept has its entry among the kept ones, so just the model's is held
    // back. Otherwise Layout1 is made here, and an old entry with that name or handle has to give
    // way.
    if (paperkept) {
        entries(k.layoutentries, {hmodellayout}, {"Model"});
    } else {
        o.raw(3, "Layout1");
        o.handle(350, hpaperlayout);
        entries(k.layoutentries, {hmodellayout, hpaperlayout}, {"Model", "Layout1"});
    }
    o.raw(3, "Model");
    o.handle(350, hmodellayout);
    // Writes a layout with plain default plot settings. Order is the place of its tab, 0 for the
    // model. The 330 near the start names the owning dictionary, the one at the end the block
    // record the layout shows.
    auto layout = [&](std::uint64_t h, const char* name, int order, std::uint64_t record) {
        o.raw(0, "LAYOUT");
        o.handle(5, h);
        o.handle(330, hlayouts);
        o.raw(100, "AcDbPlotSettings");
        o.raw(1, "");
        o.raw(4, "");
        o.raw(6, "");
        o.num(40, 0);
        o.num(41, 0);
        o.num(42, 0);
        o.num(43, 0);
        o.num(44, 0);
        o.num(45, 0);
        o.num(46, 0);
        o.num(47, 0);
        o.num(48, 0);
        o.num(49, 0);
        o.num(140, 0);
        o.num(141, 0);
        o.num(142, 1);
        o.num(143, 1);
        o.integer(70, 688);
        o.integer(72, 0);
        o.integer(73, 0);
        o.integer(74, 5);
        o.raw(7, "");
        o.integer(75, 16);
        o.num(147, 1);
        o.num(148, 0);
        o.num(149, 0);
        o.raw(100, "AcDbLayout");
        o.raw(1, name);
        o.integer(70, 1);
        o.integer(71, order);
        o.point(10, {0, 0, 0});
        o.point(11, {12, 9, 0});
        o.point(12, {0, 0, 0});
        o.point(14, {0, 0, 0});
        o.point(15, {0, 0, 0});
        o.num(146, 0);
        o.point(13, {0, 0, 0});
        o.point(16, {1, 0, 0});
        o.point(17, {0, 1, 0});
        o.integer(76, 0);
        o.handle(330, record);
    };
    layout(hmodellayout, "Model", 0, modelrecord);
    if (!paperkept) layout(hpaperlayout, "Layout1", 1, paperrecord);
    keptobjects();
    o.raw(0, "ENDSEC");
    groups(k.sections);
    o.raw(0, "EOF");
    // What is still in the buffer has to reach the sink here, or the end of the file would be
    // lost. The caller with a sink ignores the returned string.
    if (o.sink) o.pass();
    return std::move(o.s);
}

}  // namespace dxfdetail

using dxfdetail::Writer;

// Without a list the whole drawing is written, kept content included; with one, just the listed
// entities, the tables and the blocks, even if the list is empty.
std::string Document::dxftext(const std::vector<Entity*>* only) const {
    Writer w(*this, only == nullptr);
    return w.run(only ? *only : modelspace());
}

void Document::save(const std::string& hostpath) const {
    // Checked before the target is touched, so a refused save leaves the file on disk as it was.
    if (readonly)
        throw Error(errPermissionDenied, "The drawing " + hostpath + " is read-only: " + readonlyreason);
    writefileatomic(hostpath, [this](const Bytesink& sink) {
        Writer w(*this, true);
        // The sink must be set before run(), which sizes its buffer by it.
        w.o.sink = &sink;
        w.run(modelspace());
    });
    // Reached when writing has succeeded; an exception on the way leaves the drawing not noted as
    // saved.
    notesaved(*this);
}

// An export is not a save: it does not call notesaved(), so the drawing's own state stays as it
// is. The kind is compared without regard to case, so "dxf" will do.
void Document::Export(const std::string& hostpath, const std::string& kind, const SelectionSet& set) const {
    if (!samefold1252(kind, "DXF")) throw Error(errInvalidCall, "Drawings are exported as DXF only");
    // The tables travel whole (they are small); the entities are the set's.
    std::vector<Entity*> only = set.entities();
    writefileatomic(hostpath, dxftext(&only));
}

}  // namespace platform
