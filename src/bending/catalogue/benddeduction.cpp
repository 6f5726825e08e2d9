/*
 * Converts a line's size and tag to the units of the cut length routine, runs it and turns the
 * answer back into a 16-bit number in the job's unit. benddeduction first looks for the same
 * inputs in the live memo, if there is one, and otherwise goes through computebenddeduction to
 * rawbenddeduction. The arguments are both read and rewritten, and bendclass passes from one call
 * to the next, so a result can depend on the call before it.
 */
#include "bending/catalogue/benddeduction.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/language/trimmedinline.h"
#include "bending/lengths/cutlength.h"
#include "bending/lengths/lengthentry.h"
#include "platform/forms/feedback.h"

namespace bending {

namespace {

// The bend class the cut length routine last chose; it reads it back for
// its pin-size lookups on the next call.
int16_t bendclass = 0;

// The memo key: the caller's arguments plus the carried bend class. An argument added to
// benddeduction has to be added here too, or calls differing only in it would share one result.
struct Deductionin {
    std::string bendtype;
    int16_t size = 0, bendclass = 0;
    Dimvalues dims{};
    int32_t tag = 0, extra = 0;
    bool operator==(const Deductionin&) const = default;
};

// What a hit has to put back: the arguments as the computation left them and the bend class for
// the following call, besides the result itself.
struct Deductionout {
    std::string bendtype;
    int16_t size = 0, bendclass = 0, result = 0;
    Dimvalues dims{};
    int32_t tag = 0, extra = 0;
};

struct Deductionhash {
    std::size_t operator()(const Deductionin& in) const {
        std::size_t h = std::hash<std::string>()(in.bendtype);
        const auto mix = [&h](int64_t v) { h = (h ^ static_cast<std::size_t>(v)) * 0x100000001b3ULL; };
        mix(in.size);
        mix(in.bendclass);
        mix(in.tag);
        mix(in.extra);
        for (int32_t d : in.dims) mix(d);
        return h;
    }
};

using Deductionmap = std::unordered_map<Deductionin, Deductionout, Deductionhash>;
Deductionmap* activememo = nullptr;

int16_t computebenddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra);

}  // namespace

// A nested memo finds activememo set and leaves owner_ false, so its destructor keeps the map the
// outer one still uses.
Deductionmemo::Deductionmemo() {
    if (activememo) return;
    activememo = new Deductionmap();
    owner_ = true;
}

Deductionmemo::~Deductionmemo() {
    if (!owner_) return;
    delete activememo;
    activememo = nullptr;
}

double rawbenddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    // Three characters: cut, or padded with blanks.
    std::string trimmed(app::trimmedinline(bendtype));
    trimmed.resize(3, ' ');
    bendtype = std::move(trimmed);
    double result = bentbarcutlength(bendtype, size, dims, tag, bendclass, extra);
    // Zeroed only after the routine has run, so the padded type and whatever the routine changed
    // still reach the caller.
    if (app::state().settings.opt153) result = 0;
    return result;
}

int16_t benddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    if (!activememo) return computebenddeduction(bendtype, size, dims, tag, extra);
    // Built before the computation, which overwrites these same arguments.
    Deductionin in{bendtype, size, bendclass, dims, tag, extra};
    if (auto it = activememo->find(in); it != activememo->end()) {
        const Deductionout& out = it->second;
        bendtype = out.bendtype;
        size = out.size;
        bendclass = out.bendclass;
        dims = out.dims;
        tag = out.tag;
        extra = out.extra;
        return out.result;
    }
    // A deduction that throws, or that sounded or showed something (a custom
    // shape's formula), is not remembered: it does so again next time.
    const uint64_t feedback = platform::userfeedbackcount();
    const int16_t result = computebenddeduction(bendtype, size, dims, tag, extra);
    if (platform::userfeedbackcount() != feedback) return result;
    activememo->emplace(std::move(in), Deductionout{bendtype, size, bendclass, result, dims, tag, extra});
    return result;
}

namespace {

int16_t computebenddeduction(std::string& bendtype, int16_t& size, Dimvalues& dims, int32_t& tag, int32_t& extra) {
    // The type as rtrimnulls leaves it, as a view.
    std::string_view spiral = bendtype;
    while (!spiral.empty() && spiral.back() == '\0') spiral.remove_suffix(1);
    while (!spiral.empty() && spiral.back() == ' ') spiral.remove_suffix(1);
    // Returns before any conversion, so size, tag, dims and the type stay as passed.
    if (spiral == "SPS" || spiral == "SP" || spiral == "T99") return 0;
    // The routine works on a copy, so the caller's dims keep their values if it throws.
    Dimvalues work = dims;
    const auto& s = app::state();
    if (s.datafiles.altsizeset) {
        size = static_cast<int16_t>(metricsizeindex(std::to_string(size)));
    } else {
        if (!s.core.sizeimperial) size = app::sizeasimperial(static_cast<double>(size));
        if (s.core.lengthmetric) tag = app::mmtoquarters(tag);
    }
    const double x = rawbenddeduction(bendtype, size, work, tag, extra);
    double d = x;
    // Example: 7 half inches become 14 quarter inches, about 89 mm in a metric job. With the
    // alternate size set the result is already in millimetres.
    if (!s.datafiles.altsizeset) {
        d = 2 * x;  // half inches to quarter inches
        if (s.core.lengthmetric) d = app::quarterstomm(app::clng(d));
    }
    dims = work;
    return app::cint(d);
}

}  // namespace

}  // namespace bending
