#pragma once
// The query part of a request target, split and percent-decoded in order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mizanet::backend {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

enum class Plus { Space, Literal };

// Percent-decoding; '+' is a space in query strings (form encoding, as URLSearchParams writes
// it) and a plain plus in paths. Nothing on a bad escape.
std::optional<std::string> percent_decode(std::string_view text, Plus plus = Plus::Space);
std::optional<QueryParams> parse_query_string(std::string_view query);

}  // namespace mizanet::backend
