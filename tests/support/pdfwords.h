/*
 * Scans the output by plain text search, page by page and word by word, into one list per page. A
 * page without words still gives an empty list, so indexes match page order.
 */
#pragma once
// The words of each page of `pdftotext -bbox`, with their boxes in points.
#include <string>
#include <utility>
#include <vector>

#include "app/language/text.h"

namespace testsupport {

struct PdfWord {
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline std::vector<std::vector<PdfWord>> pagesofwords(const std::string& bbox) {
    std::vector<std::vector<PdfWord>> pages;
    for (std::size_t at = bbox.find("<page"); at != std::string::npos;) {
        const std::size_t end = bbox.find("</page>", at);
        std::vector<PdfWord> words;
        // The bound at the page's end keeps the next page's words out.
        for (std::size_t w = bbox.find("<word", at); w != std::string::npos && w < end; w = bbox.find("<word", w + 1)) {
            PdfWord word;
            const auto number = [&](const char* name) {
                // The name includes the opening quote, so stod starts at the number and stops at
                // the closing quote.
                return std::stod(bbox.substr(bbox.find(name, w) + std::string(name).size()));
            };
            word.x0 = number("xMin=\""), word.y0 = number("yMin=\""), word.x1 = number("xMax=\""),
            word.y1 = number("yMax=\"");
            const std::size_t open = bbox.find('>', w) + 1;
            // &amp; is replaced last below, so that "&amp;lt;" becomes "&lt;" and not "<".
            word.text = bbox.substr(open, bbox.find("</word>", open) - open);
            // pdftotext writes its words as XML.
            for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&quot;", "\""},
                                                    {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
                word.text = app::replacetext(word.text, entity, character);
            words.push_back(word);
        }
        pages.push_back(words);
        at = bbox.find("<page", end);
    }
    return pages;
}

}  // namespace testsupport
