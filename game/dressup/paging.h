#pragma once
// Paging of a row of buttons by a breakup string: one decimal digit per page, in page order, each
// digit the number of buttons on that page ("44" is two pages of four, "422" three pages).
#include <string>
#include <vector>

namespace dressup {

// The first button of every page, followed by the total: the running sum of the digits ("53"
// gives 0, 5, 8). A character that is not a digit counts as an empty page.
std::vector<int> pageStarts(const std::string& breakup);

// Which arrows a page shows: the previous arrow on every page but the first, the next arrow on
// every page but the last. A single page shows neither.
struct Arrows {
    bool previous = false;
    bool next = false;
};
Arrows arrowsFor(int page, int pageCount);

}  // namespace dressup
