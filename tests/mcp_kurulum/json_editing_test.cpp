// The JSON side of the editor, on texts: comments, parse errors, layout and
// the entry edits.
#include <gtest/gtest.h>

#include <string>

#include "mcp_kurulum/json_comments.h"
#include "mcp_kurulum/json_config.h"
#include "mcp_kurulum/json_entry.h"
#include "mcp_kurulum/pretty_json.h"

namespace {

using nlohmann::json;
using namespace mcp_kurulum;

// One row of a parameterised text case. The name becomes the generated test's name, and it is all
// PrintTo shows on failure, so long inputs with escapes don't flood the report.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class StripComments : public ::testing::TestWithParam<TextCase> {};

TEST_P(StripComments, DropsOnlyCommentsOutsideStrings) {
  EXPECT_EQ(strip_json_comments(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripComments,
    ::testing::Values(
        TextCase{"line_comment_keeps_line_feed", "{\"a\": 1 // x\n}", "{\"a\": 1 \n}"},
        TextCase{"block_comment", "{/* a\n b */\"a\": 1}", "{\"a\": 1}"},
        TextCase{"slashes_inside_string", "{\"u\": \"https://x//y/*z*/\"}",
                 "{\"u\": \"https://x//y/*z*/\"}"},
        TextCase{"escaped_quote_keeps_string_open", "{\"a\": \"q\\\" // no\"} // yes",
                 "{\"a\": \"q\\\" // no\"} "},
        TextCase{"star_slash_needs_char_after_star", "a/*/b*/c", "ac"},
        TextCase{"unclosed_block_drops_rest", "a /* b", "a "},
        TextCase{"line_comment_at_end", "a // b", "a "},
        TextCase{"lone_slashes_copied", "a / b /", "a / b /"},
        TextCase{"non_ascii_kept", "{\"ş\": \"ğü\"} // ç", "{\"ş\": \"ğü\"} "}),
    [](const auto& info) { return std::string(info.param.name); });

class ParseFailure : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParseFailure, ReportsMessageAndPositionAfterCommentRemoval) {
  const auto root = parse_json_config(GetParam().input);
  ASSERT_FALSE(root.ok());
  EXPECT_EQ(root.error(), GetParam().expected);
}

// Prefix shared by every syntax failure. A root that parses but is not an object gets a separate
// message with no prefix.
const std::string kUnparsed = "Ayar dosyası çözümlenemedi, elle kontrol edin: ";

// Builds one object holding `arrays` nested empty arrays. deeply_nested(2) is {"a": [[]]}. The
// object adds a level, so 128 arrays make 129 levels. The error column 134 is the 6 characters of
// {"a":  plus 128 '[', which points at the last '['.
std::string deeply_nested(int arrays) {
  return "{\"a\": " + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFailure,
    ::testing::Values(
        TextCase{"trailing_comma_object", "{\"a\": 1,}",
                 kUnparsed + "trailing comma at line 1 column 9"},
        TextCase{"trailing_comma_next_line", "{\n  \"a\": 1,\n}",
                 kUnparsed + "trailing comma at line 3 column 1"},
        TextCase{"trailing_comma_array", "{\"a\": [1,]}",
                 kUnparsed + "trailing comma at line 1 column 10"},
        TextCase{"missing_value", "{\"a\": }", kUnparsed + "expected value at line 1 column 7"},
        TextCase{"column_counted_after_block_comment", "{/* note */\"a\": x}",
                 kUnparsed + "expected value at line 1 column 7"},
        TextCase{"line_counted_after_line_comment", "// top\n{\"a\": x}",
                 kUnparsed + "expected value at line 2 column 7"},
        TextCase{"eof_in_object", "{\"a\": 1", kUnparsed + "EOF while parsing an object at line 1 column 7"},
        TextCase{"eof_in_list", "{\"a\": [1", kUnparsed + "EOF while parsing a list at line 1 column 8"},
        TextCase{"eof_in_string", "{\"a\": \"b", kUnparsed + "EOF while parsing a string at line 1 column 8"},
        TextCase{"comment_only", "// nothing", kUnparsed + "EOF while parsing a value at line 1 column 0"},
        TextCase{"missing_colon", "{\"a\" 1}", kUnparsed + "expected `:` at line 1 column 6"},
        TextCase{"missing_comma", "{\"a\": 1 \"b\": 2}",
                 kUnparsed + "expected `,` or `}` at line 1 column 9"},
        TextCase{"key_not_string", "{1: 2}", kUnparsed + "key must be a string at line 1 column 2"},
        TextCase{"single_quoted_key", "{\n'a': 2}", kUnparsed + "key must be a string at line 2 column 1"},
        TextCase{"bad_literal", "{\"a\": tru}", kUnparsed + "expected ident at line 1 column 10"},
        TextCase{"trailing_characters", "{} x", kUnparsed + "trailing characters at line 1 column 4"},
        TextCase{"number_too_large", "{\"a\": 1e999}",
                 kUnparsed + "number out of range at line 1 column 11"},
        TextCase{"nesting_too_deep", deeply_nested(128),
                 kUnparsed + "recursion limit exceeded at line 1 column 134"},
        TextCase{"root_array", "[1, 2]", "Ayar dosyası beklenen biçimde değil (kökte nesne yok)."},
        TextCase{"root_string", "\"x\"", "Ayar dosyası beklenen biçimde değil (kökte nesne yok)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Blank text becomes an empty object rather than a parse error. U+00A0 and U+3000 count as blank
// here along with ASCII whitespace.
TEST(ParseJsonConfig, BlankTextIsAnEmptyObject) {
  for (const std::string text : {"", "  \n\t", "\u00a0\u3000\n"}) {
    const auto root = parse_json_config(text);
    ASSERT_TRUE(root.ok()) << root.error();
    EXPECT_EQ(root.value(), json::object());
  }
}

// A repeated key is not an error: the later value replaces the earlier one.
TEST(ParseJsonConfig, LastOfRepeatedKeysWins) {
  const auto root = parse_json_config("{\"a\": 1, \"a\": 2}");
  ASSERT_TRUE(root.ok());
  EXPECT_EQ(root.value(), json::parse("{\"a\": 2}"));
}

// 127 arrays inside the root object is the deepest nesting accepted; 128 hits the recursion limit
// case above.
TEST(ParseJsonConfig, NestingAtTheLimitIsAccepted) {
  EXPECT_TRUE(parse_json_config(deeply_nested(127)).ok());
}

// The layout rules pinned here are as follows. Keys are sorted bytewise, so "Z" comes before
// "alpha" and the UTF-8 "ä" comes last. Indentation is two spaces, and empty containers stay on
// one line. Floats always show a fraction or exponent (1E2 becomes 100.0, 1e21 becomes 1e+21).
// 2^64-1 stays an exact integer while 2^64 becomes a float. Control characters are escaped, but
// '/' and non-ASCII are written as they are.
TEST(PrettyJson, WritesTheNormalisedLayout) {
  const auto root = parse_json_config(
      "{\"zeta\": 1, \"alpha\": [true, null, 1.5, 2.0, 1E2, 0.1, 1e21, -3, -0.0,"
      " 18446744073709551615, 18446744073709551616],"
      " \"e\": {}, \"f\": [], \"Z\": \"a\\\"b\\\\c\\u0001\\u001f\\b\\f\\n\\r\\t/\\u011f\","
      " \"\u00e4\": false}");
  ASSERT_TRUE(root.ok()) << root.error();
  EXPECT_EQ(to_pretty_json(root.value()),
            "{\n"
            "  \"Z\": \"a\\\"b\\\\c\\u0001\\u001f\\b\\f\\n\\r\\t/\u011f\",\n"
            "  \"alpha\": [\n"
            "    true,\n"
            "    null,\n"
            "    1.5,\n"
            "    2.0,\n"
            "    100.0,\n"
            "    0.1,\n"
            "    1e+21,\n"
            "    -3,\n"
            "    -0.0,\n"
            "    18446744073709551615,\n"
            "    18446744073709551616.0\n"
            "  ],\n"
            "  \"e\": {},\n"
            "  \"f\": [],\n"
            "  \"zeta\": 1,\n"
            "  \"\u00e4\": false\n"
            "}");
}

// The root is taken by const and a changed copy is returned. The new entry goes under the key
// "mizanet" next to existing servers, and unrelated members stay.
TEST(JsonEntry, AddsUnderServerKeyKeepingOtherMembers) {
  const json root = json::parse(R"({"theme": "dark", "mcpServers": {"zeta": {"url": "z"}}})");
  const auto changed = with_json_entry(root, "mcpServers", {{"url", "https://m"}});
  ASSERT_TRUE(changed.ok());
  EXPECT_EQ(changed.value(), json::parse(R"({"theme": "dark", "mcpServers":
      {"zeta": {"url": "z"}, "mizanet": {"url": "https://m"}}})"));
}

// An existing server key that is an array, null or string is refused, not overwritten. The message
// names the key that was asked for.
TEST(JsonEntry, ServerKeyThatIsNotAnObjectIsRefused) {
  for (const char* text : {R"({"servers": []})", R"({"servers": null})", R"({"servers": "x"})"}) {
    const auto changed = with_json_entry(json::parse(text), "servers", {{"url", "u"}});
    ASSERT_FALSE(changed.ok()) << text;
    EXPECT_EQ(changed.error(), "Ayar dosyasında \"servers\" nesne değil, elle kontrol edin.");
  }
}

// Removal leaves an empty server object in place rather than deleting the key. It returns the
// input unchanged when the key holds a non-object or is absent.
TEST(JsonEntry, RemovingKeepsServerKeyAndLeavesOddValuesAlone) {
  EXPECT_EQ(without_json_entry(json::parse(R"({"mcpServers": {"mizanet": {}}, "x": 1})"),
                               "mcpServers"),
            json::parse(R"({"mcpServers": {}, "x": 1})"));
  EXPECT_EQ(without_json_entry(json::parse(R"({"mcpServers": ["mizanet"]})"), "mcpServers"),
            json::parse(R"({"mcpServers": ["mizanet"]})"));
  EXPECT_EQ(without_json_entry(json::parse(R"({"other": {"mizanet": 1}})"), "mcpServers"),
            json::parse(R"({"other": {"mizanet": 1}})"));
}

}  // namespace
