/*
 * Runs a shell command to its end and gathers its output and exit status; python snippets take the
 * same path.
 */
#include "support/run_command.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace tbk::testing {

CommandResult run_command(const std::string& command_line) {
  CommandResult r;
  FILE* p = popen((command_line + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // A command ended by a signal has no exit status and gives -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string run_python(const std::filesystem::path& dir, const std::string& code) {
  const auto script = dir / "snippet.py";
  // The unnamed stream closes here, so the script is fully written before python starts.
  std::ofstream(script) << code;
  return run_command("/usr/bin/python3 '" + script.string() + "'").out;
}

}  // namespace tbk::testing
