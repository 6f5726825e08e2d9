#include "tools/markfields.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/language/text.h"
#include "bending/marks/linecompare.h"

namespace tools {

namespace {

using datafiles::Barline;

constexpr std::size_t markwidth = 8;

// How marks are looked up: sametext's view of them.
std::string markkey(const std::string& mark) { return app::uppercase(app::trimnulls(mark)); }

// The prefix and trailing number of a trimmed mark; a mark of digits only
// has no prefix and counts as 0.
void markparts(const std::string& mark, std::string& prefix, int32_t& number) {
    std::size_t start = mark.size();
    while (start > 0 && mark[start - 1] >= '0' && mark[start - 1] <= '9') --start;
    number = 0;
    if (start == 0) {
        prefix.clear();
        return;
    }
    prefix = mark.substr(0, start);
    for (std::size_t k = start; k < mark.size(); ++k) number = number * 10 + (mark[k] - '0');
}

// Copies of both lines without the fields a copy of a bar may change; the
// marks are cleared too, as only lines of the same mark are compared.
bool samebar(const Barline& a, const Barline& b) {
    auto cleared = [](Barline line) {
        line.req = 0;
        line.line = 0;
        line.code = "";
        line.plusminus = "";
        line.times = 0;
        line.qty = 0;
        line.cutlen = 0;
        line.comment = "";
        line.commentexpanded = "";
        line.noteonnextline = 0;
        line.estmult = 0.0f;
        line.mark = "";
        return line;
    };
    return bending::samelineexceptfrel(cleared(a), cleared(b));
}

// Lines by the key of their mark, in line order: the bar list's fixed, the
// generated lines' kept up to date as they are renumbered.
class Markindex {
public:
    Markindex(const std::vector<Barline>& barlist, const std::vector<Barline>& generated) {
        for (std::size_t j = 1; j < barlist.size(); ++j) add(barlist_, barlist[j], j);
        for (std::size_t k = 1; k < generated.size(); ++k) add(generated_, generated[k], k);
    }
    const std::vector<std::size_t>& barlistlines(const std::string& key) const { return find(barlist_, key); }
    const std::vector<std::size_t>& generatedlines(const std::string& key) const { return find(generated_, key); }
    void move(std::size_t k, const std::string& from, const std::string& to) {
        auto& old = generated_[from];
        old.erase(std::find(old.begin(), old.end(), k));
        auto& now = generated_[to];
        now.insert(std::lower_bound(now.begin(), now.end(), k), k);
    }

private:
    using Table = std::unordered_map<std::string, std::vector<std::size_t>>;
    static void add(Table& table, const Barline& line, std::size_t j) {
        if (!line.mark.isblank()) table[markkey(line.mark.text())].push_back(j);
    }
    static const std::vector<std::size_t>& find(const Table& table, const std::string& key) {
        static const std::vector<std::size_t> none;
        const auto it = table.find(key);
        return it == table.end() ? none : it->second;
    }
    Table barlist_, generated_;
};

}  // namespace

void copymarkfields(const std::vector<Barline>& barlist, std::vector<Barline>& generated) {
    Markindex index(barlist, generated);
    int32_t highest = 0;
    for (std::size_t i = 1; i < generated.size(); ++i) {
        int32_t placed = 0;
        while (!generated[i].mark.isblank()) {
            const std::string key = markkey(generated[i].mark.text());
            bool conflict = false;
            std::string conflicting;
            const auto meet = [&](const Barline& other) {
                if (samebar(generated[i], other)) return;
                conflict = true;
                conflicting = app::trimnulls(other.mark.text());
                std::string prefix;
                int32_t number = 0;
                markparts(conflicting, prefix, number);
                highest = std::max(highest, number);
            };
            for (std::size_t j : index.barlistlines(key)) meet(barlist[j]);
            for (std::size_t k : index.generatedlines(key))
                if (k != i) meet(generated[k]);
            if (!conflict) break;
            // A mark of digits counts as 0: the number just placed must
            // still rise, or a run of such marks would never end.
            highest = std::max(highest, placed);
            if (highest == INT32_MAX) break;

            std::string prefix;
            int32_t number = 0;
            markparts(conflicting, prefix, number);
            placed = highest + 1;
            const std::string digits = std::to_string(placed);
            if (digits.size() > markwidth) break;
            prefix.resize(std::min(prefix.size(), markwidth - digits.size()));
            const std::string mark = prefix + digits;
            generated[i].mark = mark;
            index.move(i, key, markkey(mark));
        }
    }
}

}  // namespace tools
