#pragma once
// Test helpers: files, shell commands and minisign key pairs made at test time in the build folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace updater_test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline void sh(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("komut başarısız: " + command);
}

// An empty folder of the given name below the tests' work folder, one per process (CTest runs
// test cases side by side).
inline fs::path fresh_dir(const std::string& name) {
  const fs::path dir = fs::path(UPDATER_TEST_WORK) / (name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct KeyPair {
  fs::path public_file;
  fs::path secret_file;
  // The key as the program embeds it: the public-key file in Base64.
  std::string base64() const {
    const fs::path out = public_file.string() + ".b64";
    sh("base64 -w0 " + quoted(public_file.string()) + " > " + quoted(out.string()));
    return read_file(out);
  }
};

inline KeyPair make_key_pair(const fs::path& dir) {
  fs::create_directories(dir);
  KeyPair pair{dir / "minisign.pub", dir / "minisign.key"};
  sh("minisign -G -f -W -p " + quoted(pair.public_file.string()) + " -s " + quoted(pair.secret_file.string()) +
     " > /dev/null");
  return pair;
}

// The signature file's text for `file`: prehashed ("ED"), or the legacy form ("Ed").
inline std::string sign(const KeyPair& key, const fs::path& file, bool legacy = false,
                        const std::string& trusted_comment = "surum 0.2.0") {
  const fs::path sig = file.string() + ".minisig";
  sh("minisign -S -q " + std::string(legacy ? "-l " : "") + "-s " + quoted(key.secret_file.string()) + " -m " +
     quoted(file.string()) + " -x " + quoted(sig.string()) + " -t " + quoted(trusted_comment) + " > /dev/null");
  return read_file(sig);
}

}  // namespace updater_test
