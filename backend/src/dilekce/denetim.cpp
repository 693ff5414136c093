/*
 * Audits a petition's text against formal requirements and reports findings. denetle reads the
 * text once into Okunan, which holds the folded full text, the court lines, the headings and the
 * parsed Yapi. tur_bul then picks a petition type from headings, court lines and parties.
 * turune_gore runs that type's checks on a Denetci in a fixed order, followed by identity-number
 * validation and citation checks against the supplied sources. Each check appends a Bulgu holding
 * a code, a severity (ENGEL, UYARI or BILGI), a message, its legal basis and optionally the quoted
 * line, and the overall status comes from the worst severity present.
 */
#include "dilekce/denetim.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "dilekce/metin.h"
#include "dilekce/yapi.h"

namespace mizanet::dilekce {
namespace {

using namespace std::chrono;

// tur_bul picks exactly one of these types, falling back to diger when nothing else fits.
enum class Tur { hukuk_dava, idari_dava, cevap, cevaba_cevap, ikinci_cevap, istinafa_cevap, istinaf, temyiz,
                 odeme_emri_itiraz, suc_duyurusu, diger };

struct TurBilgisi {
  std::string_view anahtar;
  std::string_view ad;
};

// Returns the key handed back to callers and the display name; diger falls through to the default
// after the switch.
TurBilgisi bilgi(Tur t) {
  switch (t) {
    case Tur::hukuk_dava: return {"hukuk_dava", "Dava dilekçesi"};
    case Tur::idari_dava: return {"idari_dava", "İdari dava dilekçesi"};
    case Tur::cevap: return {"cevap", "Cevap dilekçesi"};
    case Tur::cevaba_cevap: return {"cevaba_cevap", "Cevaba cevap dilekçesi"};
    case Tur::ikinci_cevap: return {"ikinci_cevap", "İkinci cevap dilekçesi"};
    case Tur::istinafa_cevap: return {"istinafa_cevap", "İstinafa cevap dilekçesi"};
    case Tur::istinaf: return {"istinaf", "İstinaf dilekçesi"};
    case Tur::temyiz: return {"temyiz", "Temyiz dilekçesi"};
    case Tur::odeme_emri_itiraz: return {"odeme_emri_itiraz", "Ödeme emrine itiraz dilekçesi"};
    case Tur::suc_duyurusu: return {"suc_duyurusu", "Suç duyurusu dilekçesi"};
    case Tur::diger: break;
  }
  return {"diger", "Dilekçe"};
}

// Everything the audit looks at, read once.
struct Okunan {
  // A view of the caller's text, which must stay alive while the audit runs.
  std::string_view metin;
  std::string katli;     // the whole text folded
  std::string basliklar;  // court lines, KONU and section headings, folded
  std::string mahkeme;    // court lines, folded
  // Parsed once by yapi_oku and read by every check through Denetci's y_.
  Yapi yapi;
};

// A short alias for iceriyor, used throughout with folded text and folded patterns.
bool var(std::string_view s, std::string_view p) { return iceriyor(s, p); }

bool taraf_var(const Yapi& y, std::string_view on_ek) {
  return std::any_of(y.taraflar.begin(), y.taraflar.end(), [&](const Taraf& t) {
    // Proxy entries are ignored, and only the start of the label is compared.
    return !t.vekil && t.etiket.substr(0, on_ek.size()) == on_ek;
  });
}

// The order of the tests settles overlapping headings. CEVABA CEVAP is checked before CEVAP. An
// appeal heading that also contains CEVAP becomes istinafa_cevap before TEMYIZ or ISTINAF alone is
// considered.
Tur tur_bul(const Okunan& o) {
  const std::string& b = o.basliklar;
  if (var(b, "CEVABA CEVAP") || var(b, "REPLIK")) return Tur::cevaba_cevap;
  if (var(b, "IKINCI CEVAP") || var(b, "DUPLIK")) return Tur::ikinci_cevap;
  if ((var(b, "ISTINAF") || var(b, "TEMYIZ")) && var(b, "CEVAP")) return Tur::istinafa_cevap;
  if (var(b, "TEMYIZ")) return Tur::temyiz;
  if (var(b, "ISTINAF") || var(b, "BOLGE ADLIYE") || var(b, "BOLGE IDARE")) return Tur::istinaf;
  if (var(b, "CEVAP")) return Tur::cevap;
  // Lawsuits to annul or lift an objection also mention both words, so they are excluded from
  // objections to a payment order.
  if (var(b, "ODEME EMR") && var(b, "ITIRAZ") && !var(b, "ITIRAZIN IPTAL") && !var(b, "ITIRAZIN KALDIRIL")) {
    return Tur::odeme_emri_itiraz;
  }
  // A prosecutor's office in the court lines, a complaint heading, or any suspect party is enough
  // for a criminal complaint.
  if (var(o.mahkeme, "SAVCILIG") || var(b, "SUC DUYURU") || taraf_var(o.yapi, "SUPHELI")) return Tur::suc_duyurusu;
  if (var(o.mahkeme, "IDARE MAHKEMESI") || var(o.mahkeme, "VERGI MAHKEMESI")) return Tur::idari_dava;
  // A claim without its defendant is still a claim, and the missing side is what to report.
  if (taraf_var(o.yapi, "DAVACI")) return Tur::hukuk_dava;
  return Tur::diger;
}

class Denetci {
 public:
  // Keeps references to o and its Yapi, so the Okunan must outlive the Denetci.
  Denetci(const Okunan& o, Tur tur) : o_(o), y_(o.yapi), tur_(tur) {}

