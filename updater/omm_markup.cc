#include "updater/omm_markup.h"

#include <expat.h>

#include <cstdint>
#include <limits>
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
    }
    return true;
  }
  bool end_object() override {
    if (depth_ == set_depth_) {
      take_(set_);
      set_depth_ = 0;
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
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    stopped_at_ = position;
    return false;
  }
  std::size_t stopped_at() const { return stopped_at_; }

 private:
  bool value_text(const std::string& text) {
    if (key_ && depth_ == set_depth_ && !set_[*key_]) set_[*key_] = text;
    key_.reset();
    return true;
  }

  const OmmSetTaker& take_;
  OmmSet set_;
  std::optional<OmmKey> key_;
  std::int64_t depth_ = 0;
  std::int64_t set_depth_ = 0;  // 0 while no set object is open
  bool top_is_array_ = false;
  std::size_t stopped_at_ = 0;
};

// ---- XML: "ndm" holding "omm" elements, or one bare "omm" ----

// An OMM document is seven elements deep; the parser keeps every open element, so a file of
// nothing but opening tags is refused before it fills the memory.
constexpr std::int64_t XML_DEPTH_LIMIT = 64;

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
    if (sets.root_known) sets.take(sets.set);
    sets.omm_depth = 0;
  }
  --sets.depth;
}

}  // namespace

ScanResult scan_omm_json(std::string_view bytes, const OmmSetTaker& take) {
  JsonSets sets(take);
  const bool parsed = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &sets);
  return {parsed, parsed ? 0 : sets.stopped_at()};
}

ScanResult scan_omm_xml(std::string_view bytes, const OmmSetTaker& take) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {false, 0};
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (parser == nullptr) return {false, 0};
  XmlSets sets{parser, take, {}, 0, 0, 0, {}, {}, true};
  XML_SetUserData(parser, &sets);
  XML_SetElementHandler(parser, element_start, element_end);
  XML_SetCharacterDataHandler(parser, element_text);
  const bool parsed =
      XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
  const auto stopped_at =
      static_cast<std::size_t>(std::max<XML_Index>(XML_GetCurrentByteIndex(parser), 0));
  XML_ParserFree(parser);
  return {parsed, parsed ? 0 : stopped_at, sets.root_known};
}
