#pragma once

namespace mizanet {
// The program: claims the single instance, chooses the port, serves the front end, opens the
// window and runs its event loop. Returns the process exit code.
int run_app(int argc, char** argv);
}  // namespace mizanet
