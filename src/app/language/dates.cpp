#include "app/language/dates.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "platform/files/error.h"

namespace app {

namespace {

using namespace std::chrono;

constexpr std::array<const char*, 12> monthnames = {"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};
constexpr std::array<const char*, 7> weekdaynames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

constexpr sys_days epoch = sys_days(year(1899) / December / 30);
// The range of the original runtime's dates: 1 January 100 to 31 December 9999.
constexpr long firstserial = -657434;
constexpr long lastserial = 2958465;

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }
bool isletterchar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct Token {
    std::string text;
    bool number = false;
    std::string separatorbefore;  // what stood between it and the token before
};

// Splits into runs of digits and runs of letters; anything else must be a
// separator. Nothing when another character appears.
std::optional<std::vector<Token>> tokenize(const std::string& text) {
    std::vector<Token> tokens;
    std::string separator;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (isdigitchar(c) || isletterchar(c)) {
            bool number = isdigitchar(c);
            size_t start = i;
            while (i < text.size() && (number ? isdigitchar(text[i]) : isletterchar(text[i]))) ++i;
            tokens.push_back({text.substr(start, i - start), number, separator});
            separator.clear();
        } else if (c == '/' || c == '-' || c == ',' || c == '.' || c == ' ') {
            separator += c;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Separators may only stand between the parts.
    if (!separator.empty() || (!tokens.empty() && !tokens.front().separatorbefore.empty())) return std::nullopt;
    return tokens;
}

// Value of a run of at most four digits (longer runs are no date part).
int digitsvalue(const std::string& digits) {
    if (digits.empty() || digits.size() > 4) return -1;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// 1 to 12 for an English month name, in full or its first three letters
// ("Sept" too); 0 otherwise.
int monthnumber(const std::string& word) {
    std::string upper = uppercase(word);
    for (int m = 0; m < 12; ++m) {
        std::string full = uppercase(monthnames[m]);
        if (upper == full || upper == full.substr(0, 3)) return m + 1;
    }
    return upper == "SEPT" ? 9 : 0;
}

// The year a typed year part stands for; -1 when it is none.
int fullyear(const std::string& digits) {
    int value = digitsvalue(digits);
    if (value < 0) return -1;
    if (digits.size() <= 2) return value < 30 ? 2000 + value : 1900 + value;
    return value >= 100 ? value : -1;
}

std::optional<CalendarDate> checked(int y, int m, int d) {
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (!ymd.ok()) return std::nullopt;
    return CalendarDate{y, m, d};
}

std::string twodigits(int value) {
    if (value >= 0 && value < 100) return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

namespace {

// The end of the run of digits from at.
size_t digitsend(const std::string& text, size_t at, size_t end) {
    while (at < end && isdigitchar(text[at])) ++at;
    return at;
}

// The form nearly every stored date has, three runs of digits parted by the
// same "/" or "-" ("03/14/05"), read without splitting the text into tokens;
// false when the text is of another form, which the tokens then read. What
// it gives is what the tokens would.
bool readdigitsdate(const std::string& text, size_t first, size_t last, std::optional<CalendarDate>& date) {
    const size_t end = last + 1;
    const size_t aend = digitsend(text, first, end);
    if (aend == first || aend >= end) return false;
    const char sep = text[aend];
    if (sep != '/' && sep != '-') return false;
    const size_t bend = digitsend(text, aend + 1, end);
    if (bend == aend + 1 || bend >= end || text[bend] != sep) return false;
    const size_t cend = digitsend(text, bend + 1, end);
    if (cend == bend + 1 || cend != end) return false;
    const std::string a = text.substr(first, aend - first), b = text.substr(aend + 1, bend - aend - 1),
                      c = text.substr(bend + 1, cend - bend - 1);
    if (a.size() == 4) {
        date = b.size() > 2 || c.size() > 2 ? std::nullopt : checked(fullyear(a), digitsvalue(b), digitsvalue(c));
        return true;
    }
    date = a.size() > 2 || b.size() > 2 ? std::nullopt : checked(fullyear(c), digitsvalue(a), digitsvalue(b));
    return true;
}

}  // namespace

std::optional<CalendarDate> readdate(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    size_t last = text.find_last_not_of(' ');
    if (std::optional<CalendarDate> date; readdigitsdate(text, first, last, date)) return date;
    auto tokens = tokenize(text.substr(first, last - first + 1));
    if (!tokens || tokens->size() != 3) return std::nullopt;
    const Token& a = (*tokens)[0];
    const Token& b = (*tokens)[1];
    const Token& c = (*tokens)[2];

    if (a.number && b.number && c.number) {
        // One slash or one dash between the parts, the same both times.
        const std::string& sep = b.separatorbefore;
        if ((sep != "/" && sep != "-") || c.separatorbefore != sep) return std::nullopt;
        if (a.text.size() == 4) {
            if (b.text.size() > 2 || c.text.size() > 2) return std::nullopt;
            return checked(fullyear(a.text), digitsvalue(b.text), digitsvalue(c.text));
        }
        if (a.text.size() > 2 || b.text.size() > 2) return std::nullopt;
        return checked(fullyear(c.text), digitsvalue(a.text), digitsvalue(b.text));
    }
    // A month name before or after the day, the year last.
    if (!c.number) return std::nullopt;
    if (!a.number && b.number) {
        int m = monthnumber(a.text);
        if (m == 0 || b.text.size() > 2) return std::nullopt;
        return checked(fullyear(c.text), m, digitsvalue(b.text));
    }
    if (a.number && !b.number) {
        int m = monthnumber(b.text);
        if (m == 0 || a.text.size() > 2) return std::nullopt;
        return checked(fullyear(c.text), m, digitsvalue(a.text));
    }
    return std::nullopt;
}

bool isdate(const std::string& text) { return readdate(text).has_value(); }

namespace {

std::string storedform(const CalendarDate& date) {
    int yearpart = date.year >= 2000 ? date.year - 2000 : date.year >= 1900 ? date.year - 1900 : date.year;
    return twodigits(date.month) + "/" + twodigits(date.day) + "/" + twodigits(yearpart);
}

}  // namespace

std::string datetext8(const std::string& text) {
    auto date = readdate(text);
    return date ? storedform(*date) : std::string();
}

std::string datevaluetext8(double datevalue) {
    if (!(std::fabs(datevalue) < 1e7)) return "";
    long serial = static_cast<long>(std::trunc(datevalue));
    if (serial < firstserial || serial > lastserial) return "";
    return storedform(datefromvalue(datevalue));
}

bool startswithnondigit(const std::string& text) {
    std::string trimmed = trimnulls(text);
    return !isblank(trimmed) && !isdigitchar(trimmed[0]);
}

std::string datetextordefault(const std::string& text) {
    std::string trimmed = trimnulls(text);
    if (startswithnondigit(trimmed)) return trimmed;
    return datetext8(trimmed);
}

std::string centuryprefix(const std::string& text) {
    // The stored form "MM/DD/YY" as "YYYYMM/DD/", made from the date read
    // rather than from its text: a sort makes one for every job.
    const auto date = readdate(text);
    if (!date) return std::string();
    const int yearpart = date->year >= 2000 ? date->year - 2000 : date->year >= 1900 ? date->year - 1900 : date->year;
    if (yearpart > 99 || date->month > 99 || date->day > 99) return storedform(*date);
    const std::string year = twodigits(yearpart);
    std::string key = yearpart > 90 ? "19" : "20";
    key += year;
    key += twodigits(date->month);
    key += '/';
    key += twodigits(date->day);
    key += '/';
    return key;
}

bool isdateinrange(const std::string& text, const std::string& first, const std::string& last) {
    auto date = readdate(text);
    if (!date) return false;
    auto limit = [](const std::string& limittext) {
        auto d = readdate(limittext);
        if (!d) throw platform::Error(platform::errTypeMismatch, "Type mismatch: \"" + limittext + "\" is no date");
        return dateserial(*d);
    };
    long serial = dateserial(*date);
    // The limit after the text is read only when the one before allows it.
    if (limit(first) - serial > 0) return false;
    if (serial - limit(last) > 0) return false;
    return true;
}

std::string dbdatetext(double datevalue) {
    if (!(std::fabs(datevalue) < 1e7)) return "";
    double whole = std::trunc(datevalue);
    // Before 1899-12-30 the fraction still counts forward from midnight.
    long long seconds = std::llround(std::fabs(datevalue - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1;
    }
    long serial = static_cast<long>(whole);
    if (serial < firstserial || serial > lastserial) return "";
    CalendarDate date = datefromvalue(static_cast<double>(serial));
    weekday wd{epoch + days(serial)};
    int hour = static_cast<int>(seconds / 3600);
    int minute = static_cast<int>(seconds / 60 % 60);
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    std::string month = monthnames[date.month - 1];
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s, %s %d %04d %02d:%02d %s", weekdaynames[wd.c_encoding()],
                  month.substr(0, 3).c_str(), date.day, date.year, hour12, minute, hour < 12 ? "AM" : "PM");
    return buffer;
}

long dateserial(const CalendarDate& date) {
    sys_days d{year(date.year) / month(static_cast<unsigned>(date.month)) / day(static_cast<unsigned>(date.day))};
    return static_cast<long>((d - epoch).count());
}

CalendarDate datefromvalue(double datevalue) {
    year_month_day ymd{epoch + days(static_cast<long>(std::trunc(datevalue)))};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

}  // namespace app
