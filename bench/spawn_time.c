/* Times a command started directly, without a shell, its standard input
 * read from a file and its standard output written to a file: one line per
 * run, the wall time in seconds and the exit status. An OUTPUT other than
 * /dev/null is removed before each run, outside the timing, so that every
 * run writes a new file.
 *
 *   spawn_time RUNS INPUT OUTPUT COMMAND [ARGUMENT...]
 *
 * A shell's start-up costs about as much as the programs timed here, and
 * subtracting an estimate of it leaves more noise than signal.
 */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fputs("usage: spawn_time RUNS INPUT OUTPUT COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  const long runs = strtol(argv[1], NULL, 10);
  const char* output = argv[3];
  const int a_file = strcmp(output, "/dev/null") != 0;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, argv[2], O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (long i = 0; i < runs; ++i) {
    pid_t pid;
    int status = 0;
    if (a_file) unlink(output);
    const double start = now();
    const int failed = posix_spawnp(&pid, argv[4], &files, NULL, argv + 4, environ);
    if (failed != 0 || waitpid(pid, &status, 0) < 0) {
      fprintf(stderr, "spawn_time: cannot run %s\n", argv[4]);
      return 1;
    }
    printf("%.9f %d\n", now() - start, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
  }
  posix_spawn_file_actions_destroy(&files);
  return 0;
}
