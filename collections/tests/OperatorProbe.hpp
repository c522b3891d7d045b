#pragma once
// Tables of operators with different element types: a Probe reaches what every
// operator has (a tracker, its count, its description) whatever it yields.

#include <Quorvale/Quorvale.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuorvaleTests {

struct Probe {
    std::function<void()> take_tracker; // takes a tracker and holds it until the next call
    std::function<std::optional<uint32_t>()> peek_count;
    std::function<std::shared_ptr<Quorvale::EnumerableInfo>()> info;
};

template <class S> Probe probe(std::shared_ptr<S> sequence)
{
    auto held = std::make_shared<std::shared_ptr<void>>();
    return {[sequence, held] {
                *held = std::shared_ptr<Quorvale::Tracker<typename S::element_type>>(sequence->get_tracker());
            },
            [sequence] { return sequence->peek_count(); }, [sequence] { return sequence->get_info(); }};
}

// The type names of the sources a description lists, in order.
inline std::vector<std::string> source_types(const std::shared_ptr<Quorvale::EnumerableInfo>& info)
{
    std::vector<std::string> names;
    info->get_sources()->iterate([&](const auto& source) { names.push_back(source->get_enumerable_type().name()); });
    return names;
}

} // namespace QuorvaleTests
