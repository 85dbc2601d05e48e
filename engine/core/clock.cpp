/*
 * Converts time points to local calendar fields; the current one comes from a replaceable function
 * when set, else from the system clock.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

namespace {
std::function<std::chrono::system_clock::time_point()>& source() {
    static std::function<std::chrono::system_clock::time_point()> f;
    return f;
}

DateTime fromPoint(std::chrono::system_clock::time_point p) {
    std::time_t t = std::chrono::system_clock::to_time_t(p);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday, p};
}
}  // namespace

// Shifts the instant, not the fields, so 23:59:50 plus 20 rolls into the next day.
DateTime DateTime::addSeconds(double s) const {
    return fromPoint(point +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s)));
}

DateTime localNow() {
    auto& f = source();
    return fromPoint(f ? f() : std::chrono::system_clock::now());
}

void setClock(std::function<std::chrono::system_clock::time_point()> now) { source() = std::move(now); }

}  // namespace engine
