/*
 * Converts between civil dates, times of day and the floating DateTime day count, and formats and
 * parses them. EncodeDate builds a day count since 1970 and shifts it by kUnixEpochDays.
 * DecodeDate, DecodeTime and DayOfWeek all go through SplitTimeStamp, so they round to the same
 * millisecond and agree on which day a value falls in. Now() calls a replaceable clock source kept
 * in a mutex-guarded static, or reads the system's local time when none is set. FormatDateTime
 * runs a Formatter, which decodes the value once in its constructor and then walks the pattern
 * token by token.
 */
#include "base/DateTime.h"

#include <cmath>
#include <cstdint>
#include <mutex>

#include "base/Error.h"
#include "base/Gbk.h"
#include "base/Text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace base {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 0001-01-01 (day 1) to 1899-12-30, the class library's time-stamp base.
constexpr int64_t kDateDelta = 693594;

// Built on first use; this mutex guards every read and write of the clock source below.
std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::function<DateTime()>& ClockSource() {
    static std::function<DateTime()> source;
    return source;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// month must be 1..12, because days[month - 1] is read unchecked; EncodeDate tests the month
// before it calls this.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Months count from March so the leap day falls at the end of a year, which is why y drops by
    // one for January and February. Example: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and
    // doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // For negative y the subtraction makes the division round down instead of towards zero, so yoe
    // stays in 0..399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. Example: z 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence
// day 1, month 1 and year 369 + 1600 + 1 = 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, hence the added one.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// 1899-12-30 is day 25569 before 1970-01-01.
constexpr int64_t kUnixEpochDays = 25569;

// The class library's split of a date-time into whole days and milliseconds of the day:
// rounded to the millisecond; for a negative value the days go towards zero and the time of
// day is that of the absolute value.
void SplitTimeStamp(DateTime dt, int64_t& days, int64_t& msOfDay) {
    // Example: -1.25 gives ms -108000000, days -1 and msOfDay 21600000 (6:00). A value less than
    // half a millisecond before midnight rounds to the next day at 0:00:00.000, for the date and
    // the time alike.
    int64_t ms = static_cast<int64_t>(std::llround(dt * static_cast<double>(kMsPerDay)));
    days = ms / kMsPerDay;
    msOfDay = (ms < 0 ? -ms : ms) % kMsPerDay;
}

// Both branches build the value from local calendar fields through EncodeDate and EncodeTime, so
// the result is local time. Sub-millisecond parts are truncated.
DateTime RealNow() {
#ifdef _WIN32
    SYSTEMTIME st;
    GetLocalTime(&st);
    return EncodeDate(st.wYear, st.wMonth, st.wDay) + EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
#else
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
#endif
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Left-pads with zeros up to width and never cuts: Padded(5, 4) gives "0005", Padded(12345, 4)
// gives "12345".
std::string Padded(int value, size_t width) {
    std::string text = std::to_string(value);
    while (text.size() < width) text.insert(text.begin(), '0');
    return text;
}

// The Chinese (PRC) locale's names and formats; the literals are GBK bytes.
const char* const kDayNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
const char* const kMonthNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                   "七月", "八月", "九月", "十月", "十一月", "十二月"};
// The patterns that the ddddd, dddddd, t, tt and c tokens expand to, at depth one.
const char kShortDateFormat[] = "yyyy-M-d";
const char kLongDateFormat[] = "yyyy\"年\"M\"月\"d\"日\"";
const char kShortTimeFormat[] = "h:mm";
const char kLongTimeFormat[] = "h:mm:ss";
const char kDateSeparator = '-';
const char kTimeSeparator = ':';

// pos must not exceed text's size, since the unsigned subtraction would wrap. The callers pass
// positions inside the text.
bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
    return text.size() - pos >= word.size() && SameText(text.substr(pos, word.size()), word);
}

// Decodes the value once into calendar fields, and Append then turns a pattern into text from
// them. The c and t expansions reuse the same fields through nested Append calls.
class Formatter {
public:
    explicit Formatter(DateTime dt) {
        DecodeDate(dt, year_, month_, day_);
        DecodeTime(dt, hour_, minute_, second_, msec_);
        dayOfWeek_ = DayOfWeek(dt);
        // Only c reads this: the time is appended unless the value falls exactly at midnight.
        hasTime_ = hour_ != 0 || minute_ != 0 || second_ != 0 || msec_ != 0;
    }

