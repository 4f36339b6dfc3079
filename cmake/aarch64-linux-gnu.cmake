# Cross build for ARM64 Linux with Debian's cross compiler (g++-aarch64-linux-gnu); the programs
# and tests run under Debian's user-mode emulator. See scripts/debian-packages-arm64.txt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The libraries come from Debian's arm64 architecture (multiarch): libpng-dev:arm64 and the
# like install into /usr/lib/aarch64-linux-gnu, beside the machine's own, and their headers into
# /usr/include. Searching only the lib/aarch64-linux-gnu folders keeps x86-64 libraries out.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# ctest, gtest_discover_tests and add_test run the ARM64 programs through qemu-aarch64, which
# finds the ARM64 C library and loader under /usr/aarch64-linux-gnu and the multiarch
# libraries in the usual places.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
