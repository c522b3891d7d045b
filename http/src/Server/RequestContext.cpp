#include "RequestContext.hpp"

namespace Harrowick::detail {

RequestContext::RequestContext(MHD_Connection* connection_, std::string target_, size_t upload_limit,
                               const std::atomic<bool>& stopping)
    : connection(connection_), target(std::move(target_)), upload_limit_(upload_limit), stopping_(stopping)
{
}

RequestContext::~RequestContext() { taken_.disconnect(); }

void RequestContext::watch_body()
{
    if (watching_body_)
        return;
    watching_body_ = true;
    // Weak: the body would otherwise keep its own context alive.
    std::weak_ptr<RequestContext> weak = weak_from_this();
    taken_ = body->on_taken.connect([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        std::lock_guard guard(self->lock_);
        if (self->upload_waiting_ && self->body->get_queued_bytes() < self->upload_limit_) {
            self->upload_waiting_ = false;
            self->resume_locked();
        }
    });
}

RequestContext::Upload RequestContext::receive(std::span<const uint8_t> data)
{
    if (body->is_discarded())
        return Upload::TAKEN;
    if (body->get_queued_bytes() < upload_limit_) {
        body->write(data);
        return Upload::TAKEN;
    }
    std::lock_guard guard(lock_);
    if (finished_) {
        // Nobody reads before the answer: keep no more of the body.
        body->discard();
        return Upload::TAKEN;
    }
    // Readers announce room under this lock from here on; one may have made room before.
    watch_body();
    if (body->get_queued_bytes() < upload_limit_) {
        body->write(data);
        return Upload::TAKEN;
    }
    if (stopping_)
        return Upload::REFUSED;
    MHD_suspend_connection(connection);
    suspended_ = true;
    upload_waiting_ = true;
    return Upload::SUSPENDED;
}

RequestContext::Reception RequestContext::request_reception_finished()
{
    body->complete();
    std::lock_guard guard(lock_);
    received_ = true;
    if (finished_)
        return Reception::RESPOND;
    if (stopping_)
        return Reception::REFUSED;
    // Suspended before the lock is released, so the handler side always answers on a
    // suspended connection.
    MHD_suspend_connection(connection);
    suspended_ = true;
    return Reception::SUSPENDED;
}

bool RequestContext::handler_finished()
{
    std::lock_guard guard(lock_);
    finished_ = true;
    if (upload_waiting_) {
        body->discard();
        upload_waiting_ = false;
        resume_locked();
        return false;
    }
    return received_ && alive_ && suspended_;
}

void RequestContext::resume()
{
    std::lock_guard guard(lock_);
    resume_locked();
}

void RequestContext::release_for_stop() { resume(); }

void RequestContext::closed()
{
    {
        std::lock_guard guard(lock_);
        alive_ = false;
    }
    body->close();
}

void RequestContext::resume_locked()
{
    if (alive_ && suspended_) {
        suspended_ = false;
        MHD_resume_connection(connection);
    }
}

} // namespace Harrowick::detail
