#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace base {

// Days since 1899-12-30; the fraction is the time of day.
using DateTime = double;

// The current date and time, from the clock source (the real local clock unless replaced;
// the headless user-interface backend replaces it with its virtual clock).
DateTime Now();
// The current time of day: the fraction of Now().
DateTime Time();
// Today's date: the whole days of Now().
DateTime Date();
void SetClock(std::function<DateTime()> source);
void ResetClock();

DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int msec = 0);
void DecodeDate(DateTime dt, int& year, int& month, int& day);
void DecodeTime(DateTime dt, int& hour, int& minute, int& second, int& msec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(DateTime dt);

// "h:mm[:ss]" (optionally followed by AM or PM) to a fraction of a day; throws base::Error on
// text that is not a time.
DateTime StrToTime(std::string_view text);
// The long time format "h:mm:ss" (24-hour hours without a leading zero, e.g. "0:14:59"). Only
// the time of day shows, so a day or more wraps; a negative value shows its size without a
// sign, as the class library renders it (-3 seconds gives "0:00:03").
std::string TimeToStr(DateTime t);
// A date-time pattern (GBK text) in the class library's notation, with the Chinese (PRC)
// locale's names: quoted text verbatim; d dd ddd dddd (星期日..星期六) ddddd (yyyy-M-d) dddddd
// (yyyy年M月d日); m mm mmm mmmm (minutes right after an hour); yy yyyy; h hh (12-hour clock
// when the next "a" after it starts AM/PM, a/p or ampm); n nn s ss z zzz; t tt c; "/" is "-";
// AM/PM and a/p give the pattern's own letters; other characters verbatim.
std::string FormatDateTime(std::string_view pattern, DateTime dt);

}  // namespace base
