/*
 * Reads the `Range` header into a zero-based offset and an optional row count, narrows that
 * against the query's own limit and offset, and turns the rows actually returned plus an optional
 * total into a status and `Content-Range` value. Parsing and intersecting run before the SQL;
 * range_answer runs after it.
 */
#include "rest/range.h"

#include <algorithm>
#include <charconv>

namespace mizanet::backend::rest {
namespace {

// Accepts only a whole, non-negative decimal. An empty string, trailing characters such as `12a`,
// a minus sign or an overflowing value all give nullopt.
std::optional<long long> number(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// `10-19` gives offset 10 and limit 10. `5-` gives offset 5 with no limit. `-5`, or a header with
// no dash, is refused because the part before the dash must be a number.
Checked<std::optional<RowRange>> parse_range_header(std::string_view text) {
  if (text.empty()) return std::optional<RowRange>{};
  const auto dash = text.find('-');
  const auto first = dash == std::string_view::npos ? std::nullopt : number(text.substr(0, dash));
  const std::string_view rest = dash == std::string_view::npos ? "" : text.substr(dash + 1);
  const auto last = rest.empty() ? std::nullopt : number(rest);
  if (!first || (!rest.empty() && !last)) {
    return api_error("PGRST100", "Range başlığı çözümlenemedi: " + std::string(text));
  }
  if (last && *last < *first) {
    return api_error("PGRST103", "Requested range not satisfiable",
                     "The lower boundary must be lower than or equal to the upper boundary");
  }
  RowRange range{*first, {}};
  if (last) range.limit = *last - *first + 1;
  return std::optional<RowRange>(range);
}

// Example: a = {10, limit 10} covers rows 10–19 and b = {15, no limit}, which gives offset 15, end
// 20 and limit 5. Ranges that do not meet give limit 0.
RowRange intersect(const RowRange& a, const RowRange& b) {
  RowRange out{std::max(a.offset, b.offset), {}};
  std::optional<long long> end;  // one past the last row
  for (const auto* r : {&a, &b}) {
    // The first range with a limit sets `end` to its own end, and any later one can only lower it.
    if (r->limit) end = std::min(end.value_or(r->offset + *r->limit), r->offset + *r->limit);
  }
  if (end) out.limit = std::max(0LL, *end - out.offset);
  return out;
}

RangeAnswer range_answer(long long offset, long long rows, long long total) {
  RangeAnswer answer;
  const std::string counted = total >= 0 ? std::to_string(total) : "*";
  answer.content_range =
      (rows > 0 ? std::to_string(offset) + "-" + std::to_string(offset + rows - 1) : "*") + "/" +
      counted;
  if (total < 0) return answer;
  // An offset exactly at the total is not refused: it gives no rows and, with a positive total, a
  // 206.
  if (offset > total) {
    answer.status = 416;
    answer.content_range = "*/" + counted;
    answer.error = api_error("PGRST103", "Requested range not satisfiable",
                             "An offset of " + std::to_string(offset) +
                                 " was requested, but there are only " + counted + " rows.");
  } else if (rows < total) {
    answer.status = 206;
  }
  return answer;
}

}  // namespace mizanet::backend::rest
