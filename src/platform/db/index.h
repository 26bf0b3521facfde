// In-memory indexes over a table, and the helpers that build keys the way xBase key
// expressions do.
//
// An index is a sorted list of (key, record number): keys compare as unsigned bytes, equal keys
// by ascending record number. It is kept in blocks of a few hundred entries, so an insert or
// removal moves one block, not the whole list. Numeric keys (VAL(UP), DESCEND(DATE)) are encoded by
// key_num so that byte order is numeric order. Nothing is ever written to disk: indexes are rebuilt
// from their tables when the program asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/table.h"

namespace tbk::db {

// --- Key helpers ------------------------------------------------------------------------------

// 8 bytes whose unsigned byte order is the numeric order of n (an N key in an index).
std::string key_num(double n);
// The key of one field as the bare field name in a key expression gives it: C as stored,
// D as DTOS, N as key_num of its value, L as "T"/"F".
KeyFn field_key(const Table& t, std::string_view field);
// Key pieces for compound keys: the same results as STR(), DTOC() and DESCEND() (see xbase.h).

class Index {
 public:
  const std::string& name() const { return name_; }
  bool unique() const { return unique_; }
  int key_len() const { return keylen_; }
  std::size_t size() const;                       // entries (fewer than records when unique)
  std::uint32_t recno_at(std::size_t pos) const;  // record number at a position in key order
  std::string key_at(std::size_t pos) const;
  // The key this index gives a record (cut or padded to key_len()).
  std::string key_of(const Rec& r) const;

  // Engine use: built by Table::index_on.
  Index(Table& t, std::string name, KeyFn key, bool unique);
  void rebuild();
  // Position of the first entry whose key starts with prefix (cut to key_len) or, failing
  // that, of the first entry above it; size() when there is none. `exact` says whether the
  // entry at the result matches.
  std::size_t lower_bound(std::string_view prefix, bool* exact) const;
  // Position of record recno in key order, or of where it would be (its key computed from the
  // table's record bytes) when it is not in the index.
  std::size_t position_of(std::uint32_t recno) const;
  bool contains(std::uint32_t recno, std::size_t pos) const;
  // Upkeep after a record changed (old bytes nullptr for an append).
  void update(std::uint32_t recno, const char* old_bytes, const char* new_bytes);
  void defer(bool on);  // while deferred, updates only mark the index stale
  void clear();
  // Changes whenever the entries change (for callers that remember positions).
  std::uint64_t version() const { return version_; }

 private:
  struct Block {
    std::string keys;                 // keylen_ bytes each, sorted
    std::vector<std::uint32_t> recs;  // record number of each key
  };
  std::string fit(std::string k) const;
  void insert_entry(std::uint32_t recno, std::string_view key);
  void erase_entry(std::uint32_t recno, std::string_view key);
  void settle();  // takes in deferred appends (or rebuilds when deferred changes were made)
  std::size_t block_of(std::size_t pos) const;
  // The block where (key, recno) belongs and the offset in it.
  std::size_t find_block(std::string_view key, std::uint32_t recno) const;
  std::size_t offset_in(const Block& b, std::string_view key, std::uint32_t recno) const;
  void fix_from(std::size_t block);  // positions and first keys after a change in block
  void rebuild_meta();
  void changed();

  Table* t_;
  std::string name_;
  KeyFn keyfn_;
  bool unique_ = false;
  int keylen_ = 0;
  std::vector<Block> blocks_;
  std::vector<std::size_t> starts_;  // position of each block's first entry
  std::string firsts_;               // first key of each block, for the first step of a search
  std::size_t total_ = 0;
  mutable std::size_t last_block_ = 0;
  bool deferred_ = false;
  bool stale_ = false;
  std::vector<std::uint32_t> pending_;  // appends while deferred
  std::uint64_t version_ = 0;
};

}  // namespace tbk::db
