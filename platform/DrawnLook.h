#pragma once

#include <tuple>

// The values a drawable component drew with when it was last looked at. Comparing them with the
// current ones tells whether it looks different, without any setter on the component's fields.
template <class... Values>
class DrawnLook {
public:
    // True when `now` differs from the look kept (or none is kept yet); the kept look becomes `now`.
    bool update(const std::tuple<const Values&...>& now) {
        if (kept_ && last_ == now) return false;
        last_ = now;
        kept_ = true;
        return true;
    }

private:
    std::tuple<Values...> last_{};
    bool kept_ = false;
};
