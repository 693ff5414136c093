/*
 * Serves the /storage/v1/ routes: upload, download, delete, signing a download token, and
 * downloading with that token. Object metadata lives in storage.objects, and each object's bytes
 * live in a file under the storage layout, named by the row id. Apart from token downloads, every
 * database step runs through as_caller. That sets the caller's role and JWT claims inside one
 * transaction, so the database's row policies decide what the caller may see or change. Uploads
 * write the file before the row commits, while deletes remove files only after the rows are gone.
 */
#include "storage/storage_api.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/jwt.h"
#include "core/password.h"
#include "core/query_string.h"
#include "storage/object_path.h"

namespace mizanet::backend {
namespace {

using nlohmann::json;

// Signed links last at most seven days (604800 seconds). A request for 1000000 seconds is cut to
// 604800.
constexpr std::int64_t kMaxSignedSeconds = 7 * 24 * 3600;

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Errors in the storage service's shape.
HttpResponse storage_error(int status, const std::string& error, const std::string& message) {
  return json_response(status, {{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

// Maps PostgreSQL SQLSTATE codes: 42501 (insufficient privilege) becomes 403, 23505 (unique
// violation) becomes 409, and 23503 (foreign key violation) becomes "Bucket not found". Any other
// code is logged and answered with a generic 500.
HttpResponse from_db(const PgError& e) {
  if (e.sqlstate == "42501") return storage_error(403, "Unauthorized", "new row violates row-level security policy");
  if (e.sqlstate == "23505") return storage_error(409, "Duplicate", "The resource already exists");
  if (e.sqlstate == "23503") return storage_error(404, "Bucket not found", "Bucket not found");
  std::cerr << "[storage] " << e.sqlstate << " " << e.message << "\n";
  return storage_error(500, "internal", "Depolama işlemi tamamlanamadı.");
}

// The path is keyed by row id rather than object name, so caller-chosen names never become
// filesystem paths.
std::filesystem::path file_of(const Gateway& gw, const std::string& id) {
  return gw.layout.storage() / "objects" / id;
}

// Writes to a sibling temp file with a random suffix, fsyncs it and renames it over the target, so
// a reader never sees a half-written file. On any failure the temp file is unlinked and false is
// returned. A create_directories error surfaces as the open failing.
bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const auto tmp = path.string() + ".yaziliyor-" + random_hex(4);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// Returns nullopt when the file cannot be opened, and callers answer that with 404.
std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One transaction as the caller (role and claims), like a table request.
template <class Body>
PgOutcome as_caller(const Gateway& gw, const json& claims, Body&& body) {
  // A failed pool acquire is reported as SQLSTATE 08006 (connection failure), which from_db turns
  // into a 500.
  auto lease = gw.api->acquire();
  if (!lease) {
    PgOutcome failed;
    failed.error = {"08006", lease.error(), "", ""};
    return failed;
  }
  return in_transaction(*lease.value().operator->(), [&](PgConnection& c) {
    // The role defaults to anon when the claims carry none. The true flag makes both settings
    // local to this transaction, and a failed setup returns before body runs.
    auto setup = c.exec(
        "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
        {claims.value("role", "anon"), claims.dump()});
    if (!setup.ok) return setup;
    return body(c);
  });
}

HttpResponse file_response(const std::string& mime, std::string bytes) {
  HttpResponse response;
  response.headers.emplace_back("Content-Type", mime.empty() ? "application/octet-stream" : mime);
  response.headers.emplace_back("Cache-Control", "no-store");
  response.body = std::move(bytes);
  return response;
}

// For multipart bodies, the file part's bytes and type replace the raw body and request
// content-type. Any other body is stored exactly as sent.
HttpResponse upload(const Gateway& gw, const HttpRequest& req, const json& claims,
                    const ObjectAddress& address) {
  std::string mime = req.header("content-type");
  std::string bytes = req.body;
  if (mime.rfind("multipart/form-data", 0) == 0) {
    auto file = multipart_file(mime, req.body);
    if (!file) return storage_error(400, "invalid_request", "Yüklenen dosya okunamadı.");
    mime = file->content_type;
    bytes = std::move(file->bytes);
  }
  // PUT, or an x-upsert: true header, turns a name conflict into an update of mime, size and
  // updated_at. Otherwise the conflict raises 23505 and the answer is 409.
  const bool upsert = req.method == "PUT" || req.header("x-upsert") == "true";
  std::string id;
  bool stored = false;
  auto outcome = as_caller(gw, claims, [&](PgConnection& c) {
    const std::string sql =
        "INSERT INTO storage.objects (bucket_id, name, mime, size) VALUES ($1, $2, $3, $4::bigint) " +
        std::string(upsert ? "ON CONFLICT (bucket_id, name) DO UPDATE SET mime = EXCLUDED.mime, "
                             "size = EXCLUDED.size, updated_at = now() "
                           : "") +
        "RETURNING id";
    auto r = c.exec(sql, {address.bucket, address.name, mime, std::to_string(bytes.size())});
    if (!r.ok) return r;
    id = *r.rows.at(0, 0);
    // The file is in place before the row commits; a failed write rolls the row back.
    stored = write_file(file_of(gw, id), bytes);
    // Marks the outcome failed with 58030 so the row does not survive, and from_db answers 500.
    if (!stored) {
      r.ok = false;
      r.error = {"58030", "dosya yazılamadı", "", ""};
    }
    return r;
  });
  if (!outcome.ok) return from_db(outcome.error);
  return json_response(200, {{"Id", id}, {"Key", address.bucket + "/" + address.name}});
}

// The row is looked up under the caller's policies. A row the caller cannot see leaves id empty
// and gets the same 404 as a missing file.
HttpResponse download(const Gateway& gw, const json& claims, const ObjectAddress& address) {
  std::string id;
  std::string mime;
  auto outcome = as_caller(gw, claims, [&](PgConnection& c) {
    auto r = c.exec("SELECT id, mime FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                    {address.bucket, address.name});
    if (r.ok && !r.rows.rows.empty()) {
      id = *r.rows.at(0, 0);
      mime = r.rows.at(0, 1).value_or("");
    }
    return r;
  });
  if (!outcome.ok) return from_db(outcome.error);
  if (id.empty()) return storage_error(404, "not_found", "Object not found");
  auto bytes = read_file(file_of(gw, id));
  if (!bytes) return storage_error(404, "not_found", "Object not found");
  return file_response(mime, std::move(*bytes));
}

HttpResponse sign(const Gateway& gw, const HttpRequest& req, const json& claims,
                  const ObjectAddress& address) {
  // An empty body is parsed as "{}" so that a missing expiresIn gives 400. Zero, negative and
  // non-integer values are refused the same way.
  const auto body = json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
  if (!body.is_object() || !body.contains("expiresIn") || !body["expiresIn"].is_number_integer() ||
      body["expiresIn"].get<std::int64_t>() <= 0) {
    return storage_error(400, "invalid_request", "expiresIn pozitif bir tam sayı olmalı.");
  }
  const std::int64_t seconds = std::min(body["expiresIn"].get<std::int64_t>(), kMaxSignedSeconds);
  bool visible = false;
  // The object must be visible to the caller before a token is issued.
  auto outcome = as_caller(gw, claims, [&](PgConnection& c) {
    auto r = c.exec("SELECT 1 FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                    {address.bucket, address.name});
    visible = r.ok && !r.rows.rows.empty();
    return r;
  });
  if (!outcome.ok) return from_db(outcome.error);
  if (!visible) return storage_error(404, "not_found", "Object not found");
  const std::string url = address.bucket + "/" + address.name;
  const std::int64_t now = now_seconds();
  const std::string token = signed_link_token(url, now, seconds, gw.keys.jwt_secret);
  // The returned URL is relative, and the name in it is not percent-encoded.
  return json_response(200, {{"signedURL", "/object/sign/" + url + "?token=" + token}});
}

// Needs no caller credentials: the token alone grants access. If token appears more than once, the
// last one wins.
HttpResponse signed_download(const Gateway& gw, const HttpRequest& req, const ObjectAddress& address) {
  std::string token;
  if (auto params = parse_query_string(req.query)) {
    for (const auto& [k, v] : *params) {
      if (k == "token") token = v;
    }
  }
  auto claims = jwt_verify(token, gw.keys.jwt_secret, now_seconds());
  // The url claim must equal the decoded address exactly, so a token for one object cannot fetch
  // another.
  if (!claims || claims.value().value("url", "") != address.bucket + "/" + address.name) {
    return storage_error(400, "InvalidSignature", "The signature is invalid or has expired");
  }
  // Reads through gw.admin rather than as_caller, so the caller's row policies are not applied
  // here.
  auto lease = gw.admin->acquire();
  if (!lease) return storage_error(500, "internal", "Depolama işlemi tamamlanamadı.");
  auto r = lease.value()->exec("SELECT id, mime FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                               {address.bucket, address.name});
  if (!r.ok) return from_db(r.error);
  if (r.rows.rows.empty()) return storage_error(404, "not_found", "Object not found");
  auto bytes = read_file(file_of(gw, *r.rows.at(0, 0)));
  if (!bytes) return storage_error(404, "not_found", "Object not found");
  return file_response(r.rows.at(0, 1).value_or(""), std::move(*bytes));
}

// Entries in prefixes that are not strings are skipped. The rest are matched as whole names
// through IN, and the answer lists only the rows actually deleted.
HttpResponse remove(const Gateway& gw, const HttpRequest& req, const json& claims,
                    const std::string& bucket) {
  const auto body = json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
  if (!body.is_object() || !body.contains("prefixes") || !body["prefixes"].is_array()) {
    return storage_error(400, "invalid_request", "prefixes bir liste olmalı.");
  }
  std::vector<std::string> names;
  for (const auto& p : body["prefixes"]) {
    if (p.is_string()) names.push_back(p.get<std::string>());
  }
  json removed = json::array();
  std::vector<std::string> ids;
  auto outcome = as_caller(gw, claims, [&](PgConnection& c) {
    json list = names;
    auto r = c.exec(
        "DELETE FROM storage.objects WHERE bucket_id = $1 AND name IN "
        "(SELECT json_array_elements_text($2::json)) RETURNING id, name",
        {bucket, list.dump()});
    if (!r.ok) return r;
    for (const auto& row : r.rows.rows) {
      ids.push_back(*row[0]);
      removed.push_back({{"id", *row[0]}, {"name", *row[1]}, {"bucket_id", bucket}});
    }
    return r;
  });
  if (!outcome.ok) return from_db(outcome.error);
  // Runs only after the transaction succeeded, so a rolled-back delete keeps its files.
  remove_object_files(gw, ids);
  return json_response(200, removed);
}

}  // namespace

// Errors are ignored, so an id whose file is already gone is simply skipped.
void remove_object_files(const Gateway& gw, const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    std::error_code ec;
    std::filesystem::remove(file_of(gw, id), ec);
  }
}

HttpResponse handle_storage(const Gateway& gw, const HttpRequest& req) {
  // Expects req.path to begin with /storage/v1/. The offsets used below are the lengths of
  // "object/sign/" (12), "object/" (7) and "authenticated/" (14).
  const std::string rest = req.path.substr(std::string("/storage/v1/").size());
  const auto starts = [&](const std::string& prefix) { return rest.rfind(prefix, 0) == 0; };
  // Token downloads are routed before the claims check because the signed token stands in for
  // credentials.
  if (starts("object/sign/") && req.method == "GET") {
    auto address = parse_object_address(rest.substr(12));
    if (!address) return storage_error(400, "invalid_key", "Geçersiz nesne yolu.");
    return signed_download(gw, req, *address);
  }
  auto claims = caller_claims(gw, req);
  if (!claims) return storage_error(401, "Unauthorized", claims.error().message);
  if (starts("object/sign/") && req.method == "POST") {
    auto address = parse_object_address(rest.substr(12));
    if (!address) return storage_error(400, "invalid_key", "Geçersiz nesne yolu.");
    return sign(gw, req, claims.value(), *address);
  }
  if (starts("object/")) {
    std::string target = rest.substr(7);
    if (target.rfind("authenticated/", 0) == 0) target = target.substr(14);
    // A DELETE whose target has no slash treats the target as a bucket, and the names to remove
    // come from the body.
    if (req.method == "DELETE" && target.find('/') == std::string::npos) {
      return remove(gw, req, claims.value(), target);
    }
    auto address = parse_object_address(target);
    if (!address) return storage_error(400, "invalid_key", "Geçersiz nesne yolu.");
    if (req.method == "POST" || req.method == "PUT") return upload(gw, req, claims.value(), *address);
    if (req.method == "GET") return download(gw, claims.value(), *address);
  }
  // Unknown paths, and methods not handled under object/, end here.
  return storage_error(404, "not_found", "Böyle bir depolama adresi yok.");
}

}  // namespace mizanet::backend
