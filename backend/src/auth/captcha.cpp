/*
 * Checks a captcha token from a request body with an outside verification service, using a libcurl
 * HTTP POST. With no secret configured every request passes. Otherwise a missing or empty token
 * fails at once, and a present one is form-encoded with the secret and posted to `verify_url`. The
 * reply body is gathered by `collect`, and only a JSON object whose `success` is true passes.
 */
#include "auth/captcha.h"

#include <curl/curl.h>

#include <iostream>
#include <memory>

namespace mizanet::backend {
namespace {

// libcurl write callback that appends each chunk to the string given as CURLOPT_WRITEDATA;
// returning the full size*count tells curl every byte was taken, and a smaller count would abort
// the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// curl_easy_escape allocates its result, which must be released with curl_free, hence the deleter;
// a null result becomes an empty string.
std::string escaped(CURL* curl, const std::string& text) {
  std::unique_ptr<char, decltype(&curl_free)> out(
      curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size())), &curl_free);
  return out ? out.get() : "";
}

}  // namespace

bool captcha_passes(const CaptchaSettings& settings, const nlohmann::json& body) {
  if (settings.secret.empty()) return true;
  // A missing `gotrue_meta_security`, or one that is not an object, leaves `token` null, which the
  // next check rejects.
  const auto security = body.value("gotrue_meta_security", nlohmann::json::object());
  const auto token = security.is_object() ? security.value("captcha_token", nlohmann::json()) : nlohmann::json();
  if (!token.is_string() || token.get<std::string>().empty()) return false;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return false;
  // Both values are escaped so that an '&' or '=' inside the token cannot split or add form
  // fields.
  const std::string form = "secret=" + escaped(curl.get(), settings.secret) +
                           "&response=" + escaped(curl.get(), token.get<std::string>());
  std::string answer;
  curl_easy_setopt(curl.get(), CURLOPT_URL, settings.verify_url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
  // NOSIGNAL stops libcurl from using signals for its timeout, which a multithreaded server needs;
  // the timeout is 10 seconds.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  if (const CURLcode rc = curl_easy_perform(curl.get()); rc != CURLE_OK) {
    // The service out of reach fails closed: the check is on because it was asked for.
    std::cerr << "[captcha] " << curl_easy_strerror(rc) << "\n";
    return false;
  }
  // Parsing with exceptions off turns a non-JSON reply into a discarded value, which is not an
  // object, so the check fails.
  const auto verdict = nlohmann::json::parse(answer, nullptr, false);
  return verdict.is_object() && verdict.value("success", false) == true;
}

}  // namespace mizanet::backend
