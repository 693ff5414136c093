// The updater against a real HTTPS server on 127.0.0.1, with archives made by the release tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include <deque>
#include <mutex>

#include "https_server.h"
#include "lib/updater_commands.h"
#include "tools.h"
#include "updater/minisign.h"
#include "updater/updater.h"

namespace mizanet::updater {
namespace {

using namespace updater_test;

// The file content every test install starts from; tests compare the installed file against it to
// prove nothing was replaced.
constexpr const char* kOldProgram = "#!/bin/sh\necho 'eski program 0.1.8'\n";

// One work folder, two key pairs, a test certificate authority and one HTTPS server are shared by
// every test in the suite. Each test publishes and installs under its own name, so their files
// don't collide.
class GuncellemeAkisi : public ::testing::Test {
 protected:
  // The order matters: the server is built from the authority and serves the work folder's
  // "sunucu" subfolder, which publish writes into.
  static void SetUpTestSuite() {
    work_ = new fs::path(fresh_dir("akis"));
    key_ = new KeyPair(make_key_pair(*work_ / "anahtar"));
    other_key_ = new KeyPair(make_key_pair(*work_ / "baska-anahtar"));
    authority_ = new TestAuthority(make_test_authority(*work_ / "sertifika"));
    server_ = new HttpsServer(*authority_, *work_ / "sunucu");
  }
  // Objects are deleted in reverse order of creation, so the server stops before its certificate
  // files and folder go. work_ is still dereferenced for remove_all before it is freed.
  static void TearDownTestSuite() {
    delete server_;
    delete authority_;
    delete other_key_;
    delete key_;
    fs::remove_all(*work_);
    delete work_;
  }

  // Publishes `program` as `version` under /<name>/ with the release tool.
  static fs::path publish(const std::string& name, const std::string& version, const std::string& program,
                          const KeyPair& key) {
    // Each name gets its own source file, so the program text of one test can't leak into
    // another's archive.
    const fs::path source = *work_ / ("program-" + name);
    write_file(source, program);
    // owner_all gives the owner read, write and execute, so the packed program stays runnable once
    // installed.
    fs::permissions(source, fs::perms::owner_all);
    // The base URL is the server's base plus the name with a trailing slash, and the output folder
    // is work_/sunucu/name. The manifest's archive URL therefore points at the folder the server
    // serves. A nonzero exit from the tool throws through sh.
    sh(std::string(RELEASE_SCRIPT) + " --program " + quoted(source.string()) + " --version " + version + " --key " +
       quoted(key.secret_file.string()) + " --base-url " + server_->base() + name + "/ --out " +
       quoted((*work_ / "sunucu" / name).string()) + " --notes 'Yeni dilekçe şablonları' > /dev/null");
    // The path is rebuilt from the version rather than read back from the tool. The first test
    // checks that the manifest's URL ends in this file name.
    return *work_ / "sunucu" / name / ("adlix-desktop-" + version + "-linux-x86_64.tar.gz");
  }

  // The installed program, in a folder of its own.
  static fs::path install_old(const std::string& name) {
    // Each name installs under its own folder in "kurulu", so folder listings see only that one
    // install.
    const fs::path dir = *work_ / "kurulu" / name;
    fs::create_directories(dir);
    write_file(dir / "adlix-desktop", kOldProgram);
    fs::permissions(dir / "adlix-desktop", fs::perms::owner_all);
    return dir / "adlix-desktop";
  }

  // Positional fields: the manifest URL, the embedded Base64 key, a running version of 0.1.8, the
  // platform, the installed program, its file name and the test authority's CA file. The CA file
  // lets the server's certificate be accepted; one case clears it to see the connection refused.
  static Settings settings_for(const std::string& name, const fs::path& program) {
    return {server_->base() + name + "/latest.json", key_->base64(), "0.1.8", "linux-x86_64", program, "adlix-desktop",
            authority_->ca_file.string()};
  }

