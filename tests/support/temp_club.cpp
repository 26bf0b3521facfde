/*
 * Builds a temporary drive tree, makes its program folder the working folder and points the drive
 * layer at it, then undoes this on destruction. Changes to the drives go into map_ first, and
 * apply_map then rebuilds the whole drive state from it.
 */
#include "support/temp_club.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/os/error_handler.h"

namespace tbk::test {

namespace {

std::size_t slot(char letter) { return static_cast<std::size_t>(letter - os::kFirstDrive); }

}  // namespace

TempClub::TempClub(const TempClubOptions& options) : previous_cwd_(fs::current_path()) {
  std::string tmpl = (fs::temp_directory_path() / "tbk-club-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a temp folder");
  // Resolves any links in the temporary path, so folder_ matches the working folder as the system
  // reports it.
  base_ = fs::canonical(tmpl);
  fs::path c = base_ / "C";
  fs::create_directories(c);
  folder_ = options.program_folder_is_root ? c : c / options.folder_name;
  fs::create_directories(folder_);
  map_[slot('C')] = c;
  fs::current_path(folder_);
  os::clear_failures();
  os::clear_error_trail();
  apply_map();
}

TempClub::~TempClub() {
  os::clear_failures();
  os::clear_error_trail();
  std::error_code ec;
  // The working folder moves out of the tree before the tree is removed. Both filesystem calls
  // report failure through ec, so neither stops the clean-up.
  fs::current_path(previous_cwd_, ec);
  os::DriveMap none;
  none[slot('C')] = previous_cwd_;
  os::init_drives(none, previous_cwd_);
  fs::remove_all(base_, ec);
}

void TempClub::apply_map() {
  os::init_drives(map_, folder_);
  fs::current_path(folder_);
}

void TempClub::write(std::string_view name, std::string_view bytes) const {
  os::write_file(path(name), bytes);
}

std::string TempClub::read(std::string_view name) const { return os::read_file(path(name)); }

bool TempClub::exists(std::string_view name) const { return os::file_exists(path(name)); }

fs::path TempClub::map_drive(char letter) {
  fs::path root = base_ / std::string(1, letter);
  fs::create_directories(root);
  map_[slot(letter)] = root;
  apply_map();
  return root;
}

void TempClub::map_missing_drive(char letter) {
  map_[slot(letter)] = base_ / ("missing-" + std::string(1, letter));
  apply_map();
}

void TempClub::unmap_drive(char letter) {
  // An empty entry means no folder at all, unlike map_missing_drive, which keeps a path that does
  // not exist.
  map_[slot(letter)].reset();
  apply_map();
}

}  // namespace tbk::test
