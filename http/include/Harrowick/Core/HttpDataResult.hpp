#pragma once
// A response whose body is bytes held in memory, copied once at construction (the
// framework's own unchanging blocks are shared instead) and sent in one write however long.

#include <cstdint>
#include <memory>
#include <vector>

#include <Quorvale/Promotions/BinaryData.hpp>

#include "HttpResult.hpp"

namespace Harrowick {

namespace detail {
class ByteChunk;
}

class HttpDataResult : public HttpResult {
public:
    QUORVALE_TYPE("HarrowickHttpDataResult", HttpResult)

    // A copy of `data`: later changes to it do not reach the result. Null data gives an
    // empty body after logging "data != NULL".
    HttpDataResult(const std::shared_ptr<Quorvale::BinaryData>& data, StatusCode status);

    Task<void> send_body(std::shared_ptr<AsyncOutput> output) override;

protected:
    // Takes over `bytes` as the body.
    HttpDataResult(std::vector<uint8_t> bytes, StatusCode status);

private:
    HttpDataResult(StatusCode status, std::shared_ptr<detail::ByteChunk> chunk);

    std::shared_ptr<Quorvale::BinaryData> bytes_;
};

} // namespace Harrowick
