// Colours, layers and line links of drawn entities, under both CAD
// programs; the saved drawing is read back with ezdxf.
#include "cad/entities/entityproperties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cad/entities/cadentitytest.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/paths.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

using platform::automation::Entity;
using Codes = std::vector<int>;
using Values = std::vector<std::string>;

// These tests put one property at a time on plain lines and look at three places where it can
// show: the entity, its extended data under the name DorozAZU, and the table of drawing extras in
// the shared state. A link writes to both the extended data and the table, while library tags
// touch the extended data alone. Preferences are set in cadsettings() before the call under test,
// since the colour and layer functions take just an entity and a kind. The last test saves the
// drawing and checks layers and links from outside.
class EntityProperties : public testsupport::CadEntityTest {
protected:
    Entity line() { return ms().AddLine({0, 0, 0}, {10, 0, 0}); }
    // The application name comes back as the first value, so an entity with one link gives two
    // strings and one without data gives none. Codes other than 1001 (the name) and 1000 (a
    // string) fail the test.
    Values xdata(const Entity& e) {
        Codes codes;
        Values values;
        e.GetXData("DorozAZU", codes, values);
        for (int c : codes) EXPECT_TRUE(c == 1001 || c == 1000);
        return values;
    }
    // The drawing-extras records (from 1).
    std::vector<cad::Extrasrecord> extras() {
        // Index 0 of the table is not a record, so record n of the table is element n - 1 of the
        // result.
        std::vector<cad::Extrasrecord> out;
        const auto& table = app::state().cad.extras;
        for (std::size_t i = 1; i < table.size(); ++i) out.push_back(cad::unpackextras(table[i]));
        return out;
    }
};
CAD_BOTH_PROGRAMS(EntityProperties);

TEST_P(EntityProperties, ColourByKindAndCoating) {
    // Kinds 1 and 3 have a fixed preference, while kind 2 chooses by coating: E takes the epoxy
    // colour, blank or B the callout colour, and GA the coated one. A chosen colour of 0 falls
    // back to the callout colour, so GA with coated 0 gives 3. If the callout colour is 0 as well,
    // the colour stays but the layer is still set, which is why expected and layered are separate.
    struct Case {
        int32_t kind;
        int32_t callout, epoxy, coated;
        std::string coating;
        int expected;  // 0: the colour is left alone
        bool layered;
    } cases[] = {
        {2, 3, 5, 6, "B ", 3, true},  {2, 3, 5, 6, "", 3, true},   {2, 3, 5, 6, "e", 5, true},
        {2, 3, 5, 6, "GA", 6, true},  {2, 3, 5, 0, "GA", 3, true}, {2, 0, 5, 0, "E", 5, true},
        {2, 0, 0, 0, "E", 0, true},   {1, 3, 5, 6, "E", 1, true},  {3, 3, 5, 6, "E", 4, true},
        {4, 3, 5, 6, "", 0, false},   {0, 3, 5, 6, "", 0, false},
    };
    auto& c = cad::cadsettings();
    c.cadopt079 = 1;
    c.cadopt081 = 4;
    c.cadopt123 = "OUTLINE";
    // The blanks around the name must be trimmed, as the layer is expected to be plain CALLOUT.
    c.cadopt124 = " CALLOUT ";
    c.cadopt125 = "REBAR";
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + " coating \"" + k.coating + "\"");
        c.cadopt080 = k.callout;
        c.cadopt089 = k.epoxy;
        c.cadopt090 = k.coated;
        app::state().cad.calloutcoating = k.coating;
        Entity e = line();
        const int before = e.color();
        // Drawing the line may already have marked it as updated, so the mark is cleared to show
        // just what setentitycolor does.
        e.engine()->clearupdated();
        cad::setentitycolor(e, k.kind);
        EXPECT_EQ(e.color(), k.expected ? k.expected : before);
        // An entity whose colour is left alone is not updated either, even when its layer changed.
        EXPECT_EQ(e.engine()->updated(), k.expected != 0);
        const char* layers[] = {"", "OUTLINE", "CALLOUT", "REBAR"};
        // Kind 4 would run past the end of layers, so the array is read for layered cases alone.
        EXPECT_EQ(e.Layer(), k.layered ? layers[k.kind] : "0");
    }
}

