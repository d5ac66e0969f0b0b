/*
 * Searches satellites for their passes over one station and writes what it finds as an 80-column
 * bulletin or as JSON. pass_report goes through the sets once and sorts each outcome into the
 * report's lists; passes_text and passes_json only read that report, so both give the passes in
 * the same order. Times within a pass are seconds from the report's start, and the writers add
 * that start before they format them.
 */
#include "lister/passes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lister/json_text.h"
#include "platform/text_format.h"

namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;
constexpr std::size_t BULLETIN_WIDTH = 80;

// Whole degrees of azimuth, 0 to 359.
int whole_azimuth(double azimuth) {
  // 359.6 rounds to 360, which is north again and must read 0. One turn at most is taken off, so
  // the azimuth has to come in as 0 to 360.
  const int rounded = static_cast<int>(std::lround(azimuth));
  return rounded >= 360 ? rounded - 360 : rounded;
}

std::string duration_text(double seconds) {
  // Rounded once, before the split, so that the parts carry: 3599.7 becomes 3600 and reads
  // 1:00:00, where rounding the seconds alone would give 60.
  const auto whole = static_cast<long long>(std::llround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// "hh:mm:ss" of a time rounded to the second, and "MM-DD" of its date.
std::string clock_text(UnixTime time) { return utc_text(std::round(time)).substr(11); }
// Both round the whole time before cutting it, so date and clock agree: 23:59:59.6 reads 00:00:00
// under the next day's date.
std::string date_text(UnixTime time) { return utc_text(std::round(time)).substr(5, 5); }

// Only the date of the pass's beginning is written, so a pass over midnight ends at a clock time
// smaller than the one it begins with.
std::string pass_line(const ListedPass& p, UnixTime start) {
  const Pass& pass = p.pass;
  char line[160];
  std::snprintf(line, sizeof line, "%s %c%s %3d %s %5.1f %3d %s%c %3d %8s ",
                date_text(start + pass.aos.time).c_str(), pass.in_progress ? '*' : ' ',
                clock_text(start + pass.aos.time).c_str(), whole_azimuth(pass.aos.azimuth),
                clock_text(start + pass.highest.time).c_str(), pass.highest.elevation,
                whole_azimuth(pass.highest.azimuth), clock_text(start + pass.los.time).c_str(),
                pass.still_up ? '>' : ' ', whole_azimuth(pass.los.azimuth),
                duration_text(pass.los.time - pass.aos.time).c_str());
  std::string out = line;
  // The columns before the name take 62 characters while each number fits its width, which leaves
  // 18 for the name. The test keeps the unsigned subtraction from wrapping round when they take
  // more.
  out += p.name.substr(0, BULLETIN_WIDTH > out.size() ? BULLETIN_WIDTH - out.size() : 0);
  return out + "\n";
}

// Names and numbers one after the other, in lines of at most 80 columns.
std::string wrapped(const std::vector<NeverUp>& sets) {
  std::string out;
  std::string line = " ";
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const std::string item = " " + sets[i].name + " (" + std::to_string(sets[i].catalog) + ")" +
                             (i + 1 < sets.size() ? "," : "");
    // A line longer than its first blank already holds an item. Without that test, an item too
    // wide for any line would first push out an empty one; as it is, it stands uncut on a line of
    // its own.
    if (line.size() + item.size() > BULLETIN_WIDTH && line.size() > 1) {
      out += line + "\n";
      line.assign(1, ' ');
    }
    line += item;
  }
  return line.size() > 1 ? out + line + "\n" : out;
}

std::string point_json(const SkyPoint& point, UnixTime start) {
  return "{\"time\":\"" + utc_iso_millis(start + point.time) +
         "\",\"azimuth\":" + json_number(point.azimuth, 3) +
         ",\"elevation\":" + json_number(point.elevation, 3) + "}";
}

}  // namespace

