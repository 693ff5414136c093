#pragma once
// /rest/v1: runs the parse → plan → SQL stages, executes in one transaction under the
// caller's role and claims, and shapes the answer.
#include "gateway.h"

namespace mizanet::backend {

HttpResponse handle_rest(const Gateway& gw, const HttpRequest& req);

}  // namespace mizanet::backend
