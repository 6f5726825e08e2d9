/*
 * Turns a bar list into the fixed-column text records of an ASA file and writes them, joined with
 * CRLF, to a folder on disk. createasabarlist asks the user for comments, a reference and a
 * filter, reads and narrows the lines, then has asarecords build the records and writes the
 * result. asarecords goes over the lines twice, first for the bend shapes by mark and then for the
 * bars, with one Lookups object answering repeated questions about sizes, grades and lengths. Job,
 * release and unit settings come from app::state(), so these must be set for the right job before
 * the call. Line lists are counted from 1: element 0 is a placeholder that the loops skip and a
 * filtered list must keep.
 */
#include "exchange/asabarlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app/units/barsizes.h"
#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/units/materialslist.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/accessorylines.h"
#include "bending/lengths/hooks.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/asabendtypes.h"
#include "exchange/asafieldtexts.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace exchange {

namespace {

const std::string crlf = "\r\n";
const std::string title = "File Creation";

// A record of fixed width: a text put at a column replaces what is there,
// never reaching past the width. Taken without the blanks past the last
// column written, which the file never holds.
class Record {
public:
    // The buffer is full width from the start, so later writes can come in any order; a later one
    // replaces an earlier one in the same columns.
    explicit Record(std::size_t width) : text_(width, ' ') {}
    void put(std::string_view text, std::size_t column) {
        const std::size_t from = column - 1;
        // Columns count from 1. Text running past the width is cut: 8 characters put at column 66
        // of a 71-column record keep their first 6.
        if (from >= text_.size()) return;
        const std::size_t n = std::min(text.size(), text_.size() - from);
        text.copy(text_.data() + from, n);
        used_ = std::max(used_, from + n);
    }
    // As put(left(text, n)) and put(right(text, n)), without the padded copies.
    void putleft(std::string_view text, std::size_t n, std::size_t column) {
        const std::size_t k = std::min(text.size(), n);
        // The rest of the n columns is blanked, not left alone, so a shorter text also clears what
        // an earlier put left there.
        put(text.substr(0, k), column);
        blank(column + k, n - k);
    }
    void putright(std::string_view text, std::size_t n, std::size_t column) {
        // The last n characters are kept when the text is too long: in 5 columns, 12 gives three
        // blanks and 12, while 123456 gives 23456.
        const std::size_t k = std::min(text.size(), n);
        blank(column, n - k);
        put(text.substr(text.size() - k), column + n - k);
    }
    // Unlike put, at and set do not check the column, which must lie between 1 and the width. A
    // column not yet written reads as a blank.
    char at(std::size_t column) const { return text_[column - 1]; }
    void set(std::size_t column, char c) {
        text_[column - 1] = c;
        used_ = std::max(used_, column);
    }
    std::string take() {
        // The text is moved out, so this has to be the last call on a record.
        text_.resize(used_);
        return std::move(text_);
    }

private:
    void blank(std::size_t column, std::size_t n) {
        const std::size_t from = column - 1;
        if (from >= text_.size()) return;
        n = std::min(n, text_.size() - from);
        std::fill_n(text_.begin() + static_cast<std::ptrdiff_t>(from), n, ' ');
        used_ = std::max(used_, from + n);
    }

