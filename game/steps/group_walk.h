#pragma once
// The walk through a staged step's items, group by group, shared by the mixing steps. Items are
// numbered in the order the player adds them; `sizes` holds the sizes of the consecutive groups
// (one group of all items when empty). The walk keeps its place in the step's own editor fields
// (the current group, its first item, the first item after it), so scenes and tests that read
// those fields by name see one record.
//
// The step asks for the items of the current group one at a time. Once the count of accepted
// items reaches the group's end, the step calls finishGroup(), hides the group it returns, shows
// the next one its own way and calls enterNext(); after the last group it ends.
#include <vector>

class GroupWalk {
public:
    struct Range {  // item numbers from .. to-1
        int from = 0;
        int to = 0;
    };
    struct Change {
        int group = 0;      // the group just done
        bool last = false;  // no group follows it (then `next` is empty)
        Range done;         // its items
        Range next;         // the items of the group that follows
    };

    GroupWalk(const std::vector<int>& sizes, const char* sizesField, int& setCount, int& startIndx, int& endIndx)
        : sizes_(sizes), field_(sizesField), setCount_(setCount), startIndx_(startIndx), endIndx_(endIndx) {}
    GroupWalk(const GroupWalk&) = delete;
    GroupWalk& operator=(const GroupWalk&) = delete;

    // Starts at the current group (the first, for a fresh step) of a step with `itemCount` items;
    // returns the items from the first one up to the group's end.
    Range start(int itemCount);
    // Whether the current group is done once `accepted` items have been accepted.
    bool groupDone(int accepted) const { return accepted >= endIndx_; }
    // Counts the current group as done and says what follows.
    Change finishGroup();
    // Writes the group change to the debug log ("first / end" of the group just done).
    static void announce(const Change& change);
    // The items of the group after the current one.
    Range upcoming() const;
    // Makes that group the current one.
    void enterNext();

private:
    int size(int group) const;

    const std::vector<int>& sizes_;
    const char* field_;
    int& setCount_;
    int& startIndx_;
    int& endIndx_;
};
