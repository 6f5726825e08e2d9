/*
 * Turns jobs, releases and bar lines into JSON texts and sends them to the job-tracker service.
 * Jobs and releases take the same path: the numbers are trimmed, a change is listed, readiness is
 * asked, a lookup decides between PUT and POST, and the outcome is written on the change. A bar
 * list skips the lookup: its old lines are deleted, then the new ones are posted in one body.
 * Bodies are gathered element by element, so a value that fails to form costs its own key and not
 * the record. The senders answer the reply's text, or an empty text when nothing went through.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "datafiles/records/records.h"
#include "exchange/jobtracker.h"
#include "exchange/jobtrackercall.h"
#include "exchange/jobtrackerreplies.h"
#include "platform/files/error.h"
#include "platform/files/textcodec.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"

namespace exchange {

namespace {

// Tons as the service keeps them: whole tons, one decimal in estimating
// mode below 10000 tons; "" for none.
std::string trackertons(int64_t pounds) {
    if (pounds == 0) return std::string();
    if (pounds > INT32_MAX || pounds < INT32_MIN) throw platform::Error(platform::errOverflow, "Overflow");
    // The sign comes off before rounding and goes back on at the end, so both directions round
    // alike: 3000 pounds give "2" and -3000 give "-2".
    const bool negative = pounds < 0;
    const int64_t weight = negative ? -pounds : pounds;
    const double tons = (weight + 100) / 2000.0;
    std::string text;
    // The limit is tested on the tons with the 100 pounds already added, so 19,999,899 pounds
    // still take this branch and 19,999,900 go out as whole tons.
    if (app::state().core.modeestimating && tons < 10000) {
        text = app::trimnulls(app::formatvalue(app::numbertext(tons), "######.0"));
    } else {
        // Half a ton and more rounds up, but a weight that is not zero never shows as 0: 1 pound
        // gives 1, 2999 give 1 (3999 / 2000 cut down) and 3000 give 2.
        const double whole = weight < 1000 ? 1 : app::vbint((weight + 1000) / 2000.0);
        text = app::trimnulls(app::numbertext(whole));
    }
    return negative ? "-" + text : text;
}

// The sum of two or four pound totals; overflowing leaves the element out.
int64_t checkedsum(std::initializer_list<int32_t> values) {
    // Summed in 64 bits, so the few 32-bit values cannot wrap before the range is tested. The
    // throw is caught by the Body::add that asked for the value.
    int64_t sum = 0;
    for (int32_t v : values) sum += v;
    if (sum > INT32_MAX || sum < INT32_MIN) throw platform::Error(platform::errOverflow, "Overflow");
    return sum;
}

// A body's elements in the order given; a value that fails to form
// leaves its element out. Every value is a JSON string.
class Body {
public:
    void add(const char* key, const std::function<std::string()>& value) {
        try {
            // The right side is evaluated before object_[key] creates the key, so a throw leaves
            // no null entry behind. Adding a key a second time replaces its value in its old
            // place.
            object_[key] = jtmjsontext(value());
        } catch (const std::exception&) {
        }
    }
    // Takes a value that is JSON already, such as the array of notes. Nothing is caught here, so
    // the value must be complete when it is passed.
    void add(const char* key, nlohmann::ordered_json value) { object_[key] = std::move(value); }
    const nlohmann::ordered_json& object() const { return object_; }
    // Written by the library in UTF-8; the program's texts are Windows-1252
    // (the request sends them as UTF-8).
    std::string text() const { return platform::cp1252fromutf8(object_.dump()); }

private:
    // Started as an object on purpose: a default JSON value is null, and a body whose elements
    // were all left out would be written as "null" instead of "{}".
    nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

// Only the service's own word that it lacks the record makes a new one:
// a lookup that was not answered, or whose reply cannot be read, sends
// nothing. Nothing when nothing went through.
std::optional<std::string> upload(const std::string& url, const std::optional<std::string>& existence,
                                  const Jtmasked& asked, const std::string& body) {
    // The caller has already made the lookup and built the body, so returning here saves the
    // sending and nothing else.
    if (!existence) return std::nullopt;
    const auto holds = jtmreplyholds(*existence, asked);
    if (!holds) {
        jtmtellunreadable("GET", url);
        return std::nullopt;
    }
    // Both methods go to the same address, the one naming the record: PUT when the service holds
    // it, POST when it said it does not.
    return jtmrequest(*holds ? "PUT" : "POST", url, &body);
}

}  // namespace

std::string jobjson(const datafiles::Jobrecord& job) {
    const auto& t = job.totals;
    Body b;
    b.add("jobNo", [&] { return job.Jobnumber.raw(); });
    b.add("jobName", [&] { return job.Jobname.raw(); });
    b.add("contractor", [&] { return job.customer.raw(); });
    b.add("sz", [&] { return job.szish.raw(); });
    b.add("ln", [&] { return job.lenim.raw(); });
    // The contract tons are in tons already and go out as the record holds them, without the
    // rounding that the pound totals get.
    b.add("ctons", [&] { return std::to_string(job.contracttons); });
    // Totals 1 and 2 of row 20 are added in pounds before the conversion. An overflow in them
    // drops "shpd" and leaves "unsh" in the body.
    b.add("shpd", [&] { return trackertons(checkedsum({t(20, 1), t(20, 2)})); });
    b.add("unsh", [&] { return trackertons(checkedsum({t(20, 3), t(20, 4)})); });
    b.add("startDate", [&] { return job.startdate.raw(); });
    b.add("location1", [&] { return job.location1.raw(); });
    b.add("location2", [&] { return job.location2.raw(); });
    b.add("cityStZip", [&] { return job.Citystzip.raw(); });
    b.add("poNo", [&] { return job.pojobno.raw(); });
    b.add("phoneNo", [&] { return job.phoneno.raw(); });
    b.add("dot", [&] { return job.dot.raw(); });
    b.add("idNo", [&] { return job.idno.raw(); });
    b.add("inspectedBy", [&] { return job.inspectedby.raw(); });
    b.add("contact", [&] { return job.contact.raw(); });
    b.add("fabricationUnion", [&] { return job.fabrule.raw(); });
    b.add("customerJobNo", [&] { return job.customerjobno.raw(); });
    b.add("loadNo", [&] { return std::to_string(job.highestloadnumber); });
    b.add("co", [&] { return std::to_string(job.companyindex); });
    b.add("jobColor", [&] { return job.jobcolor.raw(); });
    b.add("muSwitch", [&] { return job.muswitch.raw(); });
    b.add("mtr", [&] { return job.mtrrequired.raw(); });
    b.add("scrap", [&] { return job.jobscrap.raw(); });
    b.add("qtr", [&] { return job.roundtaglenroundcu.raw(); });
    b.add("estCompar", [&] { return job.jobcomparetothises.raw(); });
    return b.text();
}

// The job number is passed in by the caller. jtmsendrelease gives the trimmed number that it also
// uses for the lookup and the address, so the three agree.
std::string releasejson(const datafiles::Releaserecord& release, const std::string& jobnumber) {
    const auto& t = release.totals;
    Body b;
    b.add("materialUsage", [&] { return release.Materialusage.raw(); });
    b.add("mat", [&] { return release.Matcode.raw(); });
    b.add("grd", [&] { return release.grade.raw(); });
    b.add("ordDate", [&] { return release.dateordered.raw(); });
    b.add("tagDate", [&] { return release.datetagged.raw(); });
    // Rounded from the full sum, so it need not equal "shpd" plus "unsh": outside estimating mode,
    // 3000 pounds in each give 2 and 2, while the 6000 together give 3.
    b.add("tons", [&] { return trackertons(checkedsum({t(20, 1), t(20, 2), t(20, 3), t(20, 4)})); });
    b.add("shpd", [&] { return trackertons(checkedsum({t(20, 1), t(20, 2)})); });
    b.add("unsh", [&] { return trackertons(checkedsum({t(20, 3), t(20, 4)})); });
    b.add("dwgno", [&] { return release.dwgno.raw(); });
    b.add("revision", [&] { return release.revision.raw(); });
    b.add("orderNo", [&] { return release.orderno.raw(); });
    b.add("fabLocation", [&] { return release.fablocation.raw(); });
    b.add("fabInformation", [&] { return release.fabinfo.raw(); });
    b.add("by", [&] { return release.inputby.raw(); });
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    // The notes count from 1, and blank ones are pushed too, so note n always stands at place n -
    // 1 of the array.
    for (std::size_t i = 1; i <= 10; ++i) notes.push_back(jtmjsontext(release.notes[i].raw()));
    b.add("notes", std::move(notes));
    b.add("shipperNo", [&] { return release.shipperno.raw(); });
    b.add("relColor", [&] { return release.relcolor.raw(); });
    b.add("loadNo", [&] { return release.shipperloadno.raw(); });
    b.add("epoxyTotalLbs", [&] { return std::to_string(release.epoxytotallbs); });
    // The same four totals again, here as exact pounds, since the tons above have lost the
    // remainder.
    b.add("totals201", [&] { return std::to_string(t(20, 1)); });
    b.add("totals202", [&] { return std::to_string(t(20, 2)); });
    b.add("totals203", [&] { return std::to_string(t(20, 3)); });
    b.add("totals204", [&] { return std::to_string(t(20, 4)); });
    b.add("lightBentTotalLbs", [&] { return std::to_string(release.lightbenttotallbs); });
    b.add("jobNo", [&] { return jobnumber; });
    b.add("releaseNo", [&] { return release.Releasenumber.raw(); });
    b.add("deliveryDate", [&] { return release.datetodeliver.raw(); });
    b.add("fabDate", [&] { return release.datetofab.raw(); });
    b.add("relsymbol", [&] { return release.relsymbol.raw(); });
    b.add("relBidItem", [&] { return release.relbiditem.raw(); });
    return b.text();
}

// A caller that sends a job as part of something larger passes its own change, and the outcome is
// written on that one. With a null pointer the function keeps one of its own.
std::string jtmsendjob(const datafiles::Jobrecord& job, Jtmchange* change) {
    const std::string jobnumber = app::trimnulls(job.Jobnumber.raw());
    const bool nojob = app::isblank(jobnumber);
    // Listed before the login too: a login refused or cut short by the
    // program's end leaves the change waiting.
    std::optional<Jtmchange> own;
    // The optional lives at function level because the pointer is used until the outcome is
    // written. The pointer stays null for a blank job number with no change passed, so the code
    // below relies on jtmready refusing that case.
    if (!change && !nojob) change = &own.emplace(jobnumber);
    if (!jtmready(nojob, false)) return std::string();
    Jtmround round;
    const std::string url = jtmurl("jobs/" + jtmpathpart(jobnumber));
    const auto sent = upload(url, jtmgetjob(jobnumber), {Jtmasked::Kind::job, jobnumber, std::string()}, jobjson(job));
    if (!sent) change->failed();
    else change->taken();
    // An empty text can mean not ready, failed, or answered with nothing. The change is what tells
    // a failure from a success.
    return sent.value_or(std::string());
}

std::string jtmsendrelease(const datafiles::Releaserecord& release, const datafiles::Jobrecord& job,
                           Jtmchange* change) {
    const std::string jobnumber = app::trimnulls(job.Jobnumber.raw());
    const std::string releasenumber = app::trimnulls(release.Releasenumber.raw());
    const bool nojob = app::isblank(jobnumber);
    const bool norelease = app::isblank(releasenumber);
    // The release goes again with its job, which sends all its releases.
    std::optional<Jtmchange> own;
    // Needs both numbers, unlike the job's sender. With either one blank and no change passed, the
    // pointer stays null and jtmready has to turn the call down.
    if (!change && !nojob && !norelease) change = &own.emplace(jobnumber);
    if (!jtmready(nojob, norelease)) return std::string();
    Jtmround round;
    const std::string url = jtmurl("releases/" + jtmpathpart(jobnumber) + "/" + jtmpathpart(releasenumber));
    const auto sent = upload(url, jtmgetrelease(releasenumber, jobnumber),
                             {Jtmasked::Kind::release, jobnumber, releasenumber}, releasejson(release, jobnumber));
    if (!sent) change->failed();
    else change->taken();
    return sent.value_or(std::string());
}

// Index 0 formats the length passed in, which is how the tag and cut lengths come through. Indexes
// 1 to 12 format that dimension of the line and ignore the length.
std::string barlinedimstext(int index, const datafiles::Barline& line, int32_t length) {
    const auto& s = app::state().settings;
    const bool metric = app::state().core.lengthmetric;
    if (index == 0) {
        const std::string text = app::lengthinothermode(length, false);
        // Millimetres have no quarter digit to replace.
        return s.opt143 && !metric ? app::quarterfractions(text) : text;
    }
    // The range is tested before the array is read, so an index outside it gives an empty text. A
    // dimension of zero is an unused one and also prints as nothing.
    if (index < 1 || index > 12 || line.dim[static_cast<std::size_t>(index)] == 0) return std::string();
    std::string text = app::trimnulls(app::lengthinothermode(line.dim[static_cast<std::size_t>(index)], false));
    text = tools::bentlinecallout(text, line.dim, static_cast<int16_t>(index),
                                  app::trimnulls(line.typ.raw()));
    std::string mark;
    tools::appendfbcrmarker(mark, index, line.fbcrcode, false);
    // A long text leaves room for one character of the mark: a two-character mark makes six
    // characters with a text of four, and also six with a text of five. The test for an empty mark
    // matters, as resize(1) would add a null character to it.
    if (!mark.empty() && text.size() >= 5) mark.resize(1);
    text = mark + text;
    // Done last, so the width test above counts the text before its quarters are replaced.
    if (!metric && s.opt143) text = app::quarterfractions(text);
    return text;
}

namespace {

// Used for a single line and for each line of a list, so the service gets the same keys in both.
Body barlinebody(const datafiles::Barline& line) {
    Body b;
    b.add("fab", [&] { return line.fab.raw(); });
    b.add("lab", [&] { return line.lab.raw(); });
    b.add("ep", [&] { return line.ep.raw(); });
    b.add("adde", [&] { return line.adde.raw(); });
    b.add("structure", [&] { return line.structure.raw(); });
    b.add("req", [&] { return std::to_string(line.req); });
    b.add("line", [&] { return std::to_string(line.line); });
    b.add("code", [&] { return line.code.raw(); });
    b.add("plusminus", [&] { return line.plusminus.raw(); });
    b.add("times", [&] { return std::to_string(line.times); });
    b.add("qty", [&] { return std::to_string(line.qty); });
    b.add("szgr", [&] { return line.szgr.raw(); });
    b.add("taglen", [&] { return barlinedimstext(0, line, line.taglen); });
    b.add("cutlen", [&] { return barlinedimstext(0, line, line.cutlen); });
    b.add("mark", [&] { return line.mark.raw(); });
    b.add("typ", [&] { return line.typ.raw(); });
    b.add("comment", [&] { return line.comment.raw(); });
    static const char* dimkeys[13] = {"",     "dim1", "dim2", "dim3",  "dim4",  "dim5", "dim6",
                                      "dim7", "dim8", "dim9", "dim10", "dim11", "dim12"};
    // Place 0 of the keys is a filler that lets the key and the dimension share one number. The
    // lambda holds n by reference, which works because add calls it before the loop moves on. An
    // unused dimension is passed on as an empty text, so its key is not skipped here.
    for (int n = 1; n <= 12; ++n) b.add(dimkeys[n], [&] { return barlinedimstext(n, line, 0); });
    b.add("lineweightlbs", [&] { return app::numbertext(bending::lineweight(line)); });
    return b;
}

}  // namespace

// Forms the text without sending it, and answers an empty one while the tracker is switched off in
// the settings.
std::string barlinejson(const datafiles::Barline& line) {
    if (!app::state().settings.jtmusing) return std::string();
    return barlinebody(line).text();
}

std::string jtmsendbarlist(const std::vector<datafiles::Barline>& lines, const datafiles::Releaserecord& release,
                           const datafiles::Jobrecord& job) {
    // Tested before the change is listed, so this edition leaves nothing waiting to be sent.
    if (app::state().core.cadedition) return std::string();
    const std::string jobnumber = app::trimnulls(job.Jobnumber.raw());
    const std::string releasenumber = app::trimnulls(release.Releasenumber.raw());
    const bool nojob = app::isblank(jobnumber);
    const bool norelease = app::isblank(releasenumber);
    std::optional<Jtmchange> change;
    if (!nojob && !norelease) change.emplace(jobnumber);
    if (!jtmready(nojob, norelease)) return std::string();
    Jtmround round;
    const std::string empty;
    // Lines posted over lines that were not deleted would be there twice.
    if (!jtmrequest("DELETE", jtmurl("barlists/" + jtmpathpart(jobnumber) + "/" + jtmpathpart(releasenumber)),
                    &empty)) {
        change->failed();
        return std::string();
    }
    nlohmann::ordered_json barlines = nlohmann::ordered_json::array();
    // Lines count from 1 and element 0 is passed over. A list without lines still posts an empty
    // array after the delete, which leaves the release with none.
    for (std::size_t i = 1; i < lines.size(); ++i) barlines.push_back(barlinebody(lines[i]).object());
    // The library reads a brace list of pairs that each begin with a text as an object, so this
    // makes three keys and not an array. Each line goes in as an object, not as its finished text,
    // which would be escaped as one string.
    const std::string body = platform::cp1252fromutf8(nlohmann::ordered_json{{"releaseNo", jtmjsontext(releasenumber)},
                                                                             {"jobNo", jtmjsontext(jobnumber)},
                                                                             {"barlines", std::move(barlines)}}
                                                          .dump());
    const auto posted = jtmrequest("POST", jtmurl("barlists/"), &body);
    // By now the delete has gone through, so a failed post leaves the service without the old
    // lines and the new ones. Marking the change failed records that the job is still to be sent.
    if (!posted) change->failed();
    else change->taken();
    return posted.value_or(std::string());
}

}  // namespace exchange