    std::string text_;
    // The highest column written so far, where blanks that were put on purpose count as written.
    std::size_t used_ = 0;
};

std::string right(const std::string& text, std::size_t n) {
    // The n blanks in front make the text at least n long, so the substr below cannot start before
    // it. In 2 columns, 4 becomes a blank and 4, and 123 becomes 23.
    const std::string padded = std::string(n, ' ') + text;
    return padded.substr(padded.size() - n);
}
std::string first(const std::string& text, std::size_t n) { return text.substr(0, std::min(n, text.size())); }
std::string trimmed(const std::string& text) { return app::trimnulls(text); }
std::string str(double n) { return app::strnumber(n); }

std::string markof(const datafiles::Barline& line) { return app::uppercase(line.mark.text()); }

// The 3-column bend type: T3 as "T 3".
std::string bendtypecolumns(std::string type) {
    type = app::uppercase(trimmed(type));
    // Only a letter of STLH followed by one digit is spread out. T3A already fills the three
    // columns, and a lone 3 is moved to the last of them by right().
    if (type.size() == 2 && std::string("STLH").find(type[0]) != std::string::npos &&
        std::isdigit(static_cast<unsigned char>(type[1])))
        type = type.substr(0, 1) + " " + type.substr(1);
    return right(type, 3);
}

// Answers that depend only on a field's stored bytes and the run's
// settings, worked out once per distinct value: every line asks them, and
// the material lookups behind them walk the whole table.
template <class Key, class Value>
class Memo {
public:
    // make runs only for a key not met before, so the key has to cover everything in the answer
    // that can change during the run. The returned reference stays good while more keys are added,
    // since an unordered_map does not move its elements.
    template <class Make>
    Value& get(const Key& key, Make&& make) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, make()).first;
        return it->second;
    }

private:
    std::unordered_map<Key, Value> values_;
};

struct Sizekind {
    bool mesh = false;
    bool accessory = false;  // by its material; the ACC text is the line's
};

// What a run asks of one size text, each answer worked out when first
// asked.
struct Sizefacts {
    // An empty optional means not asked yet, which differs from an answer of false.
    std::optional<Sizekind> kind;
    std::optional<bool> metric;
    std::optional<std::string> columns;
    Memo<uint16_t, std::string> grades;  // by coating code
};

uint16_t twobytes(const datafiles::FixedText<2>& field) {
    // The first byte goes low and the second high. The casts to unsigned char keep a byte above
    // 0x7f from spreading its sign over the other one.
    return static_cast<uint16_t>(static_cast<unsigned char>(field.bytes[0]) |
                                 static_cast<unsigned char>(field.bytes[1]) << 8);
}

// The line with the facts of its size, fetched once for all the questions
// asked of the line.
struct Sized {
    // Both members are references: a Sized is good only while the line stays in place and the
    // Lookups that made it lives.
    const datafiles::Barline& line;
    Sizefacts& facts;
};

// Made for one run and then dropped, because its answers hold only while the settings behind them
// stay the same. The estimating mode does change within a run and is therefore part of the length
// key.
class Lookups {
public:
    Sized sized(const datafiles::Barline& line) {
        return {line, sizes_.get(line.szgr.raw(), [] { return Sizefacts{}; })};
    }
    bool ismesh(const Sized& s) { return s.line.code.view() == "MESH" || kind(s).mesh; }
    bool isaccessory(const Sized& s) { return bending::isaccsizeline(s.line) || kind(s).accessory; }
    bool ismetric(const Sized& s) {
        // Kept per size text, so the first line of a size answers for the later lines with that
        // size.
        if (!s.facts.metric) s.facts.metric = app::linehasmetricsize(s.line);
        return *s.facts.metric;
    }
    // The size number in 2 columns.
    const std::string& sizecolumns(const Sized& s) {
        if (!s.facts.columns) s.facts.columns = right(app::numbertext(app::barsizenumber(s.line.szgr.raw())), 2);
        return *s.facts.columns;
    }
    const std::string& laborcode(const datafiles::Barline& line) {
        return labor_.get(twobytes(line.lab), [&] { return asalaborcode(line.lab.raw()); });
    }
    const std::string& gradetext(const Sized& s, const Asareleasegrade& grade) {
        // The release's grade is not part of the key, so one Lookups must be given the same grade
        // throughout.
        return s.facts.grades.get(twobytes(s.line.ep), [&] { return asalinegradetext(s.line, grade); });
    }
    const std::string& typecolumns(const std::string& asatype) {
        return typecolumns_.get(asatype, [&] { return bendtypecolumns(asatype); });
    }
    // asalengthtext, which reads the estimating mode and leaves it off
    // after a tag-length text.
    const std::string& lengthtext(int32_t length, bool wide, bool estimatinglayout) {
        app::CoreState& core = app::state().core;
        // The three flags take the low bits and the length the bits above: length 10 with only
        // wide set gives 80 + 4 = 84. Going through uint32_t keeps a negative length from filling
        // the upper half of the key.
        const uint64_t key = uint64_t(uint32_t(length)) << 3 | uint64_t(wide) << 2 | uint64_t(estimatinglayout) << 1 |
                             uint64_t(core.modeestimating);
        const std::string& text = lengths_.get(key, [&] { return asalengthtext(length, wide, estimatinglayout); });
        // On a remembered text asalengthtext does not run, so its switching off of the mode is
        // repeated here; otherwise later lengths would depend on whether this one had been met
        // before.
        if (estimatinglayout) core.modeestimating = false;
        return text;
    }

private:
    const Sizekind& kind(const Sized& s) {
        if (!s.facts.kind) {
            const std::string size = s.line.szgr.text();
            const int32_t index = app::findsize(size);
            Sizekind k;
            k.mesh = app::materialtype(index) == 2;
            // A size findsize does not know gives index 0; then being named in the materials list
            // is what makes it an accessory.
            k.accessory = index != 0 ? app::materialtype(index) == 3 : app::findmateriallistname(size) != 0;
            s.facts.kind = k;
        }
        return *s.facts.kind;
    }

