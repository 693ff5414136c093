#include "updater/updater.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "updater/archive_entries.h"
#include "updater/https_get.h"
#include "updater/minisign.h"
#include "updater/unpack.h"
#include "updater/version.h"

namespace mizanet::updater {
namespace {

constexpr std::size_t kManifestLimit = 1 << 20;
constexpr std::size_t kArchiveLimit = std::size_t{1} << 30;
// Progress is reported in pieces of at least this size, so a large download stays a few
// thousand page events.
constexpr std::size_t kPiece = 64 * 1024;

Error placing_failed(const std::string& detail) { return fail("Güncelleme yerine konamadı: " + detail); }

bool newer_than_running(const std::string& offered, const std::string& running) {
  const auto a = parse_version(offered);
  const auto b = parse_version(running);
  return a && b && compare_versions(*a, *b) > 0;
}

std::string staging_prefix(const std::filesystem::path& program) {
  return "." + program.filename().string() + ".guncelleme-";
}

// An install cut off by a crash or power loss leaves its folder behind; the program runs as a
// single instance, so any such folder beside it belongs to no running install.
void remove_leftover_staging(const std::filesystem::path& program) {
  std::error_code ec;
  const std::string prefix = staging_prefix(program);
  for (const auto& entry : std::filesystem::directory_iterator(program.parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(prefix) && entry.is_directory(ec) && !entry.is_symlink(ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }
}

// A folder beside the program, so the final rename stays on one file system.
Result<std::filesystem::path> staging_folder(const std::filesystem::path& program) {
  remove_leftover_staging(program);
  std::string pattern = (program.parent_path() / (staging_prefix(program) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return placing_failed(std::strerror(errno));
  return std::filesystem::path(pattern);
}

Result<void> put_in_place(const std::filesystem::path& staged, const std::filesystem::path& program) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(staged, ec)) return placing_failed("yeni program dosyası yok.");
  using std::filesystem::perms;
  std::filesystem::permissions(staged, perms::owner_all | perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec, ec);
  if (ec) return placing_failed(ec.message());
  // One rename: the old program stays whole until the new one takes its name.
  std::filesystem::rename(staged, program, ec);
  if (ec) return placing_failed(ec.message());
  return {};
}

}  // namespace

std::string_view this_target() {
#if defined(__APPLE__)
  return "darwin-x86_64";
#else
  return "linux-x86_64";
#endif
}

Result<std::optional<Update>> check_for_update(const Settings& settings) {
  if (settings.endpoint.rfind("https://", 0) != 0) return fail("Güncelleme adresi https değil: " + settings.endpoint);
  GetOptions options;
  options.ca_file = settings.ca_file;
  options.max_bytes = kManifestLimit;
  auto text = https_get(settings.endpoint, options);
  if (!text) return fail("Güncelleme bilgisi alınamadı: " + text.error());
  auto manifest = parse_manifest(text.value());
  if (!manifest) return Error{manifest.error()};
  const auto running = parse_version(settings.current_version);
  if (!running) return fail("Çalışan sürüm okunamadı: " + settings.current_version);
  if (compare_versions(manifest.value().version, *running) <= 0) return std::optional<Update>();
  auto archive = archive_for(manifest.value(), settings.target);
  if (!archive) return Error{archive.error()};
  const Manifest& m = manifest.value();
  return std::optional<Update>(
      Update{settings.current_version, m.version_text, m.pub_date, m.notes, m.raw, std::move(archive.value())});
}

Result<std::string> download_update(const Settings& settings, const Update& update, const ProgressHandler& progress,
                                     const std::function<bool()>& cancelled) {
  std::size_t pending = 0;
  GetOptions options;
  options.ca_file = settings.ca_file;
  options.max_bytes = kArchiveLimit;
  options.cancelled = cancelled;
  options.on_start = [&](std::optional<std::uint64_t> total) { progress({Progress::Kind::started, total, 0}); };
  options.on_piece = [&](std::size_t n) {
    pending += n;
    if (pending < kPiece) return;
    progress({Progress::Kind::progress, std::nullopt, pending});
    pending = 0;
  };
  auto body = https_get(update.archive.url, options);
  if (!body) return fail("Güncelleme indirilemedi: " + body.error());
  if (pending) progress({Progress::Kind::progress, std::nullopt, pending});
  progress({Progress::Kind::finished, std::nullopt, 0});
  return body;
}

Result<void> install_update(const Settings& settings, const Update& update, std::string_view archive) {
  if (!newer_than_running(update.version, settings.current_version)) {
    return fail("Sunulan sürüm (" + update.version + ") kurulu sürümden (" + settings.current_version +
                ") yeni değil.");
  }
  if (settings.program.empty()) return placing_failed("çalışan programın yeri bulunamadı.");
  auto key = parse_public_key(settings.public_key);
  if (!key) return Error{key.error()};
  auto signature = parse_signature(update.archive.signature);
  if (!signature) return Error{signature.error()};
  if (auto verified = verify_signature(archive, signature.value(), key.value()); !verified) return verified;
  const std::string expected = release_comment(settings.package_name, update.version, settings.target);
  if (signature.value().trusted_comment != expected) {
    return fail("Güncelleme imzası bu sürüm için atılmamış: \"" + signature.value().trusted_comment + "\"");
  }

  auto entries = list_archive(archive);
  if (!entries) return Error{entries.error()};
  if (auto checked = check_entries(entries.value(), settings.package_name); !checked) return checked;

  auto staging = staging_folder(settings.program);
  if (!staging) return Error{staging.error()};
  auto unpacked = unpack_archive(archive, staging.value());
  auto placed = unpacked ? put_in_place(staging.value() / settings.package_name, settings.program) : unpacked;
  std::error_code ignored;
  std::filesystem::remove_all(staging.value(), ignored);
  return placed;
}

}  // namespace mizanet::updater
