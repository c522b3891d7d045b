#pragma once
// Cuts its input into consecutive chunks of a fixed size, the last one possibly shorter.
// A chunk is read from the input when the consumer takes it, never ahead, and holds
// copies: it stays as it is whatever the input or the pass do afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../LambdaTracker.hpp"
#include "../Log.hpp"

namespace Quorvale::Modifiers {

template <class T> class Chunk final : public Enumerable<std::shared_ptr<Enumerable<T>>> {
public:
    using Piece = std::shared_ptr<Enumerable<T>>;

    QUORVALE_TYPE("QuorvaleModifiersChunk", Enumerable<Piece>)

    // `input` must be set and `chunk_size` above 0; create() checks both.
    Chunk(std::shared_ptr<Enumerable<T>> input, uint32_t chunk_size) : chunk_size_(chunk_size), input_(std::move(input))
    {
    }

    // A chunk size of 0 is refused: no chunk could ever take an element.
    static std::shared_ptr<Chunk> create(std::shared_ptr<Enumerable<T>> input, uint32_t chunk_size)
    {
        if (!detail::require(input != nullptr, "Quorvale::Modifiers::Chunk::create", "input != NULL")
            || !detail::require(chunk_size > 0, "Quorvale::Modifiers::Chunk::create", "chunk_size > 0"))
            return nullptr;
        return std::make_shared<Chunk>(std::move(input), chunk_size);
    }

    // Each chunk is a sealed series of copies.
    std::unique_ptr<Tracker<Piece>> get_tracker() override
    {
        std::shared_ptr<Tracker<T>> input = input_->get_tracker();
        return make_lambda_tracker([input] { return input->has_next(); },
                                   [input, size = chunk_size_]() -> Piece {
                                       auto series = std::make_shared<DataStructures::Series<T>>();
                                       for (uint32_t taken = 0; taken < size && input->has_next(); ++taken)
                                           series->add(input->get_next());
                                       return series->seal();
                                   });
    }

    // The input's count divided by the chunk size, rounded upwards.
    std::optional<uint32_t> peek_count() override
    {
        auto count = input_->peek_count();
        if (!count)
            return std::nullopt;
        return *count / chunk_size_ + (*count % chunk_size_ != 0 ? 1 : 0);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_single(*this, EnumerableCategory::COMPUTED, *input_);
    }

private:
    uint32_t chunk_size_;
    std::shared_ptr<Enumerable<T>> input_;
};

} // namespace Quorvale::Modifiers
