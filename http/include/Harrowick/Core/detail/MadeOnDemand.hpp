#pragma once
// An object that a request may carry, such as its table of query arguments or cookies:
// the one it was given, or, given none, one made the first time anyone asks for it (an
// empty one unless said otherwise). Most requests carry neither table, and a table costs
// a dozen allocations.

#include <memory>
#include <mutex>

namespace Harrowick::detail {

template <class T> class MadeOnDemand {
public:
    explicit MadeOnDemand(std::shared_ptr<T> given) : given_(given != nullptr), object_(std::move(given)) {}

    // Made at most once, whichever threads ask.
    const std::shared_ptr<T>& get() const
    {
        return get([] { return std::make_shared<T>(); });
    }
    // Made by `make` when not given, at most once.
    template <class Make> const std::shared_ptr<T>& get(Make&& make) const
    {
        if (!given_)
            std::call_once(made_, [&] { object_ = make(); });
        return object_;
    }

private:
    const bool given_;
    mutable std::once_flag made_;
    mutable std::shared_ptr<T> object_;
};

} // namespace Harrowick::detail
