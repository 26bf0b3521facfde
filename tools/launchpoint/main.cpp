// launchpoint: a stand-in for the launch point's logkeeping program on the link medium.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "civil_date.h"
#include "commands.h"
#include "platform/os/clock.h"

using namespace tbk::launchpoint;

namespace {

// Goes to stdout when help is asked for, and to stderr after a usage error or when no command is
// given.
const char* kUsage =
    "usage:\n"
    "  launchpoint new-link LINKDIR --club NAME [--restart] [--members N] [--seed S] [--date "
    "YYYY-MM-DD]\n"
    "  launchpoint take LINKDIR\n"
    "  launchpoint day LINKDIR --date YYYY-MM-DD [--flights N] [--seed S] [--quirks]\n"
    "  launchpoint demo LINKDIR --club NAME [--members N] [--years Y] [--until YYYY-MM-DD] [--seed "
    "S]\n"
    "  launchpoint parms LINKDIR FILE\n"
    "  launchpoint show LINKDIR\n";

// One command line taken apart. Options are keyed without their dashes, a flag holds "1", and an
// option given twice keeps its last value.
struct Args {
  std::string command;
  std::string link;
  std::map<std::string, std::string> opts;
};

// Kept apart from other errors so that main can print the usage text and return 2 for it.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads from argv[2] on, so the caller must have checked that argv[1] exists. Each command passes
// its own option lists, and an option of another command is refused. Options may stand before or
// after LINKDIR.
Args parse(int argc, char** argv, const std::vector<std::string>& flags,
           const std::vector<std::string>& valued) {
  Args a;
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string s = argv[i];
    if (s.rfind("--", 0) == 0) {
      const std::string name = s.substr(2);
      if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
        a.opts[name] = "1";
      } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
        if (i + 1 >= argc) throw UsageError("--" + name + " needs a value");
        // The next word is taken as it stands, even with leading dashes, so "--flights -5" reaches
        // the range check in number() instead of being read as an option.
        a.opts[name] = argv[++i];
      } else {
        throw UsageError("unknown option " + s + " for " + a.command);
      }
    } else if (a.link.empty()) {
      a.link = s;
    } else {
      throw UsageError("unexpected argument " + s);
    }
  }
  if (a.link.empty()) throw UsageError(a.command + " needs LINKDIR");
  return a;
}

// The whole text as a number (std::stol / std::stoull rules), or nothing when it is not one or
// something follows the digits.
template <typename T, typename Parse>
std::optional<T> whole_number(const std::string& s, Parse parse) {
  try {
    std::size_t used = 0;
    const T v = parse(s, &used);
    if (used == s.size()) return v;
  } catch (const std::invalid_argument&) {  // no number at all
  } catch (const std::out_of_range&) {      // too big for T
  }
  return std::nullopt;
}

// The fallback is returned without the range check, so a caller can pass a value outside lo to hi
// to mean "not given".
long number(const Args& a, const std::string& name, long fallback, long lo, long hi) {
  auto it = a.opts.find(name);
  if (it == a.opts.end()) return fallback;
  const std::optional<long> v = whole_number<long>(
      it->second, [](const std::string& s, std::size_t* used) { return std::stol(s, used); });
  if (!v || *v < lo || *v > hi)
    throw UsageError(fmt::format("--{} must be a whole number from {} to {}", name, lo, hi));
  return *v;
}

std::uint64_t seed_of(const Args& a, std::uint64_t fallback) {
  auto it = a.opts.find("seed");
  if (it == a.opts.end()) return fallback;
  const std::optional<std::uint64_t> v = whole_number<std::uint64_t>(
      it->second, [](const std::string& s, std::size_t* used) { return std::stoull(s, used, 10); });
  // std::stoull accepts a minus sign and wraps round, turning "-1" into the largest value, so the
  // sign has to be looked for in the text itself.
  if (!v || it->second[0] == '-') throw UsageError("--seed must be a whole number");
  return *v;
}

