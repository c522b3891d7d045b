#pragma once
// An ordered multiset: a red-black tree in which the elements that compare equal share
// one node, kept there in arrival order. Its traversal is therefore a stable sort.
//
// It takes no lock; a traversal reads the nodes directly, so the series must not change
// while one of its trackers is in use.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "../Delegates.hpp"
#include "../Enumerable.hpp"
#include "../EnumerableCategory.hpp"
#include "../EnumerableInfo.hpp"
#include "../Interfaces/Collection.hpp"
#include "../Log.hpp"
#include "../Operators/Comparison.hpp"
#include "../Operators/Equality.hpp"
#include "../Tracker.hpp"

namespace Quorvale::detail {
template <class T> struct SortedSeriesInspector;
} // namespace Quorvale::detail

namespace Quorvale::DataStructures {

template <class T> class SortedSeries final : public virtual Collection<T> {
    struct SeriesNode {
        bool is_red = true;
        // The run of values equal to the node's key (its first value), in arrival order.
        std::vector<T> values;
        SeriesNode* left_child = nullptr;
        SeriesNode* right_child = nullptr;
        SeriesNode* parent = nullptr; // none for the root, never the sentinel
    };

public:
    QUORVALE_TYPE("QuorvaleDataStructuresSortedSeries", Enumerable<T>, Lot<T>, ReadOnlyCollection<T>, Collection<T>)

    // Walks the nodes in order and each node's run in arrival order, holding the series.
    class TreeTracker final : public Tracker<T> {
    public:
        explicit TreeTracker(std::shared_ptr<SortedSeries> series) : series_(std::move(series))
        {
            node_ = series_->tree_minimum(series_->root_);
            next_node_ = series_->find_next_node(node_);
        }

        bool has_next() override { return value_index_ < node_->values.size() || next_node_ != nullptr; }

        T get_next() override
        {
            if (value_index_ >= node_->values.size()) {
                node_ = next_node_;
                value_index_ = 0;
                next_node_ = series_->find_next_node(node_);
            }
            return node_->values[value_index_++];
        }

    private:
        std::shared_ptr<SortedSeries> series_;
        SeriesNode* node_;
        SeriesNode* next_node_;
        size_t value_index_ = 0;
    };

    // A series ordered by the default comparison of T.
    SortedSeries() : SortedSeries(Operators::comparison<T>()) {}

    // A series ordered by `comparitor`: below zero when its first argument comes first.
    // Without one it takes the default comparison of T; a T without a default ordering
    // then logs the missing comparitor and keeps the arrival order.
    explicit SortedSeries(CompareDelegate<T> comparitor) : comparitor_(std::move(comparitor))
    {
        if (!comparitor_) {
            if constexpr (Operators::DefaultOrdered<T>) {
                comparitor_ = Operators::comparison<T>();
            } else {
                detail::precondition_failed("Quorvale::DataStructures::SortedSeries::SortedSeries",
                                            "comparitor != NULL");
                comparitor_ = [](const T&, const T&) { return 0; };
            }
        }
        nil_.is_red = false;
        nil_.left_child = &nil_;
        nil_.right_child = &nil_;
        root_ = &nil_;
    }

    ~SortedSeries() override { clear(); }

    SortedSeries(const SortedSeries&) = delete;
    SortedSeries& operator=(const SortedSeries&) = delete;

    // Stores a copy of `item` after the values that compare equal to it.
    void add(const T& item) override
    {
        ++n_items_;
        SeriesNode* parent = nullptr;
        int last = 0;
        for (SeriesNode* node = root_; node != &nil_;) {
            last = comparitor_(item, node->values.front());
            if (last == 0) {
                node->values.push_back(item);
                return;
            }
            parent = node;
            node = last < 0 ? node->left_child : node->right_child;
        }
        auto* node = new SeriesNode{true, {item}, &nil_, &nil_, parent};
        if (!parent)
            root_ = node;
        else if (last < 0)
            parent->left_child = node;
        else
            parent->right_child = node;
        if (!node->parent) {
            node->is_red = false;
            return;
        }
        if (!node->parent->parent)
            return;
        fix_insert(node);
    }

    // Adds every element of one pass over `items`, in order.
    void add_all(const std::shared_ptr<Enumerable<T>>& items) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::SortedSeries::add_all", "items != NULL"))
            return;
        items->iterate([this](const T& item) { add(item); });
    }