    Memo<std::string, Sizefacts> sizes_;
    Memo<uint16_t, std::string> labor_;
    Memo<std::string, std::string> typecolumns_;
    Memo<uint64_t, std::string> lengths_;
};

// Whole numbers as numbertext writes them.
std::string wholetext(int32_t n) { return std::to_string(n); }

std::string bendrecord(datafiles::Barline& line, const Sized& sized, const std::string& mark, const Asarun& run,
                       Lookups& lookups) {
    const bool imperial = app::state().core.lengthimperial;
    Record r(160);
    r.put(lookups.ismetric(sized) ? "2P" : "2R", 1);
    r.put(lookups.sizecolumns(sized), 3);
    // A mark over 6 characters is written twice: ABCDEFGH stands in full at column 116 and as
    // ABCDEF at column 12.
    if (mark.size() > 6) r.putleft(mark, 10, 116);
    r.putleft(mark, 6, 12);
    Asadimensions dims{};
    // Taken from the line itself, since the crank test further down asks for the list's own type
    // and not for the translated one.
    const std::string owntype = app::uppercase(line.typ.text());
    std::string translated;
    // Translating a type 37 rewrites the line: that one on a copy, so the
    // bar records still see the line as read.
    if (app::samecaseless(app::trimmedview(line.typ.view()), "37")) {
        datafiles::Barline copy = line;
        translated = asatranslatebend(copy, dims, run.untranslatedt3, run.translatet3a);
    } else {
        translated = asatranslatebend(line, dims, run.untranslatedt3, run.translatet3a);
    }
    const std::string asa = app::uppercase(trimmed(translated));
    const std::string& typecolumns = lookups.typecolumns(asa);
    r.put(typecolumns, 5);
    r.put(lookups.laborcode(line), 74);
    if (typecolumns[0] == 'L' || typecolumns[0] == 'H') r.put("0", 78);
    // Eleven fields of 5 columns: dimension 1 starts at column 18, dimension 9 at 58 and dimension
    // 11 at 68. A dimension of zero or less leaves its field blank.
    for (std::size_t k = 1; k <= 11; ++k)
        if (dims[k] > 0) r.put(lookups.lengthtext(dims[k], false, false), 18 + 5 * (k - 1));
    // Replaces the length text the loop above may have put for dimension 9 with the plain number,
    // so it has to come after the loop.
    if (asa == "X" && imperial) r.putright(wholetext(dims[9]), 5, 58);
    // These columns lie inside the field of dimension 10, which covers 63 to 67; its outer two
    // columns are left as they are.
    if (asa == "X")
        for (std::size_t c = 64; c <= 66; ++c)
            if (r.at(c) == '0') r.set(c, ' ');
    if (line.cutlen != 0) {
        // The difference of tag and cut length, halved for imperial or divided by 10 for metric
        // and rounded down. Imperial lengths of 125 and 120 give 5 / 2, so 2. Subtracting as
        // doubles avoids integer overflow.
        const int32_t d = static_cast<int32_t>(std::floor(std::abs(double(line.taglen) - line.cutlen) /
                                                          (imperial ? 2.0 : 10.0)));
        const std::string digits = std::to_string(d);
        std::string text;
        // The field has 2 columns and a minus sign takes one. A tag length of 120 against a cut
        // length of 125 gives -2, while a number that does not fit is left out rather than cut to
        // a wrong one.
        if (line.taglen < line.cutlen) {
            if (digits.size() == 1) text = "-" + digits;
        } else if (digits.size() <= 2) {
            text = digits;
        }
        if (!text.empty()) r.putright(text, 2, 79);
    }
    if (owntype == "S4A" || owntype == "3A") {
        bending::Dimvalues values{};
        for (std::size_t k = 1; k <= 12; ++k) values[k] = line.dim[k];
        const int32_t n = bending::crankrepeatcount(owntype, values);
        // Takes the place of dimension 9 in columns 58 to 62: a count of 4 is written as 4/3, set
        // to the right.
        r.putright(wholetext(n) + "/3", 5, 58);
    }
    // This call switches the estimating mode off, so it must follow the dimension texts above,
    // which still read the mode. Without a tag length the six columns are blank.
    if (line.taglen > 0) r.put(lookups.lengthtext(line.taglen, true, true), 81);
    else r.put(std::string(6, ' '), 81);
    // Comes after the length difference is in place: a one-digit 2 in columns 79 and 80 becomes
    // 02, -2 stays, and with no difference column 79 alone gets the 0.
    if (asa == "X" && r.at(79) == ' ') r.set(79, '0');
    return r.take();
}

