#pragma once
// Listener lists of the framework. Subscribing appends; unsubscribing removes the most recently
// added equal subscriber (nothing when absent); raising calls the subscribers in subscription
// order and works on the list as it was when the raise began, so subscribers attached or detached
// during a raise count from the next raise on.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvane::Common {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // A callback with an identity. Copies of a Subscriber are the same subscriber, so one handle
    // subscribed twice can be removed once; two Subscribers made from one callable are different.
    class Subscriber {
    public:
        Subscriber() = default;
        template <class F>
        requires std::invocable<F&, Args...> &&(!std::same_as<std::remove_cvref_t<F>, Subscriber>)Subscriber(F fn)
            : fn_(std::make_shared<const Callback>(std::move(fn))) {}

        // Refers to a subscriber without keeping it alive, so a subscriber can hold its own handle.
        class Weak {
        public:
            Weak() = default;
            Subscriber lock() const { return Subscriber(fn_.lock()); }

        private:
            friend class Subscriber;
            explicit Weak(std::weak_ptr<const Callback> fn) : fn_(std::move(fn)) {}
            std::weak_ptr<const Callback> fn_;
        };
        Weak weak() const { return Weak(fn_); }

        explicit operator bool() const { return fn_ && *fn_; }
        void operator()(Args... args) const { (*fn_)(std::forward<Args>(args)...); }
        friend bool operator==(const Subscriber&, const Subscriber&) = default;

    private:
        explicit Subscriber(std::shared_ptr<const Callback> fn) : fn_(std::move(fn)) {}
        std::shared_ptr<const Callback> fn_;
    };

    // Appends `s` (an empty subscriber is ignored) and returns it, to unsubscribe it later.
    Subscriber Subscribe(Subscriber s) {
        if (s) subscribers_.push_back(s);
        return s;
    }
    void Unsubscribe(const Subscriber& s) {
        auto last = std::find(subscribers_.rbegin(), subscribers_.rend(), s);
        if (last != subscribers_.rend()) subscribers_.erase(std::next(last).base());
    }
    Event& operator+=(Subscriber s) { return Subscribe(std::move(s)), *this; }
    Event& operator-=(const Subscriber& s) { return Unsubscribe(s), *this; }

    void Raise(Args... args) const {
        if (subscribers_.empty()) return;
        const std::vector<Subscriber> snapshot = subscribers_;
        for (const Subscriber& s : snapshot) s(args...);
    }

    std::size_t Count() const { return subscribers_.size(); }
    void Clear() { subscribers_.clear(); }

private:
    std::vector<Subscriber> subscribers_;
};

}  // namespace Orvane::Common
