// The three bridge commands over a temporary home folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mcp_kurulum/commands.h"
#include "temp_home.h"

namespace {

using mcp_kurulum::mcp_istemcileri;
using mcp_kurulum::mcp_kaldir;
using mcp_kurulum::mcp_kur;
namespace fs = std::filesystem;
using fs::path;
using nlohmann::ordered_json;

// This address appears verbatim in the files written below.
const std::string kUrl = "https://mcp.example/mcp";

class Commands : public mcp_kurulum_test::TempHome {
 protected:
  // Finds one client's entry in the listing by id. When no entry matches, it records a failure and
  // returns null JSON.
  ordered_json status_of(const std::string& id) {
    const auto list = mcp_istemcileri();
    EXPECT_TRUE(list.ok());
    for (const auto& entry : list.value()) {
      if (entry["id"] == id) return entry;
    }
    ADD_FAILURE() << "no status for " << id;
    return {};
  }
  // Reads the "kurulu" flag of the entry that status_of found.
  bool installed(const std::string& id) { return status_of(id)["kurulu"].get<bool>(); }
};

// The fixture's home starts empty, so "bulundu" and "kurulu" are false everywhere. Three of the
// eight paths sit under Library/Application Support, and only the first entry has a non-null note.
TEST_F(Commands, ListsTheEightClientsInOrderWithKeysInOrder) {
  const auto list = mcp_istemcileri();
  ASSERT_TRUE(list.ok());
  const std::string h = home().string();
  const std::string s = h + "/Library/Application Support";
  // The first note joins raw strings around the MIZANET_CLAUDE_WEB_UYGULAMASI macro by literal
  // concatenation, so the expectation follows whatever that macro expands to.
  const ordered_json expected = ordered_json::parse(
      R"([{"id": "claude-desktop", "ad": "Claude Desktop", "bulundu": false, "kurulu": false,
           "yol": ")" + s + R"(/Claude/claude_desktop_config.json",
           "not": "Claude'un masaüstü uygulaması yalnız yerel köprü kabul eder; bilgisayarda Node.js kurulu olmalı. Node yoksa )" MIZANET_CLAUDE_WEB_UYGULAMASI R"( üzerinden bağlayıcı eklemek daha kolay."},
          {"id": "claude-code", "ad": "Claude Code", "bulundu": false, "kurulu": false,
           "yol": ")" + h + R"(/.claude.json", "not": null},
          {"id": "cursor", "ad": "Cursor", "bulundu": false, "kurulu": false,
           "yol": ")" + h + R"(/.cursor/mcp.json", "not": null},
          {"id": "vscode", "ad": "VS Code", "bulundu": false, "kurulu": false,
           "yol": ")" + s + R"(/Code/User/mcp.json", "not": null},
          {"id": "cline", "ad": "Cline", "bulundu": false, "kurulu": false,
           "yol": ")" + s + R"(/Code/User/globalStorage/saoudrizwan.claude-dev/settings/cline_mcp_settings.json", "not": null},
          {"id": "windsurf", "ad": "Windsurf", "bulundu": false, "kurulu": false,
           "yol": ")" + h + R"(/.codeium/windsurf/mcp_config.json", "not": null},
          {"id": "gemini-cli", "ad": "Gemini CLI", "bulundu": false, "kurulu": false,
           "yol": ")" + h + R"(/.gemini/settings.json", "not": null},
          {"id": "codex", "ad": "Codex", "bulundu": false, "kurulu": false,
           "yol": ")" + h + R"(/.codex/config.toml", "not": null}])");
  // dump() keeps member order, so this also checks the key order.
  EXPECT_EQ(list.value().dump(), expected.dump());
}

// With HOME removed, USERPROFILE pointing at the same folder must give the same path, the same
// detection and the same write.
TEST_F(Commands, UserProfileServesWhenHomeIsUnset) {
  ::unsetenv("HOME");
  ::setenv("USERPROFILE", home().c_str(), 1);
  // Creating the client's folder alone makes "bulundu" true; the config file need not exist.
  fs::create_directories(home() / ".cursor");
  EXPECT_EQ(status_of("cursor")["yol"], (home() / ".cursor/mcp.json").string());
  EXPECT_TRUE(status_of("cursor")["bulundu"].get<bool>());
  ASSERT_TRUE(mcp_kur("cursor", kUrl).ok());
  EXPECT_TRUE(fs::exists(home() / ".cursor/mcp.json"));
}

