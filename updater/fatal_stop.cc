/*
 * Ends a run by exception, deleting the temporary file only if this run owns it, and copies
 * records into lists.
 */
#include "updater/fatal_stop.h"

#include "platform/run_stop.h"

void fatal_stop(UpdaterRun& run) {
  if (run.state.owns_temp_file) run.platform.directory.remove(TEMP_FILE_NAME);
  run.print(run.texts.fatal_1);
  run.print(run.texts.fatal_2);
  throw RunStop{1};
}

void store_record(RecordList& list, int index, const SatRecord& record) {
  list.at(static_cast<std::size_t>(index)) = record;
}
