// The DXF reader's tables, blocks and objects, and the check of the
// blocks' inserts once the whole file is read.
#include "platform/drawing/dxf/dxfreader.h"
#include <functional>
#include <unordered_map>

namespace platform::dxfdetail {

// Walks the section one record at a time: object() takes a whole record, so a continue after it
// goes straight on to the next one. Blocks() and objects() depend on what is gathered here, namely
// blockrecords, layoutblocks and the handles of the model and paper space records, so this has to
// run before them.
void Reader::tables() {
    while (more(pos) && !at0("ENDSEC")) {
        if (at0("EOF")) unexpected(cur(), "ENDSEC");
        if (at(pos).code != 0) {
            ++pos;
            continue;
        }
        std::size_t line = at(pos).line;
        std::string type(trimmed(at(pos).value));
        auto o = object();
        // Tested only after object() has read the ENDTAB, since going round without reading it
        // would leave pos on the same group.
        if (type == "ENDTAB") continue;
        std::string name;
        for (const auto& x : o)
            if (x.code == 2) name = text(x);
        auto& fh = doc->filehandles;
        if (type == "TABLE") {
            std::uint64_t t = 0;
            for (const auto& x : o)
                if (x.code == 5) t = handlenumber(x.value);
            // Pairs each table name with the field that takes its handle. A TABLE head with
            // another name matches nothing here and is passed over.
            const std::pair<const char*, std::uint64_t*> tables[] = {
                {"VPORT", &fh.vporttable}, {"LTYPE", &fh.ltypetable},     {"LAYER", &fh.layertable},
                {"STYLE", &fh.styletable}, {"VIEW", &fh.viewtable},       {"UCS", &fh.ucstable},
                {"APPID", &fh.appidtable}, {"DIMSTYLE", &fh.dimstyletable}, {"BLOCK_RECORD", &fh.blockrecordtable}};
            for (auto [n, into] : tables)
                if (name == n) keepstructure(*into, t);
            continue;
        }
        // DXF gives a DIMSTYLE's handle in group 105, where the other table records use group 5.
        const int handlecode = type == "DIMSTYLE" ? 105 : 5;
        const std::uint64_t h = claim(handleof(o, handlecode), line);
        // A record kept whole leaves out a duplicate's handle.
        auto keeprecord = [&](std::vector<Group>& into) {
            for (const auto& x : o)
                if (!(h == 0 && x.code == handlecode)) keepgroup(x, into);
        };
        // Several viewport records may share the name *Active when the screen is tiled; the first
        // with a usable handle is the one remembered.
        if (type == "VPORT" && fh.vport == 0 && samefold1252(name, "*Active")) fh.vport = h;
        // This must come before the test for records kept whole: that test compares h with
        // fh.dimstyle, and so leaves out the Standard style chosen here while it keeps the other
        // styles.
        if (type == "DIMSTYLE" && fh.dimstyle == 0 && samefold1252(name, "Standard")) {
            fh.dimstyle = h;
            keeprecordgroups(o, h, {105, 330, 100, 2});
        }
        if (type == "BLOCK_RECORD" && fh.modelrecord == 0 && samefold1252(name, "*Model_Space")) fh.modelrecord = h;
        if (type == "BLOCK_RECORD" && fh.paperrecord == 0 && samefold1252(name, "*Paper_Space")) fh.paperrecord = h;
        if (type == "BLOCK_RECORD") {
            // Blocks() looks its block up here by name to find the record's handle, as the BLOCK
            // entity is a separate object with a handle of its own.
            blockrecords[name] = h;
            keeprecordgroups(o, h, {5, 330, 100, 2, 340});
        }
        auto& kept = doc->kept;
        // A nameless text style is a shape file's (complex linetypes and
        // shapes name it by handle): kept whole.
        const bool shapefile = type == "STYLE" && name.empty();
        if (type == "VPORT" || type == "VIEW" || type == "UCS" || (type == "DIMSTYLE" && h != fh.dimstyle) ||
            shapefile) {
            // Records of one type are strung together in a single list in file order. The first
            // record of a type opens the list at the end, so the types stand in the order in which
            // they were first met.
            auto it = std::find_if(kept.tablerecords.begin(), kept.tablerecords.end(),
                                   [&](const auto& t) { return t.first == type; });
            if (it == kept.tablerecords.end()) it = kept.tablerecords.insert(it, {type, {}});
            keeprecord(it->second);
        } else if (type == "BLOCK_RECORD" && samefold1252(name, "*Paper_Space")) {
            // A first answer to which LAYOUT belongs to the paper space. A LAYOUT in the objects
            // section that points back at the paper record replaces it, and linklayouts() uses
            // what stands at the end.
            for (const auto& x : o)
                if (x.code == 340) kept.paperrecordlayout = handlenumber(x.value);
        } else if (type == "BLOCK_RECORD" && ispaperlayout(name)) {
            // The index is taken before the layout is added, so it names the entry made on the
            // next line. blocks() uses it to put the block's groups beside their record.
            layoutblocks[name] = kept.layouts.size();
            keeprecord(kept.layouts.emplace_back().record);
        }
        if (type == "LAYER") {
            auto& l = doc->addlayer(name, h);
            for (const auto& x : o) {
                // The sign of the colour carries the on/off state: -7 is colour 7 on a layer that
                // is off. The size is capped at 256, so 300 becomes 256.
                if (x.code == 62) {
                    long long c = integer(x);
                    l.on = c >= 0;
                    l.color = static_cast<int>(std::min(256LL, std::abs(c)));
                } else if (x.code == 70) {
                    // Bit 1 of the flags means frozen; the other bits are not read here.
                    l.frozen = integer(x) & 1;
                } else if (x.code == 6) {
                    l.linetype = text(x);
                }
            }
        } else if (type == "STYLE") {
            // Already kept whole above, so it must not become a text style with an empty name as
            // well.
            if (shapefile) continue;
            auto& s = doc->addtextstyle(name, h);
            for (const auto& x : o) {
                if (x.code == 3) s.fontfile = text(x);
                else if (x.code == 40) s.height = number(x);
                else if (x.code == 42) s.lastheight = number(x);
                else if (x.code == 41) s.widthfactor = number(x);
                else if (x.code == 50) s.oblique = number(x);
                else if (x.code == 71) s.generation = static_cast<int>(integer(x));
            }
        } else if (type == "LTYPE") {
            auto& l = doc->addlinetype(name, h);
            // Emptied first, so that the dashes come from this record alone even if the linetype
            // already had a pattern.
            l.pattern.clear();
            l.elements.clear();
            for (const auto& x : o) {
                if (x.code == 3) {
                    l.description = text(x);
                } else if (x.code == 40) {
                    l.length = number(x);
                } else if (x.code == 49) {
                    // Pattern and elements grow in step: each 49 opens a dash, and the shape or
                    // text groups that follow it go to the last element.
                    l.pattern.push_back(number(x));
                    l.elements.emplace_back();
                } else if (!l.pattern.empty() && isdashelement(x.code)) {
                    // A leading 74 of 0 says that the dash is a plain one. Dropping it leaves the
                    // element empty, which the test after the loop relies on.
                    if (x.code == 74 && l.elements.back().empty() && integer(x) == 0) continue;
                    keepgroup(x, l.elements.back());
                }
            }
            // Afterwards elements is either empty or as long as pattern. Two dashes of 12.7 and
            // -6.35, each followed by a 74 of 0, give a pattern of two and no elements.
            if (std::all_of(l.elements.begin(), l.elements.end(), [](const auto& e) { return e.empty(); }))
                l.elements.clear();
        } else if (type == "APPID") {
            doc->RegisterApp(name, h);
        }
    }
    ++pos;
}

// Reads each BLOCK with its entities up to its ENDBLK. By name there are four ways: a further
// paper layout is kept as raw groups, the first paper space goes to paperentities, the model
// space's entities go to the drawing itself, and any other name becomes a block definition.
void Reader::blocks() {
    while (more(pos) && !at0("ENDSEC")) {
        if (at0("EOF")) unexpected(cur(), "ENDSEC");
        if (!at0("BLOCK")) {
            ++pos;
            continue;
        }
        std::size_t line = at(pos).line;
        auto o = object();
        std::string name;
        Point3 base;
        for (const auto& x : o) {
            if (x.code == 2) name = text(x);
            else if (x.code == 10) base.x = number(x);
            else if (x.code == 20) base.y = number(x);
            else if (x.code == 30) base.z = number(x);
        }
        const std::uint64_t begin = claim(handleof(o), line);
        std::string upper = name;
        for (char& c : upper) c = upper1252(c);
        // Points at the model or paper space's end handle where this BLOCK supplied the begin
        // handle, so the ENDBLK step at the bottom can serve either space.
        std::uint64_t* keepend = nullptr;
        BlockRecord* settleend = nullptr;  // a new block whose end handle is the file's
        auto& fh = doc->filehandles;
        auto& kept = doc->kept;
        if (ispaperlayout(name)) {
            // A further paper-space layout: kept whole with its entities.
            const auto named = layoutblocks.find(name);
            // The index was set by tables() from the BLOCK_RECORD. Without one there is no layout
            // to attach the entities to, but they must still be read off up to ENDBLK, so they go
            // into a list that is thrown away.
            if (named == layoutblocks.end()) {
                note("a paper-space layout without its block record");
                std::vector<Group> dropped;
                keepobjects("ENDBLK", dropped);
            } else {
                auto& into = kept.layouts[named->second].block;
                for (const auto& x : o)
                    if (!(begin == 0 && x.code == 5)) keepgroup(x, into);
                keepobjects("ENDBLK", into);
                if (at0("ENDBLK")) {
                    // The line is taken before object() moves pos on to the next record.
                    const std::size_t endline = cur().line;
                    keepclaimed(object(), endline, into);
                }
            }
            continue;
        }
        if (upper == "*MODEL_SPACE" && fh.modelbegin == 0) {
            fh.modelbegin = begin;
            keepend = &fh.modelend;
        } else if (upper == "*PAPER_SPACE" && fh.paperbegin == 0) {
            fh.paperbegin = begin;
            keepend = &fh.paperend;
        }
        BlockRecord* target = nullptr;
        if (upper == "*PAPER_SPACE") {
            // The first paper layout's entities, where a writer put them in its block.
            const std::size_t before = kept.paperentities.size();
            keepobjects("ENDBLK", kept.paperentities);
            // Once set this stays set: a later paper space block without entities does not undo
            // it.
            kept.paperinblock = kept.paperinblock || kept.paperentities.size() > before;
        } else if (upper == "*MODEL_SPACE") {
            // Entities a writer put in the model space's block are the model space's.
            entitiesuntil("ENDBLK", nullptr);
        } else {
            if (name.empty()) fail(line, "a block without a name");
            // The record's and the block's own handles; the end's follows
            // once it is read.
            const auto named = blockrecords.find(name);
            const std::uint64_t record = named == blockrecords.end() ? 0 : named->second;
            // Has to be asked before addblock(), after which the name would be found in either
            // case. Only a block that is new here gets its end handle from the file.
            const bool known = doc->block(name) != nullptr;
            target = &doc->addblock(name, record, begin, begin ? begin : 0);
            if (!known && begin) settleend = target;
            target->base = base;
            // The line of the BLOCK is kept for check(), which can judge inserts only when every
            // block has been read. A name defined twice can put the same target in twice; check()
            // allows for that.
            blockdefs.push_back({target, line});
            entitiesuntil("ENDBLK", target);
        }
        if (at0("ENDBLK")) {
            auto end = object();
            const std::uint64_t h = claim(handleof(end), end.front().line);
            if (keepend && *keepend == 0) *keepend = h;
            // An ENDBLK whose handle is absent or refused gives 0, and a new handle is made in its
            // place.
            if (settleend) settleend->endhandle = h ? h : doc->newhandle();
        }
    }
    ++pos;
}

// Sorts the objects into the dictionaries and model layout handled by name, and the rest, which
// are kept as groups. The first DICTIONARY is taken as the root, and its entries tell which later
// ones hold the groups and the layouts, so the order in the file matters.
void Reader::objects() {
    auto& kept = doc->kept;
    while (more(pos) && !at0("ENDSEC")) {
        if (at0("EOF")) unexpected(cur(), "ENDSEC");
        if (at(pos).code != 0) {
            ++pos;
            continue;
        }
        std::string type(trimmed(at(pos).value));
        auto o = object();
        auto& fh = doc->filehandles;
        const std::uint64_t h = quiethandle(o);
        // The dictionaries the writer makes itself: the root, the groups'
        // and the layouts'; their entries are kept.
        // Their names as the program holds texts, as every kept group.
        auto entries = [&](std::vector<Group>& into) {
            // An entry is a name (3) directly followed by a handle (350 or 360); a name without
            // one is left out. The lists therefore alternate name and handle, and linklayouts()
            // steps through layoutentries by two on that ground.
            for (std::size_t i = 0; i + 1 < o.size(); ++i)
                if (o[i].code == 3 && (o[i + 1].code == 350 || o[i + 1].code == 360)) {
                    keepgroup(o[i], into);
                    into.emplace_back(o[i + 1].code, o[i + 1].value);
                }
        };
        if (type == "DICTIONARY" && !rootseen) {
            rootseen = true;
            keepstructure(fh.root, h);
            std::string entry;
            for (const auto& x : o) {
                if (x.code == 3) entry = std::string(trimmed(x.value));
                else if (x.code == 350 && entry == "ACAD_GROUP") groupsdict = handlenumber(x.value);
                else if (x.code == 350 && entry == "ACAD_LAYOUT") layoutsdict = handlenumber(x.value);
            }
            entries(kept.rootentries);
            continue;
        }
        // The test for 0 matters: groupsdict and layoutsdict may be 0 when the root names no such
        // dictionary, and a dictionary without a handle would then match.
        if (type == "DICTIONARY" && h != 0 && (h == groupsdict || h == layoutsdict)) {
            keepstructure(h == groupsdict ? fh.groups : fh.layouts, h);
            entries(h == groupsdict ? kept.groupentries : kept.layoutentries);
            continue;
        }
        if (type == "LAYOUT") {
            std::string name;
            std::uint64_t record = 0;
            for (const auto& x : o) {
                // Both take the last value found. In DXF the plot settings' group 1 comes before
                // the layout's name, and the owner's 330 before the link to the block record.
                if (x.code == 1) name = text(x);
                if (x.code == 330) record = handlenumber(x.value);  // the last: its block record
            }
            if (samefold1252(name, "Model") || (record != 0 && record == fh.modelrecord)) {
                keepstructure(fh.modellayout, h);
                // Kept whole (its page and plot settings) where it is the
                // model space's.
                if (fh.modellayout == h && h != 0 && record != 0 && record == fh.modelrecord) {
                    KeptObject& k = kept.objects.emplace_back();
                    k.handle = h;
                    keepgroups(o, k.groups);
                }
                continue;
            }
            if (record != 0 && record == fh.paperrecord) kept.paperrecordlayout = h;
        }
        // Any other object is kept whole, with the handle it was read with.
        if (h == 0 || h >= made || !seen.insert(h)) {
            note(h == 0 ? "objects without handles" : "objects whose handles clash");
            continue;
        }
        top = std::max(top, h);
        KeptObject& k = kept.objects.emplace_back();
        k.handle = h;
        k.entityowner = ownerof(o);  // settled once every entity is read
        keepgroups(o, k.groups);
    }
    ++pos;
}

// Gives a kept object without an owner a 330 to the dictionary that lists it. Runs on what
// objects() has stored, so all dictionaries are known whichever came first in the file.
void Reader::ownkept() {
    auto& kept = doc->kept;
    const auto& fh = doc->filehandles;
    std::unordered_map<std::uint64_t, std::uint64_t> named;  // object -> its dictionary
    auto entries = [&](const std::vector<Group>& gs, std::size_t from, std::uint64_t dictionary) {
        for (std::size_t i = from; i + 1 < gs.size(); ++i)
            if (gs[i].code == 3 && (gs[i + 1].code == 350 || gs[i + 1].code == 360))
                named.emplace(handlenumber(gs[i + 1].value), dictionary);
    };
    entries(kept.rootentries, 0, fh.root);
    entries(kept.groupentries, 0, fh.groups);
    entries(kept.layoutentries, 0, fh.layouts);
    for (const auto& k : kept.objects)
        if (!k.groups.empty() && (k.groups[0].value == "DICTIONARY" || k.groups[0].value == "ACDBDICTIONARYWDFLT"))
            entries(k.groups, 1, k.handle);
    for (auto& k : kept.objects) {
        auto& gs = k.groups;
        // Finds the place for the owner: after the handle and any braced 102 list, before the
        // first 100. For the codes 0, 5, 102, 330, 102, 100 it is index 5, just ahead of the 100.
        // The 330 between the braces is a reactor, not an owner, and inlinks keeps it from
        // counting as one.
        std::size_t at = 1, i = 1;
        bool inlinks = false, owned = false;
        for (; i < gs.size() && gs[i].code != 100; ++i) {
            if (gs[i].code == 102) inlinks = !gs[i].value.empty() && gs[i].value[0] == '{';
            if (gs[i].code == 330 && !inlinks) owned = true;
            if (gs[i].code == 5 || gs[i].code == 102) at = i + 1;
        }
        const auto dictionary = named.find(k.handle);
        if (owned || dictionary == named.end() || dictionary->second == 0) continue;
        gs.insert(gs.begin() + static_cast<std::ptrdiff_t>(at), Group(330, handletext(dictionary->second)));
    }
}

// Makes the links between paper layouts agree both ways: the BLOCK_RECORD names its LAYOUT in
// group 340, and the LAYOUT names the record in its last 330. Where only one side has the link the
// other is filled in; where neither has it, a LAYOUT is made.
void Reader::linklayouts() {
    auto& kept = doc->kept;
    auto& fh = doc->filehandles;
    auto layout = [&](std::uint64_t h) -> KeptObject* {
        for (auto& k : kept.objects)
            if (h != 0 && k.handle == h && !k.groups.empty() && k.groups[0].value == "LAYOUT") return &k;
        return nullptr;
    };
    // The last 330 of a LAYOUT, after its subclass, is its block record.
    auto recordlink = [](KeptObject& l) -> Group* {
        bool own = false;
        Group* last = nullptr;
        for (auto& g : l.groups) {
            if (g.code == 100) own = g.value == "AcDbLayout";
            if (own && g.code == 330) last = &g;
        }
        return last;
    };
    auto pointat = [&](KeptObject& l, std::uint64_t record) {
        if (Group* link = recordlink(l)) link->value = handletext(record);
        else l.groups.emplace_back(330, handletext(record));
    };
    // The LAYOUT that names the record, where the record names none.
    auto naming = [&](std::uint64_t record) -> KeptObject* {
        for (auto& k : kept.objects)
            if (!k.groups.empty() && k.groups[0].value == "LAYOUT")
                if (Group* link = recordlink(k); link && handlenumber(link->value) == record) return &k;
        return nullptr;
    };
    auto groupvalue = [](std::vector<Group>& gs, int code) -> Group* {
        // Starts after the record's own code 0 group and stops at the next one, so a value is not
        // taken from a following object.
        for (std::size_t i = 1; i < gs.size() && gs[i].code != 0; ++i)
            if (gs[i].code == code) return &gs[i];
        return nullptr;
    };
    if (KeptObject* l = layout(kept.paperrecordlayout)) {
        // A LAYOUT was found for a paper space whose record had no handle, so one is made now for
        // the LAYOUT to point at.
        if (fh.paperrecord == 0) fh.paperrecord = doc->newhandle();
        pointat(*l, fh.paperrecord);
    }
    // Starts at 1 plus the number of LAYOUTs other than the model's, and goes up before each use:
    // with two of them it is 3, and the first layout made gets 4.
    int order = 1;
    for (auto& k : kept.objects)
        order += !k.groups.empty() && k.groups[0].value == "LAYOUT" && k.handle != fh.modellayout ? 1 : 0;
    for (auto& l : kept.layouts) {
        if (l.record.empty()) continue;
        const std::uint64_t record = handlenumber(groupvalue(l.record, 5)->value);
        Group* named = groupvalue(l.record, 340);
        // The record's own link is tried first and the LAYOUT is turned to match it. Only if that
        // leads to no kept LAYOUT is one sought that points at the record.
        if (KeptObject* k = layout(named ? handlenumber(named->value) : 0)) {
            pointat(*k, record);
            continue;
        }
        if (KeptObject* k = naming(record)) {
            if (named) named->value = handletext(k->handle);
            else l.record.emplace_back(340, handletext(k->handle));
            continue;
        }
        // A layout named by its block alone: a LAYOUT is made for it.
        std::string name;
        // Tries Layout2, Layout3 and so on. A clash with an entry, whatever its case, empties the
        // name and so starts another round. Layouts made earlier in this loop count too, as their
        // entries are added below.
        for (int n = 2; name.empty(); ++n) {
            name = "Layout" + std::to_string(n);
            for (std::size_t i = 0; i < kept.layoutentries.size(); i += 2)
                if (samefold1252(kept.layoutentries[i].value, name)) name.clear();
        }
        if (fh.layouts == 0) fh.layouts = doc->newhandle();
        const std::uint64_t h = doc->newhandle();
        if (named) named->value = handletext(h);
        else l.record.emplace_back(340, handletext(h));
        KeptObject& made = kept.objects.emplace_back();
        made.handle = h;
        made.groups = layoutgroups(h, fh.layouts, name, ++order, record);
        // Added as a name and a handle, in the alternating order that the search for a free name
        // reads.
        kept.layoutentries.emplace_back(3, name);
        kept.layoutentries.emplace_back(350, handletext(h));
    }
}

// Needs the whole file read, since an insert may name a block defined later. It refuses inserts of
// missing blocks and blocks that contain themselves, directly or through others.
void Reader::check() {
    for (const auto& [e, line] : inserts)
        if (!doc->block(e->block())) fail(line, "missing block " + e->block());
    // The blocks as a graph, an edge for each insert: the blocks in the
    // order of their places in memory, each one's edges after the last's.
    std::vector<const BlockRecord*> nodes;
    nodes.reserve(blockdefs.size());
    for (const auto& [b, line] : blockdefs) nodes.push_back(b);
    // Sorted so that number() can search by halves; std::less gives pointers to separate objects a
    // dependable order, which a bare < does not. Sorting also brings a block defined twice
    // together for unique to drop.
    std::sort(nodes.begin(), nodes.end(), std::less<>());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    auto number = [&](const BlockRecord* b) {
        const auto it = std::lower_bound(nodes.begin(), nodes.end(), b, std::less<>());
        // A block that is not among the nodes, or a null pointer for a missing one, gives
        // nodes.size(), which the edge loop takes as no edge.
        return it != nodes.end() && *it == b ? static_cast<std::size_t>(it - nodes.begin()) : nodes.size();
    };
    Graph graph;
    graph.first.reserve(nodes.size() + 1);
    for (const BlockRecord* b : nodes) {
        // The edges of node i are to[first[i]] up to, not including, to[first[i + 1]]. If node 0
        // inserts 1 and 2, node 1 inserts 2 and node 2 nothing, first is 0, 2, 3, 3 and to is 1,
        // 2, 2. The push after the loop closes the last range.
        graph.first.push_back(graph.to.size());
        for (const auto& e : b->entities)
            if (e->kind == EntityKind::Insert)
                if (const std::size_t to = number(doc->block(e->block())); to < nodes.size()) graph.to.push_back(to);
    }
    graph.first.push_back(graph.to.size());
    const std::vector<bool> cyclic = oncycle(graph);
    // Goes by blockdefs, not nodes, to have the line of each BLOCK and to report in file order and
    // not by memory address.
    for (const auto& [b, line] : blockdefs) {
        for (const auto& e : b->entities)
            if (e->kind == EntityKind::Insert && !doc->block(e->block())) fail(line, "missing block " + e->block());
        // A block that reaches itself through its inserts would never end.
        if (cyclic[number(b)]) fail(line, "block " + b->name + " inserts itself");
    }
}

// Which nodes lie on a cycle: those of a strongly connected component
// of more than one node, or with an edge to themselves (Tarjan's
// method, without recursion, so that a deep nesting of blocks cannot
// run out of stack).
std::vector<bool> Reader::oncycle(const Graph& edges) {
    const std::size_t n = edges.first.empty() ? 0 : edges.first.size() - 1;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // index is the order in which nodes were first met, low the smallest index known to be
    // reachable among nodes still on the stack. The stack holds the nodes whose component is not
    // yet settled, which may be more than those in calls.
    std::vector<std::size_t> index(n, none), low(n, 0), stack;
    std::vector<bool> onstack(n, false), cyclic(n, false);
    // Stands for one suspended call: the node and how many of its edges have been taken, so the
    // work resumes at the right edge.
    struct Frame {
        std::size_t node, next;
    };
    std::vector<Frame> calls;
    std::size_t counter = 0;
    auto enter = [&](std::size_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onstack[v] = true;
        calls.push_back({v, 0});
    };
    for (std::size_t start = 0; start < n; ++start) {
        if (index[start] != none) continue;
        enter(start);
        while (!calls.empty()) {
            const std::size_t v = calls.back().node;
            if (edges.first[v] + calls.back().next < edges.first[v + 1]) {
                // next is raised before enter() runs, because enter() pushes a frame and
                // calls.back() is then another node's.
                const std::size_t w = edges.to[edges.first[v] + calls.back().next++];
                // Marked here because a node that is alone in its component is not marked when the
                // component is closed below.
                if (w == v) cyclic[v] = true;
                if (index[w] == none) enter(w);
                else if (onstack[w]) low[v] = std::min(low[v], index[w]);
                continue;
            }
            calls.pop_back();
            if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[v]);
            // Equality marks the first node met of a component; others wait on the stack for it.
            // With edges 0 to 1, 1 to 2 and 2 to 1, low[2] becomes 1, so 2 waits; at 1 both are
            // taken off and marked, and 0 is left alone and unmarked.
            if (low[v] != index[v]) continue;
            std::size_t w, members = 0;
            const std::size_t from = stack.size();
            do {
                w = stack[from - 1 - members];
                onstack[w] = false;
                ++members;
            } while (w != v);
            if (members > 1)
                for (std::size_t k = from - members; k < from; ++k) cyclic[stack[k]] = true;
            // Cut back only now, as the marking above still reads the members from the stack.
            stack.resize(from - members);
        }
    }
    return cyclic;
}

}  // namespace platform::dxfdetail