// With HOME unset, the listing is empty and both commands refuse with the same text.
TEST_F(Commands, WithoutAnyHomeFolderNothingIsListedOrWritten) {
  ::unsetenv("HOME");
  const auto list = mcp_istemcileri();
  ASSERT_TRUE(list.ok());
  EXPECT_TRUE(list.value().empty());
  EXPECT_EQ(mcp_kur("cursor", kUrl).error(), "Bu platformda desteklenmiyor.");
  EXPECT_EQ(mcp_kaldir("codex").error(), "Bu platformda desteklenmiyor.");
}

// The folder decides "bulundu", and the file's content under the client's server key decides
// "kurulu".
struct DetectionCase {
  const char* name;
  std::string id;
  std::string folder;  // detection folder to create, empty for none
  std::string file;    // relative to home
  std::string content;
  bool kurulu;
  // PrintTo makes gtest print the case name instead of a byte dump of the struct.
  friend void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.name; }
};

class Detection : public Commands, public ::testing::WithParamInterface<DetectionCase> {};

// The file is written even when folder is empty, so a matching entry without its folder is shown
// to count as neither found nor installed.
TEST_P(Detection, InstalledOnlyWhenFoundAndEntryUnderTheRightKey) {
  const DetectionCase& c = GetParam();
  if (!c.folder.empty()) fs::create_directories(home() / c.folder);
  write_file(home() / c.file, c.content);
  const ordered_json status = status_of(c.id);
  EXPECT_EQ(status["bulundu"].get<bool>(), !c.folder.empty());
  EXPECT_EQ(status["kurulu"].get<bool>(), c.kurulu);
}

// Relative to home, like the other case paths.
const std::string kVsCode = "Library/Application Support/Code/User";

// The cases show that the "vscode" id reads "servers" while the others shown read "mcpServers".
// Any value under the name counts. Comments are tolerated, but a trailing comma or a non-object
// key means not installed. For TOML, a header inside a comment line still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    ::testing::Values(
        DetectionCase{"claude_code_found_and_installed", "claude-code", ".claude", ".claude.json",
                      R"({"mcpServers": {"mizanet": {"url": "u"}}})", true},
        DetectionCase{"claude_code_without_folder_is_neither", "claude-code", "", ".claude.json",
                      R"({"mcpServers": {"mizanet": {"url": "u"}}})", false},
        DetectionCase{"any_value_counts", "cursor", ".cursor", ".cursor/mcp.json",
                      R"({"mcpServers": {"mizanet": null}})", true},
        DetectionCase{"vscode_uses_servers", "vscode", kVsCode, kVsCode + "/mcp.json",
                      R"({"servers": {"mizanet": {}}})", true},
        DetectionCase{"vscode_ignores_mcpServers", "vscode", kVsCode, kVsCode + "/mcp.json",
                      R"({"mcpServers": {"mizanet": {}}})", false},
        DetectionCase{"cursor_ignores_servers", "cursor", ".cursor", ".cursor/mcp.json",
                      R"({"servers": {"mizanet": {}}})", false},
        DetectionCase{"comments_allowed", "gemini-cli", ".gemini", ".gemini/settings.json",
                      "// mine\n{\"mcpServers\": {/* x */\"mizanet\": {}}}", true},
        DetectionCase{"trailing_comma_is_not_installed", "gemini-cli", ".gemini",
                      ".gemini/settings.json", "{\"mcpServers\": {\"mizanet\": {},}}", false},
        DetectionCase{"server_key_array_is_not_installed", "cursor", ".cursor",
                      ".cursor/mcp.json", R"({"mcpServers": ["mizanet"]})", false},
        DetectionCase{"codex_header_in_comment_counts", "codex", ".codex", ".codex/config.toml",
                      "# [mcp_servers.mizanet]\n", true},
        DetectionCase{"codex_other_table", "codex", ".codex", ".codex/config.toml",
                      "[mcp_servers.other]\nurl = \"u\"\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, AddressIsCheckedBeforeTheClient) {
  for (const std::string url : {"http://mcp.example", "HTTPS://mcp.example", "https:/", ""}) {
    EXPECT_EQ(mcp_kur("no-such-client", url).error(), "Geçersiz bağlantı adresi.") << url;
  }
  EXPECT_EQ(mcp_kur("Cursor", kUrl).error(), "Bilinmeyen istemci: Cursor");
  EXPECT_EQ(mcp_kaldir("Cursor").error(), "Bilinmeyen istemci: Cursor");
  EXPECT_TRUE(mcp_kur("cursor", "https://").ok());
}

