/*
 * Starts a child program, feeds it input if there is any, and waits for it to end. run_shell and
 * run_program differ only in the argument list they give to spawn, which prepares the child's
 * folder, streams and signals before starting it. Around the run the caller's own SIGINT and
 * SIGQUIT handling is set aside and put back, and a registered terminal handover is carried out.
 * program_found looks for an executable without running it.
 */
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

// Both are empty until set_terminal_handover is called; calling an empty std::function would
// throw, so spawn tests them first.
std::function<void()> release_terminal;
std::function<void()> reclaim_terminal;

// Feeds bytes into a pipe; a child that stops reading early must not kill us with SIGPIPE.
void feed(int fd, const std::string& bytes) {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      // A broken pipe ends up here: the rest of the input is dropped, and the child's exit status
      // decides the result.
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
  args.reserve(argv.size() + 1);
  // These pointers refer to the strings in argv, which must stay unchanged until the child has
  // started.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // Before the drives are set up there is no program folder: the child stays where we are.
  std::string folder = (options.folder ? *options.folder : program_folder()).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  int pipe_fds[2] = {-1, -1};
  if (options.input) {
    // O_CLOEXEC matters for the write end: a child holding a copy of it would never see the end of
    // its own input. The copy made on standard input does not carry the flag.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return kNotStarted;
    }
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  }
  if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions run in the order added, so standard output already points to /dev/null when it
    // is copied to standard error.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }

  // As system(3) does: while the child runs, Ctrl+C and Ctrl+\ are the child's alone; the
  // child starts with them at their defaults.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The signal set has no effect without this flag. Ignored signals stay ignored across exec, so
  // the child would otherwise inherit the SIG_IGN set below.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  // A quiet child writes nothing to the screen, so the terminal stays with us.
  bool handover = !options.quiet && release_terminal;
  if (handover) release_terminal();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (options.input) {
    ::close(pipe_fds[0]);
    // Our read end is closed by now, so a child that quits early makes the write fail instead of
    // blocking on a full pipe. Feeding comes before waiting because the child may need the end of
    // its input in order to finish.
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
        // Marks a lost status, so neither branch below applies and kNotStarted is returned.
        ws = -1;
        break;
      }
    }
    if (ws != -1 && WIFEXITED(ws))
      status = WEXITSTATUS(ws);
    else if (ws != -1 && WIFSIGNALED(ws))
      status = 128 + WTERMSIG(ws);
  }
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  // Runs after a failed start too, since the terminal was released before the attempt.
  if (handover && reclaim_terminal) reclaim_terminal();
  return status;
}

bool is_executable(const std::string& path) {
  struct stat st {};
  // Folders also pass the X_OK test, hence the check for a regular file.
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
    // An empty PATH entry means the current folder: ":/bin" tries "./name" first, then
    // "/bin/name".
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
