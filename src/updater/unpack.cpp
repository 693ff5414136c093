#include "updater/unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <functional>
#include <memory>

namespace mizanet::updater {
namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

Error archive_error(archive* a) {
  const char* text = archive_error_string(a);
  return fail(std::string("Güncelleme arşivi açılamadı: ") + (text ? text : "bilinmeyen hata"));
}

Result<Reader> open_reader(std::string_view bytes) {
  Reader reader(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_tar(reader.get());
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return archive_error(reader.get());
  }
  return reader;
}

EntryKind kind_of(archive_entry* entry) {
  if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return EntryKind::other;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return EntryKind::file;
    case AE_IFDIR:
      return EntryKind::directory;
    default:
      return EntryKind::other;
  }
}

// Calls `visit` for every entry header; stops at the first error.
Result<void> each_entry(archive* reader, const std::function<Result<void>(archive_entry*)>& visit) {
  for (;;) {
    archive_entry* entry = nullptr;
    const int rc = archive_read_next_header(reader, &entry);
    if (rc == ARCHIVE_EOF) return {};
    if (rc != ARCHIVE_OK) return archive_error(reader);
    if (auto visited = visit(entry); !visited) return visited;
  }
}

}  // namespace

Result<std::vector<ArchiveEntry>> list_archive(std::string_view bytes) {
  auto reader = open_reader(bytes);
  if (!reader) return Error{reader.error()};
  std::vector<ArchiveEntry> entries;
  auto listed = each_entry(reader.value().get(), [&](archive_entry* entry) -> Result<void> {
    const char* path = archive_entry_pathname(entry);
    entries.push_back({path ? path : "", kind_of(entry)});
    return {};
  });
  if (!listed) return Error{listed.error()};
  return entries;
}

Result<void> unpack_archive(std::string_view bytes, const std::filesystem::path& into) {
  auto reader = open_reader(bytes);
  if (!reader) return Error{reader.error()};
  archive* in = reader.value().get();
  const std::unique_ptr<archive, decltype(&archive_write_free)> out(archive_write_disk_new(), archive_write_free);
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  return each_entry(in, [&](archive_entry* entry) -> Result<void> {
    const char* name = archive_entry_pathname(entry);
    const auto path = inside_path(name ? name : "");
    if (!path || kind_of(entry) == EntryKind::other) {
      return fail("Güncelleme arşivinde izin verilmeyen bir kayıt var: " + std::string(name ? name : ""));
    }
    if (*path == ".") return {};
    const std::string target = (into / *path).string();
    archive_entry_set_pathname(entry, target.c_str());
    if (archive_write_header(out.get(), entry) != ARCHIVE_OK) return archive_error(out.get());
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
      const int rc = archive_read_data_block(in, &block, &size, &offset);
      if (rc == ARCHIVE_EOF) break;
      if (rc != ARCHIVE_OK) return archive_error(in);
      if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK) return archive_error(out.get());
    }
    if (archive_write_finish_entry(out.get()) != ARCHIVE_OK) return archive_error(out.get());
    return {};
  });
}

}  // namespace mizanet::updater
