// mizanet-backend: starts the private database, applies the migrations, serves the gateway on
// the loopback address and stops the database again on SIGINT/SIGTERM.
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "core/password.h"
#include "db/catalog.h"
#include "auth/mail.h"
#include "db/pg.h"
#include "functions/builtin.h"
#include "gateway.h"
#include "launch/cluster.h"
#include "launch/lock.h"
#include "launch/migrations.h"
#include "launch/settings.h"
#include "launch/sql_files.h"
#include "realtime/websocket_session.h"

using namespace mizanet;
using namespace mizanet::backend;

namespace {

// A missing variable becomes nullopt, while a set but empty one stays an empty string, and callers
// treat these two cases differently.
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

// The folder lock is taken before the settings, keys or cluster are touched. Settings and keys are
// loaded before the cluster starts. After start_cluster, failures set status instead of returning,
// so stop_cluster is still reached.
int run_backend() {
  if (!crypto_ready()) {
    std::cerr << "Şifreleme kitaplığı başlatılamadı.\n";
    return 1;
  }
  auto root = resolve_data_folder({env("MIZANET_DATA"), env("XDG_DATA_HOME"), env("HOME")});
  if (!root) {
    std::cerr << root.error() << "\n";
    return 1;
  }
  const DataLayout layout{root.value()};
  // A new folder is private; an existing one keeps its mode (and the ACL that lets the
  // database user through).
  std::error_code ec;
  // create_directories returns true only when it created the folder, so chmod applies only to a
  // new one.
  if (std::filesystem::create_directories(layout.root, ec)) ::chmod(layout.root.c_str(), 0700);
  auto lock = FolderLock::take(layout.lock());
  if (!lock) {
    std::cerr << lock.error() << "\n";
    return 1;
  }
  std::string settings_text;
  // A missing or unreadable settings file leaves the text empty, which read_settings treats as no
  // file.
  if (std::ifstream in{layout.settings()}) {
    std::stringstream text;
    text << in.rdbuf();
    settings_text = text.str();
  }
  auto settings = read_settings(settings_text, env);
  if (!settings) {
    std::cerr << settings.error() << "\n";
    return 1;
  }
  mail_init();
  auto keys = load_or_create_keys(layout.keys());
  auto owner = cluster_owner();
  if (!keys || !owner) {
    // Prints whichever step failed, preferring the keys error when both failed.
    std::cerr << (keys ? owner.error() : keys.error()) << "\n";
    return 1;
  }
  if (auto prepared = prepare_cluster(layout, owner.value()); !prepared) {
    std::cerr << prepared.error() << "\n";
    return 1;
  }
  if (auto started = start_cluster(layout, owner.value()); !started) {
    std::cerr << started.error() << "\n";
    return 1;
  }
  int status = 0;
  {
    const PgTarget admin_target{layout.socket_dir().string(), kAdminRole, kDatabase};
    const PgTarget api_target{layout.socket_dir().string(), "authenticator", kDatabase};
    Gateway gw;
    gw.layout = layout;
    gw.keys = keys.value();
    gw.settings = settings.value();
    // gw.site_url is always the loopback address of the configured port and is what the ready
    // message prints; settings.site_url stays as it was read.
    gw.site_url = "http://127.0.0.1:" + std::to_string(gw.settings.port);
    const FunctionRegistry functions = builtin_functions(gw.settings.test_functions);
    // gw.functions points at this block's local registry.
    gw.functions = &functions;
    const SqlFileSet migrations{env("MIZANET_MIGRATIONS").value_or(MIZANET_MIGRATIONS_DIR),
                                "mizanet.migrations", "Geçiş"};
    const SqlFileSet seed{env("MIZANET_SEED").value_or(MIZANET_SEED_DIR), "mizanet.seeds",
                          "Örnek veri"};
    auto admin = PgConnection::open(admin_target);
    // A failed connection becomes a Result, so a single error path covers every step. Migrations
    // run before sample data, and each step runs only if the previous one succeeded.
    Result<void> ready = admin ? apply_sql_files(*admin.value(), migrations)
                               : Result<void>(fail(admin.error()));
    if (ready) ready = apply_sql_files(*admin.value(), seed);
    if (ready) {
      // The catalog is read after both file sets are applied, so it includes the tables they
      // create.
      auto schema = read_catalog(*admin.value());
      if (schema) {
        gw.schema = std::move(schema.value());
      } else {
        ready = fail(schema.error());
      }
    }
    if (ready) {
      // Kept to the end of the process: connection threads may outlive serve().
      gw.admin = new PgPool(admin_target, 16);
      gw.api = new PgPool(api_target, 64);
      auto* hub = new RealtimeHub(gw);
      gw.realtime = hub;
      // The detached listener thread holds the hub by reference, and the hub and the pools are
      // never deleted.
      std::thread(listen_for_changes, std::ref(*hub), admin_target).detach();
      // While serving, plain HTTP goes to route and upgrades on the websocket path go to
      // run_websocket. The last callback prints the address and the anonymous key once the server
      // is ready.
      ready = serve(
          gw.settings.port, [&](const HttpRequest& req) { return route(gw, req); }, "/realtime/v1/websocket",
          [&](boost::asio::ip::tcp::socket socket,
              const boost::beast::http::request<boost::beast::http::string_body>& upgrade) {
            run_websocket(*hub, gw, std::move(socket), upgrade);
          },
          [&] {
        std::cout << "Mizanet arka ucu hazır: " << gw.site_url
                  << " genel anahtar: " << gw.keys.anon_key << std::endl;
      });
    }
    if (!ready) {
      std::cerr << ready.error() << "\n";
      status = 1;
    }
  }
  stop_cluster(layout, owner.value());
  return status;
}

}  // namespace

int main() {
  // A client that goes away mid-answer must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  const int status = run_backend();
  // std::_Exit does not flush stdio, so stdout is flushed by hand first.
  std::cout.flush();
  // Connection threads may still be running; leave without running destructors under them.
  std::_Exit(status);
}