  // Findings appear in the order the checks ran; denetle moves them into the result.
  std::vector<Bulgu> bulgular;

  void ekle(std::string kod, std::string onem, std::string mesaj, std::string dayanak,
            std::optional<std::string> alinti = std::nullopt) {
    bulgular.push_back({std::move(kod), std::move(onem), std::move(mesaj), std::move(dayanak), std::move(alinti)});
  }

  void merci(std::string_view dayanak) {
    const auto uygun = [&](const std::string& satir) {
      const std::string k = katlanmis(satir);
      // A bracket in the raw line marks a template placeholder and is accepted for every type.
      if (var(satir, "[")) return true;
      // For an objection to a payment order, only a line naming an enforcement office counts.
      if (tur_ == Tur::odeme_emri_itiraz) return var(k, "ICRA");
      for (std::string_view p : {"MAHKEME", "HAKIMLIG", "BASKANLIG", "SAVCILIG", "DAIRES", "MUDURLUG", "YARGITAY",
                                 "DANISTAY", "KURULU", "KOMISYON"}) {
        if (var(k, p)) return true;
      }
      return false;
    };
    // One suitable court line is enough; otherwise a single U01 is added, with a message chosen by
    // type.
    if (std::any_of(y_.mahkeme.begin(), y_.mahkeme.end(), uygun)) return;
    const char* mesaj = tur_ == Tur::odeme_emri_itiraz ? "İtirazın yapılacağı icra dairesi yazılmamış."
                        : tur_ == Tur::suc_duyurusu    ? "Dilekçenin verileceği Cumhuriyet Başsavcılığı yazılmamış."
                                                       : "Dilekçenin verileceği mahkeme başlıkta yazılmamış.";
    ekle("U01", "ENGEL", mesaj, std::string(dayanak));
  }

  // The parties whose label starts with one of the given words.
  std::vector<const Taraf*> taraflar(std::initializer_list<std::string_view> on_ekler) const {
    std::vector<const Taraf*> out;
    for (const auto& t : y_.taraflar) {
      if (t.vekil) continue;
      for (auto on : on_ekler) {
        // The prefix may also appear anywhere in the full label; a party matching several prefixes
        // is still added once.
        if (t.etiket.substr(0, on.size()) == on || var(t.tam_etiket, on)) {
          out.push_back(&t);
          break;
        }
      }
    }
    return out;
  }

  // Checks a party's name and address; returns false when the party is missing.
  bool taraf(std::initializer_list<std::string_view> on_ekler, std::string_view ad, std::string_view dayanak,
             bool adres_gerekli, const char* adres_onemi = "ENGEL") {
    const auto bulunan = taraflar(on_ekler);
    // Returns false only when no such party exists; callers use that to skip the identity-number
    // check.
    if (bulunan.empty()) {
      ekle("U02", "ENGEL", "Dilekçede " + std::string(ad) + " bölümü yok; adı soyadı (unvanı) ve adresi yazılmalı.",
           std::string(dayanak));
      return false;
    }
    for (const Taraf* t : bulunan) {
      const std::string etiket = etiket_yazisi(*t);
      // Name and address are reported per party, each finding quoting that party's line.
      if (!ad_var(*t)) {
        ekle("U02", "ENGEL", etiket + " bölümünde ad soyad ya da unvan yazılmamış.", std::string(dayanak), t->satir);
      }
      if (adres_gerekli && !adres_var(*t)) {
        ekle("U03", adres_onemi, etiket + " bölümünde adres görünmüyor.", std::string(dayanak), t->satir);
      }
    }
    return true;
  }

  // The identity number of the party who files (a real person; companies and authorities have none).
  void kimlik_no(std::initializer_list<std::string_view> on_ekler, std::string_view dayanak) {
    for (const Taraf* t : taraflar(on_ekler)) {
      // Skips legal persons and parties that have either an eleven-digit number or an identity
      // label with a placeholder.
      if (tuzel_kisi(*t) || kimlik_yazili(*t)) continue;
      ekle("U04", "ENGEL", etiket_yazisi(*t) + " bölümünde T.C. kimlik numarası görünmüyor.", std::string(dayanak),
           t->satir);
    }
  }

  // Every eleven-digit number written in a party's lines must pass the identity-number check.
  void kimlik_gecerliligi() {
    // Scans every party, proxies included, and every one of their lines, whatever the petition
    // type.
    for (const auto& t : y_.taraflar) {
      for (const auto& satir : taraf_satirlari(t)) {
        for (const auto& no : on_bir_haneliler(satir)) {
          if (tckn_gecerli(no)) continue;
          ekle("K01", "UYARI",
               etiket_yazisi(t) + " bölümündeki " + no +
                   " numarası geçerli bir T.C. kimlik numarası değil; rakamları kontrol edin.",
               "Nüfus kaydı (T.C. kimlik numarası doğrulama kuralı)", no);
        }
      }
    }
  }

  void vekil_adresi(std::string_view dayanak) {
    for (const auto& t : y_.taraflar) {
      // Looks only at proxy entries; a missing proxy address is a UYARI, not an ENGEL.
      if (!t.vekil || adres_var(t)) continue;
      ekle("U05", "UYARI", etiket_yazisi(t) + " bölümünde vekilin adresi görünmüyor.", std::string(dayanak), t.satir);
    }
  }

