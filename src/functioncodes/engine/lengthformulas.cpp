#include "functioncodes/engine/lengthformulas.h"

#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/macroexpansion.h"
#include "platform/files/error.h"

namespace functioncodes {

bool isformulatext(const std::string& text) {
    return (text.find('[') != std::string::npos && text.find(']') != std::string::npos) ||
           text.find('+') != std::string::npos;
}

std::string bracketplainsum(const std::string& formula) {
    if (formula.find('[') != std::string::npos || formula.find('+') == std::string::npos) return formula;
    const std::string text = formula + "+";
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const auto plus = text.find('+', from);
        if (plus == std::string::npos || plus == from) break;
        result += "[" + text.substr(from, plus - from) + "]+";
        from = plus + 1;
    }
    if (!result.empty()) result.pop_back();
    return result;
}

int32_t evaluatelengthformula(const std::string& formula, int32_t quantity, const std::string& sizegrade) {
    int32_t length = 0;
    platform::skipfailure([&] {
        const std::string text = bracketplainsum(formula);
        const Temporarymacro macro(text);
        datafiles::Barline line;
        line.code = "MACR";
        line.szgr = sizegrade;
        line.dfinputs[3] = quantity;
        line.dfinputs[4] = textcodestonumber("50");
        std::vector<datafiles::Barline> lines(2);
        double weight = 0;
        fcncompute(line, lines, weight);
        if (lines.size() > 1) length = lines[1].taglen;
    });
    return length;
}

}  // namespace functioncodes
