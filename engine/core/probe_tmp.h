/*
 * Prints timestamped labels to stderr if PROBE is in the environment at the first call.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <time.h>
inline void PROBE(const char* what) {
    static bool on = std::getenv("PROBE") != nullptr;
    if (!on) return;
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "PROBE %.3f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, what);
}
