#pragma once
// Row ranges: the `Range` request header, its meeting with limit/offset, and the status and
// `Content-Range` of the answer.
#include <optional>
#include <string>
#include <string_view>

#include "core/api_error.h"

namespace mizanet::backend::rest {

struct RowRange {
  long long offset = 0;
  std::optional<long long> limit;  // none: to the end

  bool operator==(const RowRange&) const = default;
};

// `first-last` or `first-`; an empty header is no range.
Checked<std::optional<RowRange>> parse_range_header(std::string_view text);

// The rows both ranges ask for.
RowRange intersect(const RowRange& a, const RowRange& b);

struct RangeAnswer {
  int status = 200;
  std::string content_range;
  std::optional<ApiError> error;  // the offset lies past the last row
};

// `total` is negative when it was not counted; without it every answer is a plain 200.
RangeAnswer range_answer(long long offset, long long rows, long long total);

}  // namespace mizanet::backend::rest
