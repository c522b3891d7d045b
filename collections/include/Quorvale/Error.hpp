#pragma once
// The base of every recoverable failure of the system: a domain, a code and a message.

#include <exception>
#include <string>
#include <string_view>

namespace Quorvale {

class Error : public std::exception {
public:
    Error(std::string domain, int code, std::string message);

    // The domain's identifier text ("quorvale-index-error-quark").
    const std::string& domain() const noexcept { return domain_; }
    int code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string domain_;
    int code_;
    std::string message_;
};

// One value of an error domain's code enumeration, with its registered names.
struct ErrorCodeInfo {
    int value;
    std::string_view name;
    std::string_view nick;
};

// An error domain: throw `DomainError<Tag>`, catch it by its alias (`IndexError`).
// Tag gives `Code` (an enum class), `domain` (the identifier text), `type_name` and
// `codes` (every value with its name and nick).
template <class Tag> class DomainError : public Error {
public:
    using Code = typename Tag::Code;

    DomainError(Code code, std::string message)
        : Error(std::string(Tag::domain), static_cast<int>(code), std::move(message))
    {
    }

    Code error_code() const noexcept { return static_cast<Code>(code()); }

    static constexpr std::string_view domain_name() noexcept { return Tag::domain; }
    static constexpr std::string_view type_name() noexcept { return Tag::type_name; }
    static constexpr const auto& codes() noexcept { return Tag::codes; }
};

} // namespace Quorvale