    // Removes the first value, in ascending order and arrival order among equals, that
    // `predicate` accepts.
    void remove_first_where(const PredicateDelegate<T>& predicate) override
    {
        std::vector<SeriesNode*> stack;
        SeriesNode* current = root_;
        while (!stack.empty() || current != &nil_) {
            if (current != &nil_) {
                stack.push_back(current);
                current = current->left_child;
                continue;
            }
            SeriesNode* node = stack.back();
            stack.pop_back();
            auto& values = node->values;
            for (size_t i = 0; i < values.size(); ++i) {
                if (predicate(values[i])) {
                    values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
                    --n_items_;
                    if (values.empty())
                        rb_delete_node(node);
                    return;
                }
            }
            current = node->right_child;
        }
    }

    // Removes every value that `predicate` accepts; it is asked once per value.
    void remove_all_where(const PredicateDelegate<T>& predicate) override
    {
        for (SeriesNode* node : nodes_in_order()) {
            std::vector<T> kept;
            for (auto&& value : node->values) {
                if (predicate(value))
                    --n_items_;
                else
                    kept.push_back(std::move(value));
            }
            node->values = std::move(kept);
            if (node->values.empty())
                rb_delete_node(node);
        }
    }

    // Removes the first value equal to `item` (the default equality of T without `equator`).
    void remove(const T& item, const EqualityDelegate<T>& equator = nullptr) override
    {
        const EqualityDelegate<T>& equal = equator ? equator : default_equality();
        remove_first_where([&](const T& element) { return equal(element, item); });
    }

    // Removes, for each element of `items`, the first value equal to it.
    void remove_all(const std::shared_ptr<Enumerable<T>>& items, const EqualityDelegate<T>& equator = nullptr) override
    {
        if (!detail::require(items != nullptr, "Quorvale::DataStructures::SortedSeries::remove_all", "items != NULL"))
            return;
        items->iterate([&](const T& item) { remove(item, equator); });
    }

    // Frees every node, walking the tree in post-order without recursion.
    void clear() override
    {
        std::vector<SeriesNode*> stack;
        SeriesNode* current = root_;
        SeriesNode* last_visited = nullptr;
        while (!stack.empty() || current != &nil_) {
            if (current != &nil_) {
                stack.push_back(current);
                current = current->left_child;
                continue;
            }
            SeriesNode* top = stack.back();
            if (top->right_child != &nil_ && top->right_child != last_visited) {
                current = top->right_child;
            } else {
                stack.pop_back();
                last_visited = top;
                delete top;
            }
        }
        root_ = &nil_;
        n_items_ = 0;
    }

    // The number of values (not of nodes).
    uint32_t get_length() override { return n_items_; }

    std::unique_ptr<Tracker<T>> get_tracker() override
    {
        if (root_ == &nil_)
            return std::make_unique<EmptyTracker>();
        return std::make_unique<TreeTracker>(shared_from(this));
    }

    std::optional<uint32_t> peek_count() override { return n_items_; }

    std::shared_ptr<EnumerableInfo> get_info() override
    {
        return EnumerableInfo::new_infer_ultimate(*this, EnumerableCategory::IN_MEMORY);
    }

private:
    friend struct detail::SortedSeriesInspector<T>;

    class EmptyTracker final : public Tracker<T> {
    public:
        bool has_next() override { return false; }
        T get_next() override { detail::fatal("Quorvale::DataStructures::SortedSeries: get_next past the end"); }
    };

    static const EqualityDelegate<T>& default_equality()
    {
        static const EqualityDelegate<T> equality = Operators::equality<T>();
        return equality;
    }

    SeriesNode* tree_minimum(SeriesNode* node)
    {
        while (node->left_child != &nil_)
            node = node->left_child;
        return node;
    }

    // The in-order successor, or none after the last node.
    SeriesNode* find_next_node(SeriesNode* node)
    {
        if (node->right_child != &nil_)
            return tree_minimum(node->right_child);
        while (node->parent && node == node->parent->right_child)
            node = node->parent;
        return node->parent;
    }

    std::vector<SeriesNode*> nodes_in_order()
    {
        std::vector<SeriesNode*> nodes;
        std::vector<SeriesNode*> stack;
        SeriesNode* current = root_;
        while (!stack.empty() || current != &nil_) {
            if (current != &nil_) {
                stack.push_back(current);
                current = current->left_child;
                continue;
            }
            current = stack.back();
            stack.pop_back();
            nodes.push_back(current);
            current = current->right_child;
        }
        return nodes;
    }