  // Check, download and install as the page does; the installed version, or none when the
  // manifest offers nothing newer.
  static Result<std::optional<std::string>> update(const Settings& settings, std::vector<Progress>* events = nullptr) {
    // The steps run in the same order as on the page. Each failure is passed up as an Error
    // carrying the same message, so callers can match its prefix. A check that finds nothing newer
    // ends here as a success holding an empty optional.
    auto found = check_for_update(settings);
    if (!found) return Error{found.error()};
    if (!found.value()) return std::optional<std::string>();
    // Progress events are recorded only when the caller passed a vector.
    auto archive = download_update(settings, *found.value(), [&](const Progress& p) {
      if (events) events->push_back(p);
    });
    if (!archive) return Error{archive.error()};
    // The install receives the same Update handle the check returned, together with the downloaded
    // bytes.
    if (auto installed = install_update(settings, *found.value(), archive.value()); !installed) {
      return Error{installed.error()};
    }
    return std::optional<std::string>(found.value()->version);
  }

  // Names come in directory iteration order, unsorted. Tests only compare against one-element
  // lists, so the order never matters.
  static std::vector<std::string> folder_listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
  }

  // These are inline static pointers because the objects must live from SetUpTestSuite to
  // TearDownTestSuite, across test instances.
  static inline fs::path* work_ = nullptr;
  static inline KeyPair* key_ = nullptr;
  static inline KeyPair* other_key_ = nullptr;
  static inline TestAuthority* authority_ = nullptr;
  static inline HttpsServer* server_ = nullptr;
};

// Bytes gzip cannot shrink, so the archive comes down in several pieces.
std::string incompressible(std::size_t size) {
  // A fixed seed gives the same bytes on every run. The low 8 bits of each draw fill one byte.
  std::mt19937 random(20261215);
  std::string bytes(size, '\0');
  for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
  return bytes;
}

TEST_F(GuncellemeAkisi, NewerVersionIsDownloadedWithProgressVerifiedAndInstalled) {
  // The script ends at "exit 0", so the shell never reaches the 300 KiB of random bytes that
  // follow.
  const std::string new_program = "#!/bin/sh\necho 'yeni program 0.2.0'\nexit 0\n" + incompressible(300 * 1024);
  const fs::path archive = publish("yeni", "0.2.0", new_program, *key_);
  const fs::path program = install_old("yeni");
  const Settings settings = settings_for("yeni", program);
  // What an install cut off by a crash left behind goes with the next one.
  fs::create_directories(program.parent_path() / ".adlix-desktop.guncelleme-Yarim1" / "icerik");
  write_file(program.parent_path() / ".adlix-desktop.guncelleme-Yarim1" / "icerik" / "adlix-desktop", "yarım");

  // The check runs here on its own so its handle can be inspected. update() below then does its
  // own check.
  auto found = check_for_update(settings);
  ASSERT_TRUE(found) << found.error();
  ASSERT_TRUE(found.value());
  EXPECT_EQ(found.value()->version, "0.2.0");
  EXPECT_EQ(found.value()->current_version, "0.1.8");
  EXPECT_EQ(found.value()->body, "Yeni dilekçe şablonları");
  // raw keeps the manifest JSON as served, so the platform entry's URL can be read from it
  // directly.
  EXPECT_EQ(found.value()->raw["platforms"]["linux-x86_64"]["url"], server_->base() + "yeni/" + archive.filename().string());

  std::vector<Progress> events;
  auto installed = update(settings, &events);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(installed.value(), "0.2.0");

  const std::uint64_t archive_size = fs::file_size(archive);
  // The minimum of four is one started event, at least two progress pieces and one finished event.
  ASSERT_GE(events.size(), 4u);  // Started, several pieces, Finished
  EXPECT_EQ(events.front().kind, Progress::Kind::started);
  EXPECT_EQ(events.front().content_length, archive_size);
  EXPECT_EQ(events.back().kind, Progress::Kind::finished);
  std::uint64_t received = 0;
  // The first and last events are skipped. Every event between them must be a progress event, and
  // their chunk lengths must add up to exactly the archive's size on disk.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, Progress::Kind::progress);
    received += events[i].chunk_length;
  }
  EXPECT_EQ(received, archive_size);

  EXPECT_EQ(read_file(program), new_program);
  // The installed file must still carry the owner's execute bit.
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  // Only the program is left: the staging folder and the crashed install's leftovers have been
  // cleaned up.
  EXPECT_EQ(folder_listing(program.parent_path()), std::vector<std::string>{"adlix-desktop"});
  // Installed, the same manifest offers nothing newer to the new version.
  Settings after = settings;
  after.current_version = "0.2.0";
  // value() is the optional handle; empty means nothing is offered, since 0.2.0 is not newer than
  // 0.2.0.
  EXPECT_FALSE(check_for_update(after).value());
}

