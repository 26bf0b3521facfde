// The general error handler: the one way out for a failure that normal use cannot cause.
//
// It puts the terminal back (a hook the screen layer registers), appends the error, where it
// arose and the time to TBK.ERR in the program folder, writes one line on stderr and ends the
// program with status 1. Crash markers such as LLINK.FLG are left alone, so that the next start
// can put the ledger back.
//
// "Where" is the trail of ErrorScope texts that were open when the failure passed through them
// ("reading ACC.DBF", "link import"), innermost first; code adds a scope where that context
// helps whoever reads TBK.ERR.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace tbk::os {

inline constexpr const char* kErrorLogName = "TBK.ERR";

// Names the work under way; when an exception leaves the scope, its text joins the trail.
class ErrorScope {
 public:
  explicit ErrorScope(std::string text);
  ~ErrorScope();
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

 private:
  std::string text_;
  int uncaught_;
};

// A failure that normal use cannot cause (a broken rule inside the program), with the place in
// the source where it was found; the handler logs that place.
class InternalError : public std::logic_error {
 public:
  // The defaults take the caller's place (the builtins work with both g++ and clang, where
  // std::source_location does not yet).
  explicit InternalError(const std::string& what, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE(), const char* function = __builtin_FUNCTION());
  const std::string& where() const { return where_; }

 private:
  std::string where_;  // "file.cpp:123 (function)"
};

// The trail gathered since the last clear, innermost first, joined by " < ".
std::string error_trail();
void clear_error_trail();

// The screen layer's "put the terminal back"; run once before anything is written.
void set_terminal_restore(std::function<void()> restore);

// One entry of TBK.ERR: "YYYY-MM-DD HH:MM:SS  error: <what>" and, when known,
// "  where: <where>", each line ended by LF.
std::string format_error_entry(std::string_view what, std::string_view where,
                               const LocalTime& when);
// Appends the entry to TBK.ERR in folder. False (and nothing thrown) when it cannot be written.
bool append_error_log(const std::filesystem::path& folder, std::string_view what,
                      std::string_view where, const LocalTime& when);

// The description of the exception in flight (its type where known, and what()).
std::string describe_exception(const std::exception_ptr& e);

// Where e arose: an InternalError's source place, then the trail.
std::string where_of(const std::exception_ptr& e);

// Restores the terminal, logs to the program folder's TBK.ERR, prints one line, exits 1.
[[noreturn]] void fatal_error(std::string_view what, std::string_view where);

// Installs the std::terminate handler (an exception that escapes a noexcept function or a
// thread, or terminate called directly) that ends through fatal_error.
void install_terminate_handler();

// Runs fn (main's body) with every exception that escapes it handed to fatal_error; returns
// what fn returns. Also installs the terminate handler.
int run_guarded(const std::function<int()>& fn);

}  // namespace tbk::os
