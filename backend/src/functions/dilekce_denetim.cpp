// adlix-dilekce-denetim: audits a petition's text. The rules are pure (dilekce/); this handler
// only looks up the cited statutes and decisions in the legal sources, as the caller.
#include <iostream>

#include "dilekce/denetim.h"
#include "functions/builtin.h"

namespace mizanet::backend {
namespace {

// Petitions open with at most 200,000 characters, each at most four bytes.
constexpr std::size_t kEnUzun = 800'000;

// Each *_denetlendi flag becomes true when there was nothing to look up or the query succeeded. On
// a query failure it stays false and the error is only logged.
dilekce::KaynakDurumu kaynaklar(const FunctionCall& call, std::string_view metin) {
  dilekce::KaynakDurumu k;
  nlohmann::json maddeler = nlohmann::json::array();
  // Citations of repealed laws are not sent to the lookup.
  for (const auto& a : dilekce::madde_atiflari(metin)) {
    if (!a.mulga_kanun) maddeler.push_back({{"kanun", a.kanun}, {"no", a.kanun_no}, {"madde", a.madde}});
  }
  if (maddeler.empty()) {
    k.maddeler_denetlendi = true;
  } else {
    // An article is found by law code or law number, plus article number, and its status is
    // returned. A citation with no matching statute produces no row.
    auto r = run_as_caller(call,
                           "SELECT a.kanun, a.madde, s.status FROM jsonb_to_recordset($1::jsonb) "
                           "AS a(kanun text, no text, madde text) JOIN public.statutes s "
                           "ON (s.law_code = a.kanun OR s.law_number = a.no) AND s.article_number = a.madde",
                           {maddeler.dump()});
    if (r.ok) {
      k.maddeler_denetlendi = true;
      for (std::size_t i = 0; i < r.rows.rows.size(); ++i) {
        k.maddeler.push_back({r.rows.at(i, 0).value_or(""), r.rows.at(i, 1).value_or(""), r.rows.at(i, 2).value_or("")});
      }
    } else {
      std::cerr << "[dilekce-denetim] " << r.error.message << "\n";
    }
  }
  nlohmann::json esaslar = nlohmann::json::array();
  for (const auto& a : dilekce::karar_atiflari(metin)) esaslar.push_back(a.esas);
  if (esaslar.empty()) {
    k.kararlar_denetlendi = true;
  } else {
    // Spaces are removed from the stored case number, and the cited esas must be followed by 'E'.
    // For example, "2020/123" matches a stored "2020/ 123 E.", because the stored value becomes
    // "2020/123E.", which is LIKE "2020/123E%".
    auto r = run_as_caller(call,
                           "SELECT d.case_number FROM public.court_decisions d, jsonb_array_elements_text($1::jsonb) e "
                           "WHERE replace(d.case_number, ' ', '') LIKE e || 'E%'",
                           {esaslar.dump()});
    if (r.ok) {
      k.kararlar_denetlendi = true;
      for (std::size_t i = 0; i < r.rows.rows.size(); ++i) k.kararlar.push_back(r.rows.at(i, 0).value_or(""));
    } else {
      std::cerr << "[dilekce-denetim] " << r.error.message << "\n";
    }
  }
  return k;
}

}  // namespace

FunctionReply dilekce_denetim(const FunctionCall& call) {
  const std::string metin = body_text(call.body, "metin");
  // Empty or whitespace-only text is refused before any database work.
  if (metin.find_first_not_of(" \t\r\n") == std::string::npos) {
    return function_error(400, "invalid", "Denetlenecek dilekçe metni boş.");
  }
  // The byte limit is 200,000 characters times 4 bytes. A text within the character limit
  // therefore always passes, even when every character is four bytes long.
  if (metin.size() > kEnUzun) {
    return function_error(413, "too_large", "Dilekçe denetim için çok uzun (en fazla 200.000 karakter).");
  }
  // Sources are looked up first, as the caller, and then handed to the rules.
  const auto sonuc = dilekce::denetle(metin, kaynaklar(call, metin));
  nlohmann::json bulgular = nlohmann::json::array();
  for (const auto& b : sonuc.bulgular) {
    bulgular.push_back({{"kod", b.kod}, {"onem", b.onem}, {"mesaj", b.mesaj}, {"dayanak", b.dayanak},
                        {"alinti", b.alinti ? nlohmann::json(*b.alinti) : nlohmann::json(nullptr)}});
  }
  return {200, {{"bulgular", std::move(bulgular)}, {"turAdi", sonuc.tur_adi}, {"tur", sonuc.tur}, {"durum", sonuc.durum}}};
}

}  // namespace mizanet::backend