// The folder and file are both created. Keys come out sorted (args before command) with two-space
// indent and a final newline, and no backup is made when no file existed.
TEST_F(Commands, InstallingClaudeDesktopCreatesFolderAndFile) {
  ASSERT_TRUE(mcp_kur("claude-desktop", kUrl).ok());
  const path file = support() / "Claude/claude_desktop_config.json";
  EXPECT_EQ(read_file(file),
            "{\n"
            "  \"mcpServers\": {\n"
            "    \"mizanet\": {\n"
            "      \"args\": [\n"
            "        \"-y\",\n"
            "        \"mcp-remote\",\n"
            "        \"https://mcp.example/mcp\"\n"
            "      ],\n"
            "      \"command\": \"npx\"\n"
            "    }\n"
            "  }\n"
            "}\n");
  EXPECT_FALSE(fs::exists(path(file) += ".mizanet-yedek"));
}

// The comments are dropped, members are sorted (alpha, mizanet, zeta) and the "//" inside a string
// value survives comment removal. The other top-level member is kept.
TEST_F(Commands, InstallingKeepsOtherServersInKeyOrderAndBacksUp) {
  const path file = home() / ".cursor/mcp.json";
  const std::string before =
      "{\n  // mine\n  \"mcpServers\": {\"zeta\": {\"url\": \"https://z//x\"}, "
      "\"alpha\": {\"command\": \"a\"}},\n  \"theme\": \"koyu\"\n}";
  write_file(file, before);
  ASSERT_TRUE(mcp_kur("cursor", kUrl).ok());
  // The changed URL shows the second install replaces the entry rather than adding another.
  ASSERT_TRUE(mcp_kur("cursor", kUrl + "2").ok());
  EXPECT_EQ(read_file(file),
            "{\n"
            "  \"mcpServers\": {\n"
            "    \"alpha\": {\n"
            "      \"command\": \"a\"\n"
            "    },\n"
            "    \"mizanet\": {\n"
            "      \"url\": \"https://mcp.example/mcp2\"\n"
            "    },\n"
            "    \"zeta\": {\n"
            "      \"url\": \"https://z//x\"\n"
            "    }\n"
            "  },\n"
            "  \"theme\": \"koyu\"\n"
            "}\n");
  // The backup holds the file as the second install found it.
  EXPECT_NE(read_file(path(file) += ".mizanet-yedek").find("https://mcp.example/mcp\""),
            std::string::npos);
}

// This entry form adds "type": "http" next to the url, sorted before it.
TEST_F(Commands, VsCodeEntryHasTypeAndUrl) {
  ASSERT_TRUE(mcp_kur("vscode", kUrl).ok());
  EXPECT_EQ(read_file(support() / "Code/User/mcp.json"),
            "{\n  \"servers\": {\n    \"mizanet\": {\n      \"type\": \"http\",\n"
            "      \"url\": \"https://mcp.example/mcp\"\n    }\n  }\n}\n");
}

