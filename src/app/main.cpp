// Entry point of Tollbook.
#include <cstdio>

int main() {
  std::puts("Tollbook " TBK_VERSION);
  return 0;
}
