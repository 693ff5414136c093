/*
 * Serves table and procedure requests. handle_rest resolves the caller's claims and the target,
 * parse_query turns the query string into a Query, and plan_read checks it against the schema.
 * table_request and rpc_request then pick the SQL builder for the method, and execute runs the
 * statements in one transaction under the caller's role. shape or range_answer then turn the
 * returned JSON text and row count into status, headers and body. For writes, the planned read
 * node also serves as the filter of UPDATE and DELETE and as the shape of returned rows.
 */
#include "rest/rest_api.h"

#include <iostream>
#include <set>

#include "core/query_string.h"
#include "rest/parse.h"
#include "rest/plan.h"
#include "rest/range.h"
#include "rest/sql.h"

namespace mizanet::backend {
namespace {

using nlohmann::json;
using namespace rest;

// The parsed `Prefer` header. Empty fields mean the preference was not given, and by default no
// body is returned.
struct Preferences {
  std::string return_kind = "minimal";  // minimal, representation, headers-only
  std::string count;                    // exact, planned, estimated
  std::string resolution;               // merge-duplicates, ignore-duplicates
};

// Splits on commas, trims spaces around each item and keeps `key=value` pairs for the three known
// keys. Items without `=` and other keys are ignored, and a repeated key keeps its last value.
// Example: `return=representation, count=exact` sets return_kind and count.
Preferences read_prefer(const std::string& header) {
  Preferences prefs;
  std::size_t start = 0;
  // The `<=` lets a header that ends in a comma, or an empty header, reach one last empty item
  // before the npos break ends the loop.
  while (start <= header.size()) {
    auto end = header.find(',', start);
    std::string item = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    const auto eq = item.find('=');
    if (eq != std::string::npos) {
      const std::string key = item.substr(0, eq);
      const std::string value = item.substr(eq + 1);
      if (key == "return") prefs.return_kind = value;
      if (key == "count") prefs.count = value;
      if (key == "resolution") prefs.resolution = value;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return prefs;
}

// Keeps the server's SQLSTATE as the API code and lets status_for_code choose the HTTP status,
// passing along whether the caller is anonymous.
ApiError from_pg(const PgError& error, bool anonymous) {
  ApiError out;
  out.code = error.sqlstate;
  out.status = status_for_code(error.sqlstate, anonymous);
  out.message = error.message;
  out.details = error.detail;
  out.hint = error.hint;
  return out;
}

// The statements one request runs, and what came back.
struct Run {
  // execute reads `main` without checking it, so every caller must set it; `count` is optional.
  std::optional<Sql> main;
  std::optional<Sql> count;
};

struct RunResult {
  PgRows main;
  // -1 marks an uncounted total, the same convention that range_answer and shape use.
  long long total = -1;
};

// Takes a pooled connection, then inside one transaction sets the role and claims, runs the main
// statement and then the count if there is one. The rows and the count are returned only when
// every step succeeded.
Checked<RunResult> execute(const Gateway& gw, const json& claims, const std::string& method,
                           const Run& run) {
  auto lease = gw.api->acquire();
  if (!lease) {
    std::cerr << "[rest] " << lease.error() << "\n";
    return api_error("unexpected_failure", "Veritabanına ulaşılamadı.");
  }
  PgConnection& conn = *lease.value().operator->();
  RunResult result;
  // Callers without a `role` claim run as `anon`, and the same test sets the anonymous flag used
  // for error statuses.
  const std::string role = claims.value("role", "anon");
  auto outcome = in_transaction(conn, [&](PgConnection& c) {
    // The third argument `true` makes each setting local to the transaction, so nothing outlives
    // this request on the pooled connection. These settings run first so that the role's grants
    // and row security apply to both statements.
    auto setup = c.exec(
        "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
        "set_config('request.method', $3, true)",
        {role, claims.dump(), method});
    if (!setup.ok) return setup;
    auto main = c.exec(run.main->text, run.main->params);
    if (!main.ok) return main;
    result.main = std::move(main.rows);
    if (run.count) {
      auto counted = c.exec(run.count->text, run.count->params);
      if (!counted.ok) return counted;
      // The count statement yields one row, and a NULL cell is read as 0.
      result.total = std::stoll(counted.rows.at(0, 0).value_or("0"));
    }
    // Returning the main result tells in_transaction that every step succeeded.
    return main;
  });
  if (!outcome.ok) {
    // An empty SQLSTATE or one of class 08 (connection exceptions) is logged and reported as a
    // generic failure. Any other database error is passed on with its own code and texts.
    if (outcome.error.sqlstate.empty() || outcome.error.sqlstate.rfind("08", 0) == 0) {
      std::cerr << "[rest] " << outcome.error.message << "\n";
      return api_error("unexpected_failure", "Veritabanına ulaşılamadı.");
    }
    return from_pg(outcome.error, role == "anon");
  }
  return result;
}

// Matches a substring of the raw Accept header, so a header that lists several types counts if it
// names this one.
bool wants_object(const HttpRequest& req) {
  return req.header("accept").find("application/vnd.pgrst.object+json") != std::string::npos;
}

bool wants_csv(const HttpRequest& req) {
  return req.header("accept").find("text/csv") != std::string::npos;
}

// Rows (a JSON array text) into the answer: a single object when asked for, the range header.
HttpResponse shape(const HttpRequest& req, int status, const std::string& rows_json,
                   long long rows, long long offset, long long total, bool with_body) {
  HttpResponse response;
  response.status = status;
  std::string body = rows_json;
  // The single-object check applies only when a body is sent, so HEAD and minimal answers never
  // fail it.
  if (with_body && wants_object(req)) {
    if (rows != 1) {
      ApiError e = api_error("PGRST116", "JSON object requested, multiple (or no) rows returned",
                             "The result contains " + std::to_string(rows) + " rows");
      return rest_error(e);
    }
    // Strips the array brackets: `[{"id":1}]` becomes `{"id":1}`.
    body = body.substr(1, body.size() - 2);
  }
  const std::string range =
      rows > 0 ? std::to_string(offset) + "-" + std::to_string(offset + rows - 1) : "*";
  response.headers.emplace_back("Content-Range",
                                range + "/" + (total >= 0 ? std::to_string(total) : "*"));
  if (with_body) {
    response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    response.body = std::move(body);
  }
  return response;
}

// A read: the `Range` header narrows limit/offset; the answer says which rows it holds and,
// once they are counted, whether that is all of them (200), a part (206) or past the end (416).
HttpResponse read_request(const Gateway& gw, const HttpRequest& req, const json& claims,
                          ReadNode root, bool count) {
  // An empty header means no range. A malformed or reversed one is refused before any SQL runs.
  auto header = parse_range_header(req.header("range"));
  if (!header) return rest_error(header.error());
  if (header.value()) {
    // Both the header and the query's limit/offset must hold. Range 0-9 with offset=5 gives offset
    // 5 and limit 5, so rows 5–9 are returned.
    const RowRange range = intersect(*header.value(), {root.offset.value_or(0), root.limit});
    root.offset = range.offset;
    root.limit = range.limit;
  }
  const bool csv = wants_csv(req);
  Run run;
  run.main = csv ? read_csv_sql(root) : read_sql(root);
  // All three count preferences run the same count_sql, which reuses the filters but ignores limit
  // and offset.
  if (count) run.count = count_sql(root);
  auto result = execute(gw, claims, req.method, run);
  if (!result) return rest_error(result.error());
  const auto& rows = result.value().main;
  // Both read builders return one row of (body, row count), and the second cell counts the rows
  // actually returned.
  const long long n = std::stoll(rows.at(0, 1).value_or("0"));
  const RangeAnswer range = range_answer(root.offset.value_or(0), n, result.value().total);
  if (range.error) {
    HttpResponse refused = rest_error(*range.error);
    refused.headers.emplace_back("Content-Range", range.content_range);
    return refused;
  }
  if (!csv) {
    // shape rebuilds the same Content-Range and adds the single-object form. Only GET gets a body,
    // so HEAD answers with headers alone.
    return shape(req, range.status, rows.at(0, 0).value_or("[]"), n, root.offset.value_or(0),
                 result.value().total, req.method == "GET");
  }
  HttpResponse response;
  response.status = range.status;
  response.headers.emplace_back("Content-Range", range.content_range);
  if (req.method == "GET") {
    response.headers.emplace_back("Content-Type", "text/csv; charset=utf-8");
    response.body = rows.at(0, 0).value_or("");
  }
  return response;
}

// An empty body counts as `{}`. Parsing does not throw: invalid JSON comes back discarded and is
// refused.
Checked<json> request_body(const HttpRequest& req) {
  if (req.body.empty()) return json::object();
  auto body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) return api_error("PGRST102", "İstek gövdesi geçerli JSON değil");
  return body;
}

HttpResponse table_request(const Gateway& gw, const HttpRequest& req, const json& claims,
                           const Table& table, const Query& query) {
  const Preferences prefs = read_prefer(req.header("prefer"));
  // The read is planned for every method, because its filters become the WHERE of UPDATE and
  // DELETE and its select shapes the returned rows.
  auto planned = plan_read(gw.schema, table, query);
  if (!planned) return rest_error(planned.error());
  const ReadNode& root = planned.value();
  Run run;
  if (req.method == "GET" || req.method == "HEAD") {
    return read_request(gw, req, claims, root,
                        prefs.count == "exact" || prefs.count == "planned" || prefs.count == "estimated");
  }
  auto body = request_body(req);
  if (!body) return rest_error(body.error());
  const bool returning = prefs.return_kind == "representation";
  if (req.method == "POST") {
    // A single object is treated as a one-row array.
    json rows = body.value().is_array() ? body.value() : json::array({body.value()});
    for (const auto& row : rows) {
      if (!row.is_object()) return rest_error(api_error("PGRST102", "Eklenecek her satır bir JSON nesnesi olmalı"));
    }
    // An empty array inserts nothing and runs no SQL.
    if (rows.empty()) return shape(req, 201, "[]", 0, 0, -1, returning);
    const bool upsert = prefs.resolution == "merge-duplicates" || prefs.resolution == "ignore-duplicates";
    auto plan = plan_insert(table, query, rows, upsert, prefs.resolution == "ignore-duplicates");
    if (!plan) return rest_error(plan.error());
    // No columns means INSERT with DEFAULT VALUES, which adds exactly one row. A batch of empty
    // objects therefore cannot be expressed, while a single `{}` is still allowed.
    if (plan.value().columns.empty() && rows.size() > 1) {
      return rest_error(api_error("PGRST102", "Boş nesnelerden oluşan toplu ekleme desteklenmiyor"));
    }
    // The whole batch travels as one bound JSON parameter.
    run.main = insert_sql(table, plan.value(), rows.dump(), returning ? &root : nullptr);
  } else if (req.method == "PUT") {
    const json& body_json = body.value();
    // Accepts one object, either bare or as the only element of an array.
    const bool one = body_json.is_object() || (body_json.is_array() && body_json.size() == 1 && body_json[0].is_object());
    if (!one) return rest_error(api_error("PGRST102", "PUT gövdesi tek bir JSON nesnesi olmalı"));
    const json row = body_json.is_array() ? body_json[0] : body_json;
    auto plan = plan_put(table, query, row);
    if (!plan) return rest_error(plan.error());
    run.main = insert_sql(table, plan.value(), json::array({row}).dump(), returning ? &root : nullptr);
  } else if (req.method == "PATCH") {
    if (!body.value().is_object()) return rest_error(api_error("PGRST102", "Güncelleme gövdesi bir JSON nesnesi olmalı"));
    auto plan = plan_update(table, body.value());
    if (!plan) return rest_error(plan.error());
    // With nothing to set, the answer is sent without running any SQL, holding an empty array when
    // a body is asked for.
    if (plan.value().columns.empty()) return shape(req, returning ? 200 : 204, "[]", 0, 0, -1, returning);
    run.main = update_sql(table, plan.value(), body.value().dump(), root, returning);
  } else if (req.method == "DELETE") {
    run.main = delete_sql(table, root, returning);
  } else {
    return rest_error(api_error("method_not_allowed", "Bu yöntem desteklenmiyor: " + req.method));
  }
  auto result = execute(gw, claims, req.method, run);
  if (!result) return rest_error(result.error());
  // POST answers 201. Other writes answer 200 when a representation is returned and 204 otherwise.
  const int ok_status = req.method == "POST" ? 201 : (returning ? 200 : 204);
  const auto& rows = result.value().main;
  if (returning) {
    // With a representation, the count cell of the returning aggregate serves as the row count
    // and, when a count was asked for, as the total. The offset is always 0.
    return shape(req, ok_status, rows.at(0, 0).value_or("[]"), std::stoll(rows.at(0, 1).value_or("0")), 0,
                 prefs.count.empty() ? -1 : std::stoll(rows.at(0, 1).value_or("0")), true);
  }
  HttpResponse response;
  response.status = ok_status;
  response.headers.emplace_back("Content-Range",
                                "*/" + (prefs.count.empty() ? std::string("*") : std::to_string(rows.affected)));
  return response;
}

// GET and HEAD take arguments from query parameters whose key names a parameter of any overload
// with this name, and the rest stay query parameters. POST takes arguments from a JSON object body
// and leaves every query parameter to parse_query.
HttpResponse rpc_request(const Gateway& gw, const HttpRequest& req, const json& claims,
                         const std::string& name, const QueryParams& params) {
  json args = json::object();
  QueryParams rest_params;
  if (req.method == "GET" || req.method == "HEAD") {
    std::set<std::string> arg_names;
    for (const Function* f : gw.schema.functions_named(name)) {
      for (const auto& a : f->args) arg_names.insert(a.name);
    }
    for (const auto& [key, value] : params) {
      if (arg_names.count(key)) {
        // Query-string values stay JSON strings; call_sql reads them into a record typed with each
        // parameter's declared type.
        args[key] = value;
      } else {
        rest_params.emplace_back(key, value);
      }
    }
  } else if (req.method == "POST") {
    auto body = request_body(req);
    if (!body) return rest_error(body.error());
    if (!body.value().is_object()) return rest_error(api_error("PGRST102", "İşlev parametreleri bir JSON nesnesi olmalı"));
    args = body.value();
    rest_params = params;
  } else {
    return rest_error(api_error("method_not_allowed", "Bu yöntem desteklenmiyor: " + req.method));
  }
  auto query = parse_query(rest_params);
  if (!query) return rest_error(query.error());
  std::vector<std::string> given;
  // Only the keys are passed on, because plan_call matches overloads by the names given and
  // call_sql passes just those.
  for (const auto& [key, unused] : args.items()) given.push_back(key);
  auto function = plan_call(gw.schema, name, given);
  if (!function) return rest_error(function.error());
  const Function& f = *function.value();
  std::optional<ReadNode> rows;
  // Row results reuse plan_read on the procedure's result columns, so select, filters and order
  // apply as they do on a table.
  if (f.returns_row) {
    auto planned = plan_read(gw.schema, f.result, query.value());
    if (!planned) return rest_error(planned.error());
    rows = std::move(planned.value());
  }
  Run run;
  run.main = call_sql(f, args.dump(), given, rows ? &*rows : nullptr);
  auto result = execute(gw, claims, req.method, run);
  if (!result) return rest_error(result.error());
  // A void procedure answers 204 with no body.
  if (f.returns_void) {
    HttpResponse response;
    response.status = 204;
    return response;
  }
  const auto& out = result.value().main;
  // A missing result row reads as JSON null.
  const std::string body = out.rows.empty() ? "null" : out.at(0, 0).value_or("null");
  if (f.returns_set) {
    // Set results get the array, its length from the second cell and an uncounted total.
    return shape(req, 200, body, std::stoll(out.at(0, 1).value_or("0")), 0, -1, req.method != "HEAD");
  }
  std::string single = body;
  if (rows) {  // one row: an object, or null when the procedure returned none
    // The row aggregate is an array: `[]` becomes null and `[{...}]` becomes the object inside.
    // Scalar results are already the to_json text.
    single = body == "[]" ? "null" : body.substr(1, body.size() - 2);
  }
  HttpResponse response;
  response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  response.body = single;
  return response;
}

}  // namespace

// Claims are resolved first, so bad credentials are refused before the path is looked at.
HttpResponse handle_rest(const Gateway& gw, const HttpRequest& req) {
  auto claims = caller_claims(gw, req);
  if (!claims) return rest_error(claims.error());
  // Drops the first nine characters, the length of `/rest/v1/`: `/rest/v1/items` leaves `items`,
  // and a path no longer than that leaves an empty name.
  std::string rest = req.path.size() > 9 ? req.path.substr(9) : "";
  auto params = parse_query_string(req.query);
  if (!params) return rest_error(api_error("PGRST100", "Sorgu çözümlenemedi: adres kodlaması bozuk"));
  if (rest.rfind("rpc/", 0) == 0) return rpc_request(gw, req, claims.value(), rest.substr(4), *params);
  // The bare root answers with the service name and touches no table.
  if (rest.empty()) return json_response(200, json{{"name", "mizanet-rest"}});
  // Tables are matched by exact name in the catalog, and any other name is a not-found error.
  const Table* table = gw.schema.table(rest);
  if (!table) return rest_error(table_not_found(rest));
  auto query = parse_query(*params);
  if (!query) return rest_error(query.error());
  return table_request(gw, req, claims.value(), *table, query.value());
}

}  // namespace mizanet::backend
