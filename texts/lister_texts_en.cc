#include "texts/lister_texts.h"

const ListerTexts ENGLISH_LISTER_TEXTS{
    .program = "ellist",
    .help = "Usage: ellist [DATABASE] [--stale DAYS | --tle | --omm-csv | --omm-json]\n"
            "       ellist [DATABASE] --where [--at PLACE] [--from TIME] [--only SATELLITE] [--json]\n"
            "Lists the satellite data base (SATEL.DAT unless DATABASE is named), sorted as stored.\n"
            "\n"
            "  --stale DAYS  list only the sets older than DAYS days; exit status 1 when there\n"
            "                is one, 0 when there is none, 2 on an error\n"
            "  --tle         write the sets as a three-line file (name, line 1, line 2)\n"
            "  --omm-csv     write the sets as OMM CSV\n"
            "  --omm-json    write the sets as OMM JSON\n"
            "  --where       where each satellite is: the point under it and, with --at, its\n"
            "                azimuth, elevation, range and range rate\n"
            "  --at PLACE    the station: a locator (JN18du) or LAT,LON[,ALT] in degrees and metres\n"
            "  --from TIME   the time, in UTC (2026-12-20T18:00Z); the clock by default\n"
            "  --only SATELLITE  only the satellites of this name or catalog number\n"
            "  --json        write it as JSON\n"
            "  --help        show this text\n"
            "  --version     show the version\n"
            "\n"
            "Output goes to standard output, messages to standard error.\n",
    .suite_name = "VOK BBS tools",
    .unknown_option = "ellist: unknown option %s (see ellist --help)\n",
    .options_conflict = "ellist: %s cannot go with %s (see ellist --help)\n",
    .bad_days = "ellist: --stale needs a number of days, not \"%s\"\n",
    .database_missing = "ellist: cannot open the data base %s: %s\n",
    .database_unreadable = "ellist: cannot read the data base %s: %s\n",
    .database_bad_size = "ellist: %s is not a data base: its %d bytes are not whole records of 138 bytes\n",
    .table_heading = "Name                  Catalog  Epoch (UTC)          Age (d)  Inclin.  Eccentr.  Mean motion    Rev.\n",
    .no_date = "?",
    .tle_number_too_large = "ellist: %s left out: catalog number %d is above 339999, the two-line limit\n",
    .tle_value_too_wide = "ellist: %s left out (catalog number %d): a value does not fit its two-line columns\n",
    .omm_not_written = "ellist: %s left out (catalog number %d): its epoch or a value cannot be written\n",
    .write_failed = "ellist: cannot write the output: %s\n",
    .not_regular_file = "not a regular file",
    .clock_ignored = "ellist: VOK_NOW ignored: it must be a number of seconds from 0 to 2147483647.",
    .missing_value = "ellist: %s needs a value (see ellist --help)\n",
    .sky_option_alone = "ellist: %s goes with --where or --passes (see ellist --help)\n",
    .bad_place = "ellist: --at needs a locator such as JN18du or LAT,LON[,ALT], not \"%s\"\n",
    .bad_time = "ellist: --from needs a UTC time such as 2026-12-20T18:00Z, not \"%s\"\n",
    .no_match = "ellist: no satellite %s in the data base\n",
    .where_heading = "Positions at %s UTC\n",
    .where_heading_at = "Positions at %s UTC, seen from %s\n",
    .where_columns = "Name               Catalog    Lat.     Lon. Alt. km\n",
    .where_columns_at = "Name               Catalog    Lat.     Lon. Alt. km   Az. Elev. Range km   km/s\n",
    .stopped_heading = "\nModel stopped:\n",
    .stopped_decayed = "  %s (%d): decayed\n",
    .stopped_error = "  %s (%d): model error %d\n",
    .stopped_no_epoch = "  %s (%d): its epoch is not a date\n",
    .old_heading = "\nElements more than 14 days old or without drag term:\n",
    .old_line = "  %s (%d): %s days old\n",
    .old_line_no_drag = "  %s (%d): %s days old, no drag term\n",
};
