#include "texts/lister_texts.h"

const ListerTexts ENGLISH_LISTER_TEXTS{
    .program = "ellist",
    .help = "Usage: ellist [DATABASE] [--stale DAYS | --tle | --omm-csv | --omm-json]\n"
            "Lists the satellite data base (SATEL.DAT unless DATABASE is named), sorted as stored.\n"
            "\n"
            "  --stale DAYS  list only the sets older than DAYS days; exit status 1 when there\n"
            "                is one, 0 when there is none, 2 on an error\n"
            "  --tle         write the sets as a three-line file (name, line 1, line 2)\n"
            "  --omm-csv     write the sets as OMM CSV\n"
            "  --omm-json    write the sets as OMM JSON\n"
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
};
