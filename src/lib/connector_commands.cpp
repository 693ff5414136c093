/*
 * Binds the connector installer's three commands to the bridge. Each calls into mcp_kurulum and
 * turns its Result into the reply: a JSON value, or the error text as a rejection.
 */
#include "lib/connector_commands.h"

#include "mcp_kurulum/commands.h"

namespace mizanet {
namespace {

// A success without a value resolves with the JSON text "null", so the page's promise resolves to
// null.
void answer(const Result<void>& result, platform::Reply& reply) {
  if (result) {
    reply.resolve("null");
  } else {
    reply.reject(result.error());
  }
}

}  // namespace

void add_connector_commands(Bridge& bridge) {
  bridge.add("mcp_istemcileri", {}, [](const Bridge::Json&, std::shared_ptr<platform::Reply> reply) {
    // The client objects keep their key order (id, ad, bulundu, kurulu, yol, not) on the wire.
    auto clients = mcp_kurulum::mcp_istemcileri();
    if (clients) {
      reply->resolve(clients.value().dump());
    } else {
      reply->reject(clients.error());
    }
  });
  // The get calls here rely on the bridge having already checked that "id" and "url" are strings.
  bridge.add("mcp_kur", {"id", "url"}, [](const Bridge::Json& args, std::shared_ptr<platform::Reply> reply) {
    answer(mcp_kurulum::mcp_kur(args["id"].get<std::string>(), args["url"].get<std::string>()), *reply);
  });
  bridge.add("mcp_kaldir", {"id"}, [](const Bridge::Json& args, std::shared_ptr<platform::Reply> reply) {
    answer(mcp_kurulum::mcp_kaldir(args["id"].get<std::string>()), *reply);
  });
}

}  // namespace mizanet