std::string barrecord(const Sized& sized, const std::string& mark, const Asareleasegrade& grade, double factor,
                      double weight, Lookups& lookups) {
    const datafiles::Barline& line = sized.line;
    const double pieces = bending::linepiececount(line);
    // Divides by the quantity, so the caller must leave out lines with a quantity of zero or less.
    // With 30 pieces on a quantity of 10 the multiple is 3; it stays empty when the pieces do not
    // exceed the quantity.
    const std::string multiple = pieces > line.qty ? trimmed(str(pieces / line.qty)) : std::string();
    Record r(160);
    // Mesh has its own column layout and is the one kind of bar record that carries a weight,
    // converted by factor and rounded down.
    if (lookups.ismesh(sized)) {
        r.put("6M", 1);
        r.put(line.szgr.text(), 4);
        r.putright(wholetext(line.qty), 5, 15);
        if (!multiple.empty()) r.putright(multiple, 12, 21);
        r.putright(trimmed(str(std::floor(weight * factor))), 7, 80);
        return r.take();
    }
    // Size, length and labor code are written here for straight bars only; for a bent bar
    // bendrecord puts them in the bend record, which shares the mark.
    const bool straight = !bending::linehasbend(line);
    r.put(lookups.ismetric(sized) ? "6P" : "6R", 1);
    r.putright(wholetext(line.qty), 5, 4);
    if (!multiple.empty()) r.putright(multiple, 3, 9);
    if (straight) {
        r.put(lookups.sizecolumns(sized), 13);
        r.put(lookups.lengthtext(line.taglen, true, false), 16);
    }
    if (mark.size() > 6) r.putleft(mark, 10, 91);
    r.putleft(mark, 6, 22);
    if (straight) r.put(lookups.laborcode(line), 31);
    r.put(lookups.gradetext(sized, grade), 49);
    if (!line.comment.isblank()) r.putleft(line.comment.text(), 16, 63);
    return r.take();
}

