// Each OMM set fills the fields of record_buffer that the two-line reader fills from a set,
// with the same values (an epoch to the microsecond gives the same day as eight decimals of a
// day), prints the same console line, and is stored as a good two-line set is. OMM has no
// checksum, so the set's values are checked instead, and the line of a bad set says why.
#include "updater/omm_reader.h"

#include <limits>
#include <string>

#include "elements/decimal.h"
#include "elements/epoch.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/text_format.h"
#include "platform/whole_file.h"
#include "updater/fatal_stop.h"
#include "updater/omm_forms.h"
#include "updater/set_store.h"

namespace {

// Why a set is bad: the console text and the key it names.
struct SetFault {
  std::string_view text;
  OmmKey key;
};

// The values a real may take.
struct Range {
  double low;
  double high;
  bool low_included;
  bool high_included;
  bool holds(double value) const {
    return (value > low || (low_included && value == low)) &&
           (value < high || (high_included && value == high));
  }
};
constexpr Range POSITIVE{0.0, std::numeric_limits<double>::max(), false, true};
constexpr Range ECCENTRICITY{0.0, 1.0, true, false};
constexpr Range INCLINATION{0.0, 180.0, true, true};
constexpr Range ANGLE{0.0, 360.0, true, true};

// An empty or blank value counts as absent.
std::optional<std::string_view> value_of(const OmmSet& set, OmmKey key) {
  const std::optional<std::string>& value = set[key];
  if (!value || without_blanks(*value).empty()) return std::nullopt;
  return std::string_view(*value);
}

class SetChecker {
 public:
  SetChecker(const OmmSet& set, const UpdaterTexts& texts) : set_(set), texts_(texts) {}

  void real(OmmKey key, double& out, Range range) {
    if (fault_) return;
    const std::optional<std::string_view> text = value_of(set_, key);
    if (!text) return fail(texts_.omm_key_missing, key);
    const std::optional<double> value = decimal_real(*text);
    if (!value) return fail(texts_.omm_not_a_number, key);
    if (!range.holds(*value)) return fail(texts_.omm_out_of_range, key);
    out = *value;
  }

  // A real that is 0 when absent.
  void optional_real(OmmKey key, double& out) {
    if (fault_ || !value_of(set_, key)) return;
    const std::optional<double> value = decimal_real(*value_of(set_, key));
    if (!value) return fail(texts_.omm_not_a_number, key);
    out = *value;
  }

  void integer(OmmKey key, std::int32_t& out, std::int64_t low, bool needed) {
    if (fault_) return;
    const std::optional<std::string_view> text = value_of(set_, key);
    if (!text) {
      if (needed) fail(texts_.omm_key_missing, key);
      return;
    }
    const std::optional<std::int64_t> value = decimal_integer(*text);
    if (!value) return fail(texts_.omm_not_a_number, key);
    if (*value < low || *value > std::numeric_limits<std::int32_t>::max())
      return fail(texts_.omm_out_of_range, key);
    out = static_cast<std::int32_t>(*value);
  }

  // The year as two digits, as the two-line reader stores it.
  void epoch(OmmKey key, std::int16_t& year, double& day) {
    if (fault_) return;
    const std::optional<std::string_view> text = value_of(set_, key);
    if (!text) return fail(texts_.omm_key_missing, key);
    const EpochResult result = iso_epoch(*text);
    if (result.fault == EpochFault::NOT_A_DATE) return fail(texts_.omm_not_a_date, key);
    if (result.fault == EpochFault::OUT_OF_RANGE) return fail(texts_.omm_out_of_range, key);
    year = static_cast<std::int16_t>(result.epoch.year % 100);
    day = result.epoch.day;
  }

  const std::optional<SetFault>& fault() const { return fault_; }

 private:
  void fail(std::string_view text, OmmKey key) { fault_ = SetFault{text, key}; }

