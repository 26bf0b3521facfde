#include "platform/os/pdf_file.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/os/file.h"

namespace tbk::os {

namespace {

// A4 portrait in points.
constexpr double kPageWidth = 595.2756;
constexpr double kPageHeight = 841.8898;
// DejaVu Sans Mono advances 0.602 em: at 9.5 points 80 columns take 457.5 points, leaving
// margins of about 69 points (24 mm) either side.
constexpr double kFontSize = 9.5;
constexpr double kLeading = 11.5;
constexpr double kTopMargin = 40;
constexpr double kBottomMargin = 40;
constexpr int kColumns = 80;

FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw OsError("FreeType cannot be started");
    return l;
  }();
  return library;
}

// Font faces of the font last used, kept: loading and parsing the font file costs more than a
// statement's page. Each PDF being built takes a face of its own, so threads building PDFs at
// once never wait on each other for one face (cairo locks a face while it reads the font).
struct FontPool {
  std::mutex lock;
  std::filesystem::path file;
  std::vector<cairo_font_face_t*> spare;
};

FontPool& font_pool() {
  static FontPool pool;
  return pool;
}

void done_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* load_face(const std::filesystem::path& file) {
  if (!file_exists(file))
    throw OsError(FileOp::Open, file, "the font file is missing (package fonts-dejavu-core)");
  FT_Face ft = nullptr;
  if (FT_New_Face(freetype(), file.c_str(), 0, &ft) != 0)
    throw OsError(FileOp::Open, file, "not a font that can be loaded");
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // The FreeType face must outlive cairo's, which may be kept in cairo's caches after the last
  // reference here goes; cairo closes it with the face.
  static const cairo_user_data_key_t key{};
  if (cairo_font_face_set_user_data(face, &key, ft, done_face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    FT_Done_Face(ft);
    throw OsError("no memory for the PDF font");
  }
  return face;
}

// A face of the font for one PDF, handed back with give_back.
cairo_font_face_t* take_face(const std::filesystem::path& file) {
  FontPool& pool = font_pool();
  const std::lock_guard<std::mutex> held(pool.lock);
  if (pool.file != file) {
    for (cairo_font_face_t* f : pool.spare) cairo_font_face_destroy(f);
    pool.spare.clear();
    pool.file = file;
  }
  if (pool.spare.empty()) return load_face(file);  // FreeType loads one face at a time
  cairo_font_face_t* face = pool.spare.back();
  pool.spare.pop_back();
  return face;
}

void give_back(cairo_font_face_t* face, const std::filesystem::path& file) {
  FontPool& pool = font_pool();
  const std::lock_guard<std::mutex> held(pool.lock);
  if (pool.file == file)
    pool.spare.push_back(face);
  else
    cairo_font_face_destroy(face);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A face taken for one PDF, given back when it is built (or fails).
class TakenFace {
 public:
  explicit TakenFace(const std::filesystem::path& file) : file_(file), face_(take_face(file)) {}
  ~TakenFace() { give_back(face_, file_); }
  TakenFace(const TakenFace&) = delete;
  TakenFace& operator=(const TakenFace&) = delete;
  cairo_font_face_t* get() const { return face_; }

 private:
  std::filesystem::path file_;
  cairo_font_face_t* face_;
};

struct SurfaceDone {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDone {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw OsError(std::string("a PDF cannot be made: ") + cairo_status_to_string(status));
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

int pdf_lines_per_page() {
  return static_cast<int>((kPageHeight - kTopMargin - kBottomMargin) / kLeading);
}

std::string pdf_bytes(const std::vector<PdfPage>& pages, const std::filesystem::path& font) {
  const TakenFace taken(font);
  cairo_font_face_t* face = taken.get();
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDone> surface(
      cairo_pdf_surface_create_for_stream(append_bytes, &bytes, kPageWidth, kPageHeight));
  check(cairo_surface_status(surface.get()));
  {
    std::unique_ptr<cairo_t, ContextDone> cr(cairo_create(surface.get()));
    check(cairo_status(cr.get()));
    cairo_set_font_face(cr.get(), face);
    cairo_set_font_size(cr.get(), kFontSize);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_font_extents_t extents;
    cairo_font_extents(cr.get(), &extents);
    const double left = std::max(0.0, (kPageWidth - kColumns * extents.max_x_advance) / 2);
    const double first_baseline = kTopMargin + extents.ascent;
    const int per_page = pdf_lines_per_page();
    bool shown = false;
    for (const PdfPage& page : pages) {
      // A page given longer than a page holds goes on over as many as it needs.
      for (std::size_t start = 0; start == 0 || start < page.size(); start += per_page) {
        const std::size_t end = std::min(page.size(), start + per_page);
        for (std::size_t i = start; i < end; ++i) {
          if (blank(page[i])) continue;
          cairo_move_to(cr.get(), left, first_baseline + static_cast<double>(i - start) * kLeading);
          cairo_show_text(cr.get(), page[i].c_str());
        }
        cairo_show_page(cr.get());
        shown = true;
        check(cairo_status(cr.get()));
      }
    }
    if (!shown) cairo_show_page(cr.get());
    check(cairo_status(cr.get()));
  }
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  surface.reset();
  return bytes;
}

void write_pdf(const std::vector<PdfPage>& pages, const std::filesystem::path& path,
               const std::filesystem::path& font) {
  write_file_atomic(path, pdf_bytes(pages, font), Flush::No);
}

}  // namespace tbk::os