// The record as written: no control bytes and no byte Windows-1252 leaves
// undefined, and no trailing blanks.
void finish(std::string& text) {
    // Eight bytes at a time up to the first outside blank to tilde: most
    // records hold none, and only those can need blanking.
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // A byte's top bit comes up in the first term when it is below 0x20, in the second when it
        // is 0x7f and in the third when it is 0x80 or more. Borrows and carries start only from a
        // byte that is itself caught, so nothing is missed; a false hit merely sends the rest
        // through the slower loop.
        if ((((w - 0x20 * ones) & ~w) | (w + ones) | w) & highs) break;
    }
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Replaced by a blank and not removed, so the columns after it keep their places. Other
        // bytes above 0x7f, such as accented letters, stay.
        if (b < 0x20 || b == 0x7f || b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d) text[i] = ' ';
    }
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
}

// A plain bar line (code blank or NONE) weighs as it stands: lineweight
// would copy it only to clear a code that adds nothing.
double weightof(const datafiles::Barline& line) {
    const std::string_view code = app::trimmedview(line.code.view());
    if (code.empty() || app::samecaseless(code, "NONE")) return bending::lineweightplain(line);
    return bending::lineweight(line);
}

// The marks met so far, kept as their bytes in an open table sized for
// the list: a list may have a mark on every line.
class Markset {
public:
    explicit Markset(std::size_t lines) {
        std::size_t n = 16;
        while (n < 2 * lines) n *= 2;
        slots_.resize(n);
    }
    // True when the mark was not met before.
    bool insert(std::string_view mark) {
        Slot key;
        // Storing the length plus 1 keeps an empty mark apart from a free slot. The unused bytes
        // of the key stay zero, so equal marks compare equal as whole numbers.
        key.length = static_cast<uint8_t>(mark.size() + 1);
        std::memcpy(&key.bytes, mark.data(), std::min(mark.size(), sizeof key.bytes));
        const std::size_t mask = slots_.size() - 1;
        // The search starts at a slot mixed from bytes and length and steps on, wrapping at the
        // end, until it meets the same mark or a free slot.
        for (std::size_t i = (key.bytes * 0x9E3779B97F4A7C15ull ^ key.length) >> 20 & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.length == 0) {
                slot = key;
                return true;
            }
            if (slot.bytes == key.bytes && slot.length == key.length) return false;
        }
    }

private:
    static_assert(decltype(datafiles::Barline::mark)::width <= sizeof(uint64_t));
    struct Slot {
        uint64_t bytes = 0;
        uint8_t length = 0;  // the mark's length + 1; 0 for a free slot
    };
    std::vector<Slot> slots_;
};

std::string ask(const std::string& prompt, const std::string& boxtitle, const std::string& answer) {
    return platform::inputbox(prompt, boxtitle, answer);
}

// The zero-feet option of the run, back on every way out.
class Zerofeet {
public:
    // Needs a named object that lives as long as the option is wanted, as the destructor puts the
    // old value back.
    Zerofeet() : saved_(app::state().settings.zerofeetdash) { app::state().settings.zerofeetdash = true; }
    ~Zerofeet() { app::state().settings.zerofeetdash = saved_; }

private:
    bool saved_;
};

void storenote(const std::string& filename, datafiles::Jobrecord& job, datafiles::Releaserecord& release) {
    if (platform::msgbox(filename + ": Store this name in the next available Release screen Note field?",
                         platform::vbYesNo, title) != platform::vbYes)
        return;
    const std::string jobnumber = job.Jobnumber.text();
    std::vector<datafiles::Releaserecord> releases;
    // The whole list of the job's releases is read, since writerelease below writes it back as a
    // whole.
    if (!datafiles::readrelease(jobnumber, releases)) return;
    for (std::size_t i = 1; i < releases.size(); ++i) {
        datafiles::Releaserecord& r = releases[i];
        if (!app::sametext(r.Releasenumber.raw(), release.Releasenumber.raw())) continue;
        for (std::size_t k = 1; k <= 10; ++k) {
            if (!r.notes[k].isblank()) continue;
            std::string answer = filename;
            // Asks until the text fits in 15 characters, offering the last answer again for
            // shortening. An answer of 18 is reported as 3 too many.
            for (;;) {
                answer = app::uppercase(trimmed(ask("You can add to the note below which will be saved in Release note #" +
                                                        str(double(k)) + crlf + crlf,
                                                    "Store Control Code in Note Field", answer)));
                if (answer.size() <= 15) break;
                // Given up, no note is stored.
                if (!platform::askagain()) return;
                platform::msgbox(str(double(answer.size() - 15)) +
                                     " Too many characters, 15 characters maximum - please try again",
                                 platform::vbOKOnly, answer);
            }
            r.notes[k] = answer;
            // The state and the caller's record get the new note as well, so they match what is
            // written to the job's release file.
            app::state().core.currentrelease = r;
            release = r;
            datafiles::writerelease(jobnumber, releases);
            return;
        }
        // The release was found but its ten notes are all taken, so nothing is stored.
        return;
    }
}

}  // namespace

