// The walk through a form's tab order, for the platforms that keep the order themselves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vcl {

// The next control after from (before it, backward) in order that isLive accepts, wrapping
// round; from may be outside the order, when the walk starts at its beginning (or end).
// nullptr when no control is live.
template <class Control, class IsLive>
Control *NextInTabOrder(const std::vector<Control *> &order, const Control *from, bool backward,
                        IsLive isLive)
{
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), from);
    std::ptrdiff_t index = at == order.end() ? (backward ? 0 : -1) : at - order.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (backward ? count - 1 : 1)) % count;
        Control *candidate = order[static_cast<std::size_t>(index)];
        if (isLive(candidate))
            return candidate;
    }
    return nullptr;
}

} // namespace vcl
