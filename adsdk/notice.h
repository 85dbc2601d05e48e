#pragma once
// A notice of the ads SDK: listeners added and removed by id, raised in the order they were added.
// A raise works on the list as it was when it began.
#include <functional>
#include <utility>
#include <vector>

namespace adsdk {

template <class... A>
class Notice {
public:
    using Listener = std::function<void(A...)>;

    int Add(Listener l) {
        listeners_.emplace_back(++next_, std::move(l));
        return next_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
    }
    void Raise(A... args) const {
        auto copy = listeners_;
        for (auto& [id, l] : copy)
            if (l) l(args...);
    }
    int count() const { return int(listeners_.size()); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

}  // namespace adsdk
