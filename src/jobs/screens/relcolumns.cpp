/*
 * Describes the releases grid's columns by code and moves text between a release record and its
 * cells. One table indexed by the code holds the fixed properties, and small functions adjust them
 * where the note number or a setting matters. Reading and storing are two parallel switches over
 * the same codes, so a new or moved column has to be changed in the table and in both switches.
 * The weight columns are computed from the record's totals and can only be read.
 */
#include "jobs/screens/relcolumns.h"

#include <array>
#include <limits>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "jobs/screens/jobcolumns.h"

namespace jobs {
namespace {

using E = RelColumn::Entry;

// The place in the table is the column code, so the order of the entries must match the switches
// below. Entry 0 serves the row numbers and also stands in for codes out of range.
const std::array<RelColumn, relcolumncount + 1> columns = {{
    {"", 5, 0, false, E::Open},
    {"Rel. #", 13, 12, false, E::Open},
    {"Desc", 5, 0, false, E::Hidden244},
    {"SAC BidItem", 12, 0, false, E::Hidden244},
    {"Material Usage", 31, 30, false, E::Open},
    {"Mat.", 4, 2, false, E::Open},
    {"Grd", 4, 3, false, E::Open},
    {"Ord Date", 9, 8, false, E::Open},
    {"Tag Date", 9, 8, false, E::Open},
    {"Tons", 6, 0, true, E::Locked},
    {"Shpd", 6, 0, true, E::Locked},
    {"Unsh", 6, 0, true, E::Locked},
    {"Dwg #", 9, 8, false, E::Open},
    {"Revision", 9, 8, false, E::Open},
    {"Order #", 9, 8, false, E::Open},
    {"Delivery Date", 14, 8, false, E::Open},
    {"Fab Date", 9, 8, false, E::Open},
    {"Fab Location", 13, 10, false, E::Open},
    {"Fab Information", 21, 20, false, E::Open},
    {"By", 4, 3, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Note #", 16, 15, false, E::Open},
    {"Shipper #", 11, 0, false, E::Locked510},
    {"Rel Color", 11, 0, false, E::Unlocked},
    {"Load #", 11, 0, false, E::Locked510},
}};

// The tonnage of the pound totals of row 20, columns first to last, in
// metric tonnes with the alternate size set.
std::string tonnage(const datafiles::Releaserecord& release, int first, int last) {
    // Summed in 64 bits so that the range test below sees the true sum.
    int64_t sum = 0;
    for (int j = first; j <= last; ++j) sum += release.totals(20, j);
    // A sum past the 32-bit range shows nothing rather than a wrapped weight.
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) return std::string();
    const double factor = app::state().datafiles.altsizeset ? 0.9072 : 1.0;
    // The conversion works on the pounds, before formatting: 2000 pounds with the alternate size
    // give 1814.4, rounded to 1814. The factor is at most 1, so the result still fits the 32-bit
    // cast.
    const double pounds = app::roundhalfeven(static_cast<double>(sum) * factor);
    return formatjobweight(static_cast<int32_t>(pounds));
}

}  // namespace

const RelColumn& relcolumn(int32_t code) {
    // Codes below 0 or above 32 fall back to entry 0, so the lookup stays inside the table.
    return columns.at(static_cast<std::size_t>(code < 0 || code > relcolumncount ? 0 : code));
}

std::string relcolumncaption(int32_t code) {
    // The ten note columns share one caption in the table: code 20 becomes "Note # 1" and code 29
    // "Note # 10".
    if (code >= 20 && code <= 29) return std::string(relcolumn(code).caption) + " " + std::to_string(code - 19);
    return relcolumn(code).caption;
}

int relcolumninput(int32_t code) {
    if (code == 14 && app::state().settings.jobtallyavailable) return 10;
    return relcolumn(code).input;
}

std::string relcodetext(const datafiles::Releaserecord& r, int32_t code) {
    std::string text;
    switch (code) {
        case 1: text = app::uppercase(r.Releasenumber.raw()); break;
        case 2: text = r.reldescriptor.raw(); break;
        case 3: text = r.relbiditem.raw(); break;
        case 4: text = r.Materialusage.raw(); break;
        case 5: text = app::uppercase(r.Matcode.raw()); break;
        case 6: text = r.grade.raw(); break;
        case 7: text = r.dateordered.raw(); break;
        case 8: text = r.datetagged.raw(); break;
        // Tons covers columns 1 to 4, which are the two of Shpd and the two of Unsh together. Each
        // of the three is summed and rounded on its own.
        case 9: return tonnage(r, 1, 4);
        case 10: return tonnage(r, 1, 2);
        case 11: return tonnage(r, 3, 4);
        case 12: text = r.dwgno.raw(); break;
        case 13: text = r.revision.raw(); break;
        case 14: text = r.orderno.raw(); break;
        case 15: text = r.datetodeliver.raw(); break;
        case 16: text = r.datetofab.raw(); break;
        case 17: text = r.fablocation.raw(); break;
        case 18: text = r.fabinfo.raw(); break;
        case 19: text = r.inputby.raw(); break;
        case 30: text = r.shipperno.raw(); break;
        case 31: text = r.relcolor.raw(); break;
        case 32: text = r.shipperloadno.raw(); break;
        default:
            // Code 20 reads notes[1] and code 29 notes[10]; storerelcode uses the same offset.
            if (code >= 20 && code <= 29) text = r.notes[static_cast<std::size_t>(code - 19)].raw();
            break;
    }
    return app::rtrimnulls(text);
}

// Codes 9 to 11 have no case and fail the note range as well, so a text typed for a weight changes
// nothing. Material code, grade and initials are upper-cased on the way in.
void storerelcode(datafiles::Releaserecord& r, int32_t code, const std::string& text) {
    switch (code) {
        case 1: {
            r.Releasenumber = app::uppercase(text);
            const std::string trimmed = app::trimnulls(text);
            // A longer number leaves relno8 with the value it had; the length is taken after
            // trimming, so padding does not count.
            if (trimmed.size() <= 8) r.relno8 = app::uppercase(trimmed);
            break;
        }
        case 2: r.reldescriptor = text; break;
        case 3: r.relbiditem = text; break;
        case 4: r.Materialusage = text; break;
        case 5: r.Matcode = app::uppercase(text); break;
        case 6: r.grade = app::uppercase(text); break;
        case 7: r.dateordered = text; break;
        case 8: r.datetagged = text; break;
        case 12: r.dwgno = text; break;
        case 13: r.revision = text; break;
        case 14: r.orderno = text; break;
        case 15: r.datetodeliver = text; break;
        case 16: r.datetofab = text; break;
        case 17: r.fablocation = text; break;
        case 18: r.fabinfo = text; break;
        case 19: r.inputby = app::uppercase(text); break;
        case 30: r.shipperno = text; break;
        case 31: r.relcolor = text; break;
        case 32: r.shipperloadno = text; break;
        default:
            if (code >= 20 && code <= 29) r.notes[static_cast<std::size_t>(code - 19)] = text;
            break;
    }
}

}  // namespace jobs