TEST_P(EntityProperties, BlankOrRefusedLayerLeavesTheEntityWhereItIs) {
    Entity e = line();
    const int layers = doc().layers().Count();
    cad::setentitylayer(e, 1);  // no layer preference
    EXPECT_EQ(e.Layer(), "0");
    EXPECT_EQ(doc().layers().Count(), layers);

    // The characters < and | are not allowed in layer names, so the program refuses to add this
    // one.
    cad::cadsettings().cadopt125 = "BAR<S|";
    const std::string text =
        std::string("Unable to add ") + (intellicad() ? "IntelliCAD" : "AutoCAD") + " drawing layer BAR<S|";
    // Two boxes are queued because the refusal is not remembered: the line below and the one after
    // it each bring up the message.
    ui.expectmsgbox(text, text, platform::vbOK).expectmsgbox(text, text, platform::vbOK);
    cad::setentitylayer(e, 3);
    cad::setentitycolor(line(), 3);  // the next entity is told again
    EXPECT_EQ(e.Layer(), "0");
    EXPECT_EQ(doc().layers().Count(), layers);

    cad::setentitylayer(Entity(), 3);  // no entity: nothing shown
}

TEST_P(EntityProperties, LinksAreAppendedAndRecorded) {
    Entity e = line();
    cad::linkentitytoline(e, " 12", 0);
    // The extended data keeps the link as text with its leading blank, while the table record
    // holds the number 12.
    EXPECT_EQ(xdata(e), (Values{"DorozAZU", " 12"}));
    auto records = extras();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(app::trimnulls(records[0].handle), e.Handle());
    EXPECT_EQ(records[0].extraline, 12);
    EXPECT_EQ(records[0].extratext, 0);

    cad::linkentitytoline(e, " 14", 1);
    EXPECT_EQ(xdata(e), (Values{"DorozAZU", " 12", " 14"}));
    std::string link, tag;
    cad::readxdata(e, link, tag);
    // With several links on one entity the last one is read back.
    EXPECT_EQ(link, " 14");
    EXPECT_EQ(tag, "");
    records = extras();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].extraline, 14);
    EXPECT_EQ(records[1].extratext, 1);

    // Line 0 is never linked.
    for (const char* zero : {"", " 0", "X12"}) cad::linkentitytoline(line(), zero, 0);
    // An empty text, " 0" and "X12" all read as number 0, so the table keeps its two records.
    EXPECT_EQ(extras().size(), 2u);

    Entity negative = line();
    cad::linkentitytoline(negative, "-5", 0);
    EXPECT_EQ(xdata(negative), (Values{"DorozAZU", "-5"}));
    // Zero alone is kept out; a negative line number is linked and recorded like any other.
    EXPECT_EQ(extras().back().extraline, -5);

    cad::linkentitytoline(Entity(), " 12", 0);  // no entity: nothing recorded
    EXPECT_EQ(extras().size(), 3u);
}

// A link fills the table's last record when it is blank, else appends one:
// a blank first record does not make later links overwrite the last.
TEST_P(EntityProperties, LinkFillsOnlyABlankLastRecord) {
    auto& table = app::state().cad.extras;
    cad::Extrasrecord filled;
    filled.handle = "FF";
    filled.extraline = 3;
    table = {std::string(), cad::packextras(cad::Extrasrecord{}), cad::packextras(filled)};
    Entity e = line();
    cad::linkentitytoline(e, " 7", 0);
    auto records = extras();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(app::trimnulls(records[1].handle), "FF");
    EXPECT_EQ(records[1].extraline, 3);
    EXPECT_EQ(records[2].extraline, 7);

    table = {std::string(), cad::packextras(cad::Extrasrecord{})};  // an empty table
    cad::linkentitytoline(e, " 8", 0);
    records = extras();
    // The single blank record was filled in place, so there is still one record and not two.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].extraline, 8);
}

