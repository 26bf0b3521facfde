// Entry point of Tollbook.
#include <cstdio>

#include "platform/os/clock.h"
#include "platform/os/drives.h"
#include "platform/os/error_handler.h"

int main() {
  return tbk::os::run_guarded([] {
    tbk::os::init_drives();
    if (!tbk::os::init_clock())
      std::fputs("tbk: TBK_NOW is not YYYY-MM-DDTHH:MM[:SS]; using the system clock\n", stderr);
    std::puts("Tollbook " TBK_VERSION);
    return 0;
  });
}
