/*
 * Runs one blocking libcurl transfer and collects the body in a Transfer that the write and
 * progress callbacks share. on_write enforces the size cap, calls on_start once before the first
 * piece, then calls on_piece for each piece. on_progress turns the cancelled callback into an
 * abort. After a successful transfer https_get announces the start again; that call fires on_start
 * only when no piece arrived, as with an empty body.
 */
#include "updater/https_get.h"

#include <curl/curl.h>

#include <memory>

namespace mizanet::updater {
namespace {

// Passed to both callbacks through their user pointer; it lives on https_get's stack for the whole
// transfer.
struct Transfer {
  CURL* curl = nullptr;
  const GetOptions* options = nullptr;
  std::string body;
  bool started = false;
  bool too_large = false;
};

void announce_start(Transfer& t) {
  // started limits the announcement to once per transfer.
  if (t.started) return;
  t.started = true;
  if (!t.options->on_start) return;
  curl_off_t length = -1;
  // libcurl reports -1 when the length is unknown, and that becomes nullopt.
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t.options->on_start(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt);
}

std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // max_bytes of 0 means no cap. A piece that would pass the cap is refused whole: with a cap of
  // 100 and 90 bytes held, a 20-byte piece makes 110 and is refused. Returning 0 makes libcurl
  // stop with a write error, and too_large records the reason.
  if (t.options->max_bytes && t.body.size() + n > t.options->max_bytes) {
    t.too_large = true;
    return 0;
  }
  announce_start(t);
  t.body.append(data, n);
  if (t.options->on_piece) t.options->on_piece(n);
  return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  // Non-zero aborts the transfer; without a cancelled callback it always continues.
  return t.options->cancelled && t.options->cancelled() ? 1 : 0;
}

}  // namespace

Result<std::string> https_get(const std::string& url, const GetOptions& options) {
  // Global initialisation runs once, at the first call. A failure is remembered, so every later
  // call fails too.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) return fail("ağ kitaplığı başlatılamadı");
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return fail("ağ kitaplığı başlatılamadı");
  Transfer t{curl.get(), &options, {}, false, false};
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only https is allowed, for the first request and for every redirect.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file.c_str());
  // An HTTP status of 400 or above ends the transfer as an error.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  // libcurl then uses no signals for its timeouts.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
  // A stalled transfer ends: under 1 byte/s for 60 s.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  // Progress reporting must be on, or the cancel callback is never called.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  const CURLcode rc = curl_easy_perform(c);
  // Checked before rc, because the refused write also leaves an error code; the size is the reason
  // reported.
  if (t.too_large) return fail("yanıt beklenenden büyük");
  // Uses the error buffer's detailed text when libcurl filled it, else the generic text for the
  // code.
  if (rc != CURLE_OK) return fail(message[0] ? message : curl_easy_strerror(rc));
  announce_start(t);
  return std::move(t.body);
}

}  // namespace mizanet::updater
