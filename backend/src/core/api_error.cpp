#include "core/api_error.h"

#include <array>
#include <string_view>

namespace mizanet::backend {
namespace {

struct CodeStatus {
  std::string_view code;
  int status;
};

// Every code word the gateway itself produces, with its status.
constexpr std::array kOwnCodes{
    // query language and planning
    CodeStatus{"PGRST100", 400},  // malformed query string
    CodeStatus{"PGRST102", 400},  // malformed request body
    CodeStatus{"PGRST103", 416},  // range not satisfiable
    CodeStatus{"PGRST105", 405},  // PUT not naming exactly one row by its primary key
    CodeStatus{"PGRST115", 400},  // PUT body's key differs from the one in the address
    CodeStatus{"PGRST116", 406},  // single object asked, not exactly one row
    CodeStatus{"PGRST200", 400},  // no relationship for an embedding
    CodeStatus{"PGRST201", 300},  // more than one relationship, hint needed
    CodeStatus{"PGRST202", 404},  // no such procedure
    CodeStatus{"PGRST204", 400},  // no such column
    CodeStatus{"PGRST205", 404},  // no such table
    CodeStatus{"PGRST301", 401},  // token malformed or wrongly signed
    CodeStatus{"PGRST303", 401},  // token expired
    CodeStatus{"PGRST302", 401},  // role not allowed
    CodeStatus{"not_found", 404},
    CodeStatus{"method_not_allowed", 405},
    CodeStatus{"payload_too_large", 413},
    // auth
    CodeStatus{"invalid_credentials", 400},
    CodeStatus{"email_not_confirmed", 400},
    CodeStatus{"validation_failed", 400},
    CodeStatus{"email_address_invalid", 400},
    CodeStatus{"weak_password", 422},
    CodeStatus{"user_already_exists", 422},
    CodeStatus{"otp_expired", 403},
    CodeStatus{"bad_jwt", 403},
    CodeStatus{"no_authorization", 401},
    CodeStatus{"session_not_found", 403},
    CodeStatus{"user_not_found", 404},
    CodeStatus{"refresh_token_not_found", 400},
    CodeStatus{"refresh_token_already_used", 400},
    CodeStatus{"flow_state_not_found", 404},
    CodeStatus{"bad_code_verifier", 400},
    CodeStatus{"unsupported_grant_type", 400},
    CodeStatus{"captcha_failed", 400},
    CodeStatus{"unexpected_failure", 500},
};

}  // namespace

int status_for_code(const std::string& code, bool anonymous) {
  for (const auto& entry : kOwnCodes) {
    if (entry.code == code) return entry.status;
  }
  if (code.size() != 5) return 500;
  // PostgreSQL SQLSTATEs, by the classes the hosted service maps.
  if (code == "42501") return anonymous ? 401 : 403;  // privilege or row policy refusal
  if (code == "23505" || code == "23503") return 409;  // unique / foreign key conflict
  if (code == "42P01") return 404;
  if (code == "42883") return 404;
  if (code == "P0001") return 400;  // raised by a procedure: the message carries the code word
  if (code == "40001") return 409;
  const std::string_view cls = std::string_view(code).substr(0, 2);
  if (cls == "22" || cls == "23" || cls == "42" || cls == "P0") return 400;
  if (cls == "53" || cls == "57") return 503;
  return 500;
}

ApiError api_error(std::string code, std::string message, std::string details) {
  ApiError error;
  error.status = status_for_code(code);
  error.code = std::move(code);
  error.message = std::move(message);
  error.details = std::move(details);
  return error;
}

}  // namespace mizanet::backend
