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

// "h:mm[:ss]" to a fraction of a day; throws base::Error on text that is not a time.
DateTime StrToTime(std::string_view text);
// The long time format.
std::string TimeToStr(DateTime t);
// A date-time pattern (GBK text) in the class library's notation.
std::string FormatDateTime(std::string_view pattern, DateTime dt);

}  // namespace base