  void konu(std::string_view dayanak, const char* onem = "ENGEL") {
    const Etiket* e = etiket_bul(y_, "KONU");
    if (!e) {
      // A missing label and an empty value share code U06 with different messages; only the empty
      // case quotes the line.
      ekle("U06", onem, "Dilekçenin konusu (KONU) yazılmamış.", std::string(dayanak));
    } else if (kirp(e->deger).empty()) {
      ekle("U06", onem, "KONU satırı boş bırakılmış.", std::string(dayanak), e->satir);
    }
  }

  void dava_degeri(std::string_view dayanak) {
    // A labelled value, or the phrase DAVA DEGERI anywhere in the text, settles the check.
    if (etiket_bul(y_, "DAVA DEGER") || etiket_bul(y_, "HARCA ESAS") || var(o_.katli, "DAVA DEGERI")) return;
    const std::string& k = o_.katli;
    // Fires only when money words appear: ALACAK, TAZMINAT, BEDEL, the lira sign, or TL after a
    // space.
    const bool para = var(k, "ALACAK") || var(k, "TAZMINAT") || var(k, " TL") || var(k, "₺") || var(k, "BEDEL");
    if (!para) return;
    ekle("U07", "UYARI",
         "Para alacağı ya da tazminat istenen davada dava değeri yazılmamış; harç ve görevli mahkeme buna göre belirlenir.",
         std::string(dayanak));
  }

  void bolum(Rol rol, const char* kod, std::string_view eksik, std::string_view dayanak, const char* onem = "ENGEL") {
    const Bolum* b = bolum_bul(y_, rol);
    // Explanations and appeal grounds are accepted for each other when only the other heading
    // exists.
    if (!b && rol == Rol::aciklama) b = bolum_bul(y_, Rol::basvuru_sebebi);
    if (!b && rol == Rol::basvuru_sebebi) b = bolum_bul(y_, Rol::aciklama);
    // icerik > 0 means there is content under the heading.
    if (b && b->icerik > 0) {
      // Only for claims and answers, an explanation section without numbered paragraphs gets a
      // BILGI hint that quotes the heading.
      if (rol == Rol::aciklama && (tur_ == Tur::hukuk_dava || tur_ == Tur::cevap) && !b->numarali) {
        ekle("U14", "BILGI", "Olaylar sıra numarası altında yazılmamış; her vakıayı numaralı bir paragrafta özetlemek ispatı kolaylaştırır.",
             std::string(dayanak), b->baslik);
      }
      return;
    }
    // A heading with nothing under it is reported with the caller's code and severity, quoting the
    // heading.
    if (b) {
      ekle(kod, onem, "“" + std::string(kirp(b->baslik)) + "” başlığının altı boş.", std::string(dayanak), b->baslik);
      return;
    }
    // A short petition may tell its facts without a heading.
    if (rol == Rol::aciklama && y_.basliksiz_govde >= 80) return;
    if (rol == Rol::talep && talep_cumlesi()) return;
    ekle(kod, onem, std::string(eksik), std::string(dayanak));
  }

  void imza(std::string_view dayanak) {
    const auto imza_satiri = [](const std::string& s) {
      const std::string k = katlanmis(s);
      const auto harfler = std::count_if(k.begin(), k.end(), harf);
      // A signature line needs at least two letters, and a line with a date and at most 12 letters
      // is taken as a date line instead.
      return harfler >= 2 && !(tarih_bul(s) && harfler <= 12);
    };
    bool var_mi = false;
    // With a closing section, the signature lines are tested. Without one, the last lines are
    // searched, and only lines of at most 60 folded characters count. They pass by starting with
    // AV. or by containing a proxy or defender word, IMZA, or a placeholder.
    if (y_.kapanis) {
      var_mi = std::any_of(y_.imza.begin(), y_.imza.end(), imza_satiri);
    } else {
      var_mi = std::any_of(y_.sonlar.begin(), y_.sonlar.end(), [](const std::string& s) {
        const std::string k = katlanmis(kirp(s));
        return k.size() <= 60 && (k.rfind("AV.", 0) == 0 || var(k, "VEKIL") || var(k, "MUDAFI") || var(k, "IMZA") ||
                                  var(k, "["));
      });
    }
    if (!var_mi) ekle("U12", "ENGEL", "Dilekçenin sonunda imza (ad soyad ya da vekil imzası) görünmüyor.", std::string(dayanak));
  }

  std::optional<year_month_day> dilekce_tarihi() const {
    // The first date found wins, searching the signature lines first, then the last lines, then
    // the court lines.
    for (const auto* grup : {&y_.imza, &y_.sonlar, &y_.mahkeme}) {
      for (const auto& s : *grup) {
        if (auto t = tarih_bul(s)) return t;
      }
    }
    return std::nullopt;
  }

  void tarih() {
    if (dilekce_tarihi()) return;
    ekle("U13", "UYARI", "Dilekçede tarih görünmüyor; imzanın yanına verildiği günü yazın.",
         "Süre hesabı ve dilekçenin verildiği günün ispatı");
  }

