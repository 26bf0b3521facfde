// The large demonstration club the benchmarks run on: 2,000 members and ten years of flying,
// which the visitors who join on flying days make some 8,000 names with accounts.
#pragma once

#include <filesystem>
#include <string>

namespace tbk::bench {

// The club's link medium as the launch-point stand-in writes it, flying up to `until`
// ("YYYY-MM-DD"), in the temporary folder `folder`: made once for the whole run and removed at
// exit. Benchmarks that name the same folder (and date) share it, and only read it.
const std::filesystem::path& demo_medium(const std::string& folder, const std::string& until);

// The demonstration club's table `from` written `copies` times into `to`, each copy's people
// renamed ("1SMITH,JOHN" ...), so that a larger club has the same shape as the first.
void copied(const std::filesystem::path& from, const std::filesystem::path& to, int copies);

// A program folder (in the temporary folder `folder`, drive C: its parent) holding the club's
// ledger, member list, classes and monthly files up to 30/09/24 as the link import leaves them,
// with the tables statements read open in their areas and the names list made. It is the
// current folder while it lasts and removed afterwards.
class StatementClub {
 public:
  explicit StatementClub(const std::string& folder);
  ~StatementClub();
  StatementClub(const StatementClub&) = delete;
  StatementClub& operator=(const StatementClub&) = delete;

 private:
  std::filesystem::path base_, folder_;
};

}  // namespace tbk::bench
