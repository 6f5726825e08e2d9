#pragma once
// Drives the last stretch of the dimension chain (the arc, spiral and
// special group, then the overall dimension group) on dimensions written
// as "B400 R100": one letter of A B C D E F G J O H K R and a whole number
// each, the others 0.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "app/language/text.h"
#include "bending/dimensions/dimrules.h"

namespace dimruletesting {

inline bending::Dimvalues dimsof(std::string_view text) {
    static constexpr std::string_view letters = "ABCDEFGJOHKR";
    bending::Dimvalues d{};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t slot = letters.find(text[i++]) + 1;
        if (slot == 0) throw std::invalid_argument("dimension letter");
        const bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        int64_t v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
        d[slot] = static_cast<int32_t>(negative ? -v : v);
    }
    return d;
}

// The dimensions given, with those of `changes` written over them.
inline bending::Dimvalues withchanges(std::string_view given, std::string_view changes) {
    bending::Dimvalues d = dimsof(given);
    const bending::Dimvalues c = dimsof(changes);
    static constexpr std::string_view letters = "ABCDEFGJOHKR";
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (letters.find(changes[i]) != std::string_view::npos) {
            const std::size_t slot = letters.find(changes[i]) + 1;
            d[slot] = c[slot];
        }
    return d;
}

inline std::string dimstext(const bending::Dimvalues& d) {
    static constexpr std::string_view letters = "ABCDEFGJOHKR";
    std::string text;
    for (std::size_t slot = 1; slot <= 12; ++slot)
        if (d[slot] != 0) text += std::string(1, letters[slot - 1]) + std::to_string(d[slot]) + " ";
    return text;
}

struct Tail {
    bending::Dimvalues d{};
    std::string bendtype;
    bending::Ruleend end = bending::Ruleend::next;
    int16_t fail = 0;
};

// The two last groups of the chain as the chain runs them.
inline Tail runtail(const std::string& type, std::string_view given, int16_t showwarnings = 0,
                    int16_t onedimension = 0, int32_t dimindex = 0, int16_t sizeno = 5) {
    Tail t;
    t.d = dimsof(given);
    t.bendtype = type;
    const std::string typetext = app::trimnulls(type);
    bending::Dimwork w{sizeno,       t.bendtype, typetext, bending::dimtypenumber(typetext), t.d, t.fail,
                       onedimension, dimindex,   showwarnings};
    for (auto group : {bending::arcspiralspecialrules, bending::overalldimensionrules}) {
        for (bending::Dimrule rule : group()) {
            t.end = rule(w);
            if (t.end != bending::Ruleend::next) return t;
        }
    }
    return t;
}

}  // namespace dimruletesting
