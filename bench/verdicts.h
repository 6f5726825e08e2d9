#pragma once
// The verdicts of a benchmark program. Work done on one thread is held to
// its ceiling by its processor time, which waiting for the processor does
// not lengthen; its elapsed time is printed beside it. Sharing caches and
// memory with other programs still lengthens it (on an eight-processor
// virtual machine with every processor busy, by 1.3 to 2 times, most for
// work that touches much fresh memory), so a ceiling holds on a busy
// machine only with that room below it. A ratio divides processor times, so
// that no time a flush to disk makes up stands under a fraction. Times are
// milliseconds.
//
// A bound that a busy machine's noise can cross is decided instead by a
// count of the work it checks (pages, comparisons, entities looked at,
// bytes read or taken from the heap), which no load or machine moves; the
// time of the same work is printed beside it and not judged.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "medianreporter.h"
#include "pairedratio.h"

namespace benchsupport {

class Verdicts {
public:
    Verdicts() = default;
    explicit Verdicts(const MedianReporter& reporter) : reporter_(&reporter) {
        if (reporter.errors) fail("a benchmark stopped with an error");
    }

    // A benchmark's median processor time against its ceiling.
    void ceiling(const std::string& what, const std::string& name, double limit) {
        ceiling(what, reporter_->cpu(name), reporter_->median(name), limit);
    }
    void ceiling(const std::string& what, double processor, double elapsed, double limit) {
        if (!(processor > 0)) return fail(what + ": not measured");
        const bool within = processor <= limit;
        std::printf("%s: %.3f ms of processor time (limit %g ms)%s; %.3f ms elapsed\n", what.c_str(), processor,
                    limit, within ? "" : "  TOO SLOW", elapsed);
        ok_ = ok_ && within;
    }

    // One benchmark's median processor time against another's.
    void ratio(const std::string& what, const std::string& name, const std::string& base, double limit) {
        ratio(what, reporter_->cpu(name), reporter_->cpu(base), limit);
    }
    void ratio(const std::string& what, double processor, double baseprocessor, double limit) {
        if (!(processor > 0) || !(baseprocessor > 0)) return fail(what + ": not measured");
        const double value = processor / baseprocessor;
        const bool within = value <= limit;
        std::printf("%s: %.3f ms against %.3f ms of processor time, %.2f (limit %g)%s\n", what.c_str(), processor,
                    baseprocessor, value, limit, within ? "" : "  TOO SLOW");
        ok_ = ok_ && within;
    }

    // The median of ratios timed in pairs (pairedratio).
    void ratio(const std::string& what, const Pairedtimes& paired, double limit) {
        if (!(paired.work > 0) || !(paired.base > 0) || !(paired.ratio > 0)) return fail(what + ": not measured");
        const bool within = paired.ratio <= limit;
        std::printf("%s: %.3f ms against %.3f ms of processor time, %.2f as the median of pairs (limit %g)%s\n",
                    what.c_str(), paired.work, paired.base, paired.ratio, limit, within ? "" : "  TOO SLOW");
        ok_ = ok_ && within;
    }

    // The median of ratios of times elapsed, timed in pairs: what a user
    // waits for, which work spread over threads shortens.
    void waited(const std::string& what, const Pairedtimes& paired, double limit) {
        if (!(paired.work > 0) || !(paired.base > 0) || !(paired.ratio > 0)) return fail(what + ": not measured");
        const bool within = paired.ratio <= limit;
        std::printf("%s: %.3f ms against %.3f ms elapsed, %.2f as the median of pairs (limit %g)%s\n", what.c_str(),
                    paired.work, paired.base, paired.ratio, limit, within ? "" : "  TOO SLOW");
        ok_ = ok_ && within;
    }

    // A bound whose figures were printed before it.
    void bound(const std::string& what, bool within) {
        std::printf("%-72s %s\n", what.c_str(), within ? "ok" : "OVER THE LIMIT");
        ok_ = ok_ && within;
    }

    // A count of work against its limit, with the figures it comes from.
    void counted(const std::string& what, double count, double limit, const std::string& figures) {
        const bool within = count >= 0 && count <= limit;
        std::printf("%s: %.3f counted (limit %g)%s; %s\n", what.c_str(), count, limit, within ? "" : "  TOO MUCH WORK",
                    figures.c_str());
        ok_ = ok_ && within;
    }

    // The time of work whose verdict a count decides: shown, not judged.
    void timed(const std::string& what, const Pairedtimes& paired) const {
        std::printf("  %s, timed: %.3f ms against %.3f ms of processor time, %.2f as the median of pairs (no limit)\n",
                    what.c_str(), paired.work, paired.base, paired.ratio);
    }
    void timed(const std::string& what, double processor, double baseprocessor) const {
        std::printf("  %s, timed: %.3f ms against %.3f ms of processor time, %.2f (no limit)\n", what.c_str(),
                    processor, baseprocessor, baseprocessor > 0 ? processor / baseprocessor : 0.0);
    }
    void timed(const std::string& what, const std::string& name, const std::string& base) const {
        timed(what, reporter_->cpu(name), reporter_->cpu(base));
    }

    // A figure printed for comparison only.
    void show(const std::string& what, const std::string& name) const {
        std::printf("%s: %.3f ms of processor time, %.3f ms elapsed (no limit)\n", what.c_str(),
                    reporter_->cpu(name), reporter_->median(name));
    }

    void fail(const std::string& what) {
        std::printf("%s  FAILED\n", what.c_str());
        ok_ = false;
    }
    bool ok() const { return ok_; }
    int exitcode() const { return ok_ ? 0 : 1; }

private:
    const MedianReporter* reporter_ = nullptr;
    bool ok_ = true;
};

// Figures for a counted verdict, as printf formats them.
__attribute__((format(printf, 1, 2))) inline std::string figures(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace benchsupport
