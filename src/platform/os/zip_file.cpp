/*
 * Packs named files of one folder into an archive with libzip. Adding a file only registers its
 * source; the data is read and the archive written in zip_close, so the files must stay in place
 * until then.
 */
#include "platform/os/zip_file.h"

#include <zip.h>

#include "platform/os/file.h"

namespace tbk::os {

namespace {

std::string zip_error(zip_t* z) { return zip_strerror(z); }

}  // namespace

void write_zip(const std::filesystem::path& zip, const std::filesystem::path& folder,
               const std::vector<std::string>& names) {
  int code = 0;
  zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const std::string reason = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw OsError(FileOp::Write, zip, reason);
  }
  for (const std::string& name : names) {
    const std::filesystem::path file = folder / name;
    zip_source_t* src = zip_source_file(z, file.c_str(), 0, -1);  // -1: to the end
    if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // The message belongs to the archive handle, so it is copied before zip_discard frees it.
      const std::string reason = zip_error(z);
      // A successful zip_file_add takes over the source; only after a failure is it ours to free.
      if (src) zip_source_free(src);
      zip_discard(z);
      throw OsError(FileOp::Read, file, reason);
    }
  }
  if (zip_close(z) != 0) {
    const std::string reason = zip_error(z);
    // A failed zip_close leaves the handle open.
    zip_discard(z);
    throw OsError(FileOp::Write, zip, reason);
  }
}

}  // namespace tbk::os
