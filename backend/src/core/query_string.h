#pragma once
// The query part of a request target, split and percent-decoded in order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mizanet::backend {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Percent-decoding with '+' as a space (form encoding, as URLSearchParams writes it).
// Nothing on a bad escape.
std::optional<std::string> percent_decode(std::string_view text);
std::optional<QueryParams> parse_query_string(std::string_view query);

}  // namespace mizanet::backend
