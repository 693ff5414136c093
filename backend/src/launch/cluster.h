#pragma once
// The private PostgreSQL 15 cluster inside the data folder: created on first start, reached
// only through a Unix socket in a folder no other user can enter, stopped with the gateway.
// PostgreSQL refuses to run as root, so under root it runs as an unprivileged system user.
#include <sys/types.h>

#include <string>

#include "common/result.h"
#include "launch/data_folder.h"

namespace mizanet::backend {

struct ClusterOwner {
  bool separate = false;  // true when we are root and the cluster runs as `name`
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
};

inline constexpr const char* kClusterSystemUser = "mizanet-pg";
inline constexpr const char* kAdminRole = "mizanet";
inline constexpr const char* kDatabase = "postgres";

Result<ClusterOwner> cluster_owner();
// Creates the folders, hands `pg/` to the owner, makes the path reachable for it, and runs
// initdb when the cluster does not exist yet.
Result<void> prepare_cluster(const DataLayout& layout, const ClusterOwner& owner);
Result<void> start_cluster(const DataLayout& layout, const ClusterOwner& owner);
void stop_cluster(const DataLayout& layout, const ClusterOwner& owner);

}  // namespace mizanet::backend
