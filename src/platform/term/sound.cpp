/*
 * Answers a tune with one backend beep or a record of its name, ignoring notes.
 */
#include "platform/term/sound.h"

#include "platform/term/backend.h"

namespace tbk::term {

void BellSound::play(std::string_view, std::span<const Note>) { backend_.beep(); }

void RecordingSound::play(std::string_view tune, std::span<const Note>) {
  played_.emplace_back(tune);
}

}  // namespace tbk::term
