#pragma once
// What a petition is made of, read from its plain text: the court heading, parties with their
// detail lines, other labelled values, sections, the closing sentence and the signature block.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mizanet::dilekce {

enum class Rol { aciklama, hukuki_sebep, delil, talep, basvuru_sebebi, ek, diger };

struct Taraf {
  std::string etiket;       // folded, bracketed parts removed: "DAVACI"
  std::string tam_etiket;   // folded as written: "DAVACI (KARSI DAVALI)"
  std::string satir;        // the label line as written
  std::string deger;        // the value after the colon, as written
  std::vector<std::string> ayrintilar;  // detail lines (addresses, numbers), as written
  bool vekil = false;
};

struct Etiket {
  std::string etiket;  // folded
  std::string deger;   // as written
  std::string satir;
};

struct Bolum {
  Rol rol = Rol::diger;
  std::string baslik;      // the heading line as written
  std::size_t icerik = 0;  // characters of text under it (its own value included)
  bool numarali = false;   // holds an item numbered "1." "1-" "1)"
};

struct Yapi {
  std::vector<std::string> mahkeme;  // heading lines before any label
  std::vector<Taraf> taraflar;
  std::vector<Etiket> etiketler;
  std::vector<Bolum> bolumler;
  std::size_t basliksiz_govde = 0;  // body characters before the first section
  std::optional<std::string> kapanis;
  std::vector<std::string> imza;    // lines after the closing sentence, attachments excluded
  std::vector<std::string> sonlar;  // the last non-empty lines before the attachments
};

Yapi yapi_oku(std::string_view metin);

const Etiket* etiket_bul(const Yapi& y, std::string_view on_ek);
const Bolum* bolum_bul(const Yapi& y, Rol rol);

}  // namespace mizanet::dilekce