// The same small program is published in several broken ways, and each case must fail or offer
// nothing while leaving the install untouched.
TEST_F(GuncellemeAkisi, NothingChangesWhenAnythingIsWrong) {
  const std::string new_program = "#!/bin/sh\necho 'yeni program'\n";
  // Tampered: one byte of the signed archive changed on the server.
  const fs::path tampered = publish("kurcalanmis", "0.2.0", new_program, *key_);
  std::string bytes = read_file(tampered);
  // XOR with 0x20 flips one bit of the middle byte. The size stays the same, so only the signature
  // check can notice.
  bytes[bytes.size() / 2] ^= 0x20;
  write_file(tampered, bytes);
  // This archive is signed with the other key, while settings_for always embeds key_, so the key
  // id won't match.
  publish("baska-anahtar", "0.2.0", new_program, *other_key_);
  // 0.1.7 is older than the running 0.1.8 and "ayni" is equal to it. Neither should be offered,
  // and neither produces an error.
  publish("eski", "0.1.7", new_program, *key_);
  publish("ayni", "0.1.8", new_program, *key_);
  publish("yarim", "0.2.0", new_program, *key_);
  // The server's cut on this archive path is set up so the download fails; the matching case
  // expects the download error.
  server_->cut("/yarim/adlix-desktop-0.2.0-linux-x86_64.tar.gz");
  // A well-signed 0.2.0 offered again as 0.3.0.
  publish("tekrar", "0.2.0", new_program, *key_);
  {
    // Only the manifest's version changes. The archive and the signature's trusted comment still
    // name 0.2.0, which no longer matches the offered 0.3.0.
    auto replayed = nlohmann::json::parse(read_file(*work_ / "sunucu" / "tekrar" / "latest.json"));
    replayed["version"] = "0.3.0";
    write_file(*work_ / "sunucu" / "tekrar" / "latest.json", replayed.dump());
  }
  fs::create_directories(*work_ / "sunucu" / "bozuk");
  // Deliberately truncated JSON, so parsing the manifest fails.
  write_file(*work_ / "sunucu" / "bozuk" / "latest.json", R"({"version":"0.2.0","platforms":{"linux-x86_64":)");
  {
    // Properly signed, but one entry climbs out of the program's folder.
    const fs::path stage = *work_ / "kacak-hazirlik" / "ic";
    fs::create_directories(stage);
    write_file(stage / "adlix-desktop", new_program);
    write_file(stage.parent_path() / "kacak-dosya", "dışarı yazıldı");
    const fs::path out = *work_ / "sunucu" / "kacak";
    fs::create_directories(out);
    // -P keeps "../" in member names, so the archive holds an entry that resolves outside the
    // folder it is unpacked into. The signature is genuine, so only the path check can reject it.
    sh("tar -P -C " + quoted(stage.string()) + " -czf " + quoted((out / "a.tar.gz").string()) +
       " adlix-desktop ../kacak-dosya");
    // The manifest is written by hand, with a trusted comment naming this version and platform, so
    // the signature and version checks both pass.
    const nlohmann::json manifest = {
        {"version", "0.2.0"},
        {"platforms", {{"linux-x86_64", {{"url", server_->base() + "kacak/a.tar.gz"},
                                          {"signature", sign(*key_, out / "a.tar.gz", false, "adlix-desktop 0.2.0 linux-x86_64")}}}}}};
    write_file(out / "latest.json", manifest.dump());
  }

  // name picks the install folder and served_from picks the URL folder. "bulunamadi" therefore
  // asks for a folder never published, and "guvenilmeyen-sertifika" reuses the valid "ayni"
  // manifest. error_start is matched as a prefix.
  const struct {
    const char* name;
    const char* served_from;
    bool trust_test_authority;
    const char* error_start;  // nullptr: no update offered, and no error
  } cases[] = {
      {"kurcalanmis", "kurcalanmis", true, "Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk."},
      {"baska-anahtar", "baska-anahtar", true, "Güncelleme imzası tanınmayan bir anahtarla atılmış."},
      {"tekrar", "tekrar", true,
       "Güncelleme imzası bu sürüm için atılmamış: \"adlix-desktop 0.2.0 linux-x86_64\""},
      {"eski", "eski", true, nullptr},
      {"ayni", "ayni", true, nullptr},
      {"bozuk", "bozuk", true, "Güncelleme bilgisi çözümlenemedi: "},
      {"yarim", "yarim", true, "Güncelleme indirilemedi: "},
      {"kacak", "kacak", true, "Güncelleme arşivinde klasörünün dışına çıkan bir yol var: ../kacak-dosya"},
      {"bulunamadi", "hic-yok", true, "Güncelleme bilgisi alınamadı: "},
      {"guvenilmeyen-sertifika", "ayni", false, "Güncelleme bilgisi alınamadı: "},
  };
  for (const auto& c : cases) {
    const fs::path program = install_old(c.name);
    Settings settings = settings_for(c.served_from, program);
    // Without the test authority's CA file, the case expects the manifest fetch itself to fail.
    if (!c.trust_test_authority) settings.ca_file.clear();
    const auto result = update(settings);
    if (c.error_start) {
      ASSERT_FALSE(result) << c.name;
      // rfind with position 0 returns 0 only when the error starts with the expected text.
      EXPECT_EQ(result.error().rfind(c.error_start, 0), 0u) << c.name << ": " << result.error();
    } else {
      ASSERT_TRUE(result) << c.name << ": " << result.error();
      EXPECT_FALSE(result.value()) << c.name;
    }
    // Every case, whether it errs or offers nothing, must leave the old program as the only file
    // in its folder.
    EXPECT_EQ(read_file(program), kOldProgram) << c.name;
    EXPECT_EQ(folder_listing(program.parent_path()), std::vector<std::string>{"adlix-desktop"}) << c.name;
  }
  // The escaping "../kacak-dosya" would land here, next to the kurulu/kacak install folder.
  EXPECT_FALSE(fs::exists(*work_ / "kurulu" / "kacak-dosya"));
}

