/*
 * Turns the command line of one run into output bytes, messages and an exit status. The arguments
 * become a request or a usage message, and the directory is not touched until they have parsed.
 * The two sky modes load the records at once; the others pull them one by one from a stream and
 * append to the output, which may hand on long pieces between two records. A set that cannot be
 * exported costs a line on standard error but leaves the status alone.
 */
#include "lister/lister_run.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <variant>

#include "elements/decimal.h"
#include "lister/database_records.h"
#include "lister/full_set_rows.h"
#include "lister/listing.h"
#include "lister/omm_export.h"
#include "lister/sky_request.h"
#include "lister/sky_run.h"
#include "lister/tle_export.h"
#include "platform/console.h"
#include "platform/text_format.h"
#include "updater/database_file.h"

namespace {

constexpr std::string_view DEFAULT_DATABASE = "SATEL.DAT";
// Room for an output made at once: a three-line set (a name of 24 columns and two lines of
// 69, each with its line end), an OMM object, a row of the table.
constexpr std::size_t TLE_SET_SIZE = 25 + 2 * 70;
// The heading and a row come to 100 bytes each with their line end. This is only reserved, so
// longer rows still fit.
constexpr std::size_t TABLE_ROW_SIZE = 100;
constexpr std::size_t OMM_OBJECT_SIZE = 448;

enum class Mode { TABLE, STALE, TLE, OMM_CSV, OMM_JSON, WHERE, PASSES };

// The defaults are a complete request: no arguments at all give the table of SATEL.DAT.
struct ListerRequest {
  Mode mode = Mode::TABLE;
  std::string mode_option;  // as given, for a second mode
  double stale_days = 0.0;
  std::string database{DEFAULT_DATABASE};
  bool database_named = false;
  SkyRequest sky;
};

struct UsageError {
  std::string message;
};

// Stops at the first argument that is wrong. What depends on several options together is judged
// after the loop, since they may come in any order.
std::variant<ListerRequest, UsageError> parse_request(const std::vector<std::string>& args,
                                                      const ListerTexts& texts) {
  ListerRequest request;
  // An empty mode_option means that no mode was chosen yet; a refused option leaves the request as
  // it was.
  const auto choose = [&](Mode mode, const std::string& option) -> std::optional<UsageError> {
    // Asked before the conflict below, or "--tle --tle" would be said to conflict with itself.
    if (request.mode_option == option)
      return UsageError{format_text(texts.option_twice, {std::string_view(option)})};
    if (!request.mode_option.empty())
      return UsageError{
          format_text(texts.options_conflict,
                      {std::string_view(option), std::string_view(request.mode_option)})};
    request.mode = mode;
    request.mode_option = option;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<UsageError> error;
    if (arg == "--tle") {
      error = choose(Mode::TLE, arg);
    } else if (arg == "--omm-csv") {
      error = choose(Mode::OMM_CSV, arg);
    } else if (arg == "--omm-json") {
      error = choose(Mode::OMM_JSON, arg);
    } else if (arg == "--where") {
      error = choose(Mode::WHERE, arg);
    } else if (is_passes_option(arg)) {
      // The mode goes by this plain name whatever form the argument has, so two forms of it count
      // as a repeat.
      error = choose(Mode::PASSES, "--passes");
      std::optional<std::string> message;
      take_passes_hours(args, i, request.sky, texts, message);
      if (message && !error) error = UsageError{*message};
    } else if (std::optional<std::string> message;
               take_sky_option(args, i, request.sky, texts, message)) {
      if (message) error = UsageError{*message};
    } else if (arg == "--stale" || arg.rfind("--stale=", 0) == 0) {
      error = choose(Mode::STALE, "--stale");
      std::string days;
      if (arg == "--stale") {
        // The next argument is the value even when it starts with a dash: "--stale -1" is a bad
        // number of days, not an unknown option. With nothing after it, the text stays empty and
        // is refused below.
        if (i + 1 < args.size()) days = args[++i];
      } else {
        days = arg.substr(std::strlen("--stale="));
      }
      const std::optional<double> value = decimal_real(days);
      if (!error && (!value || *value < 0.0))
        error = UsageError{format_text(texts.bad_days, {std::string_view(days)})};
      if (value) request.stale_days = *value;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = UsageError{format_text(texts.unknown_option, {std::string_view(arg)})};
    } else if (request.database_named) {
      error = UsageError{format_text(texts.second_database,
                                     {std::string_view(request.database), std::string_view(arg)})};
    } else {
      request.database = arg;
      request.database_named = true;
    }
    if (error) return *error;
  }
  const bool sky_mode = request.mode == Mode::WHERE || request.mode == Mode::PASSES;
  // Judged only here because "--where" may follow the options that need it.
  if (!request.sky.first_option.empty() && !sky_mode)
    return UsageError{
        format_text(texts.sky_option_alone, {std::string_view(request.sky.first_option)})};
  if (request.mode == Mode::PASSES && !request.sky.station)
    return UsageError{std::string(texts.passes_need_place)};
  return request;
}

std::string name_shown(const SatRecord& record) { return shown_from_input(name_of(record)); }

std::string left_out(std::string_view text, const SatRecord& record) {
  const std::string name = name_shown(record);
  return format_text(text, {std::string_view(name), std::int64_t{record.catalog_number}});
}

// The table leaves the status alone; a stale listing answers through it, 1 when a set was listed
// and 0 when none was.
void write_listing(const ListerRequest& request, RecordStream& records, const ListerTexts& texts,
                   std::int64_t now, ListerOutput& output) {
  // Set before the first piece can go out, because each piece carries this flag with it.
  output.out_is_text = true;
  output.reserve_out(texts.table_heading.size() + records.size() * TABLE_ROW_SIZE);
  output.out += texts.table_heading;
  bool any_stale = false;
  while (const std::optional<SatRecord> next = records.next()) {
    const SatRecord& record = *next;
    const std::optional<RecordEpoch> epoch = record_epoch_to_the_second(record);
    if (request.mode == Mode::STALE) {
      // A set whose epoch is no date has no age: it is listed as one to look at.
      const std::optional<double> age = age_in_days(epoch, now);
      // An age equal to the limit is still fresh. With a limit of 5, a set of 10.1 days is listed
      // and one of 2.1 is not.
      if (age && *age <= request.stale_days) continue;
      any_stale = true;
    }
    append_listing_row(output.out, record, epoch, now, texts);
    output.hand_on_long_out();
  }
  if (request.mode == Mode::STALE) output.status = any_stale ? 1 : 0;
}

void write_tle(RecordStream& records, StreamedFullSets&& rows, const ListerTexts& texts,
               ListerOutput& output) {
  output.reserve_out(records.size() * TLE_SET_SIZE);
  while (const std::optional<SatRecord> next = records.next()) {
    const SatRecord& record = *next;
    const std::optional<TleFault> fault =
        append_tle_set(output.out, record, paired_row(record, rows));
    output.hand_on_long_out();
    if (!fault) continue;
    output.err += left_out(*fault == TleFault::NUMBER_TOO_LARGE ? texts.tle_number_too_large
                                                                : texts.tle_value_too_wide,
                           record);
  }
}

void write_omm(Mode mode, RecordStream& records, StreamedFullSets&& rows,
               const ListerTexts& texts, ListerOutput& output) {
  std::string& out = output.out;
  output.reserve_out(records.size() * OMM_OBJECT_SIZE);
  // The JSON array holds one object a line: "[", then each object after ",".
  out += mode == Mode::OMM_CSV ? OMM_CSV_HEADER : "[";
  // Kept as a flag because `out` may have been emptied into a piece, so its length cannot tell
  // whether an object was written.
  bool first = true;
  while (const std::optional<SatRecord> next = records.next()) {
    const SatRecord& record = *next;
    // Taken before the separator, so that cutting back removes the comma along with the object. It
    // holds for this round only, as handing on a piece empties `out`.
    const std::size_t before = out.size();
    if (mode == Mode::OMM_JSON) out += first ? "\n" : ",\n";
    const bool written = mode == Mode::OMM_CSV
                             ? append_omm_csv_row(out, record, paired_row(record, rows))
                             : append_omm_json_object(out, record, paired_row(record, rows));
    if (!written) {
      out.resize(before);
      output.err += left_out(texts.omm_not_written, record);
    }
    // Stays true until one object is in the array: if the first set is left out, the second still
    // goes without a comma.
    first = first && !written;
    output.hand_on_long_out();
  }
  // The bracket is closed even when the stream ended in a fault, so only the message and the
  // status tell that sets are lacking.
  if (mode == Mode::OMM_JSON) out += first ? "]\n" : "\n]\n";
}

// A missing file or one of a wrong size is named as asked for, the others by their name on disk,
// whose letter case can differ.
std::string database_fault_text(const DatabaseFault& fault, const std::string& name,
                                const ListerTexts& texts) {
  switch (fault.kind) {
    case DatabaseFault::Kind::MISSING:
      return format_text(texts.database_missing,
                         {std::string_view(name), std::string_view(std::strerror(ENOENT))});
    case DatabaseFault::Kind::UNREADABLE: {
      const std::string reason = database_failure_reason(texts.not_regular_file, fault.error);
      return format_text(texts.database_unreadable,
                         {std::string_view(fault.name_on_disk), std::string_view(reason)});
    }
    case DatabaseFault::Kind::SHORTENED:
      return format_text(texts.database_unreadable,
                         {std::string_view(fault.name_on_disk), texts.changed_while_read});
    case DatabaseFault::Kind::BAD_SIZE:
      break;
  }
  return format_text(texts.database_bad_size,
                     {std::string_view(name), static_cast<std::int64_t>(fault.size)});
}

// Looks at the raw arguments because faults in them need the answer too: "--bogus --stale 5" stops
// at the first word yet ends with 2. It has to know the same forms as parse_request.
bool is_stale_request(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--stale" || arg.rfind("--stale=", 0) == 0) return true;
  }
  return false;
}

}  // namespace

