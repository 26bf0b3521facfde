// Tones. A tune is a name and its notes (hertz, PC clock ticks of 1/18.2 s); what is heard
// depends on the sound in use: the terminal bell once per tune (default), nothing
// (TBK_SOUND=off), or, headless, a record of the tunes' names for tests. Playing never sleeps
// for the tune's length: a bell cannot play notes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tbk::term {

class Backend;

struct Note {
  double hz = 0;
  double ticks = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void play(std::string_view tune, std::span<const Note> notes) = 0;
};

class SilentSound final : public Sound {
 public:
  void play(std::string_view, std::span<const Note>) override {}
};

class BellSound final : public Sound {
 public:
  explicit BellSound(Backend& backend) : backend_(backend) {}
  void play(std::string_view tune, std::span<const Note> notes) override;

 private:
  Backend& backend_;
};

class RecordingSound final : public Sound {
 public:
  void play(std::string_view tune, std::span<const Note> notes) override;
  const std::vector<std::string>& played() const { return played_; }
  void clear() { played_.clear(); }

 private:
  std::vector<std::string> played_;
};

}  // namespace tbk::term
