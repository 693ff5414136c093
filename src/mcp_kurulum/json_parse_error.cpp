/*
 * Rebuilds a short reason for a JSON parse failure by replaying the text through nlohmann's SAX
 * parser and keeping only its error report. The report's id, position and message text choose one
 * of a fixed set of messages. Helpers walk back from the failure position to the offending token
 * and the significant byte before it; these refine the message and set the line and column. A
 * separate byte scan counts bracket depth to refuse over-deep files.
 */
#include "mcp_kurulum/json_parse_error.h"

#include <nlohmann/json.hpp>

namespace mcp_kurulum {
namespace {

using json = nlohmann::json;

struct Failure {
  std::size_t position = 0;  // bytes consumed, the offending one included
  int id = 0;
  std::string what;
};

// Accepts every event and keeps the one failure report.
class FailureRecorder : public nlohmann::json_sax<json> {
 public:
  Failure failure;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // Returning false stops the parse at the first error, so only that one is kept.
    failure = Failure{position, error.id, error.what()};
    return false;
  }
};

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The last byte before `end` that is not JSON white space, or '\0'.
char previous_significant(std::string_view text, std::size_t end) {
  while (end > 0 && is_space(text[end - 1])) --end;
  return end == 0 ? '\0' : text[end - 1];
}

// Where a complete token ending just before `end` begins.
std::size_t token_start(std::string_view text, std::size_t end) {
  // Requires end of at least 1: the byte at end - 1 is the token's last one.
  std::size_t start = end - 1;
  if (text[start] == '"') {
    // The opening quote is the first one, going back, not escaped by an odd
    // run of backslashes.
    while (start > 0) {
      --start;
      if (text[start] != '"') continue;
      std::size_t backslashes = 0;
      while (start > backslashes && text[start - 1 - backslashes] == '\\') ++backslashes;
      // Example: in "a\"b" read back from the closing quote, the inner quote has one backslash
      // before it and is skipped; the first quote with none ends the search.
      if (backslashes % 2 == 0) break;
    }
    return start;
  }
  const auto in_word = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '-' || c == '+' || c == '.';
  };
  while (start > 0 && in_word(text[start - 1])) --start;
  return start;
}

// `offset` counts the bytes up to and including the offending one, or the
// whole text at its end; the column is counted from the line's start.
std::string at_line_column(std::string_view text, std::size_t offset) {
  const std::size_t last_feed = text.substr(0, offset).rfind('\n');
  const std::size_t line_start = last_feed == std::string_view::npos ? 0 : last_feed + 1;
  std::size_t line = 1;
  for (std::size_t i = 0; i < line_start; ++i) line += text[i] == '\n' ? 1 : 0;
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start);
}

// at_end means the parser ran past the last byte; first is the offending token's first byte, which
// separates a misspelled true, false or null from any other bad value.
std::string lexer_message(std::string_view what, bool at_end, char first) {
  if (contains(what, "missing closing quote")) return "EOF while parsing a string";
  if (contains(what, "invalid string")) {
    if (at_end) return "EOF while parsing a string";
    if (contains(what, "control character")) {
      return "control character (\\u0000-\\u001F) found while parsing a string";
    }
    if (contains(what, "must be followed by U+DC00")) return "lone leading surrogate in hex escape";
    if (contains(what, "surrogate")) return "invalid unicode code point";
    return "invalid escape";
  }
  if (at_end) return "EOF while parsing a value";
  if (contains(what, "invalid number")) return "invalid number";
  if (contains(what, "while parsing object key")) return "key must be a string";
  if (contains(what, "expected end of input")) return "trailing characters";
  return first == 't' || first == 'f' || first == 'n' ? "expected ident" : "expected value";
}

// before is the last significant byte of the whole text, so input ending right after a comma in an
// object reads as a missing value.
std::string eof_message(std::string_view what, char before) {
  if (contains(what, "while parsing object key")) {
    return before == ',' ? "EOF while parsing a value" : "EOF while parsing an object";
  }
  if (contains(what, "while parsing object")) return "EOF while parsing an object";
  if (contains(what, "while parsing array")) return "EOF while parsing a list";
  return before == '[' ? "EOF while parsing a list" : "EOF while parsing a value";
}

// token is the offending token's first byte and before the significant byte ahead of it, so a ]
// right after a comma is a trailing comma.
std::string token_message(std::string_view what, char token, char before) {
  if (contains(what, "expected end of input")) return "trailing characters";
  if (contains(what, "while parsing object key")) {
    return token == '}' ? "trailing comma" : "key must be a string";
  }
  if (contains(what, "while parsing object separator")) return "expected `:`";
  if (contains(what, "while parsing object")) return "expected `,` or `}`";
  if (contains(what, "while parsing array")) return "expected `,` or `]`";
  return token == ']' && before == ',' ? "trailing comma" : "expected value";
}

}  // namespace

std::string describe_json_parse_failure(std::string_view text) {
  FailureRecorder recorder;
  json::sax_parse(text, &recorder);
  const Failure& failure = recorder.failure;
  const std::string_view what = failure.what;
  // A position past the text's size is treated as having run out of input.
  const bool at_end = failure.position > text.size();

  if (failure.id == 406) {  // a number too large for a double
    return "number out of range" + at_line_column(text, std::min(failure.position, text.size()));
  }
  if (contains(what, "- invalid") || contains(what, "<parse error>")) {
    const std::size_t offset = at_end ? text.size() : failure.position;
    // At the end there is no token, so start and first fall back to 0 and '\0'.
    const std::size_t start = at_end ? 0 : token_start(text, failure.position);
    const char first = text.empty() || at_end ? '\0' : text[start];
    return lexer_message(what, at_end, first) + at_line_column(text, offset);
  }
  // Running out of input is reported at the text's end, refined by the last significant byte.
  if (at_end || contains(what, "unexpected end of input")) {
    return eof_message(what, previous_significant(text, text.size())) +
           at_line_column(text, text.size());
  }
  // Otherwise a whole token was read and was wrong; start + 1 makes the column point at its first
  // byte.
  const std::size_t start = token_start(text, failure.position);
  return token_message(what, text[start], previous_significant(text, start)) +
         at_line_column(text, start + 1);
}

// Counts bytes instead of parsing: brackets inside strings are skipped, an escape skips the byte
// after it, and the first bracket past kMaxJsonNesting is reported at its own column.
std::optional<std::string> json_nesting_failure(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return "recursion limit exceeded" + at_line_column(text, i + 1);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace mcp_kurulum
