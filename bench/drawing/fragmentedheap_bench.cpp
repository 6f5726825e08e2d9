// Reading a drawing on a heap left in many small free pieces, as a long day
// of editing leaves it, against reading the same drawing on a tidy heap.
// The reader keeps its memory within a bound of the file's size and looks
// at what it has taken every so many groups; a look that walks the heap's
// free blocks costs in proportion to them, and a read of 200,000 lines then
// took ten to twenty times as long beside 1,000,000 free blocks. The verdict is the
// ratio of the two reads' processor times, timed in pairs in this one run
// (the heap made untidy and tidied again between them), at most 2: the
// reading's own work does not depend on the heap.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pairedratio.h"
#include "platform/drawing/drawing.h"
#include "processormodel.h"
#include "verdicts.h"

namespace {

constexpr int linecount = 200000;
constexpr std::size_t pieces = 2000000;  // half of them left free

std::string drawingtext() {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    s.reserve(static_cast<std::size_t>(linecount) * 60);
    for (int i = 0; i < linecount; ++i)
        s += "0\nLINE\n8\n0\n10\n" + std::to_string(i % 997) + "\n20\n" + std::to_string(i % 89) + "\n11\n" +
             std::to_string(i % 991 + 1) + "\n21\n2\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Every other one of many small blocks freed: free pieces the heap cannot
// join, each one a block on its free lists.
class Untidyheap {
public:
    void make() {
        held_.resize(pieces);
        for (auto& p : held_) p = std::malloc(48);
        for (std::size_t i = 0; i < held_.size(); i += 2) {
            std::free(held_[i]);
            held_[i] = nullptr;
        }
        // Sorted into the heap's bins now, so that the read does not pay
        // for that once: only what grows with the heap at each look counts.
        std::free(std::malloc(65536));
        std::free(std::malloc(16));
    }
    void tidy() {
        for (void* p : held_) std::free(p);
        held_.clear();
        held_.shrink_to_fit();
    }

private:
    std::vector<void*> held_;
};

}  // namespace

int main() {
    benchsupport::printprocessor();
    const std::string text = drawingtext();
    std::printf("a drawing of %d lines, %.1f MB; %zu free blocks of 48 bytes on the untidy heap\n", linecount,
                static_cast<double>(text.size()) / 1048576.0, pieces / 2);
    Untidyheap heap;
    auto read = [&](bool untidy) {
        if (untidy) heap.make();
        const double ms = benchsupport::processorms([&] {
            auto doc = platform::readdxf(text, "LINES.DXF");
            if (doc->entitycount() != static_cast<std::size_t>(linecount)) std::abort();
        });
        if (untidy) heap.tidy();
        return ms;
    };
    benchsupport::Verdicts verdicts;
    verdicts.ratio("a read beside 1,000,000 free blocks against the same read on a tidy heap",
                   benchsupport::pairedratio([&] { return read(true); }, [&] { return read(false); }, 5), 2);
    return verdicts.exitcode();
}
