/*
 * Percent-decodes text and splits a query string into key/value pairs in their original order,
 * keeping duplicates. A bad escape in any key or value fails the whole parse.
 */
#include "core/query_string.h"

namespace mizanet::backend {
namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> percent_decode(std::string_view text, Plus plus) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In Space mode '+' becomes a space, while an escaped %2B still decodes to a literal '+'.
    if (c == '+' && plus == Plus::Space) {
      out.push_back(' ');
    } else if (c == '%') {
      // Two characters must follow the '%': "a%2" (size 3, i=1) fails because 1+2 >= 3, while
      // "%41" passes.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Any byte can result here, NUL included; no UTF-8 check is made.
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<QueryParams> parse_query_string(std::string_view query) {
  QueryParams params;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Empty pairs from "a=1&&b" or a trailing '&' are skipped.
    if (pair.empty()) continue;
    // Only the first '=' splits, so "a=b=c" gives ("a","b=c"), and a pair with no '=' such as
    // "flag" gets an empty value.
    const auto eq = pair.find('=');
    auto key = percent_decode(pair.substr(0, eq));
    auto value = percent_decode(eq == std::string_view::npos ? std::string_view{}
                                                             : pair.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    params.emplace_back(std::move(*key), std::move(*value));
  }
  return params;
}

}  // namespace mizanet::backend
