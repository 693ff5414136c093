#pragma once
// The edge functions this backend carries.
#include "functions/registry.h"

namespace mizanet::backend {

// `with_diagnostics` adds `test-akis`, a streamed echo used by the gateway's own tests.
FunctionRegistry builtin_functions(bool with_diagnostics);

// Each function, in its own file.
FunctionReply iletisim(const FunctionCall& call);
FunctionReply hesap_sil(const FunctionCall& call);
FunctionReply buro_davet(const FunctionCall& call);
FunctionReply dilekce_denetim(const FunctionCall& call);
FunctionReply veri_paketi(const FunctionCall& call);
void test_akis(const FunctionCall& call, const EventSink& send);

}  // namespace mizanet::backend
