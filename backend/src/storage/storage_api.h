#pragma once
// /storage/v1: objects on disk under their database id; the database row decides, under the
// caller's role, who may write, read, sign or remove them.
#include "gateway.h"

namespace mizanet::backend {

HttpResponse handle_storage(const Gateway& gw, const HttpRequest& req);

// Files of objects whose rows are gone (after an account deletion).
void remove_object_files(const Gateway& gw, const std::vector<std::string>& ids);

}  // namespace mizanet::backend
