/*
 * Builds the name-to-handler map served under /functions/v1/. The first EdgeFunction field says
 * whether a signed-in user is required, so only adlix-iletisim and test-akis accept callers
 * without one.
 */
#include "functions/builtin.h"

namespace mizanet::backend {

FunctionRegistry builtin_functions(bool with_diagnostics) {
  FunctionRegistry registry;
  registry["adlix-iletisim"] = EdgeFunction{false, iletisim, {}};
  registry["adlix-hesap-sil"] = EdgeFunction{true, hesap_sil, {}};
  registry["adlix-buro-davet"] = EdgeFunction{true, buro_davet, {}};
  registry["adlix-dilekce-denetim"] = EdgeFunction{true, dilekce_denetim, {}};
  registry["adlix-veri-paketi"] = EdgeFunction{true, veri_paketi, {}};
  if (with_diagnostics) registry["test-akis"] = EdgeFunction{false, {}, test_akis};
  return registry;
}

}  // namespace mizanet::backend
