#include <cstdio>

int main() {
  std::puts("muzzle: the driver is not built yet");
  return 0;
}
