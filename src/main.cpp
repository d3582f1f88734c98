// VONTAR Orvanel Pro desktop host.
#include <cstdio>

int main() {
  std::puts("VONTAR Orvanel Pro");
  return 0;
}
