#pragma once
// Which dish the house ad shows: the dishes in turn from the one after the dish shown last
// ("HouseAdDish"), skipping the dish the child has just cooked ("CurrMenu": ads come only after a
// dish is finished). The ad templates list their dish pictures in dish order; the game installs
// this as AdView::chooseCreative.
#include <cstddef>

size_t nextHouseAdDish(size_t count);
