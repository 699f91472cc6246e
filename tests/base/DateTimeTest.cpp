/*
 * Checks the date and time helpers, where a DateTime is a day count from 1899-12-30 and the time
 * of day is the fraction. Encoding and decoding must agree at the last millisecond of a day.
 * Parsing and printing of times must keep fixed rules on range and sign. FormatDateTime must
 * render Chinese date names and 12-hour times. The clock that Now, Date and Time read can be
 * replaced by a fixed source and then restored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/DateTime.h"
#include "base/Error.h"

namespace {

using base::DateTime;
using base::EncodeDate;
using base::EncodeTime;

// 1899-12-30 is day 0, so 1900-01-01 is 2.0: one day to the 31st and one more to the 1st. In the
// weekday table, 1899-12-30 gives 7 and 2026-12-13 gives 1.
TEST(DateTime, DaysCountFrom18991230) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2026, 12, 15), 46371.0);
    struct Case {
        int y, m, d, dayOfWeek;
    };
    const Case cases[] = {{1899, 12, 30, 7}, {2000, 2, 29, 3}, {2026, 12, 15, 3}, {2026, 12, 13, 1}, {1999, 12, 31, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        // Adding 23:59:59.999 checks that decoding takes the whole-day part and never rounds up
        // into the next date.
        DateTime dt = EncodeDate(c.y, c.m, c.d) + EncodeTime(23, 59, 59, 999);
        int y = 0, m = 0, d = 0;
        base::DecodeDate(dt, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(base::DayOfWeek(dt), c.dayOfWeek);
    }
    // Invalid input throws base::Error instead of wrapping: 2026 has no 29 February, and hour 24
    // is out of range.
    EXPECT_THROW(EncodeDate(2026, 2, 29), base::Error);
    EXPECT_THROW(EncodeTime(24, 0, 0), base::Error);
}

TEST(DateTime, DecodeTimeRoundsToTheMillisecond) {
    int h = 0, n = 0, s = 0, ms = 0;
    // 19:05 plus 15 minutes minus 19:05 is not exactly 15 minutes in floating point.
    DateTime start = EncodeDate(2026, 12, 15) + EncodeTime(19, 5, 0);
    // Decoding rounds to the nearest millisecond; truncating would give 0:14:59 and 999 ms
    // whenever the difference falls just short.
    base::DecodeTime(start + EncodeTime(0, 15, 0) - start, h, n, s, ms);
    EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{0, 15, 0, 0}));
    // Rounding stops at milliseconds: 999 stays 999 and does not carry into a new second.
    base::DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{23, 59, 59, 999}));
}

TEST(StrToTime, HoursMinutesAndOptionalSeconds) {
    const std::pair<const char*, DateTime> good[] = {
        {"00:15:00", EncodeTime(0, 15, 0)},
        {"0:15", EncodeTime(0, 15, 0)},
        {" 23:59:59 ", EncodeTime(23, 59, 59)},
        {"7:05:09", EncodeTime(7, 5, 9)},
        {"12:30 AM", EncodeTime(0, 30, 0)},
        {"12:10 pm", EncodeTime(12, 10, 0)},
        {"7:05 PM", EncodeTime(19, 5, 0)},
    };
    for (const auto& [text, value] : good) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base::StrToTime(text), value);
    }
    // Each bad text breaks one rule: a missing colon ("15"), an hour past 23, a minute or second
    // past 59, more than three fields, an empty field, a 12-hour time above 12, or trailing
    // characters.
    const char* bad[] = {"", "abc", "15", "25:00", "1:60", "1:00:60", "1:2:3:4", "1::2", "13:00 PM", "1:00x"};
    for (const char* text : bad) EXPECT_THROW(base::StrToTime(text), base::Error) << text;
}

TEST(TimeToStr, LongTimeFormat) {
    // end is 19:20:00.250. Subtracting 19:05:01.250 from it gives 14 minutes 59 seconds, and
    // subtracting 19:20:03.250 gives minus three seconds.
    DateTime end = EncodeTime(19, 5, 0, 250) + base::StrToTime("00:15:00");
    const std::pair<DateTime, const char*> cases[] = {
        {EncodeTime(0, 14, 59), "0:14:59"},
        {end - (EncodeTime(19, 5, 1, 250)), "0:14:59"},
        {EncodeTime(0, 15, 0), "0:15:00"},
        {EncodeTime(23, 5, 9), "23:05:09"},
        {0.0, "0:00:00"},
        // A day or more: only the time of day shows.
        {1.5, "12:00:00"},
        {EncodeDate(2026, 12, 15) + EncodeTime(7, 8, 9), "7:08:09"},
        // Past the end of the period the difference is negative; its size shows, without a sign,
        // as the class library renders a negative time.
        {end - (EncodeTime(19, 20, 3, 250)), "0:00:03"},
        {-EncodeTime(1, 2, 3), "1:02:03"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base::TimeToStr(value), text);
    }
}

// The sign-in dialog's date line.
const char kDateLinePattern[] = "\" 日期/时间：\" dddddd,  ddd,  hh:mm AM/PM";

// "dddddd" gives the long date with 年月日 and no leading zeros, and "ddd" gives the short weekday.
// "hh:mm AM/PM" gives a zero-padded 12-hour clock: 19:05 is 07:05 PM, 0:30 is 12:30 AM, and 12:10
// is 12:10 PM.
TEST(FormatDateTime, TheDateLine) {
    const std::pair<DateTime, const char*> cases[] = {
        {EncodeDate(2026, 12, 15) + EncodeTime(19, 5, 0), " 日期/时间： 2026年12月15日,  星期二,  07:05 PM"},
        {EncodeDate(2026, 12, 13) + EncodeTime(0, 30, 0), " 日期/时间： 2026年12月13日,  星期日,  12:30 AM"},
        {EncodeDate(2027, 1, 2) + EncodeTime(12, 10, 59), " 日期/时间： 2027年1月2日,  星期六,  12:10 PM"},
        {EncodeDate(2026, 12, 14) + EncodeTime(11, 59, 0), " 日期/时间： 2026年12月14日,  星期一,  11:59 AM"},
        {EncodeDate(2026, 12, 14) + EncodeTime(9, 7, 0), " 日期/时间： 2026年12月14日,  星期一,  09:07 AM"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base::FormatDateTime(kDateLinePattern, value), text);
    }
}

TEST(FormatDateTime, OtherPatterns) {
    // The 42 ms are there for "zzz", which pads them to three digits.
    DateTime dt = EncodeDate(2026, 3, 5) + EncodeTime(19, 5, 7, 42);
    // "/" in a pattern prints the date separator, here "-". "c" gives the short date followed by
    // the long time.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-mm-dd hh:nn:ss", "2026-03-05 19:05:07"},
        {"yy m d h:m:s", "26 3 5 19:5:7"},   // "m" right after an hour is the minutes
        {"hh:mm am/pm", "07:05 pm"},
        {"h a/p", "7 p"},
        {"hh 'h' mm", "19 h 05"},            // a quoted literal between keeps "mm" the minutes
        {"d/m/yyyy", "5-3-2026"},
        {"dddd", "星期四"},
        {"ddddd", "2026-3-5"},
        {"mmmm", "三月"},
        {"c", "2026-3-5 19:05:07"},
        {"tt zzz", "19:05:07 042"},
        {"\"yyyy\" 'dd' 年", "yyyy dd 年"},
    };
    for (const auto& [pattern, text] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(base::FormatDateTime(pattern, dt), text);
    }
}

TEST(Clock, ASourceReplacesTheRealClock) {
    DateTime fixed = EncodeDate(2026, 12, 15) + EncodeTime(23, 50, 0);
    // The source serves every call of Now, Date and Time until ResetClock runs, so the test resets
    // it at the end and later tests see the real clock.
    base::SetClock([fixed] { return fixed; });
    EXPECT_EQ(base::Now(), fixed);
    // Date keeps only the whole days and Time only the fraction, so 23:50 comes back within
    // floating-point rounding.
    EXPECT_EQ(base::Date(), EncodeDate(2026, 12, 15));
    EXPECT_NEAR(base::Time(), EncodeTime(23, 50, 0), 1e-9);
    // A period started at 23:50 ends past the last time of day: never reached by Time().
    EXPECT_GT(base::Time() + base::StrToTime("00:15:00"), 1.0);
    base::ResetClock();
    EXPECT_GT(base::Now(), EncodeDate(2024, 1, 1));
    EXPECT_LT(base::Time(), 1.0);
    EXPECT_GE(base::Time(), 0.0);
}

}  // namespace
