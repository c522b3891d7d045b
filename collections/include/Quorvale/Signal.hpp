#pragma once
// A typed signal: handlers connected to it run, in connection order, on each emission.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quorvale {

template <class... Args> class Signal {
    struct Slot {
        uint64_t id;
        std::shared_ptr<const std::function<void(Args...)>> handler;
    };
    struct State {
        std::mutex lock;
        std::vector<Slot> slots;
        uint64_t next_id = 1;
    };

public:
    using Handler = std::function<void(Args...)>;

    // The handle of one connection. Dropping it keeps the handler connected.
    class Connection {
    public:
        Connection() = default;

        // Removes the handler; later emissions no longer call it.
        void disconnect()
        {
            if (auto state = state_.lock()) {
                std::lock_guard guard(state->lock);
                std::erase_if(state->slots, [this](const Slot& slot) { return slot.id == id_; });
            }
            state_.reset();
        }

    private:
        friend class Signal;
        Connection(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}

        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    Connection connect(Handler handler)
    {
        std::lock_guard guard(state_->lock);
        uint64_t id = state_->next_id++;
        state_->slots.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return Connection(state_, id);
    }

    // Calls every handler connected when the emission starts; a handler may connect or
    // disconnect others without affecting this emission.
    void emit(Args... args) const
    {
        std::vector<Slot> slots;
        {
            std::lock_guard guard(state_->lock);
            slots = state_->slots;
        }
        for (const Slot& slot : slots)
            (*slot.handler)(args...);
    }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Quorvale
