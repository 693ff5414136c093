#pragma once
// Semantic versions (MAJOR.MINOR.PATCH[-pre][+build]) and their precedence order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mizanet::updater {

struct Version {
  unsigned long major = 0;
  unsigned long minor = 0;
  unsigned long patch = 0;
  std::vector<std::string> pre;  // dot-separated pre-release identifiers; empty for a release
};

std::optional<Version> parse_version(std::string_view text);
// Negative, zero or positive as `a` orders before, with or after `b`; build metadata is ignored.
int compare_versions(const Version& a, const Version& b);

}  // namespace mizanet::updater