std::vector<std::string> asarecords(std::vector<datafiles::Barline>& lines, const Asarun& run, double& totalweight) {
    const app::State& s = app::state();
    const datafiles::Jobrecord& job = s.core.currentjob;
    const datafiles::Releaserecord& release = s.core.currentrelease;
    // Weights are turned from pounds into kilograms when lengths are not imperial: 1000 becomes
    // 453.6.
    const double factor = s.core.lengthimperial ? 1.0 : 0.4536;
    const Asareleasegrade grade = asareleasegrade(release);
    std::vector<std::string> records;
    records.reserve(lines.size() + run.comments.size() + 8);
    Lookups lookups;

    Record a(160);
    a.put("1A", 1);
    a.put(first(trimmed(run.jobnumber), 10), 4);
    a.put(first(job.customer.text(), 20), 14);
    a.put(first(job.Jobname.text(), 20), 35);
    const std::string sizemode = job.szish.text();
    a.put(sizemode == "S" ? "Y" : "N", 78);
    a.put(sizemode == "S" ? "S" : sizemode == "I" ? "I" : "M", 79);
    const std::string lengthmode = job.lenim.text() == "I" ? "I" : "M";
    a.put(lengthmode + lengthmode, 80);
    a.put(grade.gradetext, 82);
    a.put(grade.gradetext, 87);
    a.put("1996BB", 98);
    records.push_back(a.take());

    // Each mark's shape once, from its first line.
    std::vector<std::string> marktexts(lines.size());
    Markset marks(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        datafiles::Barline& line = lines[i];
        const std::string& mark = marktexts[i] = markof(line);
        // The mark is entered before the tests below, so a straight or accessory line uses it up
        // too. A blank mark is never entered, which gives every bent line without a mark that
        // passes those tests a bend record of its own.
        const bool seen = !mark.empty() && !marks.insert(mark);
        if (!bending::linehasbend(line) || seen) continue;
        const Sized sized = lookups.sized(line);
        if (lookups.ismesh(sized) || lookups.isaccessory(sized)) continue;
        records.push_back(bendrecord(line, sized, mark, run, lookups));
    }
    records.push_back("8");

    Record r3a(71);
    r3a.put("3A", 1);
    r3a.put(first(trimmed(run.jobnumber), 10), 4);
    r3a.put(first(trimmed(run.releasenumber), 5), 14);
    r3a.putleft(trimmed(run.controlcode), 4, 20);
    r3a.put(first(release.Materialusage.text(), 30), 24);
    r3a.put(release.dwgno.text(), 55);
    r3a.put(release.inputby.text(), 66);
    records.push_back(r3a.take());

    Record r3b(61);
    r3b.put("3B", 1);
    r3b.put(first(run.reference, 15), 4);
    r3b.put(grade.gradetext, 21);
    r3b.put(grade.gradetext, 27);
    r3b.put("40000", 39);
    records.push_back(r3b.take());

    for (const std::string& comment : run.comments) {
        Record r0(80);
        r0.put("0", 1);
        // Cut to 77 characters, which fill columns 4 to 80.
        r0.put(first(comment, 77), 4);
        records.push_back(r0.take());
    }

    totalweight = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const datafiles::Barline& line = lines[i];
        const Sized sized = lookups.sized(line);
        if (lookups.isaccessory(sized)) continue;
        const double weight = weightof(line);
        // Added before the test below: function lines, comment lines and lines without a quantity
        // count toward the total although they get no record. Accessories were skipped earlier and
        // do not count.
        totalweight += weight * factor;
        if (functioncodes::isfunctionline(line) || functioncodes::iscommentline(line) || line.qty <= 0) continue;
        records.push_back(barrecord(sized, marktexts[i], grade, factor, weight, lookups));
    }
    records.push_back("8 WEIGHT: " + app::numbertext(std::floor(totalweight)));
    // Last of all, because trimming and blanking need the records with their columns complete.
    for (std::string& record : records) finish(record);
    return records;
}

