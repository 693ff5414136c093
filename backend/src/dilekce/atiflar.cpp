/*
 * Finds statute-article citations and court-decision citations in petition text. Both scanners
 * fold the text with katla, walk the folded copy one position at a time, and try a parser only at
 * the start of a word. The kaynak mapping turns folded positions back into the original text, so
 * the quoted citation keeps the writer's spelling. A successful parser moves the scan past what it
 * read. Each citation is kept once, either by code and article or by normalized decision
 * reference, in order of first appearance. Codes are resolved through kKanunlar, which also marks
 * repealed laws and names the codes that replaced them.
 */
#include "dilekce/atiflar.h"

#include <algorithm>
#include <array>
#include <optional>

#include "dilekce/metin.h"

namespace mizanet::dilekce {
namespace {

struct Kanun {
  std::string_view katli;  // the code folded, as matched
  std::string_view kod;    // as the corpus spells it
  std::string_view no;
  std::string_view yerine;  // set for a repealed code
};

// Every folded code and every number occurs once in this table, so the first-match lookups below
// are unambiguous; repealed rows name their replacing code in yerine.
constexpr std::array<Kanun, 22> kKanunlar{{
    {"TBK", "TBK", "6098", ""},     {"TMK", "TMK", "4721", ""},     {"HMK", "HMK", "6100", ""},
    {"TCK", "TCK", "5237", ""},     {"CMK", "CMK", "5271", ""},     {"IIK", "İİK", "2004", ""},
    {"ISK", "İşK", "4857", ""},     {"TTK", "TTK", "6102", ""},     {"AY", "AY", "2709", ""},
    {"KVKK", "KVKK", "6698", ""},   {"IYUK", "İYUK", "2577", ""},   {"TKHK", "TKHK", "6502", ""},
    {"FSEK", "FSEK", "5846", ""},   {"KMK", "KMK", "634", ""},      {"VUK", "VUK", "213", ""},
    {"HUAK", "HUAK", "7036", ""},   {"BK", "BK", "818", "TBK"},     {"MK", "MK", "743", "TMK"},
    {"HUMK", "HUMK", "1086", "HMK"}, {"CMUK", "CMUK", "1412", "CMK"}, {"ETCK", "ETCK", "765", "TCK"},
    {"ETTK", "ETTK", "6762", "TTK"},
}};

const Kanun* koduyla(std::string_view katli) {
  for (const auto& k : kKanunlar) {
    if (k.katli == katli) return &k;
  }
  return nullptr;
}

const Kanun* numarasiyla(std::string_view no) {
  for (const auto& k : kKanunlar) {
    if (k.no == no) return &k;
  }
  return nullptr;
}

bool bosluk(char c) { return c == ' ' || c == '\t'; }

void bosluk_atla(std::string_view s, std::size_t& i) {
  while (i < s.size() && bosluk(s[i])) ++i;
}

bool basliyor(std::string_view s, std::size_t i, std::string_view on) { return s.substr(i, on.size()) == on; }

// A code is written in capitals; "ay" (month) or "mk" in running text is not a citation.
bool buyuk_yazilmis(std::string_view asil) {
  // İşK is accepted even though it contains a lowercase ş; it is the only mixed-case spelling in
  // the table.
  if (asil == "İşK" || asil == "IşK") return true;
  for (std::string_view kucuk : {"ı", "i", "ş", "ğ", "ü", "ö", "ç"}) {
    if (asil.find(kucuk) != std::string_view::npos) return false;
  }
  // Any other Turkish or ASCII lowercase letter rejects the word: TBK passes, while Tbk and ay do
  // not.
  return std::none_of(asil.begin(), asil.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// An article number at i: digits, then "/A" or "-A" for a lettered article (a "/2" paragraph is
// not part of it). Advances i past what it read.
std::optional<std::string> madde_no(std::string_view s, std::size_t& i) {
  const std::size_t bas = i;
  while (i < s.size() && rakam(s[i])) ++i;
  // Takes one to four digits; on anything else i is restored, so the caller sees nothing consumed.
  if (i == bas || i - bas > 4) {
    i = bas;
    return std::nullopt;
  }
  std::string no(s.substr(bas, i - bas));
  // Only a single letter after the slash is taken: 6/A gives 6/A, 119/1 gives 119, and 6/AB gives
  // 6.
  if (i + 1 < s.size() && s[i] == '/' && harf(s[i + 1]) && (i + 2 >= s.size() || !harf(s[i + 2]))) {
    no += '/';
    no += s[i + 1];
    i += 2;
  }
  return no;
}

// "m.", "md.", "mad.", "madde", "maddesi" (and the article-first "344. maddesi" handled apart).
void isaret_atla(std::string_view s, std::size_t& i) {
  for (std::string_view isaret : {"MADDESI", "MADDE", "MAD.", "MD.", "M."}) {
    // Markers are tried longest first, so MADDESI wins over MADDE and MD. wins over M.; a marker
    // without a dot must end the word, so MADDELER is not skipped.
    if (basliyor(s, i, isaret) && (isaret.back() == '.' || i + isaret.size() >= s.size() || !harf(s[i + isaret.size()]))) {
      i += isaret.size();
      bosluk_atla(s, i);
      return;
    }
  }
}

MaddeAtfi atif(const Kanun* kanun, std::string_view no, std::string madde, std::string alinti) {
  MaddeAtfi a;
  a.kanun = kanun ? std::string(kanun->kod) : std::string(no);
  a.kanun_no = std::string(no);
  a.madde = std::move(madde);
  a.mulga_kanun = kanun && !kanun->yerine.empty();
  a.yerine = kanun ? std::string(kanun->yerine) : "";
  a.alinti = std::move(alinti);
  return a;
}

std::string asli(const Katlanmis& k, std::string_view metin, std::size_t bas, std::size_t son) {
  // kaynak maps a folded index to an offset in the original, so it must hold an entry for son even
  // when son is the end of the folded text.
  return std::string(metin.substr(k.kaynak[bas], k.kaynak[son] - k.kaynak[bas]));
}

// "TBK m.344", "TBK'nın 344. maddesi", "HMK md. 119/1-a".
std::optional<MaddeAtfi> kodlu_atif(const Katlanmis& k, std::string_view metin, std::size_t& i) {
  const std::string_view s = k.metin;
  std::size_t j = i;
  while (j < s.size() && harf(s[j])) ++j;
  const Kanun* kanun = koduyla(s.substr(i, j - i));
  // Both conditions must hold: the folded word must be a known code, and the original must be
  // written in capitals.
  if (!kanun || !buyuk_yazilmis(asli(k, metin, i, j))) return std::nullopt;
  std::size_t p = j;
  // Skips a case suffix after an apostrophe, as in TBK'nın.
  if (p < s.size() && s[p] == '\'') {
    ++p;
    while (p < s.size() && harf(s[p])) ++p;
  }
  if (p < s.size() && s[p] == '.') ++p;
  bosluk_atla(s, p);
  isaret_atla(s, p);
  auto madde = madde_no(s, p);
  if (!madde) return std::nullopt;
  std::size_t son = p;
  // A dot followed by MADDE... extends the quote over that word. In TBK'nın 344. maddesi the quote
  // runs to the end of maddesi, while HMK md. 119/1-a stops after 119.
  if (p < s.size() && s[p] == '.') {
    std::size_t q = p + 1;
    bosluk_atla(s, q);
    if (basliyor(s, q, "MADDE")) {
      son = q + 5;
      while (son < s.size() && harf(s[son])) ++son;
    }
  }
  auto a = atif(kanun, kanun->no, *madde, asli(k, metin, i, son));
  i = son;
  return a;
}

// "6098 sayılı Türk Borçlar Kanunu'nun 344. maddesi".
std::optional<MaddeAtfi> sayili_atif(const Katlanmis& k, std::string_view metin, std::size_t& i) {
  const std::string_view s = k.metin;
  std::size_t j = i;
  while (j < s.size() && rakam(s[j])) ++j;
  // Only three- or four-digit numbers are tried as law numbers.
  if (j - i < 3 || j - i > 4) return std::nullopt;
  const std::string_view no = s.substr(i, j - i);
  std::size_t p = j;
  bosluk_atla(s, p);
  if (!basliyor(s, p, "SAYILI")) return std::nullopt;
  // KANUN must start within the 120 folded characters after SAYILI, which leaves room for the
  // law's title.
  const std::size_t kanun_yeri = s.substr(p, 120).find("KANUN");
  if (kanun_yeri == std::string_view::npos) return std::nullopt;
  // Moves past KANUN; the loop below skips the rest of the word and its suffix, as in KANUNU'NUN.
  p += kanun_yeri + 5;
  while (p < s.size() && (harf(s[p]) || s[p] == '\'')) ++p;
  bosluk_atla(s, p);
  auto madde = madde_no(s, p);
  // This form needs the article-first wording (344. maddesi); a trailing m.344 after the law's
  // name is not matched here.
  if (!madde || p >= s.size() || s[p] != '.') return std::nullopt;
  std::size_t q = p + 1;
  bosluk_atla(s, q);
  if (!basliyor(s, q, "MADDE")) return std::nullopt;
  q += 5;
  while (q < s.size() && harf(s[q])) ++q;
  // An unknown number still yields a citation; atif then uses the number as the code name and sets
  // no repeal flag.
  auto a = atif(numarasiyla(no), no, *madde, asli(k, metin, i, q));
  i = q;
  return a;
}

// A year and a number, "2023/1041"; nullopt when the text at i is not one.
std::optional<std::string> dosya_no(std::string_view s, std::size_t& i) {
  std::size_t p = i;
  while (p < s.size() && rakam(s[p])) ++p;
  // Needs exactly four digits and then a slash.
  if (p - i != 4 || p >= s.size() || s[p] != '/') return std::nullopt;
  std::size_t q = p + 1;
  while (q < s.size() && rakam(s[q])) ++q;
  // Needs one to seven digits after the slash; q - p also counts the slash.
  if (q == p + 1 || q - p > 8) return std::nullopt;
  std::string no(s.substr(i, q - i));
  i = q;
  return no;
}

// "E.", "E:", "Esas" after (or before) a file number.
bool ek_oku(std::string_view s, std::size_t& i, char harfi, std::string_view kelime) {
  std::size_t p = i;
  bosluk_atla(s, p);
  // A lone letter counts only when no letter follows it, so the E of a word like EK is not taken;
  // any run of dots and colons after the marker is consumed, which covers E., E: and E.:.
  if (basliyor(s, p, kelime)) {
    p += kelime.size();
  } else if (p < s.size() && s[p] == harfi && (p + 1 >= s.size() || !harf(s[p + 1]))) {
    ++p;
  } else {
    return false;
  }
  while (p < s.size() && (s[p] == '.' || s[p] == ':')) ++p;
  i = p;
  return true;
}

void ayirac_atla(std::string_view s, std::size_t& i) {
  while (i < s.size() && (bosluk(s[i]) || s[i] == ',' || s[i] == ';')) ++i;
}

std::optional<KararAtfi> karar_atfi(const Katlanmis& k, std::string_view metin, std::size_t& i) {
  const std::string_view s = k.metin;
  std::size_t p = i;
  std::optional<std::string> esas, karar;
  // The callers only pass an i inside the text, so s[p] is in range.
  if (rakam(s[p])) {
    // 2023/1041 E., 2023/2277 K.
    esas = dosya_no(s, p);
    if (!esas || !ek_oku(s, p, 'E', "ESAS")) return std::nullopt;
    ayirac_atla(s, p);
    karar = dosya_no(s, p);
    if (!karar || !ek_oku(s, p, 'K', "KARAR")) return std::nullopt;
  } else {
    // E. 2023/1041, K. 2023/2277
    if (!ek_oku(s, p, 'E', "ESAS")) return std::nullopt;
    bosluk_atla(s, p);
    esas = dosya_no(s, p);
    if (!esas) return std::nullopt;
    ayirac_atla(s, p);
    if (!ek_oku(s, p, 'K', "KARAR")) return std::nullopt;
    bosluk_atla(s, p);
    karar = dosya_no(s, p);
    if (!karar) return std::nullopt;
  }
  // kunye is rebuilt in one fixed form, so 2023/1041 E., 2023/2277 K. and E. 2023/1041, K.
  // 2023/2277 compare equal.
  KararAtfi a{*esas, *karar, *esas + " E., " + *karar + " K.", std::string(kirp(asli(k, metin, i, p)))};
  i = p;
  return a;
}

// A citation only starts where the previous character is neither a letter nor a digit, so ABTBK or
// the tail of a longer number never starts one.
bool kelime_basi(std::string_view s, std::size_t i) { return i == 0 || !(harf(s[i - 1]) || rakam(s[i - 1])); }

}  // namespace

std::vector<MaddeAtfi> madde_atiflari(std::string_view metin) {
  const Katlanmis k = katla(metin);
  std::vector<MaddeAtfi> out;
  for (std::size_t i = 0; i < k.metin.size();) {
    const char c = k.metin[i];
    std::optional<MaddeAtfi> a;
    std::size_t p = i;
    // A word starting with a letter tries the code form; one starting with a digit tries the
    // numbered-law form.
    if (kelime_basi(k.metin, i) && harf(c)) a = kodlu_atif(k, metin, p);
    else if (kelime_basi(k.metin, i) && rakam(c)) a = sayili_atif(k, metin, p);
    if (!a) {
      ++i;
      continue;
    }
    // Duplicates are decided by code and article alone, so a repeated article keeps its first
    // quotation.
    const bool yeni = std::none_of(out.begin(), out.end(), [&](const MaddeAtfi& o) {
      return o.kanun == a->kanun && o.madde == a->madde;
    });
    if (yeni) out.push_back(std::move(*a));
    // The scan moves at least one step forward, even if the parser consumed nothing.
    i = std::max(p, i + 1);
  }
  return out;
}

std::vector<KararAtfi> karar_atiflari(std::string_view metin) {
  const Katlanmis k = katla(metin);
  std::vector<KararAtfi> out;
  for (std::size_t i = 0; i < k.metin.size();) {
    std::size_t p = i;
    std::optional<KararAtfi> a;
    // A decision starts with a digit (number-first form) or with E (marker-first form).
    if (kelime_basi(k.metin, i) && (rakam(k.metin[i]) || k.metin[i] == 'E')) a = karar_atfi(k, metin, p);
    if (!a) {
      ++i;
      continue;
    }
    // Duplicates are decided by the normalized kunye.
    const bool yeni = std::none_of(out.begin(), out.end(), [&](const KararAtfi& o) { return o.kunye == a->kunye; });
    if (yeni) out.push_back(std::move(*a));
    i = std::max(p, i + 1);
  }
  return out;
}

}  // namespace mizanet::dilekce