    void Append(std::string_view format, std::string& out, int depth = 0) {
        // Holds the last letter token seen, so an m run can tell that it follows an hour; it
        // starts as a non-letter.
        char lastToken = ' ';
        size_t i = 0;
        while (i < format.size()) {
            // A double-byte GBK character is copied whole, so its trail byte is never read as a
            // pattern letter.
            size_t n = GbkCharLength(format, i);
            if (n == 2) {
                out.append(format.substr(i, 2));
                i += 2;
                continue;
            }
            char starter = format[i];
            char token = starter;
            // The upper-cased token makes letters case-insensitive. starter keeps the original
            // byte, though, so a run counts only identical bytes: "Mm" is two runs of one.
            if (token >= 'a' && token <= 'z') token = static_cast<char>(token - 32);
            if (token >= 'A' && token <= 'Z') {
                // "m" right after an hour is the minutes, as in "hh:mm".
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            // count is the number of bytes this step consumes; cases that take no run advance by
            // one byte.
            size_t count = 1;
            auto takeRun = [&]() {
                while (i + count < format.size() && (format[i + count] == starter)) ++count;
            };
            switch (token) {
            case 'Y':
                takeRun();
                // yy gives the last two digits. Three or more y give four digits, zero-padded.
                out += count <= 2 ? TwoDigits(year_ % 100) : Padded(year_, 4);
                break;
            case 'M':
                takeRun();
                if (count <= 2)
                    out += count == 1 ? std::to_string(month_) : TwoDigits(month_);
                else
                    out += kMonthNames[month_ - 1];
                break;
            case 'D':
                takeRun();
                if (count <= 2)
                    out += count == 1 ? std::to_string(day_) : TwoDigits(day_);
                else if (count <= 4)
                    out += kDayNames[dayOfWeek_ - 1];
                else if (depth == 0)
                    Append(count == 5 ? kShortDateFormat : kLongDateFormat, out, depth + 1);
                break;
            case 'H': {
                takeRun();
                int h = hour_;
                // On the 12-hour clock, 0 shows as 12 and 13..23 show as 1..11.
                if (Uses12HourClock(format, i + count)) h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                out += count == 1 ? std::to_string(h) : TwoDigits(h);
                break;
            }
            case 'N':
                takeRun();
                out += count == 1 ? std::to_string(minute_) : TwoDigits(minute_);
                break;
            case 'S':
                takeRun();
                out += count == 1 ? std::to_string(second_) : TwoDigits(second_);
                break;
            case 'Z':
                takeRun();
                // z and zz give the milliseconds unpadded; zzz or more give three digits.
                out += count < 3 ? std::to_string(msec_) : Padded(msec_, 3);
                break;
            case 'T':
                takeRun();
                if (depth == 0) Append(count == 1 ? kShortTimeFormat : kLongTimeFormat, out, depth + 1);
                break;
            case 'C':
                takeRun();
                if (depth == 0) {
                    Append(kShortDateFormat, out, depth + 1);
                    // Example: noon gives the date followed by " 12:00:00", while midnight gives
                    // the date alone.
                    if (hasTime_) {
                        out += ' ';
                        Append(kLongTimeFormat, out, depth + 1);
                    }
                }
                break;
            case 'A':
                if (StartsWithNoCase(format, i, "am/pm")) {
                    // The letters of the pattern itself, so "am/pm" gives "am" or "pm".
                    out.append(format.substr(hour_ >= 12 ? i + 3 : i, 2));
                    count = 5;
                } else if (StartsWithNoCase(format, i, "a/p")) {
                    // a/p copies the pattern's own a or p, keeping its case.
                    out += format[hour_ >= 12 ? i + 2 : i];
                    count = 3;
                } else if (StartsWithNoCase(format, i, "ampm")) {
                    out += hour_ >= 12 ? "下午" : "上午";
                    count = 4;
                } else {
                    // A lone a that starts no marker is copied as it stands.
                    out += starter;
                }
                break;
            case '/':
                out += kDateSeparator;
                break;
            case ':':
                out += kTimeSeparator;
                break;
            case '"':
            case '\'': {
                // Scans by whole GBK characters, so a trail byte equal to the quote does not close
                // it. An unclosed quote copies the rest of the pattern and ends the walk: 'ab
                // gives "ab".
                size_t close = i + 1;
                while (close < format.size() && format[close] != starter) close += GbkCharLength(format, close);
                out.append(format.substr(i + 1, std::min(close, format.size()) - i - 1));
                count = close < format.size() ? close - i + 1 : format.size() - i;
                break;
            }
            default:
                out += starter;
                break;
            }
            i += count;
        }
    }

private:
    // An hour is on the 12-hour clock when the next "a" or "h" after it (outside quotes) starts
    // an am/pm marker, as the class library decides.
    static bool Uses12HourClock(std::string_view format, size_t pos) {
        // Double-byte characters are stepped over whole. Example: from after the h in "h:mm am/pm"
        // the scan meets "am/pm" and returns true; in "hh:nn" it finds nothing and returns false.
        char quote = 0;
        while (pos < format.size()) {
            size_t n = GbkCharLength(format, pos);
            char c = format[pos];
            if (n == 1) {
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == 'a' || c == 'A') {
                    return StartsWithNoCase(format, pos, "am/pm") || StartsWithNoCase(format, pos, "a/p") ||
                           StartsWithNoCase(format, pos, "ampm");
                } else if (c == 'h' || c == 'H') {
                    return false;
                }
            }
            pos += n;
        }
        return false;
    }

