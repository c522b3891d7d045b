#pragma once
// How deep arrays and objects may nest in what the library reads, converts and writes.

namespace Quorvale::Json::detail {

// json-glib reads and writes nested values by recursion, so a deeper value would end the
// process on a small stack; ten times what real documents use leaves room on 256 KiB.
inline constexpr unsigned max_nesting = 1000;

} // namespace Quorvale::Json::detail
