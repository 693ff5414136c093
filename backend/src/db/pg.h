#pragma once
// libpq at the edge: connections, a small pool, statements with text parameters.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"

struct pg_conn;

namespace mizanet::backend {

struct PgError {
  std::string sqlstate;
  std::string message;
  std::string detail;
  std::string hint;
};

struct PgRows {
  std::vector<std::vector<std::optional<std::string>>> rows;
  long long affected = 0;  // rows touched by INSERT/UPDATE/DELETE

  const std::optional<std::string>& at(std::size_t row, std::size_t col) const {
    return rows.at(row).at(col);
  }
};

struct PgOutcome {
  bool ok = false;
  PgRows rows;
  PgError error;
};

struct PgTarget {
  std::string socket_dir;
  std::string user;
  std::string database;
};

class PgConnection {
 public:
  static Result<std::unique_ptr<PgConnection>> open(const PgTarget& target);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PgOutcome exec(const std::string& sql, const std::vector<std::string>& params = {});
  // Runs a script of several statements (migrations); no parameters.
  PgOutcome exec_script(const std::string& sql);
  // Good and outside any transaction: fit to hand to the next caller.
  bool reusable();
  // Notifications (channel, payload) that arrive within the time; nothing when the
  // connection is lost.
  std::optional<std::vector<std::pair<std::string, std::string>>> wait_notifications(int timeout_ms);

 private:
  explicit PgConnection(pg_conn* conn) : conn_(conn) {}
  pg_conn* conn_;
};

class PgPool {
 public:
  PgPool(PgTarget target, std::size_t size) : target_(std::move(target)), size_(size) {}

  class Lease {
   public:
    Lease(PgPool* pool, std::unique_ptr<PgConnection> conn)
        : pool_(pool), conn_(std::move(conn)) {}
    Lease(Lease&&) = default;
    ~Lease();
    PgConnection* operator->() { return conn_.get(); }

   private:
    PgPool* pool_;
    std::unique_ptr<PgConnection> conn_;
  };

  Result<Lease> acquire();

 private:
  void release(std::unique_ptr<PgConnection> conn);

  PgTarget target_;
  std::size_t size_;
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<PgConnection>> idle_;
  std::mutex mutex_;
  std::condition_variable available_;
};

// Runs `body` between BEGIN and COMMIT (ROLLBACK when it or COMMIT fails).
template <class Body>
PgOutcome in_transaction(PgConnection& conn, Body&& body) {
  PgOutcome begin = conn.exec("BEGIN");
  if (!begin.ok) return begin;
  PgOutcome result = body(conn);
  if (!result.ok) {
    conn.exec("ROLLBACK");
    return result;
  }
  PgOutcome commit = conn.exec("COMMIT");
  if (!commit.ok) {
    conn.exec("ROLLBACK");
    return commit;
  }
  return result;
}

}  // namespace mizanet::backend
