#pragma once
// Reads the exposed schema (`public`) from PostgreSQL's catalog.
#include "common/result.h"
#include "db/pg.h"
#include "rest/schema.h"

namespace mizanet::backend {

Result<rest::Schema> read_catalog(PgConnection& conn);

}  // namespace mizanet::backend
