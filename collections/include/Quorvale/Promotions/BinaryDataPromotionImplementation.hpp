#pragma once
// The binary-data view: a forwarding sequence that presents any sequence of bytes as
// BinaryData. The library registers it, while it loads, as the class behind promoting a
// sequence to BinaryData, so promote_to<BinaryData>() of a plain byte sequence gives
// such a view over it (and of a byte buffer or composition, the object itself).

#include <cstdint>
#include <memory>

#include "../Promotion.hpp"
#include "../Proxy.hpp"
#include "BinaryData.hpp"

namespace Quorvale {

class BinaryDataPromotionImplementation : public Proxy<uint8_t>, public Promotion, public virtual BinaryData {
public:
    QUORVALE_TYPE("QuorvaleBinaryDataPromotionImplementation", Proxy<uint8_t>, Promotion, Equatable, Hashable,
                  BinaryData)
    QUORVALE_STICKY_OPERATIONS(BinaryData, uint8_t)

    // A view with no inner sequence yet.
    BinaryDataPromotionImplementation() = default;

    // True for unsigned bytes and types derived from them.
    bool can_wrap(const Type& elements) override;
    // Sets `enumerable` as the inner sequence and gives the view itself.
    std::shared_ptr<Object> wrap(const std::shared_ptr<Object>& enumerable) override;
    // A new view over `enumerable`; this view is unchanged.
    std::shared_ptr<BinaryData> adhere(std::shared_ptr<Enumerable<uint8_t>> enumerable) override;
    // The view itself.
    std::shared_ptr<BinaryData> passthrough() override;
};

} // namespace Quorvale
