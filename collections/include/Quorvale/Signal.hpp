#pragma once
// A small typed signal: handlers connect and get a handle that disconnects them.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <cstdint>

namespace Quorvale {

template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

private:
    struct State {
        std::mutex lock;
        std::map<uint64_t, Handler> handlers;
        uint64_t last_id = 0;
    };

public:
    // Disconnects its handler when destroyed or when disconnect() is called.
    class Connection {
    public:
        Connection() = default;
        Connection(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
        Connection(Connection&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) {}
        Connection& operator=(Connection&& other) noexcept
        {
            disconnect();
            state_ = std::move(other.state_);
            id_ = other.id_;
            return *this;
        }
        ~Connection() { disconnect(); }

        void disconnect()
        {
            if (auto state = state_.lock()) {
                std::lock_guard guard(state->lock);
                state->handlers.erase(id_);
            }
            state_.reset();
        }

    private:
        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Connection connect(Handler handler)
    {
        std::lock_guard guard(state_->lock);
        uint64_t id = ++state_->last_id;
        state_->handlers.emplace(id, std::move(handler));
        return Connection(state_, id);
    }

    // Calls every handler connected now, in connection order, outside the lock.
    void emit(Args... args) const
    {
        std::map<uint64_t, Handler> handlers;
        {
            std::lock_guard guard(state_->lock);
            handlers = state_->handlers;
        }
        for (auto& [id, handler] : handlers)
            handler(args...);
    }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Quorvale
