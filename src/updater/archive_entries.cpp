/*
 * Normalises the paths of archive entries and checks the list. The check fails when any entry is
 * absolute, empty or climbs out with "..", or is neither a file nor a folder. It also fails when
 * no file entry sits at the program's name.
 */
#include "updater/archive_entries.h"

namespace mizanet::updater {

std::optional<std::string> inside_path(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::nullopt;
  std::string out;
  while (!path.empty()) {
    const auto at = path.find('/');
    const std::string_view part = path.substr(0, at);
    path = at == std::string_view::npos ? std::string_view() : path.substr(at + 1);
    // Empty parts from doubled or trailing slashes and "." parts vanish: "a//./b/" gives "a/b".
    if (part.empty() || part == ".") continue;
    // Any ".." fails, even one that would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    if (!out.empty()) out += '/';
    out += part;
  }
  // A path made only of "." parts names the top folder: "./" gives ".".
  if (out.empty()) return std::string(".");
  return out;
}

Result<void> check_entries(const std::vector<ArchiveEntry>& entries, std::string_view program_name) {
  bool has_program = false;
  for (const auto& entry : entries) {
    const auto path = inside_path(entry.path);
    if (!path) return fail("Güncelleme arşivinde klasörünün dışına çıkan bir yol var: " + entry.path);
    if (entry.kind == EntryKind::other) {
      return fail("Güncelleme arşivinde dosya ya da klasör olmayan bir kayıt var: " + entry.path);
    }
    // The normalised path is compared, so a file entry "./name" matches program_name "name". A
    // folder of that name does not count.
    has_program = has_program || (entry.kind == EntryKind::file && *path == program_name);
  }
  if (!has_program) return fail("Güncelleme arşivinde program bulunamadı: " + std::string(program_name));
  return {};
}

}  // namespace mizanet::updater
