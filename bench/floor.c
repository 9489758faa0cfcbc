/* The floor of start-up: a dynamically linked C program that writes SIZE
 * bytes in one write and reads standard input once, as zhcal writes its
 * first screen and waits for the choice.
 *
 *   floor SIZE
 */
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char screen[1 << 16];

int main(int argc, char** argv) {
  size_t size = argc > 1 ? strtoul(argv[1], NULL, 10) : 0;
  if (size > sizeof screen) size = sizeof screen;
  memset(screen, '=', size);
  if (write(STDOUT_FILENO, screen, size) < 0) return 1;
  return read(STDIN_FILENO, screen, sizeof screen) < 0;
}
