#pragma once
// The singly linked list: appends and prepends in constant time, takes elements off its
// start, removes by predicate. Every change holds the series' recursive mutex.
//
// Nodes are shared: a tracker holds the node it stands on, and a node taken out of the
// list keeps its link onward, so a traversal running beside removals never meets a
// freed node. The links themselves are read and written under the mutex.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Errors.hpp"
#include "../Interfaces/Collection.hpp"
#include "../Log.hpp"

namespace Quorvale::DataStructures {

template <class T> class Series : public virtual Collection<T> {
    struct Node;
    using Link = std::shared_ptr<Node>;

public:
    QUORVALE_TYPE("QuorvaleDataStructuresSeries", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>, Collection<T>)

    Series() = default;

    uint32_t get_length() override { return n_items_.load(); }
    std::optional<uint32_t> peek_count() override { return n_items_.load(); }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        std::lock_guard lock(mutex_);
        return std::make_unique<SeriesTracker>(shared_from(this), root_);
    }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

    std::vector<T> to_array() override
    {
        std::vector<T> result;
        result.reserve(n_items_.load());
        auto tracker = get_tracker();
        while (tracker->has_next())
            result.push_back(tracker->get_next());
        return result;
    }

    void add(const T& item) override
    {
        auto node = std::make_shared<Node>(item);
        std::lock_guard lock(mutex_);
        link_at_end(node, node, 1);
    }

    // The input is read while the mutex is held, into a chain that is linked in at the
    // end: a series that reads itself here sees only what it held before.
    void add_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Series::add_all", "items != NULL"))
            return;
        std::lock_guard lock(mutex_);
        auto chain = read_chain(*items);
        if (chain.first)
            link_at_end(chain.first, chain.last, chain.length);
    }

    void add_start(const T& item)
    {
        auto node = std::make_shared<Node>(item);
        std::lock_guard lock(mutex_);
        link_at_start(node, node, 1);
    }

    // Adding [a, b] at the start of [c] gives [a, b, c].
    void add_all_start(const std::shared_ptr<Enumerable<T>>& items)
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::Series::add_all_start", "items != NULL"))
            return;
        std::lock_guard lock(mutex_);
        auto chain = read_chain(*items);
        if (chain.first)
            link_at_start(chain.first, chain.last, chain.length);
    }

    // Takes the first element out; SequenceError NO_ELEMENTS on an empty series.
    T pop_start()
    {
        std::unique_lock lock(mutex_);
        if (!root_)
            throw SequenceError(SequenceError::Code::NO_ELEMENTS, "Series contains no elements");
        Link node = std::move(root_);
        root_ = node->next;
        if (!root_)
            end_.reset();
        n_items_.fetch_sub(1);
        // A tracker standing on the node still reads its element: move it only when no
        // one else holds the node.
        if (node.use_count() == 1)
            return std::move(node->value);
        return node->value;
    }

    void remove_first_where(const PredicateDelegate<T>& predicate) override { remove_items(predicate, true); }
    void remove_all_where(const PredicateDelegate<T>& predicate) override { remove_items(predicate, false); }

    void clear() override
    {
        Link released;
        {
            std::lock_guard lock(mutex_);
            released = std::move(root_);
            end_.reset();
            n_items_.store(0);
        }
    }

private:
    struct Node {
        explicit Node(const T& item) : value(item) {}
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        // Unlinks the nodes only this one holds one by one, so that freeing a long chain
        // does not recurse once per node.
        ~Node()
        {
            Link successor = std::move(next);
            while (successor && successor.use_count() == 1) {
                Link after = std::move(successor->next);
                successor = std::move(after);
            }
        }

        T value;
        Link next;
    };

    struct Chain {
        Link first, last;
        uint32_t length = 0;
    };

    class SeriesTracker final : public Tracker<T> {
    public:
        SeriesTracker(std::shared_ptr<Series> series, Link start) : series_(std::move(series)), current_(std::move(start))
        {
        }

        bool has_next() override { return current_ != nullptr; }

        T get_next() override
        {
            T value = current_->value;
            std::lock_guard lock(series_->mutex_);
            current_ = current_->next;
            return value;
        }

    private:
        std::shared_ptr<Series> series_;
        Link current_;
    };

    Chain read_chain(Enumerable<T>& items)
    {
        Chain chain;
        items.iterate([&](const T& element) {
            auto node = std::make_shared<Node>(element);
            if (chain.last)
                chain.last->next = node;
            else
                chain.first = node;
            chain.last = std::move(node);
            ++chain.length;
        });
        return chain;
    }

    void link_at_end(const Link& first, const Link& last, uint32_t length)
    {
        if (end_)
            end_->next = first;
        else
            root_ = first;
        end_ = last;
        n_items_.fetch_add(length);
    }

    void link_at_start(const Link& first, const Link& last, uint32_t length)
    {
        last->next = root_;
        root_ = first;
        if (!end_)
            end_ = last;
        n_items_.fetch_add(length);
    }

    // The predicate runs under the mutex. A removed node keeps its link onward for the
    // trackers that stand on it.
    void remove_items(const PredicateDelegate<T>& predicate, bool first_only)
    {
        std::lock_guard lock(mutex_);
        Link kept;
        Link node = root_;
        while (node) {
            Link following = node->next;
            if (predicate(node->value)) {
                if (kept)
                    kept->next = following;
                else
                    root_ = following;
                if (node == end_)
                    end_ = kept;
                n_items_.fetch_sub(1);
                if (first_only)
                    return;
            } else {
                kept = node;
            }
            node = std::move(following);
        }
    }

    std::recursive_mutex mutex_;
    Link root_;
    Link end_;
    // Read without the mutex by get_length and peek_count.
    std::atomic<uint32_t> n_items_{0};
};

} // namespace Quorvale::DataStructures