PassReport pass_report(std::vector<SkySet>& sets, const WherePlace& station, UnixTime start,
                       double hours, double min_elevation) {
  PassReport report;
  report.station = station;
  report.start = start;
  report.hours = hours;
  report.min_elevation = min_elevation;
  report.satellites = static_cast<int>(sets.size());
  const Station seen_from(station.place);
  const JulianDate when = julian_date_of(start);
  for (SkySet& set : sets) {
    // Without a model there is nothing to search: the set is noted as stopped with no error code,
    // and its age is not looked at.
    if (!set.model) {
      report.notes.stopped.push_back(StoppedSet{set.name, set.catalog, std::nullopt});
      continue;
    }
    const PassSearch found = find_passes(*set.model, seen_from, when, hours * SECONDS_PER_HOUR,
                                         PASS_OVERRUN_HOURS * SECONDS_PER_HOUR);
    // An error does not end the work on the set: the passes found before it are still listed
    // below.
    if (found.error != Sgp4Error::NONE)
      report.notes.stopped.push_back(StoppedSet{set.name, set.catalog, found.error});
    note_if_old(set, start, report.notes);
    if (found.always_up) {
      report.always_up.push_back(AlwaysUp{set.name, set.catalog, found.start_elevation});
      continue;
    }
    // A search that ended in an error can't show that a set never rises. The minimum elevation
    // plays no part here: a set whose passes are all too low is in neither list, yet counts among
    // the satellites.
    if (found.passes.empty() && found.error == Sgp4Error::NONE)
      report.never_up.push_back(NeverUp{set.name, set.catalog});
    for (const Pass& pass : found.passes)
      if (pass.highest.elevation >= min_elevation)
        report.passes.push_back(ListedPass{set.name, set.catalog, pass});
  }
  // Passes were gathered set by set; those that begin at the same time keep the order of the sets.
  std::stable_sort(report.passes.begin(), report.passes.end(),
                   [](const ListedPass& a, const ListedPass& b) {
                     return a.pass.aos.time < b.pass.aos.time;
                   });
  return report;
}

std::string passes_text(const PassReport& report, const ListerTexts& texts) {
  const std::string place = place_text(report.station);
  const std::string from = utc_text(report.start);
  const std::string to = utc_text(report.start + report.hours * SECONDS_PER_HOUR);
  char elevation[32];
  std::snprintf(elevation, sizeof elevation, "%g", report.min_elevation);
  std::string out = format_text(texts.passes_heading, {std::string_view(place)});
  out += format_text(texts.passes_window,
                     {std::string_view(from), std::string_view(to),
                      std::int64_t{report.satellites}, std::string_view(elevation)});
  out += texts.passes_columns;
  bool marked = false;
  for (const ListedPass& p : report.passes) {
    out += pass_line(p, report.start);
    marked = marked || p.pass.in_progress || p.pass.still_up;
  }
  // The key to the marks is added only when some line above carries "*" or ">".
  if (marked) out += texts.passes_marks;
  if (!report.always_up.empty()) out += texts.always_up_heading;
  for (const AlwaysUp& s : report.always_up) {
    char value[32];
    std::snprintf(value, sizeof value, "%.1f", s.elevation);
    out += format_text(texts.always_up_line,
                       {std::string_view(s.name), std::int64_t{s.catalog}, std::string_view(value)});
  }
  if (!report.never_up.empty()) out += std::string(texts.never_up_heading) + wrapped(report.never_up);
  return out + notes_text(report.notes, texts);
}

std::string passes_json(const PassReport& report) {
  const Geodetic& p = report.station.place;
  // The altitude is written times 1000: 0.35 goes out as 350.
  std::string out = "{\"place\":{\"latitude\":" + json_number(p.latitude, 6) +
                    ",\"longitude\":" + json_number(p.longitude, 6) +
                    ",\"altitude\":" + json_number(p.altitude * 1000.0, 1) + "},\n\"from\":\"" +
                    utc_iso_millis(report.start) + "\",\"to\":\"" +
                    utc_iso_millis(report.start + report.hours * SECONDS_PER_HOUR) +
                    "\",\"min_elevation\":" + json_number(report.min_elevation, 3) +
                    ",\"satellites\":" + std::to_string(report.satellites) + ",\n\"passes\":[";
  for (std::size_t i = 0; i < report.passes.size(); ++i) {
    const ListedPass& l = report.passes[i];
    // The comma goes before every entry but the first, so none trails, and an empty list closes as
    // "[]".
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(l.catalog) +
           ",\"name\":" + name_json(l.name) +
           ",\"in_progress\":" + (l.pass.in_progress ? "true" : "false") +
           ",\"still_up\":" + (l.pass.still_up ? "true" : "false") +
           ",\"aos\":" + point_json(l.pass.aos, report.start) +
           ",\"highest\":" + point_json(l.pass.highest, report.start) +
           ",\"los\":" + point_json(l.pass.los, report.start) + "}";
  }
  out += "],\n\"always_up\":[";
  for (std::size_t i = 0; i < report.always_up.size(); ++i) {
    const AlwaysUp& s = report.always_up[i];
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(s.catalog) +
           ",\"name\":" + name_json(s.name) + ",\"elevation\":" + json_number(s.elevation, 3) + "}";
  }
  out += "],\n\"never_up\":[";
  for (std::size_t i = 0; i < report.never_up.size(); ++i) {
    const NeverUp& s = report.never_up[i];
    out += std::string(i ? "," : "") + "\n{\"catalog\":" + std::to_string(s.catalog) +
           ",\"name\":" + name_json(s.name) + "}";
  }
  // The comma after never_up is already written, so notes_json must give at least one member, with
  // no comma before it.
  return out + "],\n" + notes_json(report.notes) + "}\n";
}
