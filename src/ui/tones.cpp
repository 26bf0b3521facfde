/*
 * Plays one of three fixed note tables through the console, once the PARMS table has been asked
 * whether sound is wanted.
 */
#include "ui/tones.h"

#include <array>

#include "platform/db/areas.h"
#include "platform/term/console.h"

namespace tbk::ui {

namespace {

using term::Note;

constexpr std::array<Note, 3> kGood{{{200, 1}, {300, 0.5}, {800, 1.5}}};
constexpr std::array<Note, 6> kBad{
    {{294, 2.5}, {294, 1.5}, {247, 3.5}, {330, 1.5}, {294, 6}, {247, 6}}};
constexpr std::array<Note, 5> kWarn{{{261.7, 2}, {329.6, 1}, {392.0, 2}, {329.6, 1}, {261.7, 4}}};

}  // namespace

bool sound_on() {
  db::Table* parms = db::areas().table("PARMS");
  // Sound stays on when the table, the field or a current record is absent; the null test must
  // come first.
  if (!parms || parms->field_index("SOUND") < 0 || parms->eof()) return true;
  return parms->get_bool("SOUND");
}

void GOODTONE() {
  // A key typed ahead is taken by this short wait, as it always was.
  term::inkey(0.01);
  if (sound_on()) term::play("GOODTONE", kGood);
}

void BADTONE() {
  // Runs before the sound test, so the wait happens in silent mode too.
  term::inkey(0.01);
  if (sound_on()) term::play("BADTONE", kBad);
}

void WARNTONE() {
  if (sound_on()) term::play("WARNTONE", kWarn);
}

}  // namespace tbk::ui
