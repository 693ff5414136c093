/*
 * Manages the private PostgreSQL cluster by running system tools as child processes.
 * `cluster_owner` picks the account the cluster runs as, creating a system user under root.
 * `prepare_cluster` makes the folders, gives them to that account, makes the path above them
 * enterable, and runs initdb once; `start_cluster` and `stop_cluster` then drive pg_ctl. Every
 * tool goes through `run`, which forks, redirects output to a log, drops to the owner's ids when
 * asked, and waits for the exit status. The owner must be known before `prepare_cluster`, which
 * must succeed before `start_cluster`.
 */
#include "launch/cluster.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace mizanet::backend {
namespace {

// initdb and pg_ctl are both taken from this fixed folder.
constexpr const char* kPgBin = "/usr/lib/postgresql/15/bin";

// Runs a program (no shell), optionally as the cluster owner, output appended to `log`.
// Answers the exit status, or -1 when it could not be started.
int run(const std::vector<std::string>& argv, const ClusterOwner* as,
        const std::filesystem::path& log) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // If the log cannot be opened, the child keeps the parent's stdout and stderr.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
    }
    // stdin comes from /dev/null so a tool can never wait on terminal input.
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    if (as && as->separate) {
      // The order matters: setgroups and setgid need root privileges, which setuid drops, so they
      // must come first. Any failure exits with 126 before anything runs with the wrong ids.
      if (::setgroups(0, nullptr) != 0 || ::setgid(as->gid) != 0 || ::setuid(as->uid) != 0) {
        ::_exit(126);
      }
    }
    std::vector<char*> args;
    // execv needs a null-terminated char* array and does not search PATH, so argv[0] must be a
    // full path. If execv returns, the child exits with 127.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal counts as -1, the same as a failure to start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the owner can enter `dir`, tried as the owner itself.
bool owner_can_enter(const ClusterOwner& owner, const std::filesystem::path& dir) {
  // The check runs in a child because dropping to the owner's uid cannot be undone in this
  // process. Exit 0 means yes, 1 means no and 2 means the switch failed; only 0 counts as
  // enterable.
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(owner.gid) != 0 || ::setuid(owner.uid) != 0) {
      ::_exit(2);
    }
    ::_exit(::access(dir.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Result<void> make_dir(const std::filesystem::path& dir, mode_t mode) {
  std::error_code ec;
  // Intermediate folders are created as needed. `created` is true when anything was made, and only
  // `dir` itself gets `mode`, so an existing folder keeps its permissions.
  const bool created = std::filesystem::create_directories(dir, ec);
  if (ec) return fail("Klasör oluşturulamadı: " + dir.string() + ": " + ec.message());
  if (created) ::chmod(dir.c_str(), mode);
  return {};
}

Result<void> give_to(const std::filesystem::path& path, const ClusterOwner& owner) {
  if (!owner.separate) return {};
  // lchown changes a symlink itself, not its target. The walk below descends only when `path` is a
  // real directory.
  if (::lchown(path.c_str(), owner.uid, owner.gid) != 0) {
    return fail("Klasörün sahibi değiştirilemedi: " + path.string() + ": " + std::strerror(errno));
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec) && !std::filesystem::is_symlink(path, ec)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
      if (::lchown(entry.path().c_str(), owner.uid, owner.gid) != 0) {
        return fail("Klasörün sahibi değiştirilemedi: " + entry.path().string());
      }
    }
  }
  return {};
}

// The folders above the cluster must be enterable by its owner. Each one that is not gets a
// search-only ACL entry for that user alone, rather than opening it to everyone.
Result<void> make_reachable(const DataLayout& layout, const ClusterOwner& owner) {
  // If the owner can already enter the `pg` folder, nothing needs changing. When the process is
  // not root, the owner is the current user and the function returns at once.
  if (!owner.separate || owner_can_enter(owner, layout.pg())) return {};
  std::vector<std::filesystem::path> chain;
  // Builds the chain top-down, stopping before "/": "/home/u/data" gives "/home", "/home/u",
  // "/home/u/data". Entering a folder needs search rights on every folder above it, so each level
  // is fixed before the next one is tested.
  for (auto dir = layout.root; dir != dir.root_path(); dir = dir.parent_path()) {
    chain.insert(chain.begin(), dir);
  }
  for (const auto& dir : chain) {
    if (owner_can_enter(owner, dir)) continue;
    // Runs as the current root process, with output discarded.
    const int status = run({"/usr/bin/setfacl", "-m", "u:" + owner.name + ":x", dir.string()},
                           nullptr, "/dev/null");
    if (status != 0) {
      return fail("Veritabanı kullanıcısı " + owner.name + " şu klasöre giremiyor: " +
                  dir.string() + ". 'acl' paketini kurun ya da MIZANET_DATA ile erişilebilir " +
                  "bir klasör seçin.");
    }
  }
  return {};
}