TEST_P(EntityProperties, LibraryTagsAreAddedReadAndRemoved) {
    Entity e = line();
    e.SetXData({1001, 1000, 1000, 1000}, {"DorozAZU", "HANDLE = 1 - LIB = A", " 12", "HANDLE = 2 - LIB = B"});
    std::string link, tag;
    cad::readxdata(e, link, tag);
    // Links and tags share code 1000 and are told apart by their text. Here the link stands
    // between two tags, and the later tag is the one returned.
    EXPECT_EQ(link, " 12");
    EXPECT_EQ(tag, "HANDLE = 2 - LIB = B");

    cad::writexdata(e, "", 0, false, true, "");
    // Both tags go in one call and the link between them stays.
    EXPECT_EQ(xdata(e), (Values{"DorozAZU", " 12"}));
    EXPECT_TRUE(extras().empty());

    cad::writexdata(e, "", 0, false, false, "COLUMNS");
    // The tag carries the entity's own handle and is appended behind the link. No line number is
    // involved, so the extras table stays empty.
    EXPECT_EQ(xdata(e), (Values{"DorozAZU", " 12", "HANDLE = " + e.Handle() + " - LIB = COLUMNS"}));
    EXPECT_TRUE(extras().empty());

    // Removing from entities without tags writes nothing.
    Entity bare = line();
    cad::writexdata(bare, "", 0, false, true, "");
    EXPECT_TRUE(xdata(bare).empty());
    Entity linked = line();
    linked.SetXData({1001, 1000}, {"DorozAZU", " 9"});
    cad::writexdata(linked, "", 0, false, true, "");
    EXPECT_EQ(xdata(linked), (Values{"DorozAZU", " 9"}));

    cad::readxdata(bare, link, tag);
    EXPECT_EQ(link, "");
    EXPECT_EQ(tag, "");
}

TEST_P(EntityProperties, EntityFromHandle) {
    Entity e = line();
    Entity found;
    // A leading blank and a trailing NUL around the handle must not prevent the match.
    cad::entityfromhandle(" " + e.Handle() + std::string(1, '\0'), found);
    EXPECT_TRUE(found == e);
    Entity kept = line();
    for (const char* handle : {"", "   ", "FFFFF"}) {
        // The output is refilled on each pass, so every bad handle is shown to leave it untouched.
        found = kept;
        cad::entityfromhandle(handle, found);
        EXPECT_TRUE(found == kept) << handle;
    }
    EXPECT_EQ(cad::vertexindexbase(1), intellicad() ? 1 : 0);
    int32_t count = 4;
    EXPECT_EQ(cad::zerostub(count, 2, 3), 0.0);
}

TEST_P(EntityProperties, SavedDrawingCarriesLinksAndLayers) {
    testsupport::TempRoot root;
    auto& c = cad::cadsettings();
    c.cadopt123 = "OUTLINE";
    c.cadopt124 = "CALLOUT";
    c.cadopt125 = "REBAR";
    // Each pass draws a new line, and setting its layer is what adds that layer to the drawing.
    for (int32_t kind = 1; kind <= 3; ++kind) cad::setentitylayer(line(), kind);
    Entity linked = line();
    cad::linkentitytoline(linked, " 12", 0);
    doc().SaveAs("C:\\LINKS.DXF");

    const std::string script = root.host("C/check.py");
    std::ofstream(script) << R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = {"errors": len(auditor.errors), "appids": [a.dxf.name for a in doc.appids],
       "layers": [l.dxf.name for l in doc.layers], "xdata": {}}
for e in doc.modelspace():
    if e.has_xdata("DorozAZU"):
        out["xdata"][e.dxf.handle] = [[t.code, t.value] for t in e.get_xdata("DorozAZU")]
print(json.dumps(out))
)PY";
    const auto out = nlohmann::json::parse(
        testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/LINKS.DXF") + "'"));
    EXPECT_EQ(out["errors"], 0);
    // The application name must be registered in the drawing's own table, besides standing on the
    // entity.
    EXPECT_NE(std::find(out["appids"].begin(), out["appids"].end(), "DorozAZU"), out["appids"].end());
    for (const char* layer : {"OUTLINE", "CALLOUT", "REBAR"})
        EXPECT_NE(std::find(out["layers"].begin(), out["layers"].end(), layer), out["layers"].end()) << layer;
    // The three layered lines carry no extended data, so the linked line is the sole entry.
    ASSERT_EQ(out["xdata"].size(), 1u);
    EXPECT_EQ(out["xdata"][linked.Handle()], nlohmann::json::parse(R"([[1000, " 12"]])"));
}

}  // namespace
