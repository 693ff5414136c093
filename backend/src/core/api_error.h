#pragma once
// Errors as the client library expects them: a stable code word, the HTTP status that code
// maps to (decided in one place, api_error.cpp), and the text the caller sees. The internal
// cause is logged by the gateway and never sent.
#include <string>
#include <utility>
#include <variant>

namespace mizanet::backend {

struct ApiError {
  int status = 500;
  std::string code;
  std::string message;
  std::string details;
  std::string hint;
};

// Builds an error whose status follows from its code word.
ApiError api_error(std::string code, std::string message, std::string details = {});

// HTTP status for a code word: our own (PGRST…, auth words) or a PostgreSQL SQLSTATE.
// `anonymous` turns a privilege refusal into 401 instead of 403, as the hosted service does.
int status_for_code(const std::string& code, bool anonymous = false);

// A value or an ApiError; the error travels back to the response stage unchanged.
template <class T>
class Checked {
 public:
  Checked(T value) : state_(std::move(value)) {}
  Checked(ApiError error) : state_(std::move(error)) {}
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  const ApiError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, ApiError> state_;
};

}  // namespace mizanet::backend
