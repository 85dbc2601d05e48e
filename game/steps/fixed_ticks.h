#pragma once
// Ticks of a fixed 60 Hz game step, counted from the frame times. A stage that lasts a number of
// ticks takes the same time on any display: one tick a frame at 60 frames a second, one every
// other frame at 120, two a frame at 30.
class FixedTicks {
public:
    static constexpr double kRate = 60;

    // The ticks due after a frame of `deltaTime` seconds.
    int advance(float deltaTime) {
        carry_ += double(deltaTime) * kRate;
        // Frame times are float sums; a frame a hair short of a whole tick still makes one.
        int n = int(carry_ + kSlack);
        carry_ -= n;
        return n;
    }
    // Starts counting afresh (a stage begins).
    void reset() { carry_ = 0; }

private:
    static constexpr double kSlack = 1e-3;
    double carry_ = 0;
};
