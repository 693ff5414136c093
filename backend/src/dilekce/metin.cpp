/*
 * Folds petition text to upper-case ASCII for keyword matching while keeping a byte map back to
 * the original, and supplies the line, digit, letter and date helpers that the petition readers
 * build on. katla walks the UTF-8 once: listed Turkish and circumflexed letters become single
 * ASCII letters, and anything else is copied unchanged. tarih_bul works on the folded text, so "12
 * Mart 2026" and "12 MART 2026" read alike.
 */
#include "dilekce/metin.h"

#include <array>
#include <cstdio>

namespace mizanet::dilekce {
namespace {

struct Katlama {
  std::string_view utf8;
  char ascii;
};

// Turkish letters and the circumflexed vowels of older legal language.
constexpr std::array<Katlama, 20> kTurkce{{
    {"ı", 'I'}, {"İ", 'I'}, {"ş", 'S'}, {"Ş", 'S'}, {"ğ", 'G'}, {"Ğ", 'G'},
    {"ü", 'U'}, {"Ü", 'U'}, {"ö", 'O'}, {"Ö", 'O'}, {"ç", 'C'}, {"Ç", 'C'},
    {"â", 'A'}, {"Â", 'A'}, {"î", 'I'}, {"Î", 'I'}, {"û", 'U'}, {"Û", 'U'},
    {"\xC2\xA0", ' '},  // no-break space
    {"’", '\''},
}};

}  // namespace

Katlanmis katla(std::string_view s) {
  Katlanmis k;
  k.metin.reserve(s.size());
  k.kaynak.reserve(s.size() + 1);
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      k.metin.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
      k.kaynak.push_back(i++);
      continue;
    }
    bool bulundu = false;
    // A matched multi-byte entry becomes one folded byte, whose kaynak offset points at the first
    // byte of the original character.
    for (const auto& t : kTurkce) {
      if (s.substr(i, t.utf8.size()) == t.utf8) {
        k.metin.push_back(t.ascii);
        k.kaynak.push_back(i);
        i += t.utf8.size();
        bulundu = true;
        break;
      }
    }
    if (bulundu) continue;
    // Any other character stays as it is, byte for byte.
    std::size_t uzunluk = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    for (std::size_t j = 0; j < uzunluk && i < s.size(); ++j) {
      k.metin.push_back(s[i]);
      k.kaynak.push_back(i++);
    }
  }
  // This end entry lets a match that ends at the last folded byte be mapped back to the original's
  // end.
  k.kaynak.push_back(s.size());
  return k;
}

std::string katlanmis(std::string_view s) { return katla(s).metin; }

std::string_view kirp(std::string_view s) {
  const auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> satirlar(std::string_view metin) {
  std::vector<std::string_view> out;
  std::size_t bas = 0;
  // Because i == size is handled inside the loop, the last line is kept even without a newline,
  // and a trailing newline yields a final empty line. "\r\n" counts as one break: "a\r\nb" gives
  // "a" and "b".
  for (std::size_t i = 0; i <= metin.size(); ++i) {
    if (i == metin.size() || metin[i] == '\n' || metin[i] == '\r') {
      out.push_back(metin.substr(bas, i - bas));
      if (i + 1 < metin.size() && metin[i] == '\r' && metin[i + 1] == '\n') ++i;
      bas = i + 1;
    }
  }
  return out;
}

bool rakam(char c) { return c >= '0' && c <= '9'; }
bool harf(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool kucuk_harf_var(std::string_view asil) {
  // Turkish lower-case letters are multi-byte, so they are searched for as substrings before the
  // ASCII byte check.
  for (std::string_view kucuk : {"ı", "ş", "ğ", "ü", "ö", "ç", "â", "î", "û"}) {
    if (asil.find(kucuk) != std::string_view::npos) return true;
  }
  for (char c : asil) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

bool iceriyor(std::string_view s, std::string_view parca) { return s.find(parca) != std::string_view::npos; }

namespace {

constexpr std::array<std::string_view, 12> kAylar{"OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN",
                                                  "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM", "KASIM", "ARALIK"};

// Reads up to `en_cok` digits at i; nullopt unless at least `en_az` were there.
std::optional<int> sayi_oku(std::string_view s, std::size_t& i, std::size_t en_az, std::size_t en_cok) {
  std::size_t bas = i;
  int n = 0;
  while (i < s.size() && rakam(s[i]) && i - bas < en_cok) n = n * 10 + (s[i++] - '0');
  // The read also fails when another digit follows, so a longer run is rejected. For example,
  // reading a day at "123.04.2026" fails instead of taking 12. i is restored so the caller can
  // move on.
  if (i - bas < en_az || (i < s.size() && rakam(s[i]))) {
    i = bas;
    return std::nullopt;
  }
  return n;
}

std::optional<std::chrono::year_month_day> gecerli(int gun, int ay, int yil) {
  using namespace std::chrono;
  // t.ok() rejects impossible days such as 31.02.2026 after the year window is applied.
  if (yil < 1900 || yil > 2200) return std::nullopt;
  const year_month_day t{year{yil}, month{static_cast<unsigned>(ay)}, day{static_cast<unsigned>(gun)}};
  if (!t.ok()) return std::nullopt;
  return t;
}

}  // namespace

std::optional<std::chrono::year_month_day> tarih_bul(std::string_view metin) {
  const std::string k = katlanmis(metin);
  for (std::size_t i = 0; i < k.size(); ++i) {
    // Reads start only at the beginning of a digit run. In "112.03.2026", position 0 fails because
    // a third digit follows, and position 1 is skipped, so no date is found there.
    if (!rakam(k[i]) || (i > 0 && rakam(k[i - 1]))) continue;
    std::size_t j = i;
    const auto gun = sayi_oku(k, j, 1, 2);
    if (!gun || j >= k.size()) continue;
    const char ayirac = k[j];
    if (ayirac == '.' || ayirac == '/' || ayirac == '-') {
      ++j;
      const auto ay = sayi_oku(k, j, 1, 2);
      // Both separators must be the same character, so "12.03/2026" is not a date.
      if (!ay || j >= k.size() || k[j] != ayirac) continue;
      ++j;
      const auto yil = sayi_oku(k, j, 4, 4);
      if (!yil) continue;
      // A well-formed but impossible date does not end the search; scanning goes on to later text.
      if (auto t = gecerli(*gun, *ay, *yil)) return t;
      continue;
    }
    if (ayirac != ' ') continue;
    ++j;
    // After the day and one space, a folded month name must follow: "12 Mart 2026" matches MART at
    // index 2, giving month 3. The first matching name ends the attempt whether or not a valid
    // year follows.
    for (std::size_t a = 0; a < kAylar.size(); ++a) {
      if (k.compare(j, kAylar[a].size(), kAylar[a]) != 0) continue;
      std::size_t y = j + kAylar[a].size();
      if (y >= k.size() || k[y] != ' ') break;
      ++y;
      const auto yil = sayi_oku(k, y, 4, 4);
      if (yil) {
        if (auto t = gecerli(*gun, static_cast<int>(a) + 1, *yil)) return t;
      }
      break;
    }
  }
  return std::nullopt;
}

std::string tarih_yaz(std::chrono::year_month_day t) {
  char buf[16];
  // Day and month are zero-padded, so 5 March 2026 is written as 05.03.2026.
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(t.day()),
                static_cast<unsigned>(t.month()), static_cast<int>(t.year()));
  return buf;
}

}  // namespace mizanet::dilekce
