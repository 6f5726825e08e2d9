// A drawing another program wrote, saved here without an edit, keeps every
// handle: an attribute holding an extension dictionary (a field's) keeps
// its handle and its link, so the dictionary's owner is still there, and
// every handle the save refers to is held. A copy of the insert takes
// handles of its own and leaves the dictionary to the original.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/drawing/drawing.h"
#include "support/ezdxfjson.h"
#include "support/temproot.h"

using namespace platform;
using nlohmann::json;
using testsupport::ezdxfjson;
using testsupport::TempRoot;

namespace {

// A block with an attribute definition; an insert whose attribute holds a
// field in its extension dictionary, made after the insert's sequence end
// so their handles do not run one after another; another insert with two
// plain attributes; a line; a shape file's text style (nameless) that an
// object names.
const char* const writer = R"PY(
doc = ezdxf.new("R2010")
b = doc.blocks.new("STAMP")
b.add_circle((0, 0), 2)
b.add_attdef("DATE", (3, 0), dxfattribs={"height": 1})
b.add_attdef("BY", (3, -2), dxfattribs={"height": 1})
msp = doc.modelspace()
ref = msp.add_blockref("STAMP", (0, 0))
a = ref.add_attrib("DATE", "21/04/2020", (3, 0), dxfattribs={"height": 1})
xdict = a.new_extension_dict()
fields = xdict.dictionary.add_new_dict("ACAD_FIELD", hard_owned=True)
fields.add_xrecord("TEXT").reset([(1, "21/04/2020")])
other = msp.add_blockref("STAMP", (20, 0))
other.add_attrib("DATE", "01/05/2020", (23, 0), dxfattribs={"height": 1})
other.add_attrib("BY", "AB", (23, -2), dxfattribs={"height": 1})
msp.add_line((0, -5), (30, -5))
shapes = doc.styles.add_shx("ltypeshp.shx")
doc.rootdict.add_xrecord("SHAPES").reset([(340, shapes.dxf.handle)])
doc.saveas(sys.argv[1])
print(json.dumps({"attribute": a.dxf.handle, "dictionary": xdict.dictionary.dxf.handle}))
)PY";

// Each file: the handles of its entities and objects, the attributes'
// handles and extension dictionaries with their owners, and ezdxf's audit.
const char* const reader = R"PY(
import io
from ezdxf.lldxf.tagger import ascii_tags_loader
out = {}
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    handles = sorted(h for h, e in doc.entitydb.items() if e.dxftype() not in ("CLASS",))
    shapefiles = [s.dxf.font for s in doc.styles if s.dxf.name == "" or s.dxf.flags & 1]
    attribs = []
    for ref in doc.modelspace().query("INSERT"):
        for a in ref.attribs:
            d = a.get_extension_dict().dictionary if a.has_extension_dict else None
            attribs.append({"handle": a.dxf.handle, "text": a.dxf.text, "owner": a.dxf.owner,
                            "dictionary": d.dxf.handle if d else "", "dictionaryowner": d.dxf.owner if d else "",
                            "fields": len(d.get("ACAD_FIELD")) if d and d.get("ACAD_FIELD") else 0})
    # Every handle the file refers to (owners, links) is held.
    tags = list(ascii_tags_loader(io.StringIO(open(name, encoding="cp1252", errors="replace").read())))
    held, links, section = set(), set(), None
    for i, t in enumerate(tags):
        if t.code == 0 and t.value == "SECTION": section = tags[i + 1].value
        if section in ("HEADER", "CLASSES"): continue
        if t.code in (5, 105): held.add(t.value.strip().upper())
        elif (330 <= t.code <= 369 or t.code in (390, 480, 481)) and t.value.strip() not in ("", "0"):
            links.add(t.value.strip().upper())
    audit = doc.audit()
    out[name] = {"handles": handles, "attribs": attribs, "shapefiles": shapefiles, "missing": sorted(links - held),
                 "errors": [str(x.message) for x in audit.errors], "fixes": [str(x.message) for x in audit.fixes]}
print(json.dumps(out))
)PY";

}  // namespace

TEST(DxfSaveHandles, AnUneditedSaveKeepsEveryHandleAndAnAttributesDictionary) {
    TempRoot root;
    const std::string theirs = root.host("theirs.dxf"), plain = root.host("plain.dxf"), edited = root.host("edited.dxf");
    const json made = ezdxfjson(root, writer, "'" + theirs + "'");
    ASSERT_TRUE(made.contains("attribute")) << made;

    auto doc = Document::open(theirs);
    doc->save(plain);
    // An edit: the field's insert copied and moved; the copy's attribute is
    // not the field's owner.
    Entity* field = nullptr;
    for (Entity* e : doc->modelspace())
        if (e->kind == EntityKind::Insert && e->p1.x == 0) field = e;
    ASSERT_NE(field, nullptr);
    field->Copy()->Move({0, 0, 0}, {0, 20, 0});
    field->Move({0, 0, 0}, {5, 0, 0});
    doc->save(edited);

    const json got = ezdxfjson(root, reader, "'" + theirs + "' '" + plain + "' '" + edited + "'");
    ASSERT_TRUE(got.contains(theirs) && got.contains(plain) && got.contains(edited)) << got;
    const json& before = got[theirs];
    const json& after = got[plain];
    // Every handle of theirs is there again; and nothing is renumbered.
    const std::set<std::string> kept = after["handles"].get<std::set<std::string>>();
    for (const std::string h : before["handles"]) EXPECT_TRUE(kept.contains(h)) << "handle " << h << " is gone";
    EXPECT_EQ(after["attribs"], before["attribs"]);
    EXPECT_EQ(after["shapefiles"], json::array({"ltypeshp.shx"}));
    for (const json* r : {&after, &got[edited]}) {
        EXPECT_EQ((*r)["missing"], json::array());
        EXPECT_EQ((*r)["errors"], json::array());
        EXPECT_EQ((*r)["fixes"], json::array());
    }
    // The attribute keeps its handle and its field; the dictionary names it.
    const std::string attribute = made["attribute"], dictionary = made["dictionary"];
    int fields = 0, owned = 0;
    for (const auto& a : got[edited]["attribs"]) {
        if (a["dictionary"] == dictionary) {
            ++owned;
            EXPECT_EQ(a["handle"], attribute);
            EXPECT_EQ(a["dictionaryowner"], attribute);
            EXPECT_EQ(a["fields"], 1);
        }
        fields += a["text"] == "21/04/2020";
    }
    EXPECT_EQ(owned, 1);  // the copy's attribute has no dictionary of the original's
    EXPECT_EQ(fields, 2);
}