  void esas_no(const char* onem, std::string_view dayanak) {
    // A labelled ESAS or DOSYA line, or a year/number followed by E or ESAS, satisfies the check;
    // the severity comes from the caller.
    if (etiket_bul(y_, "ESAS") || etiket_bul(y_, "DOSYA") || esas_yazili(o_.katli)) return;
    ekle("T01", onem, "Dosyanın esas numarası yazılmamış; dilekçe doğru dosyaya girmeyebilir.", std::string(dayanak));
  }

  void karar_bilgisi(std::string_view dayanak) {
    // Any decision citation in the text also counts as giving the decision's date and number.
    if (etiket_bul(y_, "KARAR") || var(o_.katli, "KARAR NO") || var(o_.katli, "KARAR TARIH") ||
        !karar_atiflari(o_.metin).empty()) {
      return;
    }
    ekle("T02", "ENGEL", "Başvurulan kararın tarihi ve sayısı (esas ve karar numarası) yazılmamış.", std::string(dayanak));
  }

  // The line that gives the date of service, if any.
  std::optional<std::pair<std::string, year_month_day>> teblig() const {
    // Labelled lines whose label starts with TEBLIG or TEBELLUG come first, then any text line
    // mentioning those words. Only lines that also contain a date count.
    for (const auto& e : y_.etiketler) {
      if (e.etiket.rfind("TEBLIG", 0) == 0 || e.etiket.rfind("TEBELLUG", 0) == 0) {
        if (auto t = tarih_bul(e.deger)) return std::pair{e.satir, *t};
      }
    }
    for (auto satir : satirlar(o_.metin)) {
      const std::string k = katlanmis(satir);
      if (!var(k, "TEBLIG") && !var(k, "TEBELLUG")) continue;
      // Returns the trimmed original line, so findings quote what the writer wrote.
      if (auto t = tarih_bul(satir)) return std::pair{std::string(kirp(satir)), *t};
    }
    return std::nullopt;
  }

  void teblig_tarihi(const char* onem, std::string_view mesaj, std::string_view dayanak) {
    if (!teblig()) ekle("T03", onem, std::string(mesaj), std::string(dayanak));
  }

  // A time limit made of its length in days, its wording for messages, its legal basis, and
  // whether the judicial recess extends it.
  struct Sure {
    int gun;
    std::string_view adi;
    std::string_view dayanak;
    bool adli_tatil;
  };

  void sure(const Sure& s) {
    const auto t = teblig();
    // Without a service date there is nothing to compute; where it is required, teblig_tarihi
    // reports the gap separately.
    if (!t) return;
    const year_month_day son = son_gun(t->second, s);
    const auto dilekce = dilekce_tarihi();
    const std::string on = "Tebliğ tarihi " + tarih_yaz(t->second) + " ise " + std::string(s.adi) + " " + tarih_yaz(son);
    // A petition dated after the last day gets the S01 warning.
    if (dilekce && sys_days{*dilekce} > sys_days{son}) {
      ekle("S01", "UYARI",
           on + " günü doldu; dilekçe tarihi " + tarih_yaz(*dilekce) +
               ". Süreyi kontrol edin (dini bayramlar hesaba katılmadı).",
           std::string(s.dayanak), t->first);
    } else if (!dilekce || sys_days{*dilekce} >= sys_days{t->second}) {
      // An undated petition, or one dated on or after service, gets an S02 note of the last day; a
      // petition dated before service gets no deadline finding.
      ekle("S02", "BILGI", on + " günü dolar (dini bayramlar hesaba katılmadı).", std::string(s.dayanak), t->first);
    }
  }

  void atiflar(const KaynakDurumu& kaynak) {
    for (const auto& a : madde_atiflari(o_.metin)) {
      // Repealed codes from the table are flagged with their replacing code whether or not source
      // records exist.
      if (a.mulga_kanun) {
        ekle("V06", "UYARI",
             a.kanun + " m." + a.madde + " yürürlükte değil: " + a.kanun_no +
                 " sayılı kanun yürürlükten kalktı. Olay eski kanun döneminde değilse " + a.yerine +
                 "'deki karşılığını gösterin.",
             "Mülga " + a.kanun_no + " sayılı kanun; yerine " + a.yerine, a.alinti);
        continue;
      }
      // Article status is compared only when the source reports it was checked; each matching
      // record not in force adds its own V06.
      if (!kaynak.maddeler_denetlendi) continue;
      for (const auto& m : kaynak.maddeler) {
        if (m.kanun != a.kanun || m.madde != a.madde || m.durum == "yururlukte") continue;
        ekle("V06", "UYARI",
             a.kanun + " m." + a.madde + " yürürlükte değil (" + (m.durum == "mulga" ? "mülga" : m.durum) +
                 "); maddenin güncel hâlini kontrol edin.",
             "Mevzuat kaydı: " + a.kanun + " m." + a.madde, a.alinti);
      }
    }
    // Decision checks likewise run only when the archive was consulted.
    if (!kaynak.kararlar_denetlendi) return;
    std::vector<KararAtfi> arsiv;
    for (const auto& no : kaynak.kararlar) {
      // Archive entries are free text parsed with the same reader, so archive references and
      // petition references compare in the same normalized form.
      for (auto& k : karar_atiflari(no)) arsiv.push_back(std::move(k));
    }
    for (const auto& a : karar_atiflari(o_.metin)) {
      std::vector<const KararAtfi*> ayni_esas;
      for (const auto& k : arsiv) {
        if (k.esas == a.esas) ayni_esas.push_back(&k);
      }
      // An exact match on both esas and karar needs no finding.
      if (std::any_of(ayni_esas.begin(), ayni_esas.end(), [&](const KararAtfi* k) { return k->karar == a.karar; })) {
        continue;
      }
      // The same esas with a different karar is a UYARI citing the first archive entry; no esas
      // match at all is only a BILGI.
      if (!ayni_esas.empty()) {
        ekle("V07", "UYARI",
             a.esas + " E. sayılı dosyanın arşivdeki karar numarası " + ayni_esas.front()->karar + " K.; dilekçede " +
                 a.karar + " K. yazılmış. Künyeyi düzeltin.",
             "Karar arşivi: " + ayni_esas.front()->kunye, a.alinti);
      } else {
        ekle("V07", "BILGI",
             a.kunye + " künyeli karar karar arşivinde bulunamadı; esas ve karar numarasını resmî kaynaktan doğrulayın.",
             "Karar arşivi", a.alinti);
      }
    }
  }