bool createasabarlist(const std::string& barlistfile, std::string asafilename, const std::string& asajobnumber,
                      const std::string& asareleasenumber, const std::string& asacontrolcode,
                      datafiles::Jobrecord& asajob, datafiles::Releaserecord& asarelease, std::string* writtento) {
    app::State& s = app::state();
    Asarun run;
    run.jobnumber = asajobnumber;
    run.releasenumber = asareleasenumber;
    run.controlcode = asacontrolcode;

    // An ending of .S is a switch and not part of the name, but only with a second dot: A1.B2.S
    // becomes A1.B2 with T3 left untranslated, while A1.S keeps its name.
    if (app::countoccurrences(asafilename, ".") >= 2) {
        asafilename = trimmed(asafilename);
        if (asafilename.size() >= 2 && app::sametext(asafilename.substr(asafilename.size() - 2), ".S")) {
            run.untranslatedt3 = true;
            asafilename.resize(asafilename.size() - 2);
        }
    }

    for (int i = 1; i <= 20; ++i) {
        std::string suggestion;
        if (i == 1) {
            const std::string mtr = app::uppercase(s.core.currentjob.mtrrequired.text());
            if (mtr == "D") suggestion = "DOMESTIC, MTR'S REQUIRED";
            else if (mtr == "Y") suggestion = "MTR'S REQUIRED";
        }
        const std::string answer =
            ask("You can enter from 1 to 20 Comment/Address Records" + crlf + crlf +
                    "Enter records below, leave empty when done" + crlf + crlf + "Enter Comment/Address Record #" +
                    str(i) + " below:" + crlf,
                title, suggestion);
        // The first blank answer ends the questions and is not stored.
        if (app::isblank(answer)) break;
        run.comments.push_back(answer);
    }
    run.reference = first(ask("You can enter 1-15 characters for 3B Reference Record" + crlf + crlf +
                                  "Enter 1-15 characters below:" + crlf,
                              title, ""),
                          15);

    // Stays in force until the function returns, by whichever way, so it covers the length texts
    // asarecords makes.
    Zerofeet zerofeet;
    std::vector<datafiles::Barline> lines;
    if (!app::fileexists(barlistfile)) {
        app::soundalert();
        platform::msgbox("The bar list file " + barlistfile + " cannot be read: it does not exist.",
                         platform::vbOKOnly, title);
        return false;
    }
    try {
        datafiles::readbarlist(barlistfile, lines);
    } catch (const platform::Error&) {
        return false;  // the reader has named the file and the reason
    }

    bool anyffield = false;
    // The filter question is put only when at least one line has an F field value.
    for (std::size_t i = 1; i < lines.size() && !anyffield; ++i) anyffield = !tools::isffieldempty(lines[i]);
    if (anyffield) {
        const bool relfield = s.core.cadedition && s.cad.relfieldoption;
        std::string answer;
        for (;;) {
            answer = app::uppercase(trimmed(ask(
                "You can create an ASA Barlist for All lines or" + crlf + crlf +
                    tools::ffieldcaption("just for those lines matching an F field value.") + crlf + crlf + crlf +
                    "If you want to include only particular lines, then" + crlf + crlf +
                    tools::ffieldcaption("(enter the F field value below:") + crlf + crlf,
                "ASA File Creation", "")));
            // An empty answer means all lines. Otherwise up to 2 characters are taken, or up to 4
            // when the CAD edition has the release field option on.
            if (answer.empty() || answer.size() <= 2 || (answer.size() <= 4 && relfield)) break;
            app::soundalert();
        }
        if (!answer.empty()) {
            // Starts with one blank line to fill element 0; without it the first matching line
            // would be skipped by the loops that count from 1.
            std::vector<datafiles::Barline> kept(1);
            for (std::size_t i = 1; i < lines.size(); ++i)
                if (app::sametext(tools::getffield(lines[i]), answer)) kept.push_back(lines[i]);
            lines = std::move(kept);
        }
    }

    if (!run.untranslatedt3) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The question comes once, at the first T3A found, and its answer holds for the whole
            // run. The second button, No, is the default.
            if (!app::sametext(lines[i].typ.raw(), "T3A")) continue;
            run.translatet3a = platform::msgbox("Do you want to translate the ZORVA 97 type T3A to the ASA type T3",
                                                platform::vbYesNo | platform::vbDefaultButton2,
                                                "Translate the ZORVA 97 type T3A to ASA type T3") == platform::vbYes;
            break;
        }
    }

    int accessories = 0;
    Lookups lookups;
    // Counted before anything is written, so answering No leaves the disk untouched.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lookups.isaccessory(lookups.sized(lines[i]))) ++accessories;
    if (accessories > 0 &&
        platform::msgbox("Warning: There are" + str(accessories) + " Accessories Line(s). They will not be converted." +
                             crlf + crlf + "Continue file creation?",
                         platform::vbYesNo, title) != platform::vbYes)
        return false;

    double totalweight = 0;
    const std::vector<std::string> records = asarecords(lines, run, totalweight);

    std::string folder = trimmed(s.settings.opt386);
    if (folder.empty()) folder = "c:\\asafiles";
    // The backslash is added again when the path is joined, so one at the end is dropped here.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    const std::size_t dot = asafilename.find('.');
    // The text after the first dot names a subfolder: A1.B2 goes to B2\A1.B2 if folder B2 exists
    // and else straight into the main folder. A name without a dot is itself tried as the
    // subfolder.
    const std::string location = dot == std::string::npos ? asafilename : asafilename.substr(dot + 1);
    std::string path = folder + "\\" + asafilename;
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
        // Looks again after makefolder, so a folder that still does not exist is reported by the
        // catch below like any other failure.
        if (!app::folderexists(folder)) throw platform::Error(platform::errPathNotFound, "the folder cannot be made");
        if (!app::isblank(location) && app::folderexists(folder + "\\" + location))
            path = folder + "\\" + location + "\\" + asafilename;
        if (app::fileexists(path) &&
            platform::msgbox(path + ": File already exists." + crlf + crlf + "Replace existing file?",
                             platform::vbYesNo, title) != platform::vbYes) {
            app::soundalert();
            return false;
        }
        std::size_t size = 0;
        for (const std::string& record : records) size += record.size() + crlf.size();
        std::string contents;
        contents.reserve(size);
        for (const std::string& record : records) contents.append(record).append(crlf);
        // The contents are complete before the step begins, so a retry writes the same whole file
        // again.
        app::retryfilestep([&] { platform::writewholefile(path, contents); });
    } catch (const std::exception& e) {
        app::soundalert();
        platform::msgbox("The ASA file " + path + " could not be written:" + crlf + e.what(), platform::vbOKOnly,
                         title);
        return false;
    }

    // Set only once the file is written; a caller that does not need the path may pass null.
    if (writtento) *writtento = path;
    // The ASA file is already written, so a failure to store the note is passed over and the
    // result is still true.
    if (!asajob.Jobnumber.isblank() && !asarelease.Releasenumber.isblank())
        platform::skipfailure([&] { storenote(asafilename, asajob, asarelease); });
    app::soundfinished();
    return true;
}

}  // namespace exchange
