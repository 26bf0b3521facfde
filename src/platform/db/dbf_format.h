// The bytes of a dBASE III table file (no memo): a 32-byte header, one 32-byte descriptor per
// field, a terminator, then the records back to back and one end-of-file byte. Numbers in the
// header are little-endian.
#pragma once

#include <cstddef>

namespace tbk::db::dbf {

// The file header.
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kVersionAt = 0;        // 1 byte
inline constexpr std::size_t kYearAt = 1;           // last update: year % 100 as we write it
inline constexpr std::size_t kMonthAt = 2;          // 1-12, binary
inline constexpr std::size_t kDayAt = 3;            // 1-31, binary
inline constexpr std::size_t kCountAt = 4;          // record count, 4 bytes, deleted ones included
inline constexpr std::size_t kHeaderLengthAt = 8;   // 2 bytes: where the first record starts
inline constexpr std::size_t kRecordLengthAt = 10;  // 2 bytes: the deletion flag + the fields
// The bytes an ordinary change rewrites: the date and the count.
inline constexpr std::size_t kStampAt = kYearAt;
inline constexpr std::size_t kStampSize = kHeaderLengthAt - kStampAt;

// The version bytes a table may start with; we write kVersion (no memo file).
inline constexpr unsigned char kVersion = 0x03;
inline constexpr unsigned char kKnownVersions[] = {0x03, 0x30, 0x31, 0x83, 0x8B, 0xF5};

// One field descriptor, counted from its own start.
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kFirstDescriptorAt = kHeaderSize;
inline constexpr std::size_t kNameAt = 0;     // up to 10 characters, then NULs
inline constexpr std::size_t kNameSize = 11;  // with the NUL that always ends it
inline constexpr std::size_t kMaxNameLength = 10;
inline constexpr std::size_t kTypeAt = 11;  // C, N, D or L
inline constexpr std::size_t kLengthAt = 16;
// Decimals of an N field; for a C field the length's high byte.
inline constexpr std::size_t kDecimalsAt = 17;

// The byte after the last descriptor, and the NUL we write after it: a header is
// 32 + 32 * fields + 2 bytes.
inline constexpr char kTerminator = 0x0D;
inline constexpr std::size_t kTerminatorSize = 2;
inline constexpr std::size_t header_length(std::size_t fields) {
  return kHeaderSize + kDescriptorSize * fields + kTerminatorSize;
}

// Each record starts with its deletion flag.
inline constexpr std::size_t kFlagSize = 1;
inline constexpr char kLive = ' ';
inline constexpr char kDeleted = '*';

// The byte after the last record.
inline constexpr char kEndOfFile = 0x1A;

}  // namespace tbk::db::dbf
