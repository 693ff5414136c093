#pragma once
// Rule-based audit of a petition: the mandatory elements of every petition and of its type,
// the identity numbers, the time limit counted from service, and the citations checked against
// what the legal sources hold. Plain text in, findings out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dilekce/atiflar.h"

namespace mizanet::dilekce {

struct Bulgu {
  std::string kod;
  std::string onem;  // "ENGEL", "UYARI", "BILGI"
  std::string mesaj;
  std::string dayanak;
  std::optional<std::string> alinti;  // verbatim from the petition, to locate the finding
};

struct DenetimSonucu {
  std::string tur;     // tur key: hukuk_dava, cevap, istinaf, ...
  std::string tur_adi;  // what the lawyer reads: "Dava dilekçesi"
  std::string durum;   // "eksik", "uyarili" or "tamam"
  std::vector<Bulgu> bulgular;
};

// What the legal sources say about the petition's citations. A list left unchecked (the
// lookup failed) gives no findings rather than false alarms.
struct KaynakDurumu {
  struct Madde {
    std::string kanun;  // code or number as in MaddeAtfi::kanun
    std::string madde;
    std::string durum;  // the statute row's status: "yururlukte", "mulga", ...
  };
  bool maddeler_denetlendi = false;
  std::vector<Madde> maddeler;
  bool kararlar_denetlendi = false;
  std::vector<std::string> kararlar;  // case numbers of decisions whose file number was cited
};

DenetimSonucu denetle(std::string_view metin, const KaynakDurumu& kaynak);

bool tckn_gecerli(std::string_view no);

}  // namespace mizanet::dilekce
