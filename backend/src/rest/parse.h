#pragma once
// Stage 1: the query string into a Query. Pure; every refusal is a PGRST100 with a message
// that names the part it could not read.
#include <string_view>

#include "core/api_error.h"
#include "core/query_string.h"
#include "rest/query.h"

namespace mizanet::backend::rest {

Checked<Query> parse_query(const QueryParams& params);

// Pieces, exposed for their own tests.
Checked<std::vector<SelectItem>> parse_select(std::string_view text);
Checked<Condition> parse_filter_value(std::string_view column, std::string_view text);
Checked<Condition> parse_logic(bool is_or, bool negate, std::string_view text);
Checked<std::vector<OrderTerm>> parse_order(std::string_view text);

}  // namespace mizanet::backend::rest