ListerOutput run_lister(const std::vector<std::string>& args, const ListerTexts& texts,
                        Directory& directory, Clock& clock,
                        std::function<void(std::string_view, bool)> hand_on) {
  ListerOutput output;
  output.hand_on = std::move(hand_on);
  // --stale is for scheduled jobs, whose errors must not look like a stale set.
  output.error_status = is_stale_request(args) ? 2 : 1;
  const std::variant<ListerRequest, UsageError> parsed = parse_request(args, texts);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    output.err = error->message;
    output.status = output.error_status;
    return output;
  }
  const ListerRequest& request = std::get<ListerRequest>(parsed);
  // Adds to the messages, since sets may already be reported as left out, and overrides the
  // status: a stale listing cut short ends with 2, not 1.
  const auto fail = [&](const DatabaseFault& fault) {
    output.err += database_fault_text(fault, request.database, texts);
    output.status = output.error_status;
  };
  // The sky writers take the whole list, so a fault in reading it is found before anything is
  // written.
  if (request.mode == Mode::WHERE || request.mode == Mode::PASSES) {
    const auto records = database_records(directory, request.database);
    if (const auto* fault = std::get_if<DatabaseFault>(&records)) {
      fail(*fault);
      return output;
    }
    const std::vector<SatRecord>& list = std::get<std::vector<SatRecord>>(records);
    const FullSetRows rows = full_sets_beside(directory, request.database);
    if (request.mode == Mode::WHERE)
      write_where(request.sky, list, rows, texts, clock.now(), output);
    else
      write_passes(request.sky, list, rows, texts, clock.now(), output);
    return output;
  }
  auto opened = open_database_records(directory, request.database);
  if (const auto* fault = std::get_if<DatabaseFault>(&opened)) {
    fail(*fault);
    return output;
  }
  // The writers stop when next() gives nothing, on a fault as well as at the end, so the stream is
  // asked for its fault once they are done.
  RecordStream& records = std::get<RecordStream>(opened);
  switch (request.mode) {
    case Mode::TABLE:
    case Mode::STALE:
      write_listing(request, records, texts, clock.now(), output);
      break;
    case Mode::TLE:
      write_tle(records, streamed_full_sets_beside(directory, request.database), texts, output);
      break;
    case Mode::OMM_CSV:
    case Mode::OMM_JSON:
      write_omm(request.mode, records, streamed_full_sets_beside(directory, request.database),
                texts, output);
      break;
    case Mode::WHERE:
    case Mode::PASSES:
      break;
  }
  // A file that could not be read again as it was the first time: what was written stands,
  // the rest is missing, and the run says so.
  if (records.fault()) fail(*records.fault());
  return output;
}
