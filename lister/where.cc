/*
 * Computes where the satellites are at one instant and writes the result as a table or as JSON.
 * where_report does the work that can fail: a set ends up either as a row or in the stopped list,
 * in the order given. where_text and where_json then read the finished report, so both forms show
 * the same results.
 */
#include "lister/where.h"

#include <cmath>
#include <cstdio>

#include "lister/json_text.h"
#include "platform/text_format.h"

namespace {

// No "-0.000" in a table: a value that rounds to zero is shown as zero.
double shown(double value, int decimals) {
  // -0.0004 with 3 decimals scales to -0.4, which rounds to -0.0; that equals 0.0, so plain zero
  // is returned. Other values pass unrounded, for the printing to round.
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) == 0.0 ? 0.0 : value;
}

}  // namespace

WhereReport where_report(std::vector<SkySet>& sets, UnixTime time,
                         const std::optional<WherePlace>& station) {
  WhereReport report;
  report.time = time;
  report.station = station;
  const std::optional<Station> seen_from =
      station ? std::optional<Station>(Station(station->place)) : std::nullopt;
  const JulianDate when = julian_date_of(time);
  for (SkySet& set : sets) {
    // Without a model there is no error code to give, so the error stays empty.
    if (!set.model) {
      report.notes.stopped.push_back(StoppedSet{set.name, set.catalog, std::nullopt});
      continue;
    }
    const GroundState ground = earth_fixed_at(*set.model, when);
    if (ground.error != Sgp4Error::NONE) {
      report.notes.stopped.push_back(StoppedSet{set.name, set.catalog, ground.error});
      continue;
    }
    WhereRow row{set.name, set.catalog, geodetic_of(ground.state.position), std::nullopt};
    if (seen_from) row.look = seen_from->look_at(ground.state);
    report.rows.push_back(row);
    // Reached by the sets that got a row, so a stopped set is not noted as old as well.
    note_if_old(set, time, report.notes);
  }
  return report;
}

std::string place_text(const WherePlace& station) {
  char text[128];
  std::snprintf(text, sizeof text, " (%.4f, %.4f, %.0f m)", station.place.latitude,
                station.place.longitude, station.place.altitude * 1000.0);
  // The given text has no fixed length, so it is joined outside the buffer.
  return station.given + text;
}

std::string where_text(const WhereReport& report, const ListerTexts& texts) {
  const std::string time = utc_text(report.time);
  std::string out;
  if (report.station) {
    const std::string place = place_text(*report.station);
    out += format_text(texts.where_heading_at, {std::string_view(time), std::string_view(place)});
    out += texts.where_columns_at;
  } else {
    out += format_text(texts.where_heading, {std::string_view(time)});
    out += texts.where_columns;
  }
  for (const WhereRow& row : report.rows) {
    char line[256];
    // The widths end the columns at 26, 34, 43 and 51, and with a station at 57, 63, 72 and 79, to
    // match the headings in the texts. A name longer than 18 characters is not cut and moves the
    // rest of its row.
    std::snprintf(line, sizeof line, "%-18s %7d %7.3f %8.3f %7.1f", row.name.c_str(),
                  static_cast<int>(row.catalog), shown(row.subpoint.latitude, 3),
                  shown(row.subpoint.longitude, 3), shown(row.subpoint.altitude, 1));
    out += line;
    // where_report sets the look angles just when there is a station, so the rows agree with the
    // headings chosen above.
    if (row.look) {
      std::snprintf(line, sizeof line, " %5.1f %5.1f %8.1f %6.3f", row.look->azimuth,
                    row.look->elevation, row.look->range, row.look->range_rate);
      out += line;
    }
    out += '\n';
  }
  return out + notes_text(report.notes, texts);
}

std::string where_json(const WhereReport& report) {
  std::string out = "{\"time\":\"" + utc_iso_millis(report.time) + "\",\n";
  if (report.station) {
    const Geodetic& p = report.station->place;
    // A station's altitude is written in metres; a satellite's, below, stays in kilometres.
    out += "\"place\":{\"latitude\":" + json_number(p.latitude, 6) +
           ",\"longitude\":" + json_number(p.longitude, 6) +
           ",\"altitude\":" + json_number(p.altitude * 1000.0, 1) + "},\n";
  }
  out += "\"satellites\":[";
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const WhereRow& row = report.rows[i];
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(row.catalog) +
           ",\"name\":" + name_json(row.name) +
           ",\"latitude\":" + json_number(row.subpoint.latitude, 6) +
           ",\"longitude\":" + json_number(row.subpoint.longitude, 6) +
           ",\"altitude\":" + json_number(row.subpoint.altitude, 4);
    if (row.look)
      out += ",\"azimuth\":" + json_number(row.look->azimuth, 5) +
             ",\"elevation\":" + json_number(row.look->elevation, 5) +
             ",\"range\":" + json_number(row.look->range, 4) +
             ",\"range_rate\":" + json_number(row.look->range_rate, 6);
    out += "}";
  }
  // notes_json gives members of this same object, without braces, so the comma before them and the
  // brace after them are written here.
  return out + "],\n" + notes_json(report.notes) + "}\n";
}