 private:
  const Okunan& o_;
  const Yapi& y_;
  Tur tur_;

  static std::string etiket_yazisi(const Taraf& t) {
    // Takes the label part of the party line, before the first colon; without a colon, find
    // returns npos and the whole line is used.
    return std::string(kirp(std::string_view(t.satir).substr(0, t.satir.find(':'))));
  }

  static std::vector<std::string> taraf_satirlari(const Taraf& t) {
    // The party's value line, followed by its detail lines.
    std::vector<std::string> out{t.deger};
    out.insert(out.end(), t.ayrintilar.begin(), t.ayrintilar.end());
    return out;
  }

  static std::string katli_taraf(const Taraf& t) {
    std::string out;
    for (const auto& s : taraf_satirlari(t)) out += katlanmis(s) + "\n";
    return out;
  }

  static bool ad_var(const Taraf& t) {
    // Counts letters on the value line; two or more letters, a placeholder, or any detail line
    // counts as a name.
    const std::string k = katlanmis(t.deger);
    // The name may stand on the next line, or be a placeholder still to fill.
    return std::count_if(k.begin(), k.end(), harf) >= 2 || var(k, "[") || !t.ayrintilar.empty();
  }

  static bool adres_var(const Taraf& t) {
    const std::string k = katli_taraf(t);
    // Address keywords are searched in the folded party lines, joined by newlines.
    for (std::string_view p : {"ADRES", "MAH", "CAD", "SOK", "SK.", "BULV", "NO:", "NO :", "NO.", " NO ", "APT", "DAIRE",
                               "KAT:", "BLOK", "SITESI", "KOYU", "MEVKI", "UETS", "KEP", "AYNI ADRES", "AYNI YER"}) {
      if (var(k, p)) return true;
    }
    // "Kadıköy/İSTANBUL": a district and a province.
    for (std::size_t i = 1; i + 1 < k.size(); ++i) {
      // Starts at 1 and stops one short of the end, so both neighbours of the slash exist.
      if (k[i] == '/' && harf(k[i - 1]) && harf(k[i + 1])) return true;
    }
    return false;
  }

  static bool tuzel_kisi(const Taraf& t) {
    const std::string k = katli_taraf(t);
    // A company form, a public body, a foundation or association, or a tax or registry number
    // marks a legal person, which has no identity number.
    for (std::string_view p : {"A.S", " AS ", "LTD", "STI", "SIRKET", "BANKASI", "BELEDIYE", "BAKANLIG", "MUDURLUG",
                               "BASKANLIG", "KURUMU", "VAKFI", "DERNEG", "KOOPERATIF", "HAZINE", "UNIVERSITE",
                               "VALILIG", "KAYMAKAMLIG", "IDARESI", "SIGORTA", "HOLDING", "VERGI NO", "VKN", "MERSIS"}) {
      if (var(k, p)) return true;
    }
    return false;
  }

  static bool kimlik_yazili(const Taraf& t) {
    for (const auto& s : taraf_satirlari(t)) {
      if (!on_bir_haneliler(s).empty()) return true;
      const std::string k = katlanmis(s);
      const bool isaret = var(k, "KIMLIK") || var(k, "TCKN") || var(k, "T.C. NO") || var(k, "TC NO");
      // An identity label counts only together with a placeholder; a bare label without a number
      // is not enough.
      if (isaret && var(k, "[")) return true;
    }
    return false;
  }

  static std::vector<std::string> on_bir_haneliler(std::string_view s) {
    std::vector<std::string> out;
    // Digit runs are taken whole, so a twelve-digit run is never read as an identity number.
    for (std::size_t i = 0; i < s.size();) {
      if (!rakam(s[i])) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < s.size() && rakam(s[j])) ++j;
      // Identity numbers never start with 0; an eleven-digit 05... is a telephone number.
      if (j - i == 11 && s[i] != '0') out.emplace_back(s.substr(i, 11));
      i = j;
    }
    return out;
  }

