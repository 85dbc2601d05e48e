/*
 * Walks a list of items as consecutive index ranges, one per group, each ending before its `to`.
 * Call start(), then finishGroup() as each group ends, and enterNext() before working on the
 * following one.
 */
#include "game/steps/group_walk.h"

#include <string>

#include "engine/core/log.h"
#include "game/steps/step_support.h"

GroupWalk::Range GroupWalk::start(int itemCount) {
    // Without sizes, the whole list forms a single group.
    endIndx_ = sizes_.empty() ? itemCount : size(setCount_);
    return {0, endIndx_};
}

GroupWalk::Change GroupWalk::finishGroup() {
    ++setCount_;
    Change c;
    c.group = setCount_ - 1;
    c.last = setCount_ >= static_cast<int>(sizes_.size());
    if (c.last) {
        c.done = {startIndx_, endIndx_};
        return c;
    }
    // Sizes 3 and 2: the first finish gives done 0 to 3 and next 3 to 5.
    c.done = {endIndx_ - size(c.group), endIndx_};
    c.next = upcoming();
    return c;
}

void GroupWalk::announce(const Change& change) {
    engine::log::info(std::to_string(change.done.from) + " / " + std::to_string(change.done.to));
}

GroupWalk::Range GroupWalk::upcoming() const { return {endIndx_, endIndx_ + size(setCount_)}; }

void GroupWalk::enterNext() {
    const Range next = upcoming();
    startIndx_ = next.from;
    endIndx_ = next.to;
}

int GroupWalk::size(int group) const { return steps::entry(sizes_, group, field_); }
