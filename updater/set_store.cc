/*
 * Completes a set held in record_buffer with the fields common to all sets and appends it to
 * new_list, keeping its texts for the full-set file.
 */
#include "updater/set_store.h"

#include "updater/fatal_stop.h"

void write_set_constants(UpdaterRun& run) {
  SatRecord& record = run.state.record_buffer;
  record.reserved_real = 0.0;
  record.aux_real_1 = 0.0;
  record.aux_real_2 = 0.0;
  record.aux_word = DEFAULT_AUX_WORD;
  record.update_time = static_cast<std::int32_t>(run.platform.clock.now());
}

bool list_has_room(const UpdaterRun& run, int count) { return count <= run.state.max_satellites; }

void store_set(UpdaterRun& run, std::int16_t& count, ReceivedTexts texts) {
  if (!list_has_room(run, count)) fatal_stop(run);
  const SatRecord& record = run.state.record_buffer;
  store_record(run.state.new_list, count, record);
  // A record without a key is still stored and counted; only its texts are not kept.
  if (const std::optional<SetKey> key = record_key(record))
    run.state.received_sets.add(*key, std::move(texts));
  ++count;
}