  const OmmSet& set_;
  const UpdaterTexts& texts_;
  std::optional<SetFault> fault_;
};

// Writes the set's values into the record's fields as it checks them, as the two-line reader
// writes a set's fields before it knows whether the set is good.
std::optional<SetFault> check_set(const OmmSet& set, const UpdaterTexts& texts, SatRecord& out) {
  if (set.cut) return SetFault{texts.omm_set_cut, OmmKey::OBJECT_NAME};
  SetChecker check(set, texts);
  check.integer(OmmKey::NORAD_CAT_ID, out.catalog_number, 1, true);
  check.epoch(OmmKey::EPOCH, out.epoch_year, out.epoch_day);
  check.real(OmmKey::MEAN_MOTION, out.mean_motion, POSITIVE);
  check.real(OmmKey::ECCENTRICITY, out.eccentricity, ECCENTRICITY);
  check.real(OmmKey::INCLINATION, out.inclination, INCLINATION);
  check.real(OmmKey::RA_OF_ASC_NODE, out.ra_of_node, ANGLE);
  check.real(OmmKey::ARG_OF_PERICENTER, out.arg_of_perigee, ANGLE);
  check.real(OmmKey::MEAN_ANOMALY, out.mean_anomaly, ANGLE);
  out.decay_rate = 0.0;
  check.optional_real(OmmKey::MEAN_MOTION_DOT, out.decay_rate);
  out.epoch_rev = 0;
  check.integer(OmmKey::REV_AT_EPOCH, out.epoch_rev, 0, false);
  return check.fault();
}

// OBJECT_NAME without trailing blanks, in code page 437; set_name cuts it to 18.
std::string record_name(const OmmSet& set) {
  std::string name = set[OmmKey::OBJECT_NAME].value_or("");
  name.erase(name.find_last_not_of(" \t\r\n") + 1);
  return utf8_to_cp437(name);
}

// The set's texts for the full-set file: each key as written, without blanks around it, the
// epoch in calendar form.
FullSet full_set_of(const OmmSet& set) {
  FullSet texts;
  for (std::size_t i = 0; i < OMM_KEY_COUNT; ++i)
    texts.texts[i] = std::string(without_blanks(set.values[i].value_or("")));
  std::string& epoch = texts[FullSetField::EPOCH];
  epoch = calendar_epoch_text(epoch).value_or("");
  return texts;
}

// False when the lists are full: the run must stop once the parser has returned, since a
// stop cannot be thrown through the C parser's frames.
bool take_set(UpdaterRun& run, const OmmSet& set, std::int16_t& count) {
  SatRecord& record = run.state.record_buffer;
  set_name(record, record_name(set));
  const std::optional<SetFault> fault = check_set(set, run.texts, record);
  write_set_constants(run);
  run.print(format_text(run.texts.nasa_set_number, {std::int64_t{count} + 1}));
  run.print(shown_from_input(name_of(record)));
  if (fault) {
    run.print(format_text(fault->text, {omm_key_name(fault->key)}));
  } else {
    if (!list_has_room(run, count)) return false;
    store_set(run, count, full_set_of(set));
    run.print(run.texts.checksum_ok);
  }
  run.print(run.texts.nasa_set_end);
  return true;
}

// The console lines of a JSON or XML document's sets, held until the document is known to
// parse, since one that does not stores nothing and says only why. Past the limit the lines
// are dropped, and the sets are taken again once the document has parsed.
class HeldConsole : public Console {
 public:
  static constexpr std::size_t LIMIT = 1u << 20;

  explicit HeldConsole(Console& console) : console_(console) {}

  void write(std::string_view text) override {
    if (dropped_) return;
    if (held_.size() + text.size() > LIMIT) {
      dropped_ = true;
      held_ = std::string();
      return;
    }
    held_ += text;
  }
  void move_cursor(int row, int column) override {
    release();
    console_.move_cursor(row, column);
  }
  void end_line() override {
    release();
    console_.end_line();
  }
  void clear_to_end_of_line() override {
    release();
    console_.clear_to_end_of_line();
  }
  void clear_screen() override {
    release();
    console_.clear_screen();
  }
  void ring_bell() override {
    release();
    console_.ring_bell();
  }
  bool dropped() const { return dropped_; }
  void release() {
    console_.write(held_);
    held_.clear();
  }

 private:
  Console& console_;
  std::string held_;
  bool dropped_ = false;
};

// Takes the sets of the file; false when the lists are full.
bool take_sets(UpdaterRun& run, std::string_view bytes, OmmForm form, ScanResult& result,
               int& count) {
  std::int16_t taken = 0;
  bool full = false;
  result = scan_omm(bytes, form, [&](const OmmSet& set) {
    full = !take_set(run, set, taken);
    return !full;
  });
  count = taken;
  return !full;
}

void print_scan_fault(UpdaterRun& run, OmmForm form, const ScanResult& result) {
  const auto at = static_cast<std::int64_t>(result.stopped_at);
  switch (result.fault) {
    case ScanFault::ROOT_NOT_OMM:
      return run.print(run.texts.omm_not_recognised);
    case ScanFault::ENTITY_DECLARED:
      return run.print(format_text(run.texts.omm_entity_declared, {at}));
    case ScanFault::NUMBER_TOO_LARGE:
      return run.print(format_text(run.texts.omm_number_too_large,
                                   {std::int64_t{result.set_number}, utf8_to_cp437(result.key)}));
    case ScanFault::NOT_WELL_FORMED:
      return run.print(format_text(run.texts.omm_not_parsed, {omm_form_name(form), at}));
    case ScanFault::NONE:
      break;
  }
}

}  // namespace

int read_omm_bulletin(UpdaterRun& run, std::string_view input_name) {
  WholeFile read = read_whole_file(run.platform.directory, input_name, OMM_FILE_LIMIT);
  if (read.too_large) {
    run.print(run.texts.omm_too_large);
    return 0;
  }
  // A file that cannot be opened or read through holds no sets: half a file would be
  // taken for a transfer cut short.
  if (read.error != 0) return 0;
  std::string& bytes = read.bytes;
  prepare_omm_bytes(bytes);
  const OmmForm form = omm_form_of(bytes);
  if (form == OmmForm::NONE) {
    run.print(run.texts.omm_not_recognised);
    return 0;
  }
  ScanResult result;
  int count = 0;
  if (form == OmmForm::CSV || form == OmmForm::KVN) {
    if (!take_sets(run, bytes, form, result, count)) fatal_stop(run);
    return count;
  }
  // One parse: the sets are taken as they come, their lines held until the end.
  const SatRecord buffer_before = run.state.record_buffer;
  HeldConsole held(run.platform.console);
  Platform held_platform{held, run.platform.directory, run.platform.clock, run.platform.memory};
  UpdaterRun held_run{run.state, run.texts, held_platform};
  const bool room = take_sets(held_run, bytes, form, result, count);
  if (!room && !held.dropped()) {
    held.release();
    fatal_stop(run);
  }
  if (result.fault != ScanFault::NONE) {
    print_scan_fault(run, form, result);
    return 0;
  }
  if (!held.dropped()) {
    held.release();
    return count;
  }
  run.state.record_buffer = buffer_before;
  if (!take_sets(run, bytes, form, result, count)) fatal_stop(run);
  return count;
}
