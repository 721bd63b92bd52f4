#pragma once
// Runs a body in a child process that may not write what permission bits deny. Root writes
// everything, so as root the child drops to user and group "nobody" first; a developer's own
// account needs nothing. Make the files readable by others for the child to see them.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// The child's exit status: what `body` returned (-1 when the child did not exit).
template <typename Body>
int WithoutOverride(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
