#include "Quorvale/Quorvale.hpp"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace Quorvale::detail {

std::size_t OnceKey::hash() const noexcept
{
    std::size_t seed = callable_.hash_code();
    for (const std::size_t part : {std::hash<std::uintptr_t>{}(function_), std::hash<int>{}(location_),
                                   value_.hash_code()})
        seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

std::string OnceKey::describe() const
{
    std::string text = "the value of " + value_type_->name();
    if (callable_ == typeid(void))
        return text + " under key " + std::to_string(location_);
    return text + " built by " + demangled_name(callable_.name());
}

namespace {

struct OnceKeyHash {
    std::size_t operator()(const OnceKey& key) const noexcept { return key.hash(); }
};

class OnceTable {
public:
    std::shared_ptr<Element> get(const OnceKey& key, const std::function<std::shared_ptr<Element>()>& build)
    {
        const auto me = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        for (;;) {
            auto found = entries_.find(key);
            if (found == entries_.end())
                break;
            if (!found->second.builder)
                return found->second.value;
            if (waits_for(*found->second.builder, me))
                throw std::logic_error("Once-cache: the constructor of " + key.describe() +
                                       " asked for that same value");
            waiting_.insert_or_assign(me, key);
            settled_.wait(lock);
            waiting_.erase(me);
        }
        entries_.emplace(key, Entry{nullptr, me});
        lock.unlock();

        std::shared_ptr<Element> value;
        try {
            value = build();
        } catch (...) {
            // Nothing is cached; a waiting thread builds the value itself.
            settle([&] { entries_.erase(key); });
            throw;
        }
        settle([&] {
            auto& entry = entries_.at(key);
            entry.value = value;
            entry.builder.reset();
        });
        return value;
    }

private:
    struct Entry {
        std::shared_ptr<Element> value;
        std::optional<std::thread::id> builder; // set while the value is being built
    };

    template <class Change> void settle(Change change)
    {
        {
            std::lock_guard lock(mutex_);
            change();
        }
        settled_.notify_all();
    }

    // Whether waiting for a value that `builder` is building would wait, through the
    // values that the builders wait for in turn, for `me`. Every thread checks this before
    // it waits, so the waits never form a cycle and the walk ends.
    bool waits_for(std::thread::id builder, std::thread::id me) const
    {
        for (auto thread = builder;;) {
            if (thread == me)
                return true;
            auto waiting = waiting_.find(thread);
            if (waiting == waiting_.end())
                return false;
            auto entry = entries_.find(waiting->second);
            if (entry == entries_.end() || !entry->second.builder)
                return false;
            thread = *entry->second.builder;
        }
    }

    std::mutex mutex_;
    std::condition_variable settled_;
    std::unordered_map<OnceKey, Entry, OnceKeyHash> entries_;
    std::unordered_map<std::thread::id, OnceKey> waiting_; // the key each waiting thread waits for
};

OnceTable& table()
{
    // Never destroyed: cached values live until the process ends, after every static.
    static auto* const instance = new OnceTable;
    return *instance;
}

} // namespace

std::shared_ptr<Element> once_element(const OnceKey& key, const std::function<std::shared_ptr<Element>()>& build)
{
    return table().get(key, build);
}

} // namespace Quorvale::detail
