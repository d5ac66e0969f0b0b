#include "updater/omm_markup.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// ---- JSON: an array of set objects, or one set object ----

class JsonSets : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit JsonSets(const OmmSetTaker& take) : take_(take) {}

  bool null() override {
    key_.reset();
    return true;
  }
  bool boolean(bool value) override { return value_text(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return value_text(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    return value_text(std::to_string(value));
  }
  bool number_float(number_float_t, const string_t& written) override {
    return value_text(written);
  }
  bool string(string_t& value) override { return value_text(value); }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    ++depth_;
    key_.reset();
    if (set_depth_ == 0 && (depth_ == 1 || (depth_ == 2 && top_is_array_))) {
      set_depth_ = depth_;
      set_ = OmmSet{};
      ++sets_begun_;
    }
    return true;
  }
  bool end_object() override {
    if (depth_ == set_depth_) {
      set_depth_ = 0;
      if (!take_(set_)) {
        taker_stopped_ = true;
        return false;
      }
    }
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    if (depth_ == 1) top_is_array_ = true;
    key_.reset();
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& name) override {
    key_ = depth_ == set_depth_ ? omm_key_named(name) : std::nullopt;
    last_key_ = name.substr(0, KEY_SHOWN);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    result_.stopped_at = position;
    result_.fault = ScanFault::NOT_WELL_FORMED;
    // The parser cannot go on past such a number, so the set and the key are what an
    // operator needs to find it.
    if (error.id == NUMBER_OVERFLOW && set_depth_ != 0) {
      result_.fault = ScanFault::NUMBER_TOO_LARGE;
      result_.set_number = sets_begun_;
      result_.key = last_key_;
    }
    return false;
  }
  ScanResult result() const { return taker_stopped_ ? ScanResult{} : result_; }

 private:
  bool value_text(const std::string& text) {
    if (key_ && depth_ == set_depth_ && !set_[*key_]) set_[*key_] = text;
    key_.reset();
    return true;
  }

  static constexpr int NUMBER_OVERFLOW = 406;  // nlohmann-json's id of that error
  static constexpr std::size_t KEY_SHOWN = 40;

  const OmmSetTaker& take_;
  OmmSet set_;
  std::optional<OmmKey> key_;
  std::string last_key_;
  std::int64_t depth_ = 0;
  std::int64_t set_depth_ = 0;  // 0 while no set object is open
  int sets_begun_ = 0;
  bool top_is_array_ = false;
  bool taker_stopped_ = false;
  ScanResult result_;
};

// ---- XML: "ndm" holding "omm" elements, or one bare "omm" ----

// An OMM document is seven elements deep; the parser keeps every open element, so a file of
// nothing but opening tags is refused before it fills the memory.
constexpr std::int64_t XML_DEPTH_LIMIT = 64;
// The parser is fed the document in pieces, so that its own buffer stays small.
constexpr std::size_t XML_PIECE = 64 * 1024;

struct XmlSets {
  XML_Parser parser;
  const OmmSetTaker& take;
  OmmSet set;
  std::int64_t depth = 0;
  std::int64_t omm_depth = 0;  // 0 while no "omm" element is open
  std::int64_t key_depth = 0;
  std::optional<OmmKey> key;
  std::string text;
  bool root_known = true;
  bool entity_declared = false;
  bool taker_stopped = false;
};

std::string_view local_name(const XML_Char* name) {
  const std::string_view full(name);
  const std::size_t colon = full.rfind(':');
  return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

void XMLCALL element_start(void* data, const XML_Char* name, const XML_Char**) {
  auto& sets = *static_cast<XmlSets*>(data);
  const std::string_view local = local_name(name);
  if (++sets.depth > XML_DEPTH_LIMIT) {
    XML_StopParser(sets.parser, XML_FALSE);
    return;
  }
  if (sets.depth == 1) sets.root_known = local == "ndm" || local == "omm";
  if (local == "omm" && sets.omm_depth == 0) {
    sets.omm_depth = sets.depth;
    sets.set = OmmSet{};
  } else if (sets.omm_depth != 0 && !sets.key) {
    sets.key = omm_key_named(local);
    sets.key_depth = sets.depth;
    sets.text.clear();
  }
}

void XMLCALL element_text(void* data, const XML_Char* text, int length) {
  auto& sets = *static_cast<XmlSets*>(data);
  if (sets.key && sets.depth == sets.key_depth)
    sets.text.append(text, static_cast<std::size_t>(length));
}

void XMLCALL element_end(void* data, const XML_Char*) {
  auto& sets = *static_cast<XmlSets*>(data);
  if (sets.key && sets.depth == sets.key_depth) {
    if (!sets.set[*sets.key]) sets.set[*sets.key] = sets.text;
    sets.key.reset();
  }
  if (sets.depth == sets.omm_depth) {
    sets.omm_depth = 0;
    if (sets.root_known && !sets.take(sets.set)) {
      sets.taker_stopped = true;
      XML_StopParser(sets.parser, XML_FALSE);
    }
  }
  --sets.depth;
}

// OMM files declare no entities, and an internal entity referred to many times makes a
// small file expand past any memory: a declaration refuses the document before any use.
void XMLCALL entity_declaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                const XML_Char*, const XML_Char*, const XML_Char*,
                                const XML_Char*) {
  auto& sets = *static_cast<XmlSets*>(data);
  sets.entity_declared = true;
  XML_StopParser(sets.parser, XML_FALSE);
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

ScanResult scan_omm_json(std::string_view bytes, const OmmSetTaker& take) {
  JsonSets sets(take);
  nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &sets);
  return sets.result();
}

ScanResult scan_omm_xml(std::string_view bytes, const OmmSetTaker& take) {
  // The bytes are UTF-8 by now, whatever the declaration says.
  const std::unique_ptr<XML_ParserStruct, ParserFree> owned(XML_ParserCreate("UTF-8"));
  XML_Parser parser = owned.get();
  if (parser == nullptr) return scan_fault(ScanFault::NOT_WELL_FORMED);
  XmlSets sets{parser, take, {}, 0, 0, 0, {}, {}, true, false, false};
  XML_SetUserData(parser, &sets);
  XML_SetElementHandler(parser, element_start, element_end);
  XML_SetCharacterDataHandler(parser, element_text);
  XML_SetEntityDeclHandler(parser, entity_declaration);
  std::size_t at = 0;
  bool parsed = true;
  while (parsed) {
    const std::size_t piece = std::min(XML_PIECE, bytes.size() - at);
    const bool last = at + piece == bytes.size();
    parsed = XML_Parse(parser, bytes.data() + at, static_cast<int>(piece), last) == XML_STATUS_OK;
    at += piece;
    if (last) break;
  }
  if (sets.taker_stopped) return {};
  const auto stopped_at =
      static_cast<std::size_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(parser), 0));
  if (sets.entity_declared) return scan_fault(ScanFault::ENTITY_DECLARED, stopped_at);
  if (!sets.root_known) return scan_fault(ScanFault::ROOT_NOT_OMM);
  if (!parsed) return scan_fault(ScanFault::NOT_WELL_FORMED, stopped_at);
  return {};
}
