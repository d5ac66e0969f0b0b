#include "lister/omm_export.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "lister/json_text.h"
#include "lister/record_epoch.h"
#include "platform/cp437.h"

namespace {

// The shortest text that reads back to the same double.
std::string number_text(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The values of a record as OMM texts, in the order of the CSV header.
struct OmmTexts {
  std::string name;  // UTF-8
  std::string epoch;
  std::string mean_motion, eccentricity, inclination, ra_of_node, arg_of_perigee, mean_anomaly;
  std::string catalog_number, epoch_rev, decay_rate;
};

std::optional<OmmTexts> omm_texts(const SatRecord& record) {
  const std::optional<RecordEpoch> epoch = record_epoch(record);
  if (!epoch) return std::nullopt;
  for (double value :
       {record.mean_motion, record.eccentricity, record.inclination, record.ra_of_node,
        record.arg_of_perigee, record.mean_anomaly, record.decay_rate}) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return OmmTexts{cp437_to_utf8(name_of(record)),        omm_epoch_text(*epoch),
                  number_text(record.mean_motion),       number_text(record.eccentricity),
                  number_text(record.inclination),       number_text(record.ra_of_node),
                  number_text(record.arg_of_perigee),    number_text(record.mean_anomaly),
                  std::to_string(record.catalog_number), std::to_string(record.epoch_rev),
                  number_text(record.decay_rate)};
}

// RFC 4180: quoted when it holds a comma, a quote or a line end; a quote doubled.
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::optional<std::string> omm_csv_row(const SatRecord& record) {
  const std::optional<OmmTexts> t = omm_texts(record);
  if (!t) return std::nullopt;
  return csv_field(t->name) + ",," + t->epoch + "," + t->mean_motion + "," + t->eccentricity + "," +
         t->inclination + "," + t->ra_of_node + "," + t->arg_of_perigee + "," + t->mean_anomaly +
         ",0,U," + t->catalog_number + ",999," + t->epoch_rev + ",0," + t->decay_rate + ",0\r\n";
}

std::optional<std::string> omm_json_object(const SatRecord& record) {
  const std::optional<OmmTexts> t = omm_texts(record);
  if (!t) return std::nullopt;
  return "{\"OBJECT_NAME\":" + json_string(t->name) + ",\"OBJECT_ID\":\"\",\"EPOCH\":\"" +
         t->epoch + "\",\"MEAN_MOTION\":" + t->mean_motion +
         ",\"ECCENTRICITY\":" + t->eccentricity + ",\"INCLINATION\":" + t->inclination +
         ",\"RA_OF_ASC_NODE\":" + t->ra_of_node + ",\"ARG_OF_PERICENTER\":" + t->arg_of_perigee +
         ",\"MEAN_ANOMALY\":" + t->mean_anomaly +
         ",\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"U\",\"NORAD_CAT_ID\":" +
         t->catalog_number + ",\"ELEMENT_SET_NO\":999,\"REV_AT_EPOCH\":" + t->epoch_rev +
         ",\"BSTAR\":0,\"MEAN_MOTION_DOT\":" + t->decay_rate + ",\"MEAN_MOTION_DDOT\":0}";
}

std::string omm_json_document(const std::vector<std::string>& objects) {
  if (objects.empty()) return "[]\n";
  std::string out = "[\n";
  for (std::size_t i = 0; i < objects.size(); ++i)
    out += objects[i] + (i + 1 < objects.size() ? ",\n" : "\n");
  return out + "]\n";
}
