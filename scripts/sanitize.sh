#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (beside the normal build/) and runs every test there. Any report stops the test
# that raised it. Extra arguments go to ctest (e.g. -R cash).
set -euo pipefail
case "${1-}" in
  --help|-h) echo "uso: scripts/sanitize.sh [ctest options...]   (builds with the sanitizers in \${SANITIZE_BUILD_DIR:-build-asan} and runs the tests; the options go to ctest)"; exit 0 ;;
esac
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD="${SANITIZE_BUILD_DIR:-$ROOT/build-asan}"
JOBS="${JOBS:-3}"

SAN="-fsanitize=address,undefined -fno-omit-frame-pointer"
# The same warnings as the normal build, and as there any of them fails it.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" \
  -DCMAKE_MODULE_LINKER_FLAGS="$SAN" -DMENDRO_TEST_TIMEOUT=2700 >/dev/null
cmake --build "$BUILD" -j"$JOBS"

# The suppressions cover third-party libraries only (see the file).
# intercept_tls_get_addr=0: GCC 12's runtime takes a dynamic TLS block that happens to start 16 bytes
# past a page boundary for an old glibc's block header and reads its "size" from the bytes before it;
# the leak checker's tracer then faults at exit ("Tracer caught signal 11") after every test passed.
# The Firebird client's plugins are loaded with dlopen and use dynamic TLS, so any test program can hit
# it by chance. Leaks are still checked; only the scan of those TLS blocks as roots is left out.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
cd "$BUILD"
ctest --output-on-failure -j"${CTEST_JOBS:-4}" "$@"
