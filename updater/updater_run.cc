/*
 * Drives one run that merges a satellite bulletin into the database, from the arguments to the
 * exit status. run_updater makes the shared state and turns a RunStop into its status, while
 * update fixes the order of the steps. The old list comes from the database and the new list from
 * the bulletin; both are sorted by catalog number, merged into the new list, sorted by name and
 * written out. The lock must be taken before the mode is chosen, because the stop for a missing
 * mode already deletes the temporary file.
 */
#include "updater/updater_run.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/run_stop.h"
#include "platform/text_format.h"
#include "updater/amsat_reader.h"
#include "updater/database_file.h"
#include "updater/fatal_stop.h"
#include "updater/full_set_file.h"
#include "updater/merge.h"
#include "updater/omm_reader.h"
#include "updater/options.h"
#include "updater/record_sort.h"
#include "updater/tle_reader.h"
#include "updater/updater_state.h"

namespace {

// Bytes that must still be free after a pass; a pass that leaves exactly this many ends the count
// too.
constexpr std::size_t MEMORY_RESERVE = 16000;

// Finds how many satellites the run may hold by drawing memory for one record in each of three
// lists per pass. The lists themselves are fixed arrays in UpdaterState, so only the resulting
// number is kept.
void allocate_slots(UpdaterRun& run) {
  Memory& memory = run.platform.memory;
  int counted = 0;
  for (std::size_t pass = 0; pass < MAX_SLOTS; ++pass) {
    bool obtained = memory.obtain(RECORD_SIZE);         // old_list
    // obtain stands left of the && so that it is called even after an earlier refusal: every pass
    // asks for all three slots.
    obtained = memory.obtain(RECORD_SIZE) && obtained;  // work_list
    obtained = memory.obtain(RECORD_SIZE) && obtained;  // new_list
    // Tested before the refusal, so running low ends the loop quietly; a refused slot is fatal
    // only while more than the reserve is free.
    if (memory.free_bytes() <= MEMORY_RESERVE) break;
    if (!obtained) fatal_stop(run);
    ++counted;
  }
  // One less than the passes counted: ten passes give 9, and none gives -1.
  run.state.max_satellites = counted - 1;
}

// A bulletin named like one of the files a run deletes or replaces would be lost with it:
// it is refused before anything is touched.
void refuse_own_file_as_bulletin(UpdaterRun& run, std::string_view input_name) {
  const Directory& directory = run.platform.directory;
  // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so a bare name is kept
  // whole. Folding to upper case makes satel.bak match SATEL.BAK.
  const std::string own_name = upper_ascii(input_name.substr(input_name.find_last_of('/') + 1));
  // SATEL.OMM is not in the list, so it can be given as the bulletin; update loads its sets before
  // replacing it.
  for (std::string_view file :
       {TEMP_FILE_NAME, BACKUP_FILE_NAME, BACKUP_TEMP_FILE_NAME, LOCK_FILE_NAME,
        FULL_SET_TEMP_FILE_NAME}) {
    if (own_name == file && directory.in_this_directory(input_name)) {
      run.print(format_text(run.texts.own_file_bulletin,
                            {std::string_view(shown_from_input(input_name))}));
      throw RunStop{1};
    }
  }
}

// Two runs at once would share SATEL.$$$ and rename each other's half-written file over the
// database, so a run holds SATEL.LCK from before it touches any file (even the no-valid-mode
// stop deletes SATEL.$$$) to its end.
void lock_database(UpdaterRun& run) {
  Opened<FileLock> locked = run.platform.directory.lock(LOCK_FILE_NAME);
  if (!locked.file) {
    // The lock is held elsewhere: this gets its own message, while other errors are reported with
    // a reason.
    if (locked.error == EWOULDBLOCK) {
      run.print(run.texts.database_busy);
    } else {
      // A link or a folder there is refused, not followed: the system's words for that
      // ("Too many levels of symbolic links") would mislead.
      const bool not_plain = locked.error == ELOOP || locked.error == EISDIR ||
                             locked.error == ENXIO || locked.error == NOT_REGULAR_FILE;
      const std::string reason = not_plain ? std::string(run.texts.not_regular_file)
                                           : database_failure_reason(run.texts, locked.error);
      run.print(format_text(run.texts.lock_failed, {LOCK_FILE_NAME, std::string_view(reason)}));
    }
    throw RunStop{1};
  }
  // The lock now lives as long as the state, which outlasts the catch in run_updater, so a RunStop
  // does not drop it early.
  run.state.lock = std::move(locked.file);
  run.state.owns_temp_file = true;
}

// The last line shows max_satellites, so allocate_slots must have run; until then the field is -1.
void print_usage(UpdaterRun& run) {
  const UpdaterTexts& t = run.texts;
  for (std::string_view line : {t.usage_1, t.usage_2, t.usage_3, t.usage_4, t.usage_5, t.usage_6})
    run.print(line);
  run.print(format_text(t.usage_7, {std::int64_t{run.state.max_satellites}}));
}

// Looks in both option places, so a format and a mode can be given in either order.
bool either_letter(const UpdaterOptions& options, char letter) {
  return options.option_letter_1 == letter || options.option_letter_2 == letter;
}

// The order of the table decides, not that of the arguments: /a with /n prints both lines and
// leaves NASA chosen. With no match, format_choice stays as parse_options set it.
void choose_format(UpdaterRun& run, UpdaterOptions& options) {
  const std::pair<char, BulletinFormat> formats[] = {
      {'A', BulletinFormat::AMSAT}, {'N', BulletinFormat::NASA}, {'O', BulletinFormat::OMM}};
  // Paired with formats by index, so both arrays must keep the same order.
  const std::string_view texts[] = {run.texts.amsat_format, run.texts.nasa_format,
                                    run.texts.omm_format};
  for (std::size_t i = 0; i < std::size(formats); ++i) {
    if (!either_letter(options, formats[i].first)) continue;
    options.format_choice = formats[i].second;  // the last match wins
    run.print(texts[i]);
  }
}

// Works through its table as choose_format does, so /u with /f prints both texts and ends as
// MERGE. Unlike a format, a mode is required: on return update_mode holds a value, which update
// relies on when it dereferences it.
void choose_mode(UpdaterRun& run, UpdaterOptions& options) {
  run.print(run.texts.mode_prefix);
  const std::tuple<char, UpdateMode, std::string_view> modes[] = {
      {'S', UpdateMode::BULLETIN_ONLY, run.texts.mode_s},
      {'U', UpdateMode::UPDATE_ONLY, run.texts.mode_u},
      {'F', UpdateMode::MERGE, run.texts.mode_f}};
  for (const auto& [letter, mode, text] : modes) {
    if (!either_letter(options, letter)) continue;
    options.update_mode = mode;  // the last match wins
    run.print(text);
  }
  if (!options.update_mode) {
    run.print(run.texts.no_valid_mode);
    run.platform.directory.remove(TEMP_FILE_NAME);
    throw RunStop{1};
  }
}

// Returns how many entries of new_list update should take. Having no format counts as an empty
// bulletin: the 0 sends update to the branch that leaves the files alone.
int read_bulletin(UpdaterRun& run, const UpdaterOptions& options) {
  if (!options.format_choice) return 0;
  switch (*options.format_choice) {
    case BulletinFormat::AMSAT:
      return read_amsat_bulletin(run, options.input_name);
    case BulletinFormat::NASA:
      return read_nasa_bulletin(run, options.input_name);
    case BulletinFormat::OMM:
      return read_omm_bulletin(run, options.input_name);
  }
  return 0;
}

// The parts are passed as plain integers without padding, so a time can read 9:5:30.
void print_date_and_time(UpdaterRun& run) {
  const LocalTime now = run.platform.clock.local_time();
  run.print(format_text(run.texts.date,
                        {std::int64_t{now.day}, std::int64_t{now.month}, std::int64_t{now.year}}));
  run.print(format_text(run.texts.time, {std::int64_t{now.hour}, std::int64_t{now.minute},
                                         std::int64_t{now.second}}));
}

int update(UpdaterRun& run, const std::vector<std::string>& args) {
  // Comes first because the usage text needs the capacity; a fatal stop here therefore shows no
  // banner.
  allocate_slots(run);
  UpdaterOptions options = parse_options(args);
  run.print(run.texts.banner_1);
  run.print(run.texts.banner_2);
  if (args.empty() || args.size() > 3) {
    print_usage(run);
    return 0;
  }
  // KEPS becomes KEPS.txt, while nothing.here is kept. This precedes the refusal below so that the
  // check sees the final name.
  if (options.input_name.find('.') == std::string::npos) options.input_name += ".txt";
  refuse_own_file_as_bulletin(run, options.input_name);
  lock_database(run);
  choose_format(run, options);
  choose_mode(run, options);

  std::string db_name(DB_FILE_NAME);
  const std::optional<int> loaded = load_database(run, db_name);
  const int old_count = loaded.value_or(0);  // no database: the merge starts from nothing
  if (loaded) sort_by_catalog(run, run.state.old_list, old_count);

  run.print(format_text(run.texts.bulletin_name,
                        {std::string_view(shown_from_input(options.input_name))}));

  int new_count = read_bulletin(run, options);
  if (new_count != 0) {
    sort_by_catalog(run, run.state.new_list, new_count);
    new_count = remove_duplicates(run, new_count);
    // Both lists are in catalog order by now, and new_count is the count left after
    // remove_duplicates.
    const MergeResult merged = merge_lists(run, old_count, new_count, *options.update_mode);
    sort_by_name(run, run.state.new_list, merged.merged_count);
    // Read before anything is renamed: the bulletin may be the full-set file itself.
    load_full_sets(run, db_name);
    const int written_count =
        replace_database(run, db_name, run.state.new_list, merged.merged_count);
    replace_full_sets(run, db_name, run.state.new_list, merged.merged_count);
    run.print(format_text(run.texts.result,
                          {std::int64_t{merged.updated_count}, std::int64_t{written_count}}));
  } else {
    run.print(run.texts.nothing_read);
  }
  print_date_and_time(run);
  return 0;
}

}  // namespace

int run_updater(const std::vector<std::string>& args, const UpdaterTexts& texts,
                Platform& platform) {
  // Holds three arrays of MAX_SLOTS records, so it is kept off the stack.
  auto state = std::make_unique<UpdaterState>();
  UpdaterRun run{*state, texts, platform};
  int status = 0;
  try {
    status = update(run, args);
  } catch (const RunStop& stop) {
    status = stop.exit_status;
  }
  // Reached after a normal end and after a RunStop alike, with the state and its lock still alive.
  platform.console.finish();
  return status;
}
