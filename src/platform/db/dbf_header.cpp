// Reading and checking a table file's header and field descriptors.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/db/dbf_format.h"
#include "platform/db/table_impl.h"

namespace tbk::db {

// A table's header is read from an open file or from an image in memory and checked before its
// numbers are relied on. read_dbf_header goes from the fixed 32 bytes to the field descriptors and
// then compares the record count with the size, throwing DbError at the first thing it cannot
// accept. Its result holds the raw header, the layout and each field's offset in a record. When
// uncounted records were let through, the result also says how many bytes they take, and
// cut_uncounted can remove them from the file.
std::uint64_t ByteSource::size() const { return file ? file->size() : image.size(); }

std::size_t ByteSource::read_at(std::uint64_t offset, char* buf, std::size_t n) const {
  if (file) return file->read_at(offset, buf, n);
  // Reading at or past the end of the image gives 0 bytes, and the test also keeps the subtraction
  // below from wrapping.
  if (offset >= image.size()) return 0;
  const std::size_t k = std::min<std::uint64_t>(n, image.size() - offset);
  std::memcpy(buf, image.data() + offset, k);
  return k;
}

DbfHeader read_dbf_header(const fs::path& path, const ByteSource& file, bool ignore_uncounted) {
  DbfHeader out;
  const std::uint64_t size = file.size();
  if (size < dbf::kHeaderSize)
    throw DbError(path, DbFault::NotDbf, fmt::format("only {} bytes", size));
  std::string h(dbf::kHeaderSize, '\0');
  file.read_at(0, h.data(), dbf::kHeaderSize);
  // Unsigned, because version bytes such as 0x83 would compare as negative where char is signed.
  const auto version = static_cast<unsigned char>(h[dbf::kVersionAt]);
  if (std::find(std::begin(dbf::kKnownVersions), std::end(dbf::kKnownVersions), version) ==
      std::end(dbf::kKnownVersions))
    throw DbError(path, DbFault::NotDbf, fmt::format("unknown first byte 0x{:02X}", version));
  // Only upper limits are tested, so a header that was never stamped, with zeros for the date,
  // still passes.
  if (static_cast<unsigned char>(h[dbf::kMonthAt]) > 12 ||
      static_cast<unsigned char>(h[dbf::kDayAt]) > 31)
    throw DbError(path, DbFault::NotDbf, "the last-update date is not a date");
  const std::uint32_t count = get32(h, dbf::kCountAt);
  const std::uint32_t hdrlen = get16(h, dbf::kHeaderLengthAt);
  const std::uint32_t reclen = get16(h, dbf::kRecordLengthAt);
  // At least the header and a terminator; a record holds at least a flag and one byte.
  if (hdrlen < dbf::kHeaderSize + 1 || reclen < dbf::kFlagSize + 1)
    throw DbError(path, DbFault::BadHeader,
                  fmt::format("header length {}, record length {}", hdrlen, reclen));
  // Checked before the rest of the header is read, so the descriptors parsed below come from bytes
  // the file really has.
  if (hdrlen > size)
    throw DbError(path, DbFault::Truncated,
                  fmt::format("the header is {} bytes, the file only {}", hdrlen, size));
  h.resize(hdrlen);
  file.read_at(dbf::kHeaderSize, h.data() + dbf::kHeaderSize, hdrlen - dbf::kHeaderSize);
  std::size_t off = dbf::kFirstDescriptorAt;
  // Offsets count from the start of the record, where the deletion flag takes byte 0. Fields of 10
  // and 8 bytes get offsets 1 and 11, and sum ends at 19.
  int sum = static_cast<int>(dbf::kFlagSize);
  bool terminated = false;
  while (off < hdrlen) {
    // Tested before the room for a descriptor, since fewer than 32 bytes may follow the
    // terminator. Whatever does follow it is not parsed.
    if (h[off] == dbf::kTerminator) {
      terminated = true;
      break;
    }
    if (off + dbf::kDescriptorSize > hdrlen)
      throw DbError(path, DbFault::BadHeader, "the field descriptors overrun the header");
    const char* d = h.data() + off;
    std::size_t nlen = 0;
    while (nlen < dbf::kNameSize && d[dbf::kNameAt + nlen] != '\0') ++nlen;
    std::string name = UPPER(ALLTRIM(std::string_view(d + dbf::kNameAt, nlen)));
    const int fieldno = static_cast<int>(out.layout.size()) + 1;
    if (name.empty())
      throw DbError(path, DbFault::BadField, fmt::format("field {} has no name", fieldno));
    FieldSpec f;
    f.name = name;
    f.type = d[dbf::kTypeAt];
    f.len = static_cast<unsigned char>(d[dbf::kLengthAt]);
    f.dec = static_cast<unsigned char>(d[dbf::kDecimalsAt]);
    switch (f.type) {
      case 'C':
        // Here the decimals byte is the length's high byte: 44 and 1 make 300.
        f.len += 256 * f.dec;
        f.dec = 0;
        if (f.len < 1)
          throw DbError(path, DbFault::BadField, fmt::format("field {} is 0 wide", name));
        break;
      case 'N':
      case 'F':
        // Decimals must leave room for at least one more character, so N(5,2) passes and N(3,3) is
        // refused.
        if (f.len < 1 || f.len > 32 || (f.dec > 0 && f.dec >= f.len) || f.dec > 15)
          throw DbError(path, DbFault::BadField,
                        fmt::format("field {} is N({},{})", name, f.len, f.dec));
        // From here on the layout knows one numeric type, though the raw header keeps its F.
        f.type = 'N';
        break;
      case 'D':
        if (f.len != 8)
          throw DbError(path, DbFault::BadField,
                        fmt::format("date field {} is {} wide", name, f.len));
        f.dec = 0;
        break;
      case 'L':
        if (f.len != 1)
          throw DbError(path, DbFault::BadField,
                        fmt::format("logical field {} is {} wide", name, f.len));
        f.dec = 0;
        break;
      default: {
        const auto c = static_cast<unsigned char>(f.type);
        throw DbError(
            path, DbFault::BadField,
            c >= 0x20 && c < 0x7F
                ? fmt::format("field {} has type {}, which is not supported", name, f.type)
                : fmt::format("field {} has type byte 0x{:02X}", name, c));
      }
    }
    out.offsets.push_back(sum);
    sum += f.len;
    out.layout.push_back(std::move(f));
    off += dbf::kDescriptorSize;
  }
  (void)terminated;  // a header filled exactly with descriptors is read as it stands
  if (out.layout.empty()) throw DbError(path, DbFault::BadHeader, "no fields");
  // Records may be longer than their fields need, but not shorter, or the last field would run
  // into the next record.
  if (static_cast<std::uint32_t>(sum) > reclen)
    throw DbError(
        path, DbFault::BadHeader,
        fmt::format("the fields need {} bytes a record, the header says {}", sum, reclen));

  // Worked out in 64 bits, as count times reclen can exceed 32. A 98-byte header and three records
  // of 19 bytes need 155.
  const std::uint64_t need =
      static_cast<std::uint64_t>(hdrlen) + static_cast<std::uint64_t>(count) * reclen;
  if (size < need) {
    // Cannot wrap, since size was found to be at least hdrlen above.
    const std::uint64_t whole = (size - hdrlen) / reclen;
    throw DbError(path, DbFault::Truncated,
                  fmt::format("the header says {} records, the file holds {}", count, whole));
  }
  if (size > need) {
    char eof = 0;
    file.read_at(need, &eof, 1);
    // A few stray bytes are tolerated. An uncounted record, whole or begun, is refused unless
    // the caller lets the header's count rule: in our own tables such a record is one whose
    // write was never completed by the header's, so it was never committed.
    const bool record_start = eof == dbf::kLive || eof == dbf::kDeleted;
    // With 19-byte records, five extra bytes starting with 'x' pass, while 19 of them, or a single
    // blank, count as a record. An end-of-file byte in this place settles it, whatever comes
    // after.
    if (eof != dbf::kEndOfFile && (size - need >= reclen || record_start)) {
      if (ignore_uncounted) {
        out.uncounted = size - need;
      } else {
        throw DbError(path, DbFault::CountMismatch,
                      fmt::format("the header says {} records, but {} more bytes follow them",
                                  count, size - need));
      }
    }
  }

  out.count = count;
  out.hdrlen = hdrlen;
  out.reclen = reclen;
  out.header = std::move(h);
  return out;
}

// Needs a file open for writing. The end-of-file byte goes in before the cut, so a stop between
// the two steps leaves a file that read_dbf_header accepts with the same count.
void cut_uncounted(os::File& file, const DbfHeader& hd) {
  const std::uint64_t end =
      static_cast<std::uint64_t>(hd.hdrlen) + static_cast<std::uint64_t>(hd.count) * hd.reclen;
  file.write_at(end, std::string_view(&dbf::kEndOfFile, 1));
  file.truncate(end + 1);
}

}  // namespace tbk::db
