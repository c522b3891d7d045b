#pragma once
// One answer of a generator callback: a value, a skip or the end.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "../Object.hpp"
#include "GeneratorResultType.hpp"

namespace Quorvale::Generators {

template <class T> class GeneratorResult : public Object {
public:
    QUORVALE_TYPE("QuorvaleGeneratorsGeneratorResult", Object)

    GeneratorResult(std::optional<T> item, GeneratorResultType type) : result_(type), value_(std::move(item)) {}

    static std::shared_ptr<GeneratorResult> item(T item)
    {
        return std::make_shared<GeneratorResult>(std::move(item), GeneratorResultType::VALUE);
    }
    // The end when `item` is nothing (or a null object), else the value.
    static std::shared_ptr<GeneratorResult> end_if_null(std::optional<T> item)
    {
        return of_or(std::move(item), GeneratorResultType::END);
    }
    // A skip when `item` is nothing (or a null object), else the value.
    static std::shared_ptr<GeneratorResult> skip_if_null(std::optional<T> item)
    {
        return of_or(std::move(item), GeneratorResultType::SKIP);
    }
    static std::shared_ptr<GeneratorResult> end()
    {
        return std::make_shared<GeneratorResult>(std::nullopt, GeneratorResultType::END);
    }
    static std::shared_ptr<GeneratorResult> skip()
    {
        return std::make_shared<GeneratorResult>(std::nullopt, GeneratorResultType::SKIP);
    }

    GeneratorResultType get_result() const noexcept { return result_; }
    void set_result(GeneratorResultType result) noexcept { result_ = result; }
    const std::optional<T>& get_value() const noexcept { return value_; }
    void set_value(std::optional<T> value) { value_ = std::move(value); }

private:
    static std::shared_ptr<GeneratorResult> of_or(std::optional<T> item, GeneratorResultType otherwise)
    {
        bool nothing = !item.has_value();
        if constexpr (requires(const T& value) { value == nullptr; })
            nothing = nothing || *item == nullptr;
        if (nothing)
            return std::make_shared<GeneratorResult>(std::nullopt, otherwise);
        return std::make_shared<GeneratorResult>(std::move(item), GeneratorResultType::VALUE);
    }

    GeneratorResultType result_;
    std::optional<T> value_;
};

} // namespace Quorvale::Generators

namespace Quorvale {

// Gives the next result of a generator sequence.
template <class T> using GeneratorDelegate = std::function<std::shared_ptr<Generators::GeneratorResult<T>>()>;

} // namespace Quorvale