// Wraps the value in single quotes and doubles any quote inside: a'b becomes 'a''b'.
std::string conf_quote(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  return out + "'";
}

}  // namespace

Result<ClusterOwner> cluster_owner() {
  ClusterOwner owner;
  // Without root, the cluster simply runs as the current effective user and group, with `separate`
  // left false.
  if (::geteuid() != 0) {
    owner.uid = ::geteuid();
    owner.gid = ::getegid();
    return owner;
  }
  owner.separate = true;
  owner.name = kClusterSystemUser;
  // The system user is created only when missing, and looked up again afterwards, because useradd
  // exiting 0 alone is not treated as proof.
  if (!::getpwnam(kClusterSystemUser)) {
    const int status = run({"/usr/sbin/useradd", "--system", "--user-group", "--no-create-home",
                            "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
                            kClusterSystemUser},
                           nullptr, "/dev/null");
    if (status != 0 || !::getpwnam(kClusterSystemUser)) {
      return fail(std::string("Veritabanı için sistem kullanıcısı oluşturulamadı: ") +
                  kClusterSystemUser);
    }
  }
  const passwd* pw = ::getpwnam(kClusterSystemUser);
  owner.uid = pw->pw_uid;
  owner.gid = pw->pw_gid;
  return owner;
}

Result<void> prepare_cluster(const DataLayout& layout, const ClusterOwner& owner) {
  for (const auto& dir : {layout.pg(), layout.socket_dir()}) {
    auto made = make_dir(dir, 0700);
    if (!made) return made;
  }
  // Ownership is handed over before the reachability fix and initdb, which runs as the owner and
  // writes into `pg`.
  if (auto given = give_to(layout.pg(), owner); !given) return given;
  if (auto reach = make_reachable(layout, owner); !reach) return reach;

  // PG_VERSION marks a finished initdb. Its presence skips everything below, so the settings block
  // is appended only once.
  if (std::filesystem::exists(layout.cluster() / "PG_VERSION")) return {};
  std::error_code ec;
  std::filesystem::remove_all(layout.cluster(), ec);  // a half-made cluster from a failed start
  // The superuser role is kAdminRole, local socket logins are trusted and TCP logins are refused.
  // Output goes to initdb.log inside `pg`.
  const int status = run({std::string(kPgBin) + "/initdb", "-D", layout.cluster().string(), "-U",
                          kAdminRole, "--auth-local=trust", "--auth-host=reject",
                          "--encoding=UTF8", "--locale=C.UTF-8"},
                         &owner, layout.pg() / "initdb.log");
  if (status != 0) {
    return fail("Veritabanı oluşturulamadı (initdb). Ayrıntı: " +
                (layout.pg() / "initdb.log").string());
  }
  // Socket only, in a folder that only the owner (and root) can enter.
  std::ofstream conf(layout.cluster() / "postgresql.conf", std::ios::app);
  // Appended at the end, where PostgreSQL lets later settings override earlier ones. An empty
  // listen_addresses turns TCP off entirely.
  conf << "\n# Mizanet: private cluster, Unix socket only\n"
       << "listen_addresses = ''\n"
       << "unix_socket_directories = " << conf_quote(layout.socket_dir().string()) << "\n"
       << "unix_socket_permissions = 0700\n"
       << "max_connections = 120\n"
       << "shared_buffers = 64MB\n"
       << "log_destination = 'stderr'\n";
  // The stream state covers the open and every write above.
  if (!conf) return fail("Veritabanı ayarları yazılamadı.");
  return {};
}

Result<void> start_cluster(const DataLayout& layout, const ClusterOwner& owner) {
  // Socket path limit of the system (107 bytes with the file name).
  if ((layout.socket_dir() / ".s.PGSQL.5432").string().size() > 100) {
    return fail("Veri klasörünün yolu çok uzun (soket yolu 100 karakteri aşıyor): " +
                layout.root.string());
  }
  // -w waits for the server to accept connections, for at most 60 seconds (-t 60). pg_ctl's own
  // output goes to pg_ctl.log and the server log to postgres.log.
  const int status = run({std::string(kPgBin) + "/pg_ctl", "-D", layout.cluster().string(), "-l",
                          layout.pg_log().string(), "-w", "-t", "60", "start"},
                         &owner, layout.pg() / "pg_ctl.log");
  if (status != 0) {
    return fail("Veritabanı başlatılamadı. Ayrıntı: " + layout.pg_log().string());
  }
  return {};
}

void stop_cluster(const DataLayout& layout, const ClusterOwner& owner) {
  // Fast mode ends open sessions instead of waiting for them. The exit status is ignored.
  run({std::string(kPgBin) + "/pg_ctl", "-D", layout.cluster().string(), "-m", "fast", "-w", "-t",
       "60", "stop"},
      &owner, layout.pg() / "pg_ctl.log");
}

}  // namespace mizanet::backend
