/*
 * Runs the two sky modes from request to finished output. Both first narrow the data base to the
 * chosen sets, then have a report computed and write it as JSON or as text. A name that matches
 * nothing stops the run before any report is made.
 */
#include "lister/sky_run.h"

#include "lister/full_set_rows.h"
#include "lister/passes.h"
#include "lister/sky_sets.h"
#include "lister/where.h"
#include "platform/text_format.h"

namespace {

// The sets --only chooses, in the data base's order; every name asked for must be there.
std::optional<std::vector<SkySet>> chosen_sets(const SkyRequest& request,
                                               const std::vector<SatRecord>& records,
                                               const FullSetRows& rows, const ListerTexts& texts,
                                               ListerOutput& output) {
  // Walking the records, not the names, keeps the data base's order and takes a record once even
  // when two --only values match it.
  std::vector<SkySet> sets;
  for (const SatRecord& record : records)
    if (is_chosen(record, paired_row(record, rows), request.only))
      sets.push_back(sky_set(record, paired_row(record, rows)));
  // Each name is tried alone, since the pass above cannot tell which of them matched. All the
  // missing ones are reported, not just the first. Without --only this loop does nothing and every
  // record has been taken.
  for (const std::string& wanted : request.only) {
    bool found = false;
    for (const SatRecord& record : records)
      found = found || is_chosen(record, paired_row(record, rows), {wanted});
    if (!found) {
      output.err += format_text(texts.no_match, {std::string_view(wanted)});
      output.status = output.error_status;
    }
  }
  // This tests the shared status, so one already set before the call also ends the run here.
  if (output.status != 0) return std::nullopt;
  return sets;
}

}  // namespace

void write_where(const SkyRequest& request, const std::vector<SatRecord>& records,
                 const FullSetRows& rows, const ListerTexts& texts, std::int64_t now,
                 ListerOutput& output) {
  std::optional<std::vector<SkySet>> sets = chosen_sets(request, records, rows, texts, output);
  if (!sets) return;
  const WhereReport report =
      where_report(*sets, request.from.value_or(static_cast<UnixTime>(now)), request.station);
  if (request.json) {
    output.out = where_json(report);
  } else {
    output.out_is_text = true;
    output.out = where_text(report, texts);
  }
}

void write_passes(const SkyRequest& request, const std::vector<SatRecord>& records,
                  const FullSetRows& rows, const ListerTexts& texts, std::int64_t now,
                  ListerOutput& output) {
  std::optional<std::vector<SkySet>> sets = chosen_sets(request, records, rows, texts, output);
  if (!sets) return;
  // request.station must hold a place by now, because it is dereferenced; write_where hands the
  // optional on as it is.
  const PassReport report =
      pass_report(*sets, *request.station, request.from.value_or(static_cast<UnixTime>(now)),
                  request.hours, request.min_elevation);
  if (request.json) {
    output.out = passes_json(report);
  } else {
    output.out_is_text = true;
    output.out = passes_text(report, texts);
  }
}
