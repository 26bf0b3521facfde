/*
 * Ends the program after a failure that nothing else handled. run_guarded and the terminate
 * handler both turn the exception into a description and a place, then hand these to fatal_error,
 * which does not return. Each ErrorScope that an exception unwinds through adds its text to one
 * shared trail, which where_of reads afterwards. Entries stay there until clear_error_trail, even
 * when the exception was caught on the way.
 */
#include "platform/os/error_handler.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "platform/os/drives.h"
#include "platform/os/file.h"

namespace tbk::os {

namespace {

std::function<void()> restore_terminal;
std::vector<std::string> trail;
bool handling = false;

std::string type_name(const std::type_info& t) {
  int status = 0;
  // With a null buffer the call allocates the name, so it is freed here; on failure the raw name
  // serves instead.
  char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : t.name();
  std::free(name);
  return out;
}

[[noreturn]] void on_terminate() {
  // Null when terminate was called with no exception in flight; where_of accepts that and gives
  // the trail alone.
  std::exception_ptr e = std::current_exception();
  fatal_error(e ? describe_exception(e) : "program ended abnormally (terminate)", where_of(e));
}

}  // namespace

InternalError::InternalError(const std::string& what, const char* file, int line,
                             const char* function)
    : std::logic_error(what),
      where_(std::filesystem::path(file).filename().string() + ":" + std::to_string(line) + " (" +
             function + ")") {}

ErrorScope::ErrorScope(std::string text)
    : text_(std::move(text)), uncaught_(std::uncaught_exceptions()) {}

ErrorScope::~ErrorScope() {
  // Compares with the count at construction, so a scope opened during unwinding ignores the older
  // exception: 1 > 1 notes nothing, a new throw makes it 2 > 1.
  if (std::uncaught_exceptions() > uncaught_) {
    try {
      trail.push_back(std::move(text_));
    } catch (...) {
      // No room to note the trail: the error itself still reaches the handler.
    }
  }
}

std::string error_trail() {
  std::string out;
  for (const auto& t : trail) {
    if (!out.empty()) out += " < ";
    out += t;
  }
  return out;
}

void clear_error_trail() { trail.clear(); }

void set_terminal_restore(std::function<void()> restore) { restore_terminal = std::move(restore); }

std::string format_error_entry(std::string_view what, std::string_view where,
                               const LocalTime& when) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", when.date.year,
                when.date.month, when.date.day, when.hour, when.minute, when.second);
  std::string out = std::string(stamp) + "  error: " + std::string(what) + "\n";
  if (!where.empty()) out += "  where: " + std::string(where) + "\n";
  return out;
}

bool append_error_log(const std::filesystem::path& folder, std::string_view what,
                      std::string_view where, const LocalTime& when) {
  try {
    append_file(folder / kErrorLogName, format_error_entry(what, where, when));
    return true;
  } catch (...) {
    return false;
  }
}

std::string where_of(const std::exception_ptr& e) {
  std::string where;
  try {
    // Rethrowing is how the type behind the pointer is found; a null pointer must not be rethrown.
    if (e) std::rethrow_exception(e);
  } catch (const InternalError& ie) {
    where = ie.where();
  } catch (...) {
  }
  std::string t = error_trail();
  if (!where.empty() && !t.empty()) where += " < ";
  return where + t;
}

std::string describe_exception(const std::exception_ptr& e) {
  try {
    // e must not be null here; on_terminate checks that first.
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return type_name(typeid(ex)) + ": " + ex.what();
  } catch (...) {
    // Names a thrown value outside std::exception, so throw 5 gives "exception of type int".
    const std::type_info* t = abi::__cxa_current_exception_type();
    return t ? "exception of type " + type_name(*t) : std::string("unknown exception");
  }
}

void fatal_error(std::string_view what, std::string_view where) {
  // A failure inside the handler (a hook that throws) must not loop back into it.
  if (handling) std::_Exit(1);
  handling = true;
  // The terminal comes first, so that the line on stderr appears on a restored screen.
  if (restore_terminal) {
    try {
      restore_terminal();
    } catch (...) {
    }
  }
  std::filesystem::path folder = program_folder();
  if (folder.empty()) folder = ".";
  bool logged = append_error_log(folder, what, where, now());
  std::string line = "tbk: " + std::string(what);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  if (logged) line += " (see " + (folder / kErrorLogName).string() + ")";
  std::fprintf(stderr, "%s\n", line.c_str());
  // _Exit runs no destructors or exit handlers, so buffered output is flushed by hand.
  std::fflush(nullptr);
  std::_Exit(1);
}

void install_terminate_handler() { std::set_terminate(on_terminate); }

int run_guarded(const std::function<int()>& fn) {
  install_terminate_handler();
  clear_error_trail();
  try {
    return fn();
  } catch (...) {
    std::exception_ptr e = std::current_exception();
    fatal_error(describe_exception(e), where_of(e));
  }
}

}  // namespace tbk::os
