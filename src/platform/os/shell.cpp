#include "platform/os/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/os/drives.h"

extern char** environ;

namespace tbk::os {

namespace {

std::function<void()> release_terminal;
std::function<void()> reclaim_terminal;

// Feeds bytes into a pipe; a child that stops reading early must not kill us with SIGPIPE.
void feed(int fd, const std::string& bytes) {
  struct sigaction ignore {}, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<std::size_t>(r);
  }
  ::close(fd);
  ::sigaction(SIGPIPE, &old, nullptr);
}

int spawn(const std::vector<std::string>& argv, const RunOptions& options) {
  if (argv.empty()) return kNotStarted;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  std::string folder = (options.folder ? *options.folder : program_folder()).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  int pipe_fds[2] = {-1, -1};
  if (options.input) {
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return kNotStarted;
    }
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  }
  if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }

  bool handover = !options.quiet && release_terminal;
  if (handover) release_terminal();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (options.input) {
    ::close(pipe_fds[0]);
    if (rc == 0)
      feed(pipe_fds[1], *options.input);
    else
      ::close(pipe_fds[1]);
  }
  int status = kNotStarted;
  if (rc == 0) {
    int ws = 0;
    while (::waitpid(pid, &ws, 0) < 0) {
      if (errno != EINTR) {
        ws = -1;
        break;
      }
    }
    if (ws != -1 && WIFEXITED(ws))
      status = WEXITSTATUS(ws);
    else if (ws != -1 && WIFSIGNALED(ws))
      status = 128 + WTERMSIG(ws);
  }
  if (handover && reclaim_terminal) reclaim_terminal();
  return status;
}

bool is_executable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

int run_shell(std::string_view command, const RunOptions& options) {
  return spawn({"/bin/sh", "-c", std::string(command)}, options);
}

int run_program(const std::vector<std::string>& argv, const RunOptions& options) {
  return spawn(argv, options);
}

bool program_found(std::string_view name) {
  if (name.empty()) return false;
  std::string n(name);
  if (n.find('/') != std::string::npos) return is_executable(n);
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (is_executable((dir.empty() ? std::string(".") : dir) + "/" + n)) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

void set_terminal_handover(std::function<void()> release, std::function<void()> reclaim) {
  release_terminal = std::move(release);
  reclaim_terminal = std::move(reclaim);
}

}  // namespace tbk::os
