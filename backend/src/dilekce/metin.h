#pragma once
// Text helpers for reading petitions: Turkish-aware folding for matching, lines, dates.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mizanet::dilekce {

// Upper-cased with Turkish rules and folded to ASCII (İ, I, ı, i -> I; Ş -> S; ...), so keywords
// match however the lawyer typed the letters. `kaynak[i]` is the byte offset in the original of
// folded byte i, with one extra entry for the end, so a match can be quoted from the original.
struct Katlanmis {
  std::string metin;
  std::vector<std::size_t> kaynak;
};
Katlanmis katla(std::string_view s);
std::string katlanmis(std::string_view s);

std::string_view kirp(std::string_view s);
std::vector<std::string_view> satirlar(std::string_view metin);

bool rakam(char c);
bool harf(char c);  // ASCII letter, applied to folded text
bool kucuk_harf_var(std::string_view asil);  // any lower-case letter, Turkish ones included
bool iceriyor(std::string_view s, std::string_view parca);

// The first date in the text: 12.03.2026, 12/03/2026, 12-03-2026 or 12 Mart 2026.
std::optional<std::chrono::year_month_day> tarih_bul(std::string_view metin);
std::string tarih_yaz(std::chrono::year_month_day t);  // 12.03.2026

}  // namespace mizanet::dilekce
