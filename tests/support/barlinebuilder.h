/*
 * Fills one record through chained calls: each setter writes into the same held record and returns
 * the builder, so the calls can come in any order and a repeated one overwrites the earlier value.
 * Texts and numbers go through two private templates, while dimensions and function inputs are
 * range-checked array writes. The finished record leaves by value, through build or by conversion.
 */
#pragma once
// Builds Barline values for tests in one expression:
//   datafiles::Barline line = BarlineBuilder().qty(3).size("#5").type("17").dim('A', 48);
// Starts from the cleared record (numbers 0, texts NUL-filled); each setter
// sets one field as the row entry would store it (texts blank-padded).
// dim takes a letter of A B C D E F G J O H K R, or a slot 1 to 12.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "datafiles/records/records.h"

namespace testsupport {

// Setters return a reference to the builder itself. On a temporary, that reference ends with the
// full expression, so keep a record or a named builder, not the returned reference.
class BarlineBuilder {
public:
    BarlineBuilder() = default;
    // Starts from a copy, so a test can vary one field of an existing line and leave the original
    // as it was.
    explicit BarlineBuilder(const datafiles::Barline& from) : b_(from) {}

    BarlineBuilder& fab(std::string_view v) { return set(b_.fab, v); }
    BarlineBuilder& lab(std::string_view v) { return set(b_.lab, v); }
    BarlineBuilder& ep(std::string_view v) { return set(b_.ep, v); }
    BarlineBuilder& adde(std::string_view v) { return set(b_.adde, v); }
    BarlineBuilder& structure(std::string_view v) { return set(b_.structure, v); }
    BarlineBuilder& req(int32_t v) { return num(b_.req, v); }
    BarlineBuilder& line(int32_t v) { return num(b_.line, v); }
    BarlineBuilder& code(std::string_view v) { return set(b_.code, v); }
    BarlineBuilder& plusminus(std::string_view v) { return set(b_.plusminus, v); }
    BarlineBuilder& minus() { return set(b_.plusminus, "-"); }
    BarlineBuilder& times(int32_t v) { return num(b_.times, v); }
    BarlineBuilder& qty(int32_t v) { return num(b_.qty, v); }
    BarlineBuilder& size(std::string_view v) { return set(b_.szgr, v); }
    BarlineBuilder& taglen(int32_t v) { return num(b_.taglen, v); }
    BarlineBuilder& cutlen(int32_t v) { return num(b_.cutlen, v); }
    BarlineBuilder& mark(std::string_view v) { return set(b_.mark, v); }
    BarlineBuilder& type(std::string_view v) { return set(b_.typ, v); }
    BarlineBuilder& note(std::string_view v) { return set(b_.comment, v); }
    // A character argument picks this overload and an int the next one: dim('B', 24) becomes
    // dim(2, 24), while dim('2', 24) throws, as '2' is no dimension letter.
    BarlineBuilder& dim(char letter, int32_t v) { return dim(slotof(letter), v); }
    BarlineBuilder& dim(int slot, int32_t v) {
        // Checked before the cast below, which would turn a negative slot into a huge index.
        if (slot < 0 || slot > 12) throw std::out_of_range("dimension slot");
        b_.dim[static_cast<std::size_t>(slot)] = v;
        return *this;
    }
    // Dimensions from A on, in slot order: dims({48, 24, 12}) sets A, B, C.
    BarlineBuilder& dims(std::initializer_list<int32_t> values) {
        // Slots past the end of the list keep their values, and an empty list changes nothing. A
        // thirteenth value throws, after the first twelve have been stored.
        int slot = 1;
        for (int32_t v : values) dim(slot++, v);
        return *this;
    }
    BarlineBuilder& markexists(std::string_view v) { return set(b_.markexists, v); }
    BarlineBuilder& varygroup(int32_t v) { return num(b_.varygroup, v); }
    BarlineBuilder& k9(int32_t v) { return num(b_.k9, v); }
    BarlineBuilder& rccode(std::string_view v) { return set(b_.rccode, v); }
    BarlineBuilder& rcshoplen(int32_t v) { return num(b_.rcshoplen, v); }
    BarlineBuilder& lineweightlbs(int32_t v) { return num(b_.lineweightlbs, v); }
    BarlineBuilder& dfinput(int slot, int32_t v) {
        if (slot < 0 || slot > 49) throw std::out_of_range("function input slot");
        b_.dfinputs[static_cast<std::size_t>(slot)] = v;
        return *this;
    }
    BarlineBuilder& taglenentered(bool on = true) { return num(b_.taglenentered, datafiles::flagvalue(on)); }
    BarlineBuilder& cutlenentered(bool on = true) { return num(b_.cutlenentered, datafiles::flagvalue(on)); }
    BarlineBuilder& callno(int16_t v) { return num(b_.callno, v); }
    BarlineBuilder& functiongroup(int16_t v) { return num(b_.functiongroup, v); }
    BarlineBuilder& calloutondrawing(bool on = true) { return num(b_.calloutondrawing, datafiles::flagvalue(on)); }
    BarlineBuilder& relcode(int32_t v) { return num(b_.relcode, v); }
    BarlineBuilder& fbcrcode(int16_t v) { return num(b_.fbcrcode, v); }
    BarlineBuilder& acclbs(int32_t v) { return num(b_.acclbs, v); }
    BarlineBuilder& accunits(std::string_view v) { return set(b_.accunits, v); }
    BarlineBuilder& accdesc(std::string_view v) { return set(b_.accdesc, v); }
    BarlineBuilder& cadentityhandle(std::string_view v) { return set(b_.cadentityhandle, v); }
    BarlineBuilder& estmult(float v) { return num(b_.estmult, v); }
    BarlineBuilder& detlabel(std::string_view v) { return set(b_.detlabel, v); }
    BarlineBuilder& commentexpanded(std::string_view v) { return set(b_.commentexpanded, v); }

    // Returns a copy, so the builder can be changed further and built again without touching
    // records already taken.
    datafiles::Barline build() const { return b_; }
    // Allows a builder wherever a Barline is expected. A variable declared with auto would stay a
    // builder; call build there.
    operator datafiles::Barline() const { return b_; }

    // The slot of a dimension letter (A 1 ... R 12).
    static int slotof(char letter) {
        // The order here is the slot order and is not alphabetical: O comes before H. For 'h', the
        // uppercase H is found at position 9, giving slot 10.
        constexpr std::string_view letters = "ABCDEFGJOHKR";
        const auto p = letters.find(static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter));
        if (p == std::string_view::npos) throw std::invalid_argument("dimension letter");
        return static_cast<int>(p) + 1;
    }

private:
    template <std::size_t N>
    BarlineBuilder& set(datafiles::FixedText<N>& field, std::string_view v) {
        field = v;
        return *this;
    }
    // The cast lets one template serve the different number types, but a value the field cannot
    // hold is not reported.
    template <class T, class V>
    BarlineBuilder& num(T& field, V v) {
        field = static_cast<T>(v);
        return *this;
    }

    datafiles::Barline b_;
};

}  // namespace testsupport