    void rotate_left(SeriesNode* x)
    {
        SeriesNode* y = x->right_child;
        x->right_child = y->left_child;
        if (y->left_child != &nil_)
            y->left_child->parent = x;
        replace_child(x, y);
        y->left_child = x;
        x->parent = y;
    }

    void rotate_right(SeriesNode* x)
    {
        SeriesNode* y = x->left_child;
        x->left_child = y->right_child;
        if (y->right_child != &nil_)
            y->right_child->parent = x;
        replace_child(x, y);
        y->right_child = x;
        x->parent = y;
    }

    // Puts `v` where `u` hangs from its parent (or at the root).
    void replace_child(SeriesNode* u, SeriesNode* v)
    {
        if (!u->parent)
            root_ = v;
        else if (u == u->parent->left_child)
            u->parent->left_child = v;
        else
            u->parent->right_child = v;
        v->parent = u->parent;
    }

    void fix_insert(SeriesNode* node)
    {
        while (node != root_ && node->parent->is_red) {
            SeriesNode* parent = node->parent;
            SeriesNode* grandparent = parent->parent;
            bool parent_is_left = parent == grandparent->left_child;
            SeriesNode* uncle = parent_is_left ? grandparent->right_child : grandparent->left_child;
            if (uncle->is_red) {
                parent->is_red = false;
                uncle->is_red = false;
                grandparent->is_red = true;
                node = grandparent;
                continue;
            }
            if (node == (parent_is_left ? parent->right_child : parent->left_child)) {
                node = parent;
                parent_is_left ? rotate_left(node) : rotate_right(node);
                parent = node->parent;
            }
            parent->is_red = false;
            grandparent->is_red = true;
            parent_is_left ? rotate_right(grandparent) : rotate_left(grandparent);
        }
        root_->is_red = false;
    }

    // Unlinks node `z`, whose run is empty, moving its successor node into its place so
    // that every other node stays where it is in memory.
    void rb_delete_node(SeriesNode* z)
    {
        if (z == &nil_)
            return;
        SeriesNode* y = z;
        bool removed_red = y->is_red;
        SeriesNode* x;
        if (z->left_child == &nil_) {
            x = z->right_child;
            replace_child(z, x);
        } else if (z->right_child == &nil_) {
            x = z->left_child;
            replace_child(z, x);
        } else {
            y = tree_minimum(z->right_child);
            removed_red = y->is_red;
            x = y->right_child;
            if (y->parent == z) {
                x->parent = y;
            } else {
                replace_child(y, x);
                y->right_child = z->right_child;
                y->right_child->parent = y;
            }
            replace_child(z, y);
            y->left_child = z->left_child;
            y->left_child->parent = y;
            y->is_red = z->is_red;
        }
        if (!removed_red)
            rb_delete_fixup(x);
        if (root_ != &nil_)
            root_->is_red = false;
        delete z;
    }

    void rb_delete_fixup(SeriesNode* x)
    {
        while (x != root_ && !x->is_red) {
            SeriesNode* parent = x->parent;
            bool x_is_left = x == parent->left_child;
            SeriesNode* w = x_is_left ? parent->right_child : parent->left_child;
            if (w->is_red) {
                w->is_red = false;
                parent->is_red = true;
                x_is_left ? rotate_left(parent) : rotate_right(parent);
                w = x_is_left ? parent->right_child : parent->left_child;
            }
            SeriesNode* near = x_is_left ? w->left_child : w->right_child;
            SeriesNode* far = x_is_left ? w->right_child : w->left_child;
            if (!near->is_red && !far->is_red) {
                w->is_red = true;
                x = parent;
                continue;
            }
            if (!far->is_red) {
                near->is_red = false;
                w->is_red = true;
                x_is_left ? rotate_right(w) : rotate_left(w);
                w = x_is_left ? parent->right_child : parent->left_child;
                far = x_is_left ? w->right_child : w->left_child;
            }
            w->is_red = parent->is_red;
            parent->is_red = false;
            if (far != &nil_)
                far->is_red = false;
            x_is_left ? rotate_left(parent) : rotate_right(parent);
            x = root_;
        }
        x->is_red = false;
    }

    SeriesNode nil_;
    SeriesNode* root_;
    CompareDelegate<T> comparitor_;
    uint32_t n_items_ = 0;
};

} // namespace Quorvale::DataStructures
