/*
 * Breaks a petition into its structure: court heading lines at the top, parties with their detail
 * lines, other labelled fields, section headings with how much text each holds, the closing
 * phrase, signature lines and the last non-empty lines. yapi_oku first finds the closing line,
 * then walks every line once. etiket_ayir decides whether a line is "LABEL : value", bolum_satiri
 * decides whether it is a heading, and running indexes of the current party and section decide
 * where unlabelled text is counted. etiket_bul and bolum_bul then return the first matching label
 * or section from the result.
 */
#include "dilekce/yapi.h"

#include <algorithm>
#include <array>

#include "dilekce/metin.h"

namespace mizanet::dilekce {
namespace {

// These phrases are searched as substrings of folded lines, so "Saygılarımla." or "arz ve talep
// ederim" both match.
constexpr std::array<std::string_view, 8> kKapanislar{"ARZ VE TALEP EDER", "ARZ EDERIM",   "ARZ EDERIZ",
                                                      "TALEP EDERIM",      "TALEP EDERIZ", "TALEP OLUNUR",
                                                      "SAYGILARIMLA",      "SAYGILARIMIZLA"};

// These are matched as prefixes of the bracket-free label, so "DAVACILAR" and "DAVALI (KARŞI
// DAVACI)" both count as party labels.
constexpr std::array<std::string_view, 27> kTaraflar{
    "DAVACI",     "DAVALI",       "BASVURAN",          "BASVURUCU",       "ISTINAF EDEN",  "ISTINAF YOLUNA",
    "TEMYIZ EDEN", "TEMYIZ YOLUNA", "KARSI TARAF",     "ITIRAZ EDEN",     "BORCLU",        "ALACAKLI",
    "MUSTEKI",    "SIKAYETCI",    "SUPHELI",           "SIKAYET EDILEN",  "IHTAR EDEN",    "MUHATAP",
    "CEVAP VEREN", "TALEP EDEN",  "ALEYHINE",          "KATILAN",         "SANIK",         "MUDAHIL",
    "KESIDECI",   "KARSI DAVACI", "KARSI DAVALI"};

// Detail labels that belong to the party above them rather than starting anything new.
constexpr std::array<std::string_view, 16> kAyrintilar{"ADRES", "T.C", "TC ",  "TCKN",   "KIMLIK", "VKN",
                                                       "VERGI", "MERSIS", "TEL", "GSM",   "E-POSTA", "EPOSTA",
                                                       "UETS",  "KEP",   "BARO", "SICIL"};

// Labels and headings recognised however they are cased ("Davacı :", "Açıklamalar").
constexpr std::array<std::string_view, 44> kBilinenler{
    "DAVACI", "DAVACILAR", "DAVALI", "DAVALILAR", "VEKILI", "VEKILLERI", "DAVACI VEKILI", "DAVALI VEKILI",
    "KONU", "DOSYA NO", "ESAS NO", "DOSYA ESAS NO", "TEBLIG TARIHI", "HARCA ESAS DEGER", "DAVA DEGERI",
    "ITIRAZ EDEN", "ALACAKLI", "BORCLU", "SUPHELI", "SUPHELILER", "MUSTEKI", "SIKAYETCI", "SIKAYET EDILEN",
    "SUC", "SUC TARIHI", "SUC YERI", "ADRES", "T.C. KIMLIK NO", "HUKUKI SEBEPLER", "HUKUKI DELILLER",
    "DELILLER", "NETICE-I TALEP", "SONUC VE ISTEM", "SONUC VE TALEP", "ACIKLAMALAR", "TALEP", "IHTAR EDEN",
    "MUHATAP", "KARSI TARAF", "BASVURAN", "BASVURUCU", "TEMSILCI", "BASVURU KONUSU", "MUDAHIL"};

// Matching is exact against the folded, space-normalised label: "Davacı Vekili" matches, but
// "Davacı Vekilleri" does not.
bool bilinen(std::string_view katli) {
  return std::find(kBilinenler.begin(), kBilinenler.end(), katli) != kBilinenler.end();
}

bool basliyor(std::string_view s, std::string_view on) { return s.substr(0, on.size()) == on; }

// Runs of spaces and tabs collapse to one space, and leading and trailing ones are dropped, so
// labels compare equal to the table entries however they were spaced.
std::string bosluklari_sadelestir(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Bracketed text is dropped, nested brackets included, and an unclosed "(" drops the rest of the
// string. "DAVACI (KARŞI DAVALI) " gives "DAVACI  ".
std::string parantezsiz(std::string_view s) {
  std::string out;
  int derinlik = 0;
  for (char c : s) {
    if (c == '(') ++derinlik;
    else if (c == ')' && derinlik > 0) --derinlik;
    else if (derinlik == 0) out.push_back(c);
  }
  return out;
}

struct Ayrilmis {
  std::string etiket;      // folded, without bracketed parts
  std::string tam_etiket;  // folded
  std::string_view deger;  // as written
};

// "DAVACI (KARŞI DAVALI) : Ad Soyad": an upper-case label of a few words, a colon, a value.
std::optional<Ayrilmis> etiket_ayir(std::string_view satir) {
  const std::string_view t = kirp(satir);
  const std::size_t iki_nokta = t.find(':');
  // The colon must have something before it and sit within the first 70 bytes, which keeps long
  // prose sentences with a colon out.
  if (iki_nokta == std::string_view::npos || iki_nokta == 0 || iki_nokta > 70) return std::nullopt;
  // A colon followed by "/" is not a label separator, which excludes lines such as web addresses.
  if (iki_nokta + 1 < t.size() && t[iki_nokta + 1] == '/') return std::nullopt;
  const std::string_view asil = kirp(t.substr(0, iki_nokta));
  const std::string yalin = parantezsiz(asil);
  Ayrilmis a;
  a.etiket = bosluklari_sadelestir(katlanmis(kirp(yalin)));
  a.tam_etiket = bosluklari_sadelestir(katlanmis(asil));
  // Lower case outside brackets suggests prose unless the label is known. "Davacı (karşı davalı)"
  // passes because its bracket-free form folds to the known DAVACI.
  if (kucuk_harf_var(yalin) && !bilinen(a.etiket)) return std::nullopt;
  // The label needs at least two ASCII letters and at most six words, so "1:" or a long sentence
  // fragment is rejected.
  if (std::count_if(a.etiket.begin(), a.etiket.end(), harf) < 2) return std::nullopt;
  if (std::count(a.etiket.begin(), a.etiket.end(), ' ') > 5) return std::nullopt;
  a.deger = kirp(t.substr(iki_nokta + 1));
  return a;
}

// A heading's text without its Roman or Arabic numbering and its trailing colon.
std::string baslik_metni(std::string_view katli) {
  std::string_view s = kirp(katli);
  std::size_t i = 0;
  while (i < s.size() && (s[i] == 'I' || s[i] == 'V' || s[i] == 'X' || rakam(s[i]))) ++i;
  if (i > 0 && i < s.size() && (s[i] == '.' || s[i] == '-' || s[i] == ')') && i + 1 < s.size() && s[i + 1] == ' ') {
    s = kirp(s.substr(i + 1));
  }
  while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.remove_suffix(1);
  return bosluklari_sadelestir(s);
}

// The check order sets precedence: "DELILLER VE HUKUKI SEBEPLER" is an evidence section. TALEP
// must match exactly, so "TALEP EDEN" is not a request section. A remedy word needs SEBEP or NEDEN
// to count, unless IHLAL appears.
std::optional<Rol> bolum_rolu(std::string_view baslik) {
  const auto var = [&](std::string_view p) { return iceriyor(baslik, p); };
  if (baslik == "EK" || baslik == "EKLER" || baslik == "EKLERI" || basliyor(baslik, "EK LISTESI")) return Rol::ek;
  if (var("DELIL")) return Rol::delil;
  if (var("HUKUKI SEBEP") || var("HUKUKI NEDEN") || var("YASAL NEDEN") || var("YASAL DAYANAK") ||
      var("HUKUKI DAYANAK") || var("HUKUKI DEGERLENDIRME")) {
    return Rol::hukuki_sebep;
  }
  const bool yol = var("ISTINAF") || var("TEMYIZ") || var("ITIRAZ") || var("BASVURU") || var("BOZMA") || var("KALDIRMA");
  if ((yol && (var("SEBEP") || var("NEDEN"))) || var("IHLAL")) return Rol::basvuru_sebebi;
  if (var("SONUC") || var("NETICE") || var("ISTEM") || baslik == "TALEP" || baslik == "TALEPLER" ||
      baslik == "TALEPLERIMIZ" || baslik == "TALEBIMIZ" || baslik == "TALEP SONUCU") {
    return Rol::talep;
  }
  if (var("ACIKLAMA") || var("OLAY") || var("IZAHAT") || var("VAKIA") || var("SAVUNMA") || var("CEVAPLAR")) {
    return Rol::aciklama;
  }
  return std::nullopt;
}

// A section heading, alone on its line or as the label of a labelled line.
std::optional<std::pair<Rol, std::size_t>> bolum_satiri(std::string_view t, const std::optional<Ayrilmis>& etiket) {
  if (etiket) {
    // For a labelled heading, content starts at the inline value's length, so "AÇIKLAMALAR:
    // Müvekkil ..." counts the text after the colon.
    if (auto rol = bolum_rolu(baslik_metni(etiket->etiket))) return std::pair{*rol, etiket->deger.size()};
    return std::nullopt;
  }
  if (t.size() > 80) return std::nullopt;
  const std::string metin = baslik_metni(katlanmis(t));
  // A line with lower case is a heading only if it ends with ":" or is a known label.
  // "Açıklamalar" passes; "Olaylar şöyle gelişti" is rejected.
  if (kucuk_harf_var(t) && t.back() != ':' && !bilinen(metin)) return std::nullopt;
  if (auto rol = bolum_rolu(metin)) return std::pair{*rol, std::size_t{0}};
  return std::nullopt;
}

// A line counts as numbered with up to three digits or one ASCII lower-case letter, then ".", "-"
// or ")" and a space or tab, as in "1) Tanık" or "a- Bilirkişi". A Turkish letter such as "ç)"
// does not count.
bool numarali(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && rakam(t[i]) && i < 3) ++i;
  if (i == 0 && !t.empty() && t[0] >= 'a' && t[0] <= 'z') i = 1;
  return i > 0 && i + 1 < t.size() && (t[i] == '.' || t[i] == '-' || t[i] == ')') && (t[i + 1] == ' ' || t[i + 1] == '\t');
}

bool taraf_etiketi(std::string_view e) {
  return std::any_of(kTaraflar.begin(), kTaraflar.end(), [&](std::string_view k) { return basliyor(e, k); });
}

bool vekil_etiketi(std::string_view e) {
  // This is a substring test, so "DAVACI VEKILI" is a representative label even though it also
  // starts with a party name.
  return iceriyor(e, "VEKIL") || iceriyor(e, "MUDAFI") || basliyor(e, "TEMSILCI");
}

bool ayrinti_etiketi(std::string_view e) {
  return std::any_of(kAyrintilar.begin(), kAyrintilar.end(), [&](std::string_view k) { return basliyor(e, k); });
}

std::optional<std::size_t> kapanis_satiri(const std::vector<std::string_view>& satirlar) {
  // The search runs from the end, so the last line holding a closing phrase wins, and an earlier
  // "talep ederiz" in the body does not count.
  for (std::size_t i = satirlar.size(); i-- > 0;) {
    const std::string k = katlanmis(satirlar[i]);
    if (std::any_of(kKapanislar.begin(), kKapanislar.end(), [&](std::string_view p) { return iceriyor(k, p); })) return i;
  }
  return std::nullopt;
}

}  // namespace

Yapi yapi_oku(std::string_view metin) {
  Yapi y;
  const auto satirlar_ = satirlar(metin);
  // The closing line is needed before the walk, because it decides which lines are signature and
  // whether an attachment heading ends reading.
  const auto kapanis = kapanis_satiri(satirlar_);
  // Indexes of the party and the section that lines currently belong to (kYok: none).
  constexpr std::size_t kYok = static_cast<std::size_t>(-1);
  std::size_t taraf = kYok, bolum = kYok;
  // ust stays true while still in the top court block, before any label, heading or prose line.
  bool ust = true;
  bool ekler = false;
  std::vector<std::string> dolu;
  for (std::size_t i = 0; i < satirlar_.size(); ++i) {
    const std::string_view satir = satirlar_[i];
    const std::string_view t = kirp(satir);
    if (t.empty()) {
      // A blank line ends the current party, so unlabelled lines after it do not attach to that
      // party.
      taraf = kYok;
      continue;
    }
    const auto etiket = etiket_ayir(t);
    const auto baslik = bolum_satiri(t, etiket);
    // An attachment heading after the closing, or anywhere when there is no closing, ends reading.
    // That line and every later one are skipped, even from sonlar. Before the closing, it is an
    // ordinary ek section.
    if (baslik && baslik->first == Rol::ek && (!kapanis || i > *kapanis)) ekler = true;
    if (ekler) continue;
    dolu.emplace_back(t);
    // Lines after the closing line are only collected as signature.
    if (kapanis && i > *kapanis) {
      y.imza.emplace_back(t);
      continue;
    }
    // The closing line is recorded and then processed further, so it can still be a heading or
    // counted text.
    if (kapanis && i == *kapanis) y.kapanis = std::string(t);
    if (baslik) {
      y.bolumler.push_back({baslik->first, std::string(t), baslik->second, false});
      bolum = y.bolumler.size() - 1;
      taraf = kYok;
      ust = false;
      continue;
    }
    if (etiket) {
      ust = false;
      // A party or representative label opens a new party. The last field records whether it is a
      // representative.
      if (vekil_etiketi(etiket->etiket) || taraf_etiketi(etiket->etiket)) {
        y.taraflar.push_back({etiket->etiket, etiket->tam_etiket, std::string(t), std::string(etiket->deger), {},
                              vekil_etiketi(etiket->etiket)});
        taraf = y.taraflar.size() - 1;
        continue;
      }
      // A detail label such as "ADRES" or "T.C. Kimlik No" joins the open party. Without one, it
      // becomes an ordinary label.
      if (taraf != kYok && ayrinti_etiketi(etiket->etiket)) {
        y.taraflar[taraf].ayrintilar.emplace_back(t);
        continue;
      }
      y.etiketler.push_back({etiket->etiket, std::string(etiket->deger), std::string(t)});
      taraf = kYok;
      // A label before any section is only recorded. Inside a section, it falls through and its
      // length is also counted as content.
      if (bolum == kYok) continue;
    }
    // Unlabelled lines under a party label are its continuation, such as the second line of an
    // address.
    if (taraf != kYok) {
      y.taraflar[taraf].ayrintilar.emplace_back(t);
      continue;
    }
    if (ust) {
      // A top line over 50 bytes ending in ".", "!" or "?" reads as prose. It ends the court block
      // and is counted as body text.
      const bool cumle = t.size() > 50 && (t.back() == '.' || t.back() == '!' || t.back() == '?');
      if (!cumle) {
        y.mahkeme.emplace_back(t);
        continue;
      }
      ust = false;
    }
    if (bolum != kYok) {
      // Content is measured in bytes of trimmed lines, and numarali stays true once any line of
      // the section is numbered.
      y.bolumler[bolum].icerik += t.size();
      y.bolumler[bolum].numarali = y.bolumler[bolum].numarali || numarali(t);
    } else {
      y.basliksiz_govde += t.size();
    }
  }
  // These are the last six kept non-empty lines at most, signature included and attachments
  // excluded.
  const std::size_t son = std::min<std::size_t>(dolu.size(), 6);
  y.sonlar.assign(dolu.end() - static_cast<std::ptrdiff_t>(son), dolu.end());
  return y;
}

// Returns the first label whose folded text starts with the prefix, or nullptr. The pointer refers
// into y.
const Etiket* etiket_bul(const Yapi& y, std::string_view on_ek) {
  for (const auto& e : y.etiketler) {
    if (basliyor(e.etiket, on_ek)) return &e;
  }
  return nullptr;
}

const Bolum* bolum_bul(const Yapi& y, Rol rol) {
  // Only the first section with the role is returned; later ones with the same role are ignored.
  for (const auto& b : y.bolumler) {
    if (b.rol == rol) return &b;
  }
  return nullptr;
}

}  // namespace mizanet::dilekce
