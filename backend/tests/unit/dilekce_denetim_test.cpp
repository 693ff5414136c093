/*
 * Tests the petition audit. denetle classifies a Turkish court petition by type and returns
 * findings, plus an overall status; each finding has a code, a severity (ENGEL, UYARI or BILGI), a
 * legal basis, a message and an optional quotation. Most tests take one complete claim petition,
 * edit a single piece of its text with degistir, and check which finding codes appear; kodlar and
 * bulgu read the findings back. The identity-number check and the statute and decision citation
 * extractors are also called directly. Tests pass a KaynakDurumu marked as consulted so that
 * findings which depend on the sources can appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dilekce/atiflar.h"
#include "dilekce/denetim.h"

using namespace mizanet::dilekce;

namespace {

// A complete claim petition: every element a court asks for, a valid identity number (checked by
// hand: 1+0+0+0+1 = 2, 2*7 - 0 = 14 -> 4; 1+1+4 = 6 -> 6).
const std::string kDava =
    "İSTANBUL ANADOLU NÖBETÇİ ASLİYE HUKUK MAHKEMESİ'NE\n"
    "\n"
    "DAVACI          : Çağlar ÖZTÜRK (T.C. Kimlik No: 10000000146)\n"
    "                  Bağdat Cad. No:12 Kadıköy/İSTANBUL\n"
    "VEKİLİ          : Av. Şule IŞIK\n"
    "                  İstiklal Cad. No:7 Beyoğlu/İSTANBUL\n"
    "DAVALI          : Gökçe YILMAZ\n"
    "                  Moda Mah. Şair Nefi Sok. No:3 Kadıköy/İSTANBUL\n"
    "KONU            : Kira alacağının tahsili talebidir.\n"
    "DAVA DEĞERİ     : 100.000,50 TL\n"
    "\n"
    "AÇIKLAMALAR     :\n"
    "1. Davalı, müvekkile ait konutu 01.01.2024 tarihli sözleşme ile kiralamıştır.\n"
    "2. Davalı, Mart 2025'ten bu yana kira bedelini ödememektedir.\n"
    "\n"
    "HUKUKİ SEBEPLER : TBK m.344, HMK ve ilgili mevzuat.\n"
    "HUKUKİ DELİLLER : Kira sözleşmesi, banka kayıtları, tanık.\n"
    "\n"
    "SONUÇ VE İSTEM  : Açıklanan nedenlerle 100.000,50 TL kira alacağının davalıdan tahsiline,\n"
    "yargılama giderleri ile vekâlet ücretinin davalıya yükletilmesine karar verilmesini saygılarımla arz ve talep ederim.\n"
    "\n"
    "                                                            12.03.2026\n"
    "                                                            Davacı Vekili\n"
    "                                                            Av. Şule IŞIK\n"
    "EKLER:\n"
    "1. Vekâletname\n"
    "2. Kira sözleşmesi\n";

// Replaces only the first occurrence. A missing needle fails the test and prints the needle, but
// the text comes back unchanged, so the test goes on and reports its other expectations as well.
std::string degistir(std::string metin, const std::string& eski, const std::string& yeni) {
  const auto yer = metin.find(eski);
  EXPECT_NE(yer, std::string::npos) << eski;
  if (yer != std::string::npos) metin.replace(yer, eski.size(), yeni);
  return metin;
}

// Keeps the codes in the order denetle reported them. With the default empty severity every
// finding is kept; otherwise only findings whose severity matches exactly, such as "ENGEL", are
// kept.
std::vector<std::string> kodlar(const DenetimSonucu& s, const std::string& onem = "") {
  std::vector<std::string> out;
  for (const auto& b : s.bulgular) {
    if (onem.empty() || b.onem == onem) out.push_back(b.kod);
  }
  return out;
}

// Linear search that returns the first finding with the code, or nullptr when no finding has it.
const Bulgu* bulgu(const DenetimSonucu& s, const std::string& kod) {
  for (const auto& b : s.bulgular) {
    if (b.kod == kod) return &b;
  }
  return nullptr;
}

// Sets both consulted flags but leaves the statute and decision lists empty. The last citation
// test shows that an untouched KaynakDurumu yields no V07 findings, so tests start from this state
// instead.
KaynakDurumu denetlenmis() {
  KaynakDurumu k;
  k.maddeler_denetlendi = true;
  k.kararlar_denetlendi = true;
  return k;
}

}  // namespace

// The baseline for the table-driven cases below. The complete petition must classify as a claim
// and give status tamam with no ENGEL or UYARI finding. If it fails, every code found is printed.
TEST(DilekceDenetim, CompleteClaimPetitionHasNothingMissing) {
  const auto s = denetle(kDava, denetlenmis());
  EXPECT_EQ(s.tur, "hukuk_dava");
  EXPECT_EQ(s.tur_adi, "Dava dilekçesi");
  EXPECT_EQ(s.durum, "tamam");
  EXPECT_TRUE(kodlar(s, "ENGEL").empty()) << ::testing::PrintToString(kodlar(s));
  EXPECT_TRUE(kodlar(s, "UYARI").empty()) << ::testing::PrintToString(kodlar(s));
}

// Each padded upper-case label is swapped for its ordinary-case form with a single space before
// the colon, and AÇIKLAMALAR also loses its colon. So recognition must depend neither on letter
// case nor on column alignment.
TEST(DilekceDenetim, LabelsAndHeadingsInOrdinaryCaseCountToo) {
  std::string metin = kDava;
  for (const auto& [buyuk, kucuk] : std::vector<std::pair<std::string, std::string>>{
           {"DAVACI          :", "Davacı :"}, {"VEKİLİ          :", "Vekili :"}, {"DAVALI          :", "Davalı :"},
           {"KONU            :", "Konu :"}, {"DAVA DEĞERİ     :", "Dava Değeri :"}, {"AÇIKLAMALAR     :", "Açıklamalar"},
           {"HUKUKİ SEBEPLER :", "Hukuki Sebepler :"}, {"HUKUKİ DELİLLER :", "Hukuki Deliller :"},
           {"SONUÇ VE İSTEM  :", "Sonuç ve İstem :"}}) {
    metin = degistir(metin, buyuk, kucuk);
  }
  const auto s = denetle(metin, denetlenmis());
  EXPECT_EQ(s.tur, "hukuk_dava");
  EXPECT_EQ(s.durum, "tamam") << ::testing::PrintToString(kodlar(s));
}

// Each row takes one element out of the complete petition; the audit must name exactly it.
struct Eksik {
  // ad names the case and, after spaces become underscores, the generated test name. eski is the
  // text to remove or replace and yeni its replacement, empty to delete. kod and onem are the one
  // expected finding and its severity, and dayanak is the exact legal basis that finding must
  // cite.
  const char* ad;
  const char* eski;
  const char* yeni;
  const char* kod;
  const char* onem;
  const char* dayanak;
};

class EksikUnsur : public ::testing::TestWithParam<Eksik> {};

TEST_P(EksikUnsur, IsReportedWithItsLegalBasis) {
  const Eksik& e = GetParam();
  const auto s = denetle(degistir(kDava, e.eski, e.yeni), denetlenmis());
  const Bulgu* b = bulgu(s, e.kod);
  ASSERT_NE(b, nullptr) << e.ad << ": " << ::testing::PrintToString(kodlar(s));
  EXPECT_EQ(b->onem, e.onem) << e.ad;
  EXPECT_EQ(b->dayanak, e.dayanak) << e.ad;
  // The edit must yield exactly one finding of any severity. It follows that the untouched
  // petition yields none at all, not even BILGI, and that removing one element must not set off a
  // second check.
  EXPECT_EQ(kodlar(s).size(), 1u) << e.ad << ": " << ::testing::PrintToString(kodlar(s));
  const std::string onem = e.onem;
  // Maps severity to status: ENGEL gives eksik, UYARI gives uyarili. A result whose only finding
  // is BILGI, as in the unnumbered-facts row, stays tamam.
  EXPECT_EQ(s.durum, onem == "ENGEL" ? "eksik" : onem == "UYARI" ? "uyarili" : "tamam");
}

// Related rows separate neighbouring checks. Deleting the whole defendant block must report only
// U02, although its address line also goes, while deleting just the address gives U03 under the
// same basis. Changing only the final digit of the identity number keeps a number present, so K01
// replaces U04. Dropping both numbered fact lines leaves the AÇIKLAMALAR heading empty and gives
// U08, while removing just the leading numbers gives the informational U14.
INSTANTIATE_TEST_SUITE_P(
    Dava, EksikUnsur,
    ::testing::Values(
        Eksik{"court", "İSTANBUL ANADOLU NÖBETÇİ ASLİYE HUKUK MAHKEMESİ'NE\n", "", "U01", "ENGEL", "HMK m.119/1-a"},
        Eksik{"defendant", "DAVALI          : Gökçe YILMAZ\n                  Moda Mah. Şair Nefi Sok. No:3 Kadıköy/İSTANBUL\n", "",
              "U02", "ENGEL", "HMK m.119/1-b"},
        Eksik{"defendant address", "                  Moda Mah. Şair Nefi Sok. No:3 Kadıköy/İSTANBUL\n", "", "U03", "ENGEL",
              "HMK m.119/1-b"},
        Eksik{"identity number", " (T.C. Kimlik No: 10000000146)", "", "U04", "ENGEL", "HMK m.119/1-c"},
        Eksik{"invalid identity number", "10000000146", "10000000147", "K01", "UYARI",
              "Nüfus kaydı (T.C. kimlik numarası doğrulama kuralı)"},
        Eksik{"lawyer address", "                  İstiklal Cad. No:7 Beyoğlu/İSTANBUL\n", "", "U05", "UYARI", "HMK m.119/1-ç"},
        Eksik{"subject", "KONU            : Kira alacağının tahsili talebidir.\n", "", "U06", "ENGEL", "HMK m.119/1-d"},
        Eksik{"claim value", "DAVA DEĞERİ     : 100.000,50 TL\n", "", "U07", "UYARI", "HMK m.119/1-d"},
        Eksik{"facts under an empty heading",
              "1. Davalı, müvekkile ait konutu 01.01.2024 tarihli sözleşme ile kiralamıştır.\n"
              "2. Davalı, Mart 2025'ten bu yana kira bedelini ödememektedir.\n",
              "", "U08", "ENGEL", "HMK m.119/1-e"},
        Eksik{"unnumbered facts", "1. Davalı, müvekkile ait konutu 01.01.2024 tarihli sözleşme ile kiralamıştır.\n2. Davalı",
              "Davalı, müvekkile ait konutu 01.01.2024 tarihli sözleşme ile kiralamıştır.\nDavalı", "U14", "BILGI",
              "HMK m.119/1-e"},
        Eksik{"evidence", "HUKUKİ DELİLLER : Kira sözleşmesi, banka kayıtları, tanık.\n", "", "U09", "ENGEL", "HMK m.119/1-f"},
        Eksik{"legal grounds", "HUKUKİ SEBEPLER : TBK m.344, HMK ve ilgili mevzuat.\n", "", "U10", "ENGEL", "HMK m.119/1-g"},
        Eksik{"signature",
              "                                                            Davacı Vekili\n"
              "                                                            Av. Şule IŞIK\n",
              "", "U12", "ENGEL", "HMK m.119/1-h"},
        Eksik{"date", "                                                            12.03.2026\n", "", "U13", "UYARI",
              "Süre hesabı ve dilekçenin verildiği günün ispatı"}),
    [](const auto& info) {
      // Google Test names may contain only letters, digits and underscores, so spaces are
      // replaced. The ad values must stay unique after this, or the suite fails to instantiate.
      std::string ad = info.param.ad;
      std::replace(ad.begin(), ad.end(), ' ', '_');
      return ad;
    });

// Deleting only the label leaves the request sentence without a heading. U11 must still be absent,
// because the closing sentence asks for a judgment.
TEST(DilekceDenetim, RequestWithoutHeadingCountsWhenTheClosingSentenceAsksForAJudgment) {
  const std::string basliksiz = degistir(kDava, "SONUÇ VE İSTEM  : ", "");
  EXPECT_EQ(bulgu(denetle(basliksiz, denetlenmis()), "U11"), nullptr);
  const std::string talepsiz = degistir(
      degistir(kDava, "SONUÇ VE İSTEM  : Açıklanan nedenlerle 100.000,50 TL kira alacağının davalıdan tahsiline,\n", ""),
      "yargılama giderleri ile vekâlet ücretinin davalıya yükletilmesine karar verilmesini saygılarımla arz ve talep ederim.",
      "Saygılarımla.");
  // Here the first request line is removed and the closing sentence becomes a bare greeting, so no
  // sentence asks for anything and U11 is reported as ENGEL.
  const Bulgu* b = bulgu(denetle(talepsiz, denetlenmis()), "U11");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->onem, "ENGEL");
}

// The company variant drops the parenthesised number altogether, yet U04 must stay silent. A
// bracketed placeholder in place of the digits also counts as a number being present.
TEST(DilekceDenetim, CompaniesAndPlaceholdersNeedNoIdentityNumber) {
  const std::string sirket = degistir(kDava, "Çağlar ÖZTÜRK (T.C. Kimlik No: 10000000146)", "Öztürk Yapı Ticaret A.Ş.");
  EXPECT_EQ(bulgu(denetle(sirket, denetlenmis()), "U04"), nullptr);
  const std::string yer_tutucu = degistir(kDava, "10000000146", "[DAVACI_TCKN]");
  EXPECT_EQ(bulgu(denetle(yer_tutucu, denetlenmis()), "U04"), nullptr);
  // A mobile number is eleven digits too, but it is neither an identity number nor a wrong one.
  const std::string telefon = degistir(kDava, " (T.C. Kimlik No: 10000000146)", " Tel: 05321234567");
  const auto s = denetle(telefon, denetlenmis());
  // Eleven digits on their own do not meet the identity-number requirement: U04 must still be
  // reported.
  EXPECT_NE(bulgu(s, "U04"), nullptr);
  EXPECT_EQ(bulgu(s, "K01"), nullptr);
}

TEST(DilekceDenetim, IdentityNumberCheckDigits) {
  EXPECT_TRUE(tckn_gecerli("10000000146"));
  EXPECT_FALSE(tckn_gecerli("10000000147"));  // last digit
  EXPECT_FALSE(tckn_gecerli("10000000136"));  // tenth digit
  EXPECT_FALSE(tckn_gecerli("00000000000"));  // leading zero
  // A ten-digit string is refused, so length is checked as well as the check digits.
  EXPECT_FALSE(tckn_gecerli("1000000014"));
}

// Types and their own elements.
struct TurDurumu {
  // ad names the case, metin is a whole petition of another type, and tur is the type key denetle
  // must report. The two code lists are checked by membership only, so other findings may appear
  // alongside them.
  const char* ad;
  std::string metin;
  const char* tur;
  std::vector<std::string> beklenen;  // codes that must be present
  std::vector<std::string> olmayan;   // codes that must not be
};

class TurDenetimi : public ::testing::TestWithParam<TurDurumu> {};

TEST_P(TurDenetimi, ChecksTheElementsOfItsType) {
  const auto& d = GetParam();
  const auto s = denetle(d.metin, denetlenmis());
  EXPECT_EQ(s.tur, d.tur) << d.ad;
  const auto bulunan = kodlar(s);
  // When a code is missing, the whole list found is printed, so a misclassified petition shows up
  // as a visibly different set of codes.
  for (const auto& k : d.beklenen) {
    EXPECT_NE(std::find(bulunan.begin(), bulunan.end(), k), bulunan.end()) << d.ad << " lacks " << k << ": "
                                                                            << ::testing::PrintToString(bulunan);
  }
  for (const auto& k : d.olmayan) {
    EXPECT_EQ(std::find(bulunan.begin(), bulunan.end(), k), bulunan.end()) << d.ad << " has " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Turler, TurDenetimi,
    ::testing::Values(
        TurDurumu{"reply",
                  "ANKARA 3. ASLİYE TİCARET MAHKEMESİ'NE\n\nDOSYA NO: 2026/114 Esas\n\nCEVAP VEREN\nDAVALI : Ece KAYA "
                  "(TCKN 10000000146)\n  Kızılay Mah. No:4 Çankaya/ANKARA\nDAVACI : Mert Ltd. Şti.\n"
                  "TEBLİĞ TARİHİ : 02.03.2026\nKONU : Dava dilekçesine cevaplarımızdır.\n\nAÇIKLAMALAR:\n1. İddialar "
                  "yerinde değildir.\n\nSONUÇ VE İSTEM: Davanın reddine karar verilmesini arz ederim.\n\n20.03.2026\nEce KAYA\n",
                  "cevap", {"U09", "U10", "S01"}, {"T01", "U04", "U02"}},
        TurDurumu{"appeal",
                  "İSTANBUL BÖLGE ADLİYE MAHKEMESİ İLGİLİ HUKUK DAİRESİNE GÖNDERİLMEK ÜZERE\nİSTANBUL 5. ASLİYE HUKUK "
                  "MAHKEMESİ'NE\n\nİSTİNAF EDEN (DAVALI) : Ece KAYA\n  Moda Mah. No:4 Kadıköy/İSTANBUL\nKARŞI TARAF "
                  "(DAVACI) : Mert ÖZ\n  Bağdat Cad. No:1 Kadıköy/İSTANBUL\n\nİSTİNAF SEBEPLERİ:\n1. Karar usul ve "
                  "yasaya aykırıdır.\n\nSONUÇ VE İSTEM: Kararın kaldırılmasına karar verilmesini arz ederim.\n\n"
                  "16.03.2026\nEce KAYA\n",
                  "istinaf", {"U04", "T02", "T03", "T01"}, {"U08", "U11", "U02"}},
        TurDurumu{"objection to a payment order",
                  "İSTANBUL 12. İCRA DAİRESİ'NE\n\nDOSYA NO : 2026/5521 Esas\nBORÇLU : Ece KAYA (TCKN 10000000146)\n"
                  "  Moda Mah. No:4 Kadıköy/İSTANBUL\nKONU : Ödeme emrine itirazımızdır.\nTEBLİĞ TARİHİ : 06.03.2026\n\n"
                  "AÇIKLAMALAR:\nAlacaklıya borcum yoktur; imzaya ve borca itiraz ediyorum.\n\nTakibin durdurulmasını arz "
                  "ederim.\n16.03.2026\nEce KAYA\n",
                  "odeme_emri_itiraz", {"S01"}, {"U01", "T01", "U04", "U08", "U12"}},
        TurDurumu{"criminal complaint",
                  "İSTANBUL CUMHURİYET BAŞSAVCILIĞI'NA\n\nMÜŞTEKİ : Ece KAYA\n  Moda Mah. No:4 Kadıköy/İSTANBUL\n"
                  "SUÇ : Dolandırıcılık\n\nAÇIKLAMALAR:\nŞüpheli, internet üzerinden satış vaadiyle paramı almış ve "
                  "ürünü göndermemiştir.\n\nŞüphelinin cezalandırılması için kamu davası açılmasını arz ederim.\n16.03.2026\n"
                  "Ece KAYA\n",
                  "suc_duyurusu", {"T04"}, {"U01", "U08", "U11", "U12", "U04"}},
        TurDurumu{"administrative claim",
                  "ANKARA NÖBETÇİ İDARE MAHKEMESİ BAŞKANLIĞI'NA\n\nDAVACI : Ece KAYA (TCKN 10000000146)\n  Kızılay Mah. "
                  "No:4 Çankaya/ANKARA\nDAVALI : Ankara Büyükşehir Belediye Başkanlığı\nKONU : Yıkım kararının iptali "
                  "istemidir.\n\nAÇIKLAMALAR:\n1. İşlem hukuka aykırıdır.\nDELİLLER: İşlem dosyası\nHUKUKİ SEBEPLER: "
                  "İYUK\nSONUÇ VE İSTEM: İşlemin iptaline karar verilmesini arz ederim.\n16.03.2026\nEce KAYA\n",
                  "idari_dava", {"T03"}, {"U01", "U03", "U04", "U08", "U09", "U11"}}),
    [](const auto& info) {
      // Same renaming as for the missing-element cases, with the same uniqueness requirement.
      std::string ad = info.param.ad;
      std::replace(ad.begin(), ad.end(), ' ', '_');
      return ad;
    });

TEST(DilekceDenetim, TimeLimitRunsFromServiceAndSkipsWeekendsRecessAndHolidays) {
  struct Durum {
    const char* teblig;
    const char* tarih;
    const char* son;  // worked out on a calendar
    const char* kod;
  };
  // Two weeks from Monday 02.03.2026 end on Monday 16.03.2026.
  // From 07.03.2026 (Saturday) they end on Saturday 21.03.2026 and run to Monday 23.03.2026.
  // From 10.07.2026 they would end on 24.07.2026, inside the recess, so run to 07.09.2026 (Monday).
  // From 15.10.2026 they would end on 29.10.2026, a public holiday, so run to Friday 30.10.2026.
  const Durum durumlar[] = {
      {"02.03.2026", "16.03.2026", "16.03.2026", "S02"},
      {"02.03.2026", "17.03.2026", "16.03.2026", "S01"},
      {"07.03.2026", "23.03.2026", "23.03.2026", "S02"},
      {"10.07.2026", "01.09.2026", "07.09.2026", "S02"},
      {"15.10.2026", "30.10.2026", "30.10.2026", "S02"},
  };
  // Each case inserts a service-date line, turns the subject into a reply so the petition
  // classifies as cevap, and moves the signing date. S02 means filed on or before the last day and
  // S01 means after it. For 02.03.2026, signing on 16.03.2026 gives S02 and signing on 17.03.2026
  // gives S01. Either message must name the computed last day.
  for (const auto& d : durumlar) {
    // Only the first DAVA DEĞERİ, the claim-value label, is matched, so the service line lands
    // directly above it.
    std::string metin = degistir(kDava, "DAVA DEĞERİ", std::string("TEBLİĞ TARİHİ : ") + d.teblig + "\nDAVA DEĞERİ");
    metin = degistir(metin, "KONU            : Kira alacağının tahsili talebidir.", "KONU : Dava dilekçesine cevaplarımızdır.");
    // 12.03.2026 occurs once in the petition, in the signature block, so only the signing date
    // moves.
    metin = degistir(metin, "12.03.2026", d.tarih);
    const auto s = denetle(metin, denetlenmis());
    ASSERT_EQ(s.tur, "cevap");
    const Bulgu* b = bulgu(s, d.kod);
    ASSERT_NE(b, nullptr) << d.teblig << " " << d.tarih;
    EXPECT_NE(b->mesaj.find(std::string("iki haftalık cevap süresi ") + d.son), std::string::npos) << b->mesaj;
    // The quotation must be the inserted line exactly as written, with single spaces around the
    // colon.
    EXPECT_EQ(b->alinti.value_or(""), std::string("TEBLİĞ TARİHİ : ") + d.teblig);
  }
}

// The expected list shows the extraction rules. The m. and md. markers, no marker at all, the
// possessive form and the long "6098 sayılı ... Kanunu" form are all read, and the long form is
// normalised to TBK. The sub-paragraph /1 is dropped from the article, "3 ay" is not taken as an
// article, and the repeated TBK m.344 is reported once. BK is flagged as a repealed law.
TEST(DilekceAtiflari, StatuteCitationsInTheirUsualForms) {
  const auto a = madde_atiflari(
      "TBK m.344 uyarınca, HMK'nın 119. maddesi ve 6098 sayılı Türk Borçlar Kanunu'nun 315. maddesi; İİK md. 62/1 ile "
      "İşK 17, BK m. 13 ve 3 ay içinde; TBK m.344 tekrar.");
  std::vector<std::string> okunan;
  for (const auto& m : a) okunan.push_back(m.kanun + " " + m.madde + (m.mulga_kanun ? " mülga" : ""));
  EXPECT_EQ(okunan, (std::vector<std::string>{"TBK 344", "HMK 119", "TBK 315", "İİK 62", "İşK 17", "BK 13 mülga"}));
  // alinti keeps the citation exactly as it stands in the text, not the normalised law and
  // article.
  EXPECT_EQ(a[1].alinti, "HMK'nın 119. maddesi");
  EXPECT_EQ(a[2].alinti, "6098 sayılı Türk Borçlar Kanunu'nun 315. maddesi");
  // The repealed BK points to TBK as its replacement.
  EXPECT_EQ(a[5].yerine, "TBK");
}

// Three forms must normalise to "year/no E., year/no K.": E. and K. after the numbers, E. and K.
// before them, and the words Esas and Karar. The repeated first citation is reported once.
TEST(DilekceAtiflari, DecisionCitationsEitherWayRound) {
  const auto k = karar_atiflari(
      "Yargıtay 3. HD'nin 2023/1041 E., 2023/2277 K. sayılı kararı ile E. 2022/5512, K. 2022/9630 ve "
      "2021/7 Esas 2021/88 Karar; 2023/1041 E. 2023/2277 K. yine.");
  std::vector<std::string> kunyeler;
  for (const auto& a : k) kunyeler.push_back(a.kunye);
  EXPECT_EQ(kunyeler, (std::vector<std::string>{"2023/1041 E., 2023/2277 K.", "2022/5512 E., 2022/9630 K.",
                                                "2021/7 E., 2021/88 K."}));
  // As with statutes, the quotation keeps the original prefix form and comma.
  EXPECT_EQ(k[1].alinti, "E. 2022/5512, K. 2022/9630");
}

// The sources hold TBK 344 with a third field of mulga and two known decisions. The cited texts
// cover four situations: a matching decision, one that shares a known E. number but has a
// different K. number, one absent from the sources, and BK m.13.
TEST(DilekceDenetim, CitationsAreCheckedAgainstTheSources) {
  const std::string metin = degistir(
      kDava, "TBK m.344, HMK ve ilgili mevzuat.",
      "TBK m.344, BK m.13, Yargıtay 3. HD 2023/1041 E., 2023/2000 K., 2020/1 E., 2020/2 K. ve 2022/5512 E., 2022/9630 K.");
  KaynakDurumu k = denetlenmis();
  k.maddeler = {{"TBK", "344", "mulga"}};
  k.kararlar = {"2023/1041 E., 2023/2277 K.", "2022/5512 E., 2022/9630 K."};
  // Expected results: V06 warns for TBK m.344, marked mulga in the sources, and also for BK m.13.
  // V07 warns for 2023/1041 E. with a K. number different from the known one, and only informs
  // (BILGI) for 2020/1 E., which the sources do not hold. The fully matching 2022/5512 citation
  // produces no finding.
  const auto s = denetle(metin, k);
  std::vector<std::string> mesajlar;
  for (const auto& b : s.bulgular) {
    if (b.kod == "V06" || b.kod == "V07") mesajlar.push_back(b.kod + " " + b.onem + " " + b.alinti.value_or(""));
  }
  EXPECT_EQ(mesajlar, (std::vector<std::string>{"V06 UYARI TBK m.344", "V06 UYARI BK m.13",
                                                "V07 UYARI 2023/1041 E., 2023/2000 K.", "V07 BILGI 2020/1 E., 2020/2 K."}));
  // The file number and the law with its article are in the message, so the page can mark them.
  EXPECT_NE(bulgu(s, "V06")->mesaj.find("TBK m.344"), std::string::npos);
  for (const auto& b : s.bulgular) {
    if (b.kod == "V07") {
      // The first nine characters are "2023/1041" for the warning and "2020/1 E." for the
      // information finding, so each message must quote at least that much of its citation.
      EXPECT_NE(b.mesaj.find(b.alinti->substr(0, 9)), std::string::npos) << b.mesaj;
    }
  }

  // When the sources could not be asked, nothing is claimed about them.
  const auto sorulmadan = denetle(metin, KaynakDurumu{});
  EXPECT_EQ(std::count_if(sorulmadan.bulgular.begin(), sorulmadan.bulgular.end(),
                          [](const Bulgu& b) { return b.kod == "V07"; }),
            0);
}

// The inputs are a single letter, bare colons, a 12001-character line (6000 letters, a colon, 6000
// digits), a lone label, a truncated multibyte letter, and an impossible date with broken decision
// and article citations. Each must still produce a type name and a status.
TEST(DilekceDenetim, OddTextGivesFindingsNotACrash) {
  for (const std::string& metin : {std::string("a"), std::string(":\n:\n"), std::string(6000, 'A') + ":" + std::string(6000, '1'),
                                  std::string("DAVACI:\n\n\n"), std::string("\xC4") /* cut Turkish letter */,
                                  std::string("31.02.2026 saygılarımla\n2026/ E., /1 K.\nTBK m.\n")}) {
    const auto s = denetle(metin, denetlenmis());
    EXPECT_FALSE(s.tur_adi.empty());
    EXPECT_FALSE(s.durum.empty());
  }
}
