// Sort and accumulate of chosen line ranges before the detailing list is
// printed: the user types pairs of line numbers, and each range of the
// working copy is sorted with like lines merged. The ranges are taken from
// the last to the first, so that a range shrinking never moves the lines
// of a range typed before it. The screen's own lines are never touched.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "platform/forms/ui.h"
#include "printing/core/barlistsort.h"
#include "printing/detailinglist/detailinglist.h"

namespace printing {

namespace {

constexpr const char* rangetitle = "Sort and accumulate ranges of Lines for printout";
constexpr int32_t mostpairs = 19;

std::string rangeprompt() {
    const std::string crlf = "\r\n";
    return "Enter one or more pairs of line ranges (start line, end line) to Sort and Accumulate for this "
           "Placing List" +
           crlf + "(separate each line number with a comma)" + crlf + crlf +
           "This example sorts and accumulates lines 10 thru 22, lines 124 thru 148, and lines 500 thru 545" + crlf +
           crlf + "10,22,124,148,500,545";
}

// The line numbers of the answer (ending in a comma), in pairs that rise
// and stay inside lines 1 to lastline; empty when the answer is invalid.
std::vector<int32_t> rangenumbers(const std::string& answer, int32_t lastline) {
    const int16_t commas = app::countoccurrences(answer, ",");
    if (commas % 2 != 0 || commas > 2 * mostpairs) return {};
    std::vector<std::string> parts(2 * mostpairs + 2);
    int16_t count = 0;
    app::splittext(",", answer, parts, count);
    if (count % 2 != 0 || count == 0) return {};
    std::vector<int32_t> numbers;
    for (int16_t i = 1; i <= count; ++i) {
        const double value = app::val(parts[static_cast<std::size_t>(i)]);
        if (i < count && !(value < app::val(parts[static_cast<std::size_t>(i) + 1]))) return {};
        // A number outside the list is refused rather than read past it.
        if (!(value >= 0.5) || !(value < lastline + 0.5)) return {};
        numbers.push_back(app::clng(value));
    }
    return numbers;
}

}  // namespace

void Detailinglistprintout::sortaccumulateranges() {
    const int32_t lastline = app::ubound(detlines);
    std::vector<int32_t> numbers;
    while (true) {
        std::string answer = app::trimnulls(app::uppercase(platform::inputbox(rangeprompt(), rangetitle, "")));
        if (app::isblank(answer)) return;
        if (answer.back() != ',') answer += ",";
        numbers = rangenumbers(answer, lastline);
        if (!numbers.empty()) break;
        app::soundalert();
        platform::msgbox("Invalid input: " + answer + "\r\n\r\nPlease try again",
                         platform::vbOKOnly + platform::vbExclamation, rangetitle);
    }

    for (std::size_t pair = numbers.size() / 2; pair-- > 0;) {
        const int32_t first = numbers[pair * 2], last = numbers[pair * 2 + 1];
        std::vector<datafiles::Barline> rangelines(1);
        rangelines.insert(rangelines.end(), detlines.begin() + first, detlines.begin() + last + 1);
        int16_t mode = 99;
        sortbarlist(rangelines, mode);
        if (rangelines.empty()) rangelines.resize(1);
        std::vector<datafiles::Barline> merged(detlines.begin(), detlines.begin() + first);
        merged.insert(merged.end(), rangelines.begin() + 1, rangelines.end());
        merged.insert(merged.end(), detlines.begin() + last + 1, detlines.end());
        detlines = std::move(merged);
    }
}

}  // namespace printing