    // Filled by the constructor; Append only reads these fields.
    int year_ = 0, month_ = 0, day_ = 0;
    int hour_ = 0, minute_ = 0, second_ = 0, msec_ = 0;
    int dayOfWeek_ = 1;
    bool hasTime_ = false;
};

}  // namespace

DateTime Now() {
    // The source is copied under the lock and called after the lock is released. A slow source
    // therefore does not hold up SetClock, and a source that itself calls Now or SetClock cannot
    // deadlock on the non-recursive mutex.
    std::function<DateTime()> source;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        source = ClockSource();
    }
    // An empty function, which is what ResetClock leaves, falls back to the real clock.
    return source ? source() : RealNow();
}

DateTime Time() {
    DateTime now = Now();
    // Example: 45000.75 gives 0.75, which is 18:00.
    return now - std::floor(now);
}

DateTime Date() { return std::floor(Now()); }

void SetClock(std::function<DateTime()> source) {
    std::lock_guard<std::mutex> lock(ClockMutex());
    ClockSource() = std::move(source);
}

void ResetClock() { SetClock(nullptr); }

DateTime EncodeDate(int year, int month, int day) {
    // The month is checked before DaysInMonth indexes with it. Example: EncodeDate(1970, 1, 1)
    // gives 0 + 25569.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw Error("Invalid argument to date encode");
    return static_cast<DateTime>(DaysFromCivil(year, month, day) + kUnixEpochDays);
}

DateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || msec < 0 ||
        msec >= 1000)
        throw Error("Invalid argument to time encode");
    // Example: 12:00:00.000 is 43200000 ms, which gives 0.5. The largest sum, 86399999, fits in an
    // int.
    return static_cast<DateTime>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMsPerDay;
}

void DecodeDate(DateTime dt, int& year, int& month, int& day) {
    int64_t days = 0;
    int64_t ms = 0;
    SplitTimeStamp(dt, days, ms);
    // Because days go towards zero, -1.25 decodes as 1899-12-29, and DecodeTime gives it 6:00.
    CivilFromDays(days - kUnixEpochDays, year, month, day);
}

void DecodeTime(DateTime dt, int& hour, int& minute, int& second, int& msec) {
    int64_t days = 0;
    int64_t ms = 0;
    SplitTimeStamp(dt, days, ms);
    // Example: 45296789 ms gives 12:34:56.789.
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(DateTime dt) {
    int64_t days = 0;
    int64_t ms = 0;
    SplitTimeStamp(dt, days, ms);
    // Example: 0.0, which is 1899-12-30, gives 693594 % 7 = 6 and so returns 7.
    int64_t stamp = days + kDateDelta;
    int64_t rest = stamp % 7;
    // The C++ % operator keeps the dividend's sign, so negative stamps are brought back into 0..6.
    if (rest < 0) rest += 7;
    return static_cast<int>(rest) + 1;
}

DateTime StrToTime(std::string_view text) {
    std::string t = Trim(text);
    auto fail = [&]() -> DateTime { throw Error("'" + std::string(text) + "' is not a valid time"); };
    // An optional am/pm marker at the end moves the hour onto the 24-hour clock.
    int pm = -1;
    std::string upper = UpperCase(t);
    // The marker is stripped before the digits are read: "1:05 pm" leaves "1:05" and sets pm.
    if (upper.size() >= 2 && (upper.compare(upper.size() - 2, 2, "AM") == 0 || upper.compare(upper.size() - 2, 2, "PM") == 0)) {
        pm = upper[upper.size() - 2] == 'P' ? 1 : 0;
        t = TrimRight(t.substr(0, t.size() - 2));
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    while (true) {
        // A fourth part is refused, leaving at most hours, minutes and seconds.
        if (count == 3) return fail();
        size_t start = i;
        int value = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - start < 4) value = value * 10 + (t[i++] - '0');
        // Empty parts fail: "", ":30" and "1::2" all throw.
        if (i == start) return fail();
        parts[count++] = value;
        if (i == t.size()) break;
        if (t[i] != kTimeSeparator) return fail();
        ++i;
    }
    // Hours and minutes are both required, so "12" alone throws.
    if (count < 2) return fail();
    int hour = parts[0];
    if (pm >= 0) {
        if (hour < 1 || hour > 12) return fail();
        // 12 AM becomes 0, 12 PM stays 12, and 1 PM becomes 13.
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    // Seconds stay 0 when only two parts were given.
    if (hour >= 24 || parts[1] >= 60 || parts[2] >= 60) return fail();
    return EncodeTime(hour, parts[1], parts[2]);
}

// No a follows the h run, so the hour is on the 24-hour clock: 0.5 gives "12:00:00".
std::string TimeToStr(DateTime t) { return FormatDateTime(kLongTimeFormat, t); }

std::string FormatDateTime(std::string_view pattern, DateTime dt) {
    std::string out;
    Formatter(dt).Append(pattern, out);
    return out;
}

}  // namespace base
