#include <cstdio>

int main() {
  fprintf(stderr, "trimwell: not yet built\n");
  return 1;
}