  static bool esas_yazili(std::string_view k) {
    for (std::size_t i = 4; i < k.size(); ++i) {
      // Only a slash with four digits right before it is considered.
      if (k[i] != '/' || !std::all_of(k.begin() + static_cast<std::ptrdiff_t>(i) - 4, k.begin() + static_cast<std::ptrdiff_t>(i), rakam)) continue;
      std::size_t j = i + 1;
      while (j < k.size() && rakam(k[j])) ++j;
      while (j < k.size() && k[j] == ' ') ++j;
      // After the digits and any spaces, an E must follow, either alone before a non-letter or as
      // ESAS: 2023/1041 E. and 2023/1041 Esas count, while 2023/1041 Ekim does not.
      if (j > i + 1 && j < k.size() && k[j] == 'E' && (j + 1 == k.size() || !harf(k[j + 1]) || k.substr(j, 4) == "ESAS")) return true;
    }
    // Otherwise the phrase ESAS NO anywhere in the text is enough.
    return var(k, "ESAS NO");
  }

  bool talep_cumlesi() const {
    // Only the closing paragraph is searched for request phrases.
    if (!y_.kapanis) return false;
    const std::string k = katlanmis(*y_.kapanis);
    for (std::string_view p : {"KARAR VERILMESI", "KABULUNE", "HUKMEDILMESI", "IPTALINE", "KALDIRILMASINA", "BOZULMASINA",
                               "DURDURULMASINA", "REDDINE", "CEZALANDIRILMASI", "KOVUSTURMA"}) {
      if (var(k, p)) return true;
    }
    return false;
  }

  static bool resmi_tatil(year_month_day t) {
    const unsigned ay = static_cast<unsigned>(t.month());
    const unsigned gun = static_cast<unsigned>(t.day());
    // Seven fixed month-day pairs; holidays whose dates move each year are left out, as the S01
    // and S02 messages say.
    constexpr std::array<std::pair<unsigned, unsigned>, 7> sabit{{{1, 1}, {4, 23}, {5, 1}, {5, 19}, {7, 15}, {8, 30}, {10, 29}}};
    return std::any_of(sabit.begin(), sabit.end(), [&](auto g) { return g.first == ay && g.second == gun; });
  }