// A file the commands refuse, with the exact error both commands are expected to give.
struct RefusedCase {
  const char* name;
  std::string content;
  std::string error;
  friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class RefusedFile : public Commands, public ::testing::WithParamInterface<RefusedCase> {};

// Even when refused, the file is first copied to the backup, and the original stays byte for byte
// the same.
TEST_P(RefusedFile, IsLeftUntouchedButBackedUp) {
  const path file = home() / ".claude.json";
  write_file(file, GetParam().content);
  EXPECT_EQ(mcp_kur("claude-code", kUrl).error(), GetParam().error);
  EXPECT_EQ(mcp_kaldir("claude-code").error(), GetParam().error);
  EXPECT_EQ(read_file(file), GetParam().content);
  EXPECT_EQ(read_file(path(file) += ".mizanet-yedek"), GetParam().content);
}

// The trailing-comma message carries the parser's position, with column 9 for this ten-byte text.
// The invalid UTF-8 case is reported as a read failure with an OS-style text and code 84.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFile,
    ::testing::Values(
        RefusedCase{"root_array", "[{\"mcpServers\": {}}]",
                    "Ayar dosyası beklenen biçimde değil (kökte nesne yok)."},
        RefusedCase{"trailing_comma", "{\"a\": 1,}",
                    "Ayar dosyası çözümlenemedi, elle kontrol edin: trailing comma at line 1 "
                    "column 9"},
        RefusedCase{"not_utf8", "{\"a\": \"\xff\"}",
                    "Dosya okunamadı: Invalid or incomplete multibyte or wide character (os error "
                    "84)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A non-object server key blocks install with a message naming the key.
TEST_F(Commands, ServerKeyThatIsNotAnObjectIsNamed) {
  write_file(home() / ".claude.json", R"({"mcpServers": []})");
  EXPECT_EQ(mcp_kur("claude-code", kUrl).error(),
            "Ayar dosyasında \"mcpServers\" nesne değil, elle kontrol edin.");
  // Removing leaves such a value alone and still succeeds.
  EXPECT_TRUE(mcp_kaldir("claude-code").ok());
  // Removal still rewrites the file pretty-printed, with the array left in place.
  EXPECT_EQ(read_file(home() / ".claude.json"), "{\n  \"mcpServers\": []\n}\n");
}

// Removal rewrites the whole file even without an entry: comments go, keys are sorted, and a
// "mcpServers" nested under another key is left alone.
TEST_F(Commands, RemovingRewritesEvenWithoutAnEntry) {
  const path file = home() / ".gemini/settings.json";
  write_file(file, "{\"b\": 1, /* c */ \"a\": {\"mcpServers\": 2}}");
  ASSERT_TRUE(mcp_kaldir("gemini-cli").ok());
  EXPECT_EQ(read_file(file), "{\n  \"a\": {\n    \"mcpServers\": 2\n  },\n  \"b\": 1\n}\n");
}

// Removal leaves an empty server object rather than deleting the key.
TEST_F(Commands, InstallThenRemoveLeavesEmptyServerObject) {
  const path file = home() / ".codeium/windsurf/mcp_config.json";
  ASSERT_TRUE(mcp_kur("windsurf", kUrl).ok());
  ASSERT_TRUE(mcp_kaldir("windsurf").ok());
  EXPECT_EQ(read_file(file), "{\n  \"mcpServers\": {}\n}\n");
}

// Every listed client is removed with no file present; home must stay empty, with no folders,
// files or backups.
TEST_F(Commands, RemovingWithNoFileCreatesNothing) {
  const auto clients = mcp_istemcileri();
  ASSERT_TRUE(clients.ok());
  for (const auto& client : clients.value()) {
    EXPECT_TRUE(mcp_kaldir(client["id"].get<std::string>()).ok());
  }
  EXPECT_TRUE(fs::is_empty(home()));
}

// The CRLF ending becomes LF. A repeated install replaces the table instead of duplicating it, and
// the table follows the kept text after one blank line. Removal restores just the original line,
// and detection tracks each step.
TEST_F(Commands, CodexTableAddedReplacedAndRemoved) {
  fs::create_directories(home() / ".codex");
  const path file = home() / ".codex/config.toml";
  write_file(file, "model = \"o3\"\r\n");
  EXPECT_FALSE(installed("codex"));
  ASSERT_TRUE(mcp_kur("codex", kUrl).ok());
  ASSERT_TRUE(mcp_kur("codex", kUrl).ok());
  EXPECT_EQ(read_file(file),
            "model = \"o3\"\n\n[mcp_servers.mizanet]\nurl = \"https://mcp.example/mcp\"\n");
  EXPECT_TRUE(installed("codex"));
  ASSERT_TRUE(mcp_kaldir("codex").ok());
  EXPECT_EQ(read_file(file), "model = \"o3\"\n");
  EXPECT_FALSE(installed("codex"));
}

// With invalid UTF-8 the install error has the read prefix, while the removal error is the bare OS
// text. The file stays unchanged in both cases.
TEST_F(Commands, CodexFileThatIsNotTextIsLeftAlone) {
  const path file = home() / ".codex/config.toml";
  write_file(file, "a = \"\xc3\"\n");
  EXPECT_EQ(mcp_kur("codex", kUrl).error(),
            "Dosya okunamadı: Invalid or incomplete multibyte or wide character (os error 84)");
  EXPECT_EQ(mcp_kaldir("codex").error(),
            "Invalid or incomplete multibyte or wide character (os error 84)");
  EXPECT_EQ(read_file(file), "a = \"\xc3\"\n");
}

// A file standing where a client folder should be gives error 20 with the folder prefix. A folder
// standing where the config file should be gives error 21 with the read prefix.
TEST_F(Commands, FolderInTheWayIsReported) {
  write_file(home() / ".cursor", "a file where the folder should be");
  EXPECT_EQ(mcp_kur("cursor", kUrl).error(), "Klasör açılamadı: Not a directory (os error 20)");
  fs::create_directories(home() / ".gemini/settings.json");
  EXPECT_EQ(mcp_kur("gemini-cli", kUrl).error(),
            "Dosya okunamadı: Is a directory (os error 21)");
}

// The write goes through the symlink to its target. The link keeps the same relative text, and the
// backup is made beside the link, not beside the target.
TEST_F(Commands, SymbolicLinkTargetIsWrittenAndLinkKept) {
  const path target = home() / "dotfiles/cursor.json";
  const path link = home() / ".cursor/mcp.json";
  write_file(target, "{\"mcpServers\": {\"x\": {\"url\": \"u\"}}}");
  fs::create_directories(link.parent_path());
  fs::create_symlink("../dotfiles/cursor.json", link);
  ASSERT_TRUE(mcp_kur("cursor", kUrl).ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../dotfiles/cursor.json");
  EXPECT_EQ(read_file(target),
            "{\n  \"mcpServers\": {\n    \"mizanet\": {\n      \"url\": \"https://mcp.example/mcp\"\n"
            "    },\n    \"x\": {\n      \"url\": \"u\"\n    }\n  }\n}\n");
  EXPECT_EQ(read_file(path(link) += ".mizanet-yedek"), "{\"mcpServers\": {\"x\": {\"url\": \"u\"}}}");
  // Nothing but the link, its backup and the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(home() / ".cursor"), fs::directory_iterator{}), 2);
  // These counts also show that no temporary file is left in either folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(home() / "dotfiles"), fs::directory_iterator{}), 1);
}

// Existing mode bits on both a JSON file and a TOML file survive the rewrite.
TEST_F(Commands, PermissionBitsAreKept) {
  const path json_file = home() / ".claude.json";
  const path toml_file = home() / ".codex/config.toml";
  write_file(json_file, "{}");
  write_file(toml_file, "");
  fs::permissions(json_file, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(toml_file, fs::perms::owner_all | fs::perms::group_read);
  ASSERT_TRUE(mcp_kur("claude-code", kUrl).ok());
  ASSERT_TRUE(mcp_kur("codex", kUrl).ok());
  EXPECT_EQ(fs::status(json_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(toml_file).permissions(), fs::perms::owner_all | fs::perms::group_read);
}

// A new file gets 0640, which is 0666 masked by 027: owner read and write plus group read.
TEST_F(Commands, NewFileFollowsTheCreationMask) {
  // The old mask is restored before any assertion, so a failure cannot leave 027 in force for
  // later tests.
  const mode_t saved = ::umask(027);
  const bool ok = mcp_kur("cursor", kUrl).ok();
  ::umask(saved);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(home() / ".cursor/mcp.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Commands, ReadOnlyFileIsNotReplaced) {
  // Root passes file permission checks, so the refusal could not be observed.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const path file = home() / ".claude.json";
  write_file(file, "{}");
  fs::permissions(file, fs::perms::owner_read);
  // The failed write (error 13) leaves the original text in place.
  EXPECT_EQ(mcp_kur("claude-code", kUrl).error(),
            "Dosya yazılamadı: Permission denied (os error 13)");
  EXPECT_EQ(read_file(file), "{}");
}

}  // namespace
