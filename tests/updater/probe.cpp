// A stand-in for the installed program in the relaunch test: it updates itself with the real
// updater, then starts its own executable again the way the program's restart does. What starts
// then is the new version from the archive.
//   updater_probe MARKER ENDPOINT PUBLIC_KEY CA_FILE
#include <iostream>
#include <string>
#include <vector>

#include "lib/relaunch.h"
#include "updater/updater.h"

int main(int argc, char** argv) {
  using namespace mizanet::updater;
  if (argc != 5) return 2;
  const std::string executable = mizanet::own_executable();
  const Settings settings{argv[2], argv[3], "0.1.8", std::string(this_target()), executable, "adlix-desktop",
                          argv[4]};
  auto found = check_for_update(settings);
  if (!found || !found.value()) {
    std::cout << (found ? "güncelleme yok" : found.error()) << std::endl;
    return 1;
  }
  auto archive = download_update(settings, *found.value(), [](const Progress& p) {
    switch (p.kind) {
      case Progress::Kind::started:
        std::cout << "Started " << (p.content_length ? std::to_string(*p.content_length) : "?") << "\n";
        break;
      case Progress::Kind::progress:
        std::cout << "Progress " << p.chunk_length << "\n";
        break;
      case Progress::Kind::finished:
        std::cout << "Finished\n";
        break;
    }
  });
  if (!archive) {
    std::cout << archive.error() << std::endl;
    return 1;
  }
  if (auto installed = install_update(settings, *found.value(), archive.value()); !installed) {
    std::cout << installed.error() << std::endl;
    return 1;
  }
  std::cout << "kuruldu" << std::endl;
  return mizanet::start_again(executable, std::vector<std::string>(argv + 1, argv + argc)) ? 0 : 1;
}
