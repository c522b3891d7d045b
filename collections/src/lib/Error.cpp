#include "Quorvale/Error.hpp"

namespace Quorvale {

// Keeps the domain, code and message that make up an error.
Error::Error(std::string domain, int code, std::string message)
    : domain_(std::move(domain)), code_(code), message_(std::move(message))
{
}

} // namespace Quorvale
