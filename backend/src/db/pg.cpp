/*
 * Wraps libpq for the backend. It opens connections, runs statements with text parameters or
 * multi-statement scripts, turns each PGresult into a PgOutcome of optional-string rows or error
 * fields, and waits for notifications. PgPool caps the number of open connections at size_.
 * acquire hands out a Lease whose destructor returns the connection through release. release rolls
 * back and keeps the connection idle only when it is still reusable.
 */
#include "db/pg.h"

#include <libpq-fe.h>

#include <poll.h>

#include <cstdlib>

namespace mizanet::backend {
namespace {

// A missing diagnostic field comes back as an empty string.
std::string field(const PGresult* res, int code) {
  const char* v = PQresultErrorField(res, code);
  return v ? v : "";
}

// Takes ownership of res and clears it on every path, including when res is null because the call
// failed before any result existed.
PgOutcome collect(PGresult* res, pg_conn* conn) {
  PgOutcome out;
  const auto status = PQresultStatus(res);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    out.ok = true;
    const int rows = PQntuples(res);
    const int cols = PQnfields(res);
    out.rows.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      std::vector<std::optional<std::string>> row;
      row.reserve(static_cast<std::size_t>(cols));
      for (int c = 0; c < cols; ++c) {
        // SQL NULL becomes nullopt, so it stays distinct from an empty string.
        if (PQgetisnull(res, r, c)) {
          row.emplace_back(std::nullopt);
        } else {
          row.emplace_back(std::string(PQgetvalue(res, r, c),
                                       static_cast<std::size_t>(PQgetlength(res, r, c))));
        }
      }
      out.rows.rows.push_back(std::move(row));
    }
    const char* affected = PQcmdTuples(res);
    // PQcmdTuples gives an empty string for commands without a row count, such as BEGIN or SELECT,
    // so affected then falls back to the number of returned rows.
    out.rows.affected = affected && *affected ? std::atoll(affected) : rows;
  } else if (res) {
    out.error = {field(res, PG_DIAG_SQLSTATE), field(res, PG_DIAG_MESSAGE_PRIMARY),
                 field(res, PG_DIAG_MESSAGE_DETAIL), field(res, PG_DIAG_MESSAGE_HINT)};
    // Errors raised inside libpq itself can lack a primary message field, so the connection's
    // error text fills in.
    if (out.error.message.empty()) out.error.message = PQerrorMessage(conn);
  } else {
    // When there is no result at all, the error gets a fixed SQLSTATE and the connection's
    // message.
    out.error = {"08006", PQerrorMessage(conn), "", ""};
  }
  PQclear(res);
  return out;
}

}  // namespace

Result<std::unique_ptr<PgConnection>> PgConnection::open(const PgTarget& target) {
  // The keyword and value arrays are parallel and null-terminated; the socket directory is passed
  // as host, and expand_dbname 0 keeps dbname from being parsed as a connection string.
  const char* keys[] = {"host", "user", "dbname", "application_name", nullptr};
  const char* values[] = {target.socket_dir.c_str(), target.user.c_str(), target.database.c_str(),
                          "mizanet-backend", nullptr};
  pg_conn* conn = PQconnectdbParams(keys, values, 0);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    std::string why = conn ? PQerrorMessage(conn) : "bellek yetersiz";
    // A connection object that failed to connect still has to be finished to free it.
    if (conn) PQfinish(conn);
    return fail("Veritabanına bağlanılamadı: " + why);
  }
  return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() { PQfinish(conn_); }

PgOutcome PgConnection::exec(const std::string& sql, const std::vector<std::string>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p.c_str());
  // All parameters are sent as text with their types left to the server, and results come back as
  // text; values holds pointers into params, which must stay alive until the call returns.
  PGresult* res = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
  return collect(res, conn_);
}

PgOutcome PgConnection::exec_script(const std::string& sql) {
  // PQexec accepts several semicolon-separated statements but no parameters; the outcome reflects
  // the single result it returns.
  return collect(PQexec(conn_, sql.c_str()), conn_);
}

bool PgConnection::reusable() {
  return PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

std::optional<std::vector<std::pair<std::string, std::string>>> PgConnection::wait_notifications(
    int timeout_ms) {
  pollfd fd{PQsocket(conn_), POLLIN, 0};
  // A poll timeout still falls through and reads whatever is buffered, which gives an empty list
  // rather than nullopt.
  if (fd.fd < 0 || ::poll(&fd, 1, timeout_ms) < 0) return std::nullopt;
  if (!PQconsumeInput(conn_) || PQstatus(conn_) != CONNECTION_OK) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  while (PGnotify* n = PQnotifies(conn_)) {
    out.emplace_back(n->relname, n->extra);
    PQfreemem(n);
  }
  return out;
}

Result<PgPool::Lease> PgPool::acquire() {
  std::unique_lock lock(mutex_);
  // Blocks until an idle connection exists or fewer than size_ connections are open.
  available_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
  if (!idle_.empty()) {
    auto conn = std::move(idle_.back());
    idle_.pop_back();
    return Lease(this, std::move(conn));
  }
  // The slot is claimed before unlocking, so other threads count it while this one connects
  // without holding the mutex.
  ++open_;
  lock.unlock();
  auto conn = PgConnection::open(target_);
  if (!conn) {
    std::lock_guard relock(mutex_);
    // Gives the slot back and wakes one waiter, which can then try to connect itself.
    --open_;
    available_.notify_one();
    return fail(conn.error());
  }
  return Lease(this, std::move(conn.value()));
}

void PgPool::release(std::unique_ptr<PgConnection> conn) {
  // A connection left inside a transaction is rolled back outside the lock; if it is still not
  // reusable after that, it is dropped and its slot freed.
  if (conn && !conn->reusable()) conn->exec("ROLLBACK");
  std::lock_guard lock(mutex_);
  if (conn && conn->reusable()) {
    idle_.push_back(std::move(conn));
  } else {
    --open_;
  }
  available_.notify_one();
}

PgPool::Lease::~Lease() {
  // A moved-from Lease holds a null conn_ and releases nothing.
  if (pool_ && conn_) pool_->release(std::move(conn_));
}

}  // namespace mizanet::backend
