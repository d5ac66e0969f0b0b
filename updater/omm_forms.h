#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
};

enum class OmmForm { NONE, CSV, JSON, XML, KVN };
std::string_view omm_form_name(OmmForm form);

// The form of a file from its first characters (a UTF-8 byte order mark is skipped):
// "[" or "{" JSON, "<" XML, a first line "KEY = value" KVN, a first line of comma-separated
// names of which one is an OMM key CSV.
OmmForm omm_form_of(std::string_view bytes);

// Hands each set of the file to `take`, in the order of the file. A file that does not parse
// (JSON or XML not well formed, a CSV quote left open) gives false, with the byte where
// parsing stopped; the sets before it have been handed on, so check with a `take` that keeps
// nothing first.
using OmmSetTaker = std::function<void(const OmmSet&)>;
struct ScanResult {
  bool parsed = true;
  std::size_t stopped_at = 0;
  bool recognised = true;  // false for XML whose root is neither "ndm" nor "omm"
};
ScanResult scan_omm(std::string_view bytes, OmmForm form, const OmmSetTaker& take);
