#pragma once

namespace net {

// Requests under way at once to one scheme, host and port, as browsers allow.
inline constexpr int kMaxConnectionsPerHost = 6;
// Requests under way at once in all.
inline constexpr int kMaxConnections = 16;

} // namespace net
