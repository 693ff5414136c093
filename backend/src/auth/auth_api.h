#pragma once
// /auth/v1: accounts, sessions and tokens, answering in the shapes the client library reads.
#include "gateway.h"

namespace mizanet::backend {

HttpResponse handle_auth(const Gateway& gw, const HttpRequest& req);

}  // namespace mizanet::backend
