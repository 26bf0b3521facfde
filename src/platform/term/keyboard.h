// The keyboard: a type-ahead queue of key codes in front of the backend, timed reads, the last
// key, and keys placed by the program itself.
//
// Alt+C coming from the backend is the interrupt key: the read that meets it throws
// Interrupted (keys the program places itself are only keys).
//
// Timed reads use xBase's rule: inkey(0) waits without limit, inkey(s) waits up to s seconds
// (rounded up to hundredths; 0.01 s is the finest step), inkey() does not wait. A read that
// runs out gives 0 and leaves the last key as it was. Before waiting, the screen is shown, so
// the user always sees what the program asks.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tbk::term {

// The user's interrupt key, Alt+C, was pressed: thrown by the key read that meets it, so the
// program ends there as on a stop signal. Every committed change is on disk already; the
// recoveries at the next start cover a link import or an archive run cut short.
class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted by the user (Alt+C)") {}
};

class Backend;
class Screen;
class Mouse;

class Keyboard {
 public:
  static constexpr std::size_t kDefaultTypeahead = 30;

  Keyboard(Backend& backend, Screen& screen, Mouse& mouse);

  // A pending key or 0, without waiting.
  int inkey();
  // Waits up to seconds for a key (0 = no limit); 0 when none came.
  int inkey(double seconds);
  // Waits without limit.
  int wait_key() { return inkey(0.0); }
  // The key most recently read by inkey (0 before any).
  int lastkey() const { return last_; }
  // The key inkey() would return next, without taking it (0 when none).
  int nextkey();

  // Discards type-ahead (queued keys and what the terminal has sent so far).
  void clear();
  // Replaces type-ahead with these keys (xBase KEYBOARD): what was queued or typed and not yet
  // read is discarded. Keys placed here or by insert_front are all kept, even beyond the
  // type-ahead size; typed keys then wait until the queue is below it.
  void keyboard(std::span<const int> keys);
  void keyboard(std::string_view script);  // in key-script syntax
  // Puts keys in front of the queue, ahead of what is already there, in the given order.
  void insert_front(std::span<const int> keys);
  void insert_front(int key) { insert_front(std::span<const int>(&key, 1)); }
  // Appends a key at the tail, as a typed key; dropped (false) when the queue is full.
  bool put(int key);

  std::size_t pending() const { return queue_.size(); }
  void set_typeahead(std::size_t capacity);
  std::size_t typeahead() const { return capacity_; }

  // Called with every key as it is read (tests, recording); empty to stop.
  void on_read(std::function<void(int)> hook) { hook_ = std::move(hook); }

  // Takes what the backend has ready into the queue, waiting up to timeout_ms (negative: no
  // limit) for the first event; mouse reports go to the mouse services, resizes redraw.
  // Returns whether a key arrived.
  bool pump(int timeout_ms);

 private:
  int take();

  Backend& backend_;
  Screen& screen_;
  Mouse& mouse_;
  std::deque<int> queue_;
  std::size_t capacity_ = kDefaultTypeahead;
  int last_ = 0;
  std::function<void(int)> hook_;
};

}  // namespace tbk::term