  // The last day: a limit that ends in the judicial recess runs a week past it; one that ends on a
  // weekend or a fixed public holiday runs to the next working day.
  static year_month_day son_gun(year_month_day teblig, const Sure& s) {
    // The last day before adjustments is the service day plus gun days.
    sys_days son = sys_days{teblig} + days{s.gun};
    if (s.adli_tatil) {
      const year_month_day y{son};
      const sys_days bas = sys_days{y.year() / July / 20};
      const sys_days bitis = sys_days{y.year() / August / 31};
      // The recess runs from 20 July to 31 August of the year the limit ends. A limit ending
      // inside it moves to 7 September (31 August plus seven days), so 14 days from 10 July,
      // ending on 24 July, becomes 7 September. The loop below then moves forward past weekends
      // and the fixed holidays.
      if (son >= bas && son <= bitis) son = bitis + days{7};
    }
    while (weekday{son} == Saturday || weekday{son} == Sunday || resmi_tatil(year_month_day{son})) son += days{1};
    return year_month_day{son};
  }
};

Okunan oku(std::string_view metin) {
  // Folds the whole text and parses its structure once; every check reads from these.
  Okunan o{metin, katlanmis(metin), "", "", yapi_oku(metin)};
  for (const auto& s : o.yapi.mahkeme) o.mahkeme += katlanmis(s) + "\n";
  // basliklar starts with the court lines and adds the KONU value and every section heading, one
  // folded line each, so tur_bul can search them together.
  o.basliklar = o.mahkeme;
  if (const Etiket* k = etiket_bul(o.yapi, "KONU")) o.basliklar += katlanmis(k->deger) + "\n";
  for (const auto& b : o.yapi.bolumler) o.basliklar += katlanmis(b.baslik) + "\n";
  return o;
}

// idari_istinaf picks the 30-day administrative appeal limit over 14 days; vergi picks 30 days
// over 60 for an administrative suit.
void turune_gore(Denetci& d, Tur tur, bool idari_istinaf, bool vergi) {
  switch (tur) {
    case Tur::hukuk_dava:
      d.merci("HMK m.119/1-a");
      // The identity number is checked only when a claimant section exists.
      if (d.taraf({"DAVACI"}, "DAVACI", "HMK m.119/1-b", true)) d.kimlik_no({"DAVACI"}, "HMK m.119/1-c");
      d.taraf({"DAVALI"}, "DAVALI", "HMK m.119/1-b", true);
      d.vekil_adresi("HMK m.119/1-ç");
      d.konu("HMK m.119/1-d");
      d.dava_degeri("HMK m.119/1-d");
      d.bolum(Rol::aciklama, "U08", "Davanın dayanağı olan olaylar (AÇIKLAMALAR) yazılmamış.", "HMK m.119/1-e");
      d.bolum(Rol::delil, "U09", "Vakıaların hangi delillerle ispat edileceği (DELİLLER) gösterilmemiş.", "HMK m.119/1-f");
      d.bolum(Rol::hukuki_sebep, "U10", "Dayanılan hukuki sebepler gösterilmemiş.", "HMK m.119/1-g");
      d.bolum(Rol::talep, "U11", "Açık bir talep sonucu (SONUÇ VE İSTEM) yazılmamış.", "HMK m.119/1-ğ");
      d.imza("HMK m.119/1-h");
      d.tarih();
      return;
    case Tur::idari_dava:
      d.merci("İYUK m.3/1");
      if (d.taraf({"DAVACI"}, "DAVACI", "İYUK m.3/2-a", true)) d.kimlik_no({"DAVACI"}, "İYUK m.3/2-a");
      // The defendant administration needs no address.
      d.taraf({"DAVALI"}, "DAVALI (idare)", "İYUK m.3/2-a", false);
      d.vekil_adresi("İYUK m.3/2-a");
      d.konu("İYUK m.3/2-b");
      d.bolum(Rol::aciklama, "U08", "Davanın sebepleri (AÇIKLAMALAR) yazılmamış.", "İYUK m.3/2-b");
      d.bolum(Rol::delil, "U09", "Davanın dayandığı deliller gösterilmemiş.", "İYUK m.3/2-b");
      d.bolum(Rol::hukuki_sebep, "U10", "Dayanılan hukuki sebepler gösterilmemiş.", "İYUK m.3/2-b", "UYARI");
      // For administrative suits a missing service date is an ENGEL, since the deadline computed
      // below runs from it.
      d.teblig_tarihi("ENGEL", "Dava konusu idari işlemin yazılı bildirim (tebliğ) tarihi yazılmamış; dava açma süresi bu tarihten işler.",
                      "İYUK m.3/2-c");
      d.bolum(Rol::talep, "U11", "Açık bir talep sonucu (SONUÇ VE İSTEM) yazılmamış.", "İYUK m.3/2-b");
      d.imza("İYUK m.3/1");
      d.tarih();
      // The recess extension applies to both the tax and the general limit.
      d.sure(vergi ? Denetci::Sure{30, "otuz günlük dava açma süresi", "İYUK m.7, m.61", true}
                   : Denetci::Sure{60, "altmış günlük dava açma süresi", "İYUK m.7, m.61", true});
      return;
    case Tur::cevap:
      d.merci("HMK m.129/1-a");
      d.esas_no("UYARI", "HMK m.129/1-a");
      if (d.taraf({"DAVALI"}, "DAVALI", "HMK m.129/1-b", true)) d.kimlik_no({"DAVALI"}, "HMK m.129/1-c");
      d.vekil_adresi("HMK m.129/1-ç");
      d.bolum(Rol::aciklama, "U08", "Savunmanın dayanağı olan olaylar yazılmamış.", "HMK m.129/1-d");
      d.bolum(Rol::delil, "U09", "Savunmanın delilleri gösterilmemiş.", "HMK m.129/1-e");
      d.bolum(Rol::hukuki_sebep, "U10", "Dayanılan hukuki sebepler gösterilmemiş.", "HMK m.129/1-f");
      d.bolum(Rol::talep, "U11", "Açık bir talep sonucu (SONUÇ VE İSTEM) yazılmamış.", "HMK m.129/1-g");
      d.imza("HMK m.129/1-ğ");
      d.tarih();
      // An answer has 14 days, extended by the recess.
      d.sure({14, "iki haftalık cevap süresi", "HMK m.127, m.93", true});
      return;
    case Tur::cevaba_cevap:
    case Tur::ikinci_cevap:
    case Tur::istinafa_cevap: {
      const char* dayanak = tur == Tur::istinafa_cevap ? "HMK m.347" : "HMK m.136";
      d.merci(dayanak);
      d.esas_no("UYARI", dayanak);
      d.bolum(Rol::aciklama, "U08", "Cevap verilen hususlara ilişkin açıklamalar yazılmamış.", dayanak);
      // A missing request in replies and appeal answers is only a UYARI.
      d.bolum(Rol::talep, "U11", "Talep sonucu yazılmamış.", dayanak, "UYARI");
      d.imza(dayanak);
      d.tarih();
      return;
    }
    case Tur::istinaf:
    case Tur::temyiz: {
      const bool istinaf = tur == Tur::istinaf;
      // Builds the legal basis: the istinaf article, or the temyiz article plus the istinaf
      // paragraph it refers to, with the subparagraph letter appended.
      const auto m = [&](const char* bent) { return std::string(istinaf ? "HMK m.342/2-" : "HMK m.364/1, m.342/2-") + bent; };
      d.merci(istinaf ? "HMK m.343/1" : "HMK m.364/1");
      d.esas_no("UYARI", m("c"));
      const std::initializer_list<std::string_view> basvuran{"ISTINAF EDEN", "ISTINAF YOLUNA", "TEMYIZ EDEN", "TEMYIZ YOLUNA", "BASVURAN"};
      // Fewer than two parties under these labels gives one U02; otherwise each party is checked,
      // with a missing address as UYARI.
      if (d.taraflar({"DAVACI", "DAVALI", "ISTINAF", "TEMYIZ", "BASVURAN", "KARSI TARAF"}).size() < 2) {
        d.ekle("U02", "ENGEL", "Başvuran ile karşı tarafın adı soyadı ve adresleri yazılmamış.", m("a"));
      } else {
        d.taraf({"DAVACI", "DAVALI", "ISTINAF", "TEMYIZ", "BASVURAN", "KARSI TARAF"}, "taraf", m("a"), true, "UYARI");
      }
      // The identity number is required only from parties labelled as the appellant.
      d.kimlik_no(basvuran, m("b"));
      d.karar_bilgisi(m("c"));
      d.teblig_tarihi("UYARI", "Kararın tebliğ tarihi yazılmamış; başvuru süresi bu tarihten işler.", m("ç"));
      d.bolum(Rol::basvuru_sebebi, "U08", istinaf ? "İstinaf sebepleri ve gerekçesi yazılmamış." : "Temyiz sebepleri ve gerekçesi yazılmamış.", m("d"));
      d.bolum(Rol::talep, "U11", "Talep sonucu yazılmamış.", m("e"));
      d.imza(m("f"));
      d.tarih();
      // Only istinaf gets a deadline check; temyiz gets none.
      if (istinaf && idari_istinaf) d.sure({30, "otuz günlük istinaf süresi", "İYUK m.45, m.61", true});
      else if (istinaf) d.sure({14, "iki haftalık istinaf süresi", "HMK m.345, m.93", true});
      return;
    }
    case Tur::odeme_emri_itiraz:
      d.merci("İİK m.62/1");
      d.esas_no("ENGEL", "İİK m.62/1");
      // Here a missing debtor address is only a UYARI.
      if (d.taraf({"BORCLU", "ITIRAZ EDEN"}, "BORÇLU", "İİK m.62/1", true, "UYARI")) {
        d.kimlik_no({"BORCLU", "ITIRAZ EDEN"}, "İİK m.62/1");
      }
      d.bolum(Rol::aciklama, "U08", "İtiraz sebepleri yazılmamış; borçlu itirazını sebepleriyle bildirmelidir.", "İİK m.62/1");
      d.imza("İİK m.62/1");
      d.tarih();
      // Seven days, without the recess extension.
      d.sure({7, "yedi günlük itiraz süresi", "İİK m.62/1, m.19", false});
      return;
    case Tur::suc_duyurusu:
      d.merci("CMK m.158/1");
      d.taraf({"MUSTEKI", "SIKAYETCI", "IHBAR EDEN"}, "MÜŞTEKİ / ŞİKAYETÇİ", "CMK m.158/1", true, "UYARI");
      // A missing suspect is only a warning.
      if (d.taraflar({"SUPHELI", "SIKAYET EDILEN"}).empty()) {
        d.ekle("T04", "UYARI", "Şüpheli belirtilmemiş; kimliği bilinmiyorsa “faili meçhul” ya da “tespit edilecek kişiler” yazın.", "CMK m.158");
      }
      d.bolum(Rol::aciklama, "U08", "Suç oluşturan olaylar (AÇIKLAMALAR) yazılmamış.", "CMK m.158/1");
      d.bolum(Rol::talep, "U11", "Talep (kamu davası açılması) yazılmamış.", "CMK m.160, m.170", "UYARI");
      d.imza("CMK m.158/1");
      d.tarih();
      return;
    // The fallback type checks only the court line, the explanation, the request (as UYARI), the
    // signature and the date.
    case Tur::diger:
      d.merci("Dilekçe usulü");
      d.bolum(Rol::aciklama, "U08", "Dilekçede açıklama bulunmuyor.", "Dilekçe usulü");
      d.bolum(Rol::talep, "U11", "Dilekçede açık bir talep yazılmamış.", "Dilekçe usulü", "UYARI");
      d.imza("Dilekçe usulü");
      d.tarih();
      return;
  }
}

}  // namespace

