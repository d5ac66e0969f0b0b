#pragma once

#include <functional>
#include <string>
#include <string_view>

class OutputFile;
struct StatisticsRun;

// Writes `content` as the file `name` through `name` + ".$$$", renamed once over the
// spelling of `name` on disk, so that `name` holds the old file or the whole new one, never
// a part, whenever the run stops. Not synced: the page and the data are made anew from the
// log by the next run, and waiting for the disk cost more than making them. A failure
// removes the temporary file and ends the run through the I/O failure stop, naming `name`.
void write_whole_file(StatisticsRun& run, std::string_view name, std::string_view content);
// The same for content handed to the file as it is made by `write` (0, or the errno of a
// failed write).
void write_whole_file(StatisticsRun& run, std::string_view name,
                      const std::function<int(OutputFile&)>& write);

// The temporary name: its extension is longer than a log's can be, so it is never the log.
std::string temporary_name_of(std::string_view name);
