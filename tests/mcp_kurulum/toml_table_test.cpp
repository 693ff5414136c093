// The TOML side of the editor, on texts.
#include <gtest/gtest.h>

#include <string>

#include "mcp_kurulum/toml_table.h"

namespace {

using mcp_kurulum::remove_toml_block;
using mcp_kurulum::with_toml_table;

// One case for remove_toml_block; the name is used as the test name and is what PrintTo prints.
struct TomlCase {
  const char* name;
  std::string input;
  std::string removed;  // remove_toml_block(input)
  friend void PrintTo(const TomlCase& c, std::ostream* out) { *out << c.name; }
};

class RemoveTomlBlock : public ::testing::TestWithParam<TomlCase> {};

// Cases show the rules. Line ends become LF. A header counts only when it is alone on its line
// apart from whitespace, including Unicode spaces; a trailing or leading comment stops it from
// matching. The table runs to the next header, taking blank and comment lines with it. Non-empty
// output ends with exactly one line feed.
TEST_P(RemoveTomlBlock, DropsOnlyTheConnectorTable) {
  EXPECT_EQ(remove_toml_block(GetParam().input), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTomlBlock,
    ::testing::Values(
        TomlCase{"empty", "", ""},
        TomlCase{"no_table_adds_final_line_feed", "model = \"o3\"", "model = \"o3\"\n"},
        TomlCase{"table_runs_to_next_header_with_blanks_and_comments",
                 "a = 1\n[mcp_servers.mizanet]\nurl = \"x\"\n\n# note\n[other]\nb = 2\n",
                 "a = 1\n[other]\nb = 2\n"},
        TomlCase{"crlf_becomes_lf",
                 "a = 1\r\n[mcp_servers.mizanet]\r\nurl = \"x\"\r\n[other]\r\nb = 2\r\n",
                 "a = 1\n[other]\nb = 2\n"},
        TomlCase{"indented_header_recognised", "  [mcp_servers.mizanet]\t\nurl = 1\n[[arr]]\n",
                 "[[arr]]\n"},
        TomlCase{"unicode_space_around_header", "\u00a0[mcp_servers.mizanet]\u3000\nurl = 1\n",
                 ""},
        TomlCase{"header_with_comment_not_recognised",
                 "[mcp_servers.mizanet] # mine\nurl = \"x\"\n",
                 "[mcp_servers.mizanet] # mine\nurl = \"x\"\n"},
        TomlCase{"commented_header_not_recognised", "# [mcp_servers.mizanet]\nurl = \"x\"\n",
                 "# [mcp_servers.mizanet]\nurl = \"x\"\n"},
        TomlCase{"table_at_end", "a = 1\n\n[mcp_servers.mizanet]\nurl = \"x\"\n", "a = 1\n"},
        TomlCase{"only_the_table", "[mcp_servers.mizanet]\nurl = \"x\"\n", ""},
        TomlCase{"final_line_feed_is_no_extra_line", "\n\na = 1\n\n", "\n\na = 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Appending leaves exactly one blank line before the table. Running it again on its own output
// changes nothing, and removing the table gives back the original text.
TEST(WithTomlTable, AppendsAfterOneBlankLineAndIsStableWhenRepeated) {
  const std::string url = "https://mcp.example/mcp";
  const std::string once = with_toml_table("model = \"o3\"\n", url);
  EXPECT_EQ(once, "model = \"o3\"\n\n[mcp_servers.mizanet]\nurl = \"https://mcp.example/mcp\"\n");
  EXPECT_EQ(with_toml_table(once, url), once);
  EXPECT_EQ(remove_toml_block(once), "model = \"o3\"\n");
}

// An existing table is removed wherever it stands and the new one is appended at the end. CRLF
// line ends in the kept text become LF.
TEST(WithTomlTable, ReplacesAnEarlierTableInTheMiddle) {
  EXPECT_EQ(with_toml_table("[mcp_servers.mizanet]\r\nurl = \"old\"\r\n[a]\r\nb = 1\r\n", "https://new"),
            "[a]\nb = 1\n\n[mcp_servers.mizanet]\nurl = \"https://new\"\n");
}

TEST(WithTomlTable, EmptyFileGetsOnlyTheTable) {
  EXPECT_EQ(with_toml_table("", "https://x"), "[mcp_servers.mizanet]\nurl = \"https://x\"\n");
}

TEST(WithTomlTable, AddressCannotBreakOutOfItsString) {
  EXPECT_EQ(with_toml_table("", "https://x\"\n[evil]\\"),
            "[mcp_servers.mizanet]\nurl = \"https://x\\\"\\n[evil]\\\\\"\n");
}

}  // namespace
