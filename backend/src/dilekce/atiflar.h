#pragma once
// Statute and decision citations written in a petition.
#include <string>
#include <string_view>
#include <vector>

namespace mizanet::dilekce {

struct MaddeAtfi {
  std::string kanun;         // the code as the corpus names it (TBK, İİK), else the law number
  std::string kanun_no;      // 6098; empty when unknown
  std::string madde;         // article number: 344, 6/A
  bool mulga_kanun = false;  // the whole law was repealed and replaced
  std::string yerine;        // for a repealed law, the code that replaced it
  std::string alinti;        // the citation as written
};

struct KararAtfi {
  std::string esas;    // 2023/1041
  std::string karar;   // 2023/2277
  std::string kunye;   // 2023/1041 E., 2023/2277 K.
  std::string alinti;  // as written
};

// Each citation once, in order of first appearance.
std::vector<MaddeAtfi> madde_atiflari(std::string_view metin);
std::vector<KararAtfi> karar_atiflari(std::string_view metin);

}  // namespace mizanet::dilekce
