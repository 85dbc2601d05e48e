#pragma once
// Local date and time, overridable so that date-dependent code can be tested.
#include <chrono>
#include <functional>

namespace engine {

struct DateTime {
    int year, month, day, hour, minute, second;  // month 1..12, day 1..31
    int dayOfWeek;                               // 0 = Sunday
    std::chrono::system_clock::time_point point;
    DateTime addSeconds(double s) const;
};

DateTime localNow();
// Replaces the clock (tests); an empty function restores the system clock.
void setClock(std::function<std::chrono::system_clock::time_point()> now);

}  // namespace engine
