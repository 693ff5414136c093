/*
 * Dispatches page messages to registered commands. handle checks the window label and the page
 * origin, parses the body, finds the command named by "cmd", and checks that each declared string
 * argument is present and a string. Only then does it pass the arguments and the reply to the
 * command's handler. Commands are registered with add or add_sync; registering a name again
 * replaces the earlier command.
 */
#include "lib/bridge.h"

#include "lib/origin.h"

namespace mizanet {

Bridge::Bridge(std::string window_label) : window_label_(std::move(window_label)) {}

void Bridge::add(std::string name, std::vector<std::string> string_keys, Handler handler) {
  commands_[std::move(name)] = Command{std::move(string_keys), std::move(handler)};
}

void Bridge::add_sync(std::string name, std::vector<std::string> string_keys,
                      std::function<Result<Json>(const Json& args)> handler) {
  add(std::move(name), std::move(string_keys),
      [handler = std::move(handler)](const Json& args, std::shared_ptr<platform::Reply> reply) {
        Result<Json> result = handler(args);
        if (result) {
          reply->resolve(result.value().dump());
        } else {
          reply->reject(result.error());
        }
      });
}

void Bridge::handle(const platform::PageMessage& message, std::shared_ptr<platform::Reply> reply) const {
  // The sender is checked before the message is even parsed.
  if (message.window_label != window_label_ || !is_local_origin(message.page_uri)) {
    return reply->reject("Bu sayfanın uygulama komutlarını kullanma izni yok.");
  }
  // Parsing with exceptions off turns malformed JSON into a discarded value, which is not an
  // object and is rejected below.
  const Json call = Json::parse(message.body, nullptr, false);
  if (!call.is_object() || !call.contains("cmd") || !call["cmd"].is_string()) {
    return reply->reject("Geçersiz uygulama çağrısı.");
  }
  const std::string name = call["cmd"].get<std::string>();
  const auto found = commands_.find(name);
  if (found == commands_.end()) return reply->reject("Bilinmeyen komut: " + name);

  // Missing or non-object args become an empty object. A command with required keys then rejects,
  // and one without them runs with {}.
  const Json args = call.contains("args") && call["args"].is_object() ? call["args"] : Json::object();
  for (const std::string& key : found->second.string_keys) {
    if (!args.contains(key)) {
      return reply->reject("\"" + name + "\" komutu için \"" + key + "\" değeri eksik.");
    }
    if (!args[key].is_string()) {
      return reply->reject("\"" + name + "\" komutu için \"" + key + "\" değeri metin olmalı.");
    }
  }
  // The reply is moved to the handler, which alone decides when to settle it.
  found->second.handler(args, std::move(reply));
}

}  // namespace mizanet