TEST_F(GuncellemeAkisi, InstallRefusesAnUpdateThatIsNotNewer) {
  // A handle whose version is not above the running one, say from a stale check, installs nothing,
  // even with a well-signed archive.
  const fs::path archive = publish("geri", "0.1.7", "#!/bin/sh\n", *key_);
  const fs::path program = install_old("geri");
  // The fields are the running version 0.1.8, the offered 0.1.7, empty texts, a null raw manifest,
  // then the archive URL and the signature text read from the .minisig beside the archive.
  const Update older{"0.1.8", "0.1.7", "", "", nullptr,
                     {server_->base() + "geri/" + archive.filename().string(), read_file(archive.string() + ".minisig")}};
  // The error must name both versions.
  const auto installed = install_update(settings_for("geri", program), older, read_file(archive));
  ASSERT_FALSE(installed);
  EXPECT_EQ(installed.error(), "Sunulan sürüm (0.1.7) kurulu sürümden (0.1.8) yeni değil.");
  EXPECT_EQ(read_file(program), kOldProgram);
}

TEST_F(GuncellemeAkisi, UpdatedProgramStartsAgainAsTheNewVersion) {
  publish("acilis", "0.2.0", "#!/bin/sh\necho \"surum 0.2.0\" > \"$1\"\n", *key_);
  const fs::path program = install_old("acilis");
  // The probe binary replaces the old script. It receives the marker path, endpoint, key and CA
  // file as arguments, and its printed output shows the events it saw and "kuruldu".
  fs::copy_file(PROBE_BINARY, program, fs::copy_options::overwrite_existing);
  const fs::path marker = *work_ / "acilis-isaret";
  const Settings settings = settings_for("acilis", program);

  const std::string command = quoted(program.string()) + " " + quoted(marker.string()) + " " +
                              quoted(settings.endpoint) + " " + quoted(settings.public_key) + " " +
                              quoted(settings.ca_file);
  FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string output;
  char chunk[256];
  while (fgets(chunk, sizeof chunk, run)) output += chunk;
  ASSERT_EQ(pclose(run), 0) << output;
  EXPECT_EQ(output.rfind("Started ", 0), 0u) << output;
  EXPECT_NE(output.find("\nProgress "), std::string::npos) << output;
  EXPECT_NE(output.find("\nFinished\nkuruldu\n"), std::string::npos) << output;

  // The relaunched program is the new one: it leaves its mark.
  for (int i = 0; i < 100 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(read_file(marker), "surum 0.2.0\n");
}

// Two targets of one version, published into the same folder, must end up in a single latest.json.
TEST_F(GuncellemeAkisi, ReleaseToolBuildsOneManifestForAllPlatformsOfAVersion) {
  const fs::path source = *work_ / "program-surum";
  write_file(source, "#!/bin/sh\n");
  fs::permissions(source, fs::perms::owner_all);
  const fs::path out = *work_ / "yayin";
  // The helper returns system()'s raw status, and any failure is nonzero.
  const auto release = [&](const std::string& version, const std::string& target, const std::string& base) {
    return std::system((std::string(RELEASE_SCRIPT) + " --program " + quoted(source.string()) + " --version " + version +
                        " --target " + target + " --key " + quoted(key_->secret_file.string()) + " --base-url " +
                        base + " --out " + quoted(out.string()) + " > /dev/null 2>&1")
                           .c_str());
  };
  // The base URL is given with and without a trailing slash; both must yield ".../releases/" plus
  // the archive name.
  ASSERT_EQ(release("0.4.0", "darwin-x86_64", "https://ornek.test/desktop/releases"), 0);
  ASSERT_EQ(release("0.4.0", "linux-x86_64", "https://ornek.test/desktop/releases/"), 0);
  auto manifest = parse_manifest(read_file(out / "latest.json"));
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_EQ(manifest.value().version_text, "0.4.0");
  const auto key = parse_public_key(key_->base64());
  for (const std::string target : {"darwin-x86_64", "linux-x86_64"}) {
    const auto archive = archive_for(manifest.value(), target);
    ASSERT_TRUE(archive) << archive.error();
    const std::string name = "adlix-desktop-0.4.0-" + target + ".tar.gz";
    EXPECT_EQ(archive.value().url, "https://ornek.test/desktop/releases/" + name);
    const auto signature = parse_signature(archive.value().signature);
    ASSERT_TRUE(signature) << signature.error();
    EXPECT_EQ(signature.value().trusted_comment, "adlix-desktop 0.4.0 " + target);
    // Each target's archive must verify against the one public key.
    EXPECT_TRUE(verify_signature(read_file(out / name), signature.value(), key.value()));
  }
  // A new version starts a manifest of its own; plain http and odd versions are refused.
  ASSERT_EQ(release("0.5.0", "linux-x86_64", "https://ornek.test/r/"), 0);
  const auto next = nlohmann::json::parse(read_file(out / "latest.json"));
  EXPECT_EQ(next["version"], "0.5.0");
  EXPECT_EQ(next["platforms"].size(), 1u);
  // These runs are refused: plain http, a two-part version and an unknown target. The manifest
  // stays at 0.5.0.
  EXPECT_NE(release("0.6.0", "linux-x86_64", "http://ornek.test/r/"), 0);
  EXPECT_NE(release("0.6", "linux-x86_64", "https://ornek.test/r/"), 0);
  EXPECT_NE(release("0.6.0", "windows-x86_64", "https://ornek.test/r/"), 0);
  EXPECT_EQ(nlohmann::json::parse(read_file(out / "latest.json"))["version"], "0.5.0");
}

// The page's side of the bridge: calls as the window would send them, and a stand-in for the
// event loop that runs what the commands queue for it on this thread.
class Sayfa {
 public:
  // Records whichever of resolve or reject the bridge calls, so call() can poll for it.
  struct Answer : platform::Reply {
    std::optional<std::string> value;
    std::optional<std::string> error;
    void resolve(const std::string& json) override { value = json; }
    void reject(const std::string& message) override { error = message; }
  };

  // The commands get a poster that queues a task under the mutex and reports it as accepted, plus
  // an emitter that records each event's name and payload.
  explicit Sayfa(Settings settings)
      : commands_(add_updater_commands(
            bridge_, std::move(settings),
            {[this](std::function<void()> task) {
               std::lock_guard lock(mutex_);
               queue_.push_back(std::move(task));
               return true;
             },
             [this](const std::string& event, const nlohmann::json& payload) { events_.push_back({event, payload}); }})) {}

  // Sends the message as if from window "main" at that origin, then runs queued tasks every 25 ms
  // for up to 400 rounds, ten seconds, until an answer arrives. One last run_loop handles tasks
  // queued alongside the answer.
  std::shared_ptr<Answer> call(const nlohmann::json& message) {
    auto answer = std::make_shared<Answer>();
    bridge_.handle({message.dump(), "main", "http://localhost:14199/"}, answer);
    for (int i = 0; i < 400 && !answer->value && !answer->error; ++i) {
      run_loop();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    run_loop();
    return answer;
  }
  const std::vector<std::pair<std::string, nlohmann::json>>& events() const { return events_; }

 private:
  // The queue is swapped out under the lock and the tasks run outside it, so a task can queue new
  // work without deadlocking.
  void run_loop() {
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(queue_);
    }
    for (auto& task : tasks) task();
  }

  Bridge bridge_{"main"};
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::pair<std::string, nlohmann::json>> events_;
  // Declared last, so it is destroyed first, before the queue, mutex and bridge its callbacks use.
  std::unique_ptr<UpdaterCommands> commands_;
};

TEST_F(GuncellemeAkisi, BridgeCommandsCheckDownloadAndInstallWithProgressEvents) {
  const std::string new_program = "#!/bin/sh\necho 'yeni program 0.3.0'\nexit 0\n" + incompressible(200 * 1024);
  const fs::path archive = publish("kopru", "0.3.0", new_program, *key_);
  const fs::path program = install_old("kopru");
  Sayfa page(settings_for("kopru", program));

  // Only a handle from a check can be installed, and only once it is downloaded.
  const struct {
    nlohmann::json call;
    const char* error;
  } refused[] = {
      {{{"id", 1}, {"cmd", "updater.download_and_install"}, {"args", {{"rid", "1"}}}},
       "\"updater.download_and_install\" komutu için \"rid\" değeri sayı olmalı."},
      {{{"id", 2}, {"cmd", "updater.download_and_install"}, {"args", {{"rid", 1}}}},
       "Güncelleme bulunamadı, yeniden kontrol edin."},
  };
  // A string rid is refused by type. An integer that no check handed out is refused as unknown.
  for (const auto& c : refused) EXPECT_EQ(page.call(c.call)->error.value_or("yanıt yok"), c.error);

  const auto checked = page.call({{"id", 3}, {"cmd", "updater.check"}});
  ASSERT_TRUE(checked->value) << checked->error.value_or("yanıt yok");
  const auto handle = nlohmann::json::parse(*checked->value);
  EXPECT_EQ(handle["version"], "0.3.0");
  EXPECT_EQ(handle["currentVersion"], "0.1.8");
  EXPECT_EQ(handle["body"], "Yeni dilekçe şablonları");
  EXPECT_EQ(handle["rawJson"]["version"], "0.3.0");
  const auto rid = handle["rid"];
  ASSERT_TRUE(rid.is_number_integer());

  // An installable handle exists now, but install is still refused until the archive is
  // downloaded.
  const auto early = page.call({{"id", 4}, {"cmd", "updater.install"}, {"args", {{"rid", rid}}}});
  EXPECT_EQ(early->error.value_or("yanıt yok"), "Önce güncelleme indirilmeli.");
  EXPECT_EQ(read_file(program), kOldProgram);

  // "kanal" names the event stream, and every progress event comes back under that name.
  const auto done = page.call(
      {{"id", 5}, {"cmd", "updater.download_and_install"}, {"args", {{"rid", rid}, {"kanal", "guncelleme-ilerleme"}}}});
  ASSERT_TRUE(done->value) << done->error.value_or("yanıt yok");
  // Success resolves with JSON null.
  EXPECT_EQ(*done->value, "null");
  EXPECT_EQ(read_file(program), new_program);

  const auto& events = page.events();
  ASSERT_GE(events.size(), 3u);
  std::uint64_t received = 0;
  for (const auto& [name, payload] : events) {
    EXPECT_EQ(name, "guncelleme-ilerleme");
    // Only Progress events carry a chunkLength; their sum must equal the archive's size.
    if (payload["event"] == "Progress") received += payload["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(events.front().second, (nlohmann::json{{"event", "Started"}, {"data", {{"contentLength", fs::file_size(archive)}}}}));
  EXPECT_EQ(events.back().second, (nlohmann::json{{"event", "Finished"}}));
  EXPECT_EQ(received, fs::file_size(archive));
}

}  // namespace
}  // namespace mizanet::updater
