/*
 * Computes page starts and arrow visibility without keeping any state; an empty breakup string
 * gives the single entry 0.
 */
#include "game/dressup/paging.h"

namespace dressup {

std::vector<int> pageStarts(const std::string& breakup) {
    std::vector<int> starts{0};
    for (char c : breakup) starts.push_back(starts.back() + (c >= '0' && c <= '9' ? c - '0' : 0));
    return starts;
}

Arrows arrowsFor(int page, int pageCount) { return {page > 0, page + 1 < pageCount}; }

}  // namespace dressup
