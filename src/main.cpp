/*
 * Hands the command line to run_app and exits with its result.
 */
#include "lib/app.h"

int main(int argc, char** argv) { return mizanet::run_app(argc, argv); }
