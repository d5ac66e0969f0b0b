#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/full_set.h"

// The four forms of an OMM file. A set's keys are those of the full-set file (the two line
// columns included, so that the full-set file itself can be read back); every other key of a
// message is passed over.
using OmmKey = FullSetField;
inline constexpr std::size_t OMM_KEY_COUNT = FULL_SET_FIELD_COUNT;
std::string_view omm_key_name(OmmKey key);
std::optional<OmmKey> omm_key_named(std::string_view name);

// One element set: the text of each key found (for JSON numbers, the number as written).
struct OmmSet {
  std::array<std::optional<std::string>, OMM_KEY_COUNT> values;
  const std::optional<std::string>& operator[](OmmKey key) const {
    return values[static_cast<std::size_t>(key)];
  }
  std::optional<std::string>& operator[](OmmKey key) {
    return values[static_cast<std::size_t>(key)];
  }
  bool empty() const;
  bool cut = false;  // a CSV or KVN file ends inside this set (an interrupted transfer)
};

enum class OmmForm { NONE, CSV, JSON, XML, KVN };
std::string_view omm_form_name(OmmForm form);

// The form of a file from its first characters (a UTF-8 byte order mark is skipped):
// "[" or "{" JSON, "<" XML, a first line "KEY = value" KVN, a first line of comma-separated
// names of which one is an OMM key CSV.
OmmForm omm_form_of(std::string_view bytes);

// Hands each set of the file to `take`, in the order of the file, until `take` gives false.
// A JSON or XML document that does not parse gives its fault, with the byte where parsing
// stopped; the sets before it have been handed on, so the caller must hold what it takes
// until the scan has ended. CSV and KVN always parse: a set cut by the end of the file is
// handed on marked as cut. `take` may move the values out of the set it is given.
using OmmSetTaker = std::function<bool(OmmSet&)>;
enum class ScanFault {
  NONE,
  NOT_WELL_FORMED,
  ROOT_NOT_OMM,      // XML whose root is neither "ndm" nor "omm"
  ENTITY_DECLARED,   // XML whose DTD declares an entity
  NUMBER_TOO_LARGE,  // a JSON number beyond a double's range, inside a set
};
struct ScanResult {
  ScanFault fault = ScanFault::NONE;
  std::size_t stopped_at = 0;
  int set_number = 0;  // NUMBER_TOO_LARGE: the set, from 1, and the key it stands under
  std::string key;
};
inline ScanResult scan_fault(ScanFault fault, std::size_t stopped_at = 0) {
  ScanResult result;
  result.fault = fault;
  result.stopped_at = stopped_at;
  return result;
}
ScanResult scan_omm(std::string_view bytes, OmmForm form, const OmmSetTaker& take);

// A CSV file's records (RFC 4180, CR LF or LF): its first line, then each record after it,
// empty lines passed over. A record with fewer fields than the first line, or one the end of
// the file cuts, is cut.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view bytes);
  const std::vector<std::string>& header() const { return header_; }
  // The next record's fields (the caller may move them away), or null at the end.
  std::vector<std::string>* next(bool& cut);

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::vector<std::string> header_;
  std::vector<std::string> fields_;
};

// The file as the parsers read it: cut at the first Ctrl-Z, which ends an OMM file as it ends
// a two-line file, and each byte of a malformed UTF-8 sequence made "?", so that one Latin-1
// byte in a name does not refuse a JSON or XML file. The size shrinks only at a Ctrl-Z, so
// the bytes a parser reports are those of the file.
void prepare_omm_bytes(std::string& bytes);