// Without a fallback the option is compulsory; passing std::nullopt is how a command demands it.
long date_of(const Args& a, const std::string& name, std::optional<long> fallback) {
  auto it = a.opts.find(name);
  if (it == a.opts.end()) {
    if (!fallback) throw UsageError(a.command + " needs --" + name + " YYYY-MM-DD");
    return *fallback;
  }
  auto d = parse_iso(it->second);
  if (!d) throw UsageError("--" + name + " must be a date YYYY-MM-DD, not " + it->second);
  return *d;
}

// Today as a day number. It asks the platform's clock, so init_clock must have run before.
long clock_today() {
  const auto t = tbk::os::today();
  return days_from_civil({t.year, t.month, t.day});
}

}  // namespace

// Returns 0 after help, 2 for a usage error and 1 for any other standard exception; otherwise the
// command's own result is the exit code.
int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  // Comes before any command because the default dates are taken from this clock. A failure only
  // warns, and the run goes on.
  if (!tbk::os::init_clock())
    std::fputs("launchpoint: TBK_NOW could not be read; using the system clock\n", stderr);
  try {
    const std::string cmd = argv[1];
    if (cmd == "new-link") {
      Args a = parse(argc, argv, {"restart"}, {"club", "members", "seed", "date"});
      NewLinkOptions o;
      if (!a.opts.count("club")) throw UsageError("new-link needs --club NAME");
      o.club = a.opts["club"];
      o.restart = a.opts.count("restart") > 0;
      o.members = static_cast<int>(number(a, "members", 0, 0, 5000));
      o.seed = seed_of(a, 1);
      o.date = date_of(a, "date", clock_today());
      return new_link(a.link, o);
    }
    if (cmd == "take") {
      Args a = parse(argc, argv, {}, {});
      return take(a.link);
    }
    if (cmd == "day") {
      Args a = parse(argc, argv, {"quirks"}, {"date", "flights", "seed"});
      DayOptions o;
      o.quirks = a.opts.count("quirks") > 0;
      o.date = date_of(a, "date", std::nullopt);
      // -1 lies outside the accepted 0 to 500, so day can tell a missing --flights from a request
      // for no flights.
      o.flights = static_cast<int>(number(a, "flights", -1, 0, 500));
      // Set only when given, so that DayOptions otherwise keeps its own default; the fallback of 1
      // is never used here.
      if (a.opts.count("seed")) o.seed = seed_of(a, 1);
      return day(a.link, o);
    }
    if (cmd == "demo") {
      Args a = parse(argc, argv, {}, {"club", "members", "years", "until", "seed"});
      DemoOptions o;
      if (!a.opts.count("club")) throw UsageError("demo needs --club NAME");
      o.club = a.opts["club"];
      o.members = static_cast<int>(number(a, "members", 60, 1, 5000));
      o.years = static_cast<int>(number(a, "years", 1, 1, 30));
      // The default end is yesterday, which leaves today free for a later day command.
      o.until = date_of(a, "until", clock_today() - 1);
      o.seed = seed_of(a, 1);
      return demo(a.link, o);
    }
    if (cmd == "parms") {
      // Checked by hand because parse accepts a single positional argument. The four are the
      // program, the command, LINKDIR and FILE.
      if (argc != 4) throw UsageError("parms needs LINKDIR and FILE");
      return parms(argv[2], argv[3]);
    }
    if (cmd == "show") {
      Args a = parse(argc, argv, {}, {});
      return show(a.link);
    }
    throw UsageError("unknown command " + cmd);
  } catch (const UsageError& e) {
    // This handler must stand before the one for std::exception, which would also catch a
    // UsageError and return 1 without the usage text.
    std::fprintf(stderr, "launchpoint: %s\n%s", e.what(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "launchpoint: %s\n", e.what());
    return 1;
  }
}