bool tckn_gecerli(std::string_view no) {
  // Needs eleven digits, the first of them not zero.
  if (no.size() != 11 || !std::all_of(no.begin(), no.end(), rakam) || no[0] == '0') return false;
  int d[11];
  for (int i = 0; i < 11; ++i) d[i] = no[static_cast<std::size_t>(i)] - '0';
  const int tek = d[0] + d[2] + d[4] + d[6] + d[8];
  const int cift = d[1] + d[3] + d[5] + d[7];
  // The tenth digit must equal 7 × (digits 1, 3, 5, 7, 9) − (digits 2, 4, 6, 8), taken mod 10 and
  // made non-negative. With tek 1 and cift 30, 7 − 30 = −23; % 10 gives −3, and adding 10 then
  // taking % 10 gives 7.
  if (((tek * 7 - cift) % 10 + 10) % 10 != d[9]) return false;
  int toplam = 0;
  for (int i = 0; i < 10; ++i) toplam += d[i];
  // The eleventh digit must equal the sum of the first ten digits, mod 10.
  return toplam % 10 == d[10];
}

DenetimSonucu denetle(std::string_view metin, const KaynakDurumu& kaynak) {
  const Okunan o = oku(metin);
  const Tur tur = tur_bul(o);
  Denetci d(o, tur);
  // Counts as an administrative appeal when the headings name an administrative, tax or regional
  // administrative court, or when IYUK appears anywhere in the text.
  const bool idari = var(o.basliklar, "IDARE MAHKEMESI") || var(o.basliklar, "VERGI MAHKEMESI") ||
                     var(o.basliklar, "BOLGE IDARE") || var(o.katli, "IYUK");
  // Type-specific checks run first, then the checks common to every type, and findings keep this
  // order.
  turune_gore(d, tur, idari, var(o.mahkeme, "VERGI MAHKEMESI"));
  d.kimlik_gecerliligi();
  d.atiflar(kaynak);

  const auto onem = [&](const char* o_) {
    return std::any_of(d.bulgular.begin(), d.bulgular.end(), [&](const Bulgu& b) { return b.onem == o_; });
  };
  const TurBilgisi b = bilgi(tur);
  // Any ENGEL gives eksik; otherwise any UYARI gives uyarili; otherwise tamam.
  return {std::string(b.anahtar), std::string(b.ad), onem("ENGEL") ? "eksik" : onem("UYARI") ? "uyarili" : "tamam",
          std::move(d.bulgular)};
}

}  // namespace mizanet::dilekce
