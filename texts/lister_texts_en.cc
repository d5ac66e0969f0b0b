/*
 * Supplies the English wording of the database lister as one constant table. Complete messages
 * carry the ellist prefix, while not_regular_file has neither prefix nor line end because it is a
 * reason to be set inside another message.
 */
#include "texts/lister_texts.h"

// Placeholders must keep the order and types given in the header. For database_bad_size, 300 bytes
// would be two records of 138 bytes with 24 left over, so not whole records.
const ListerTexts ENGLISH_LISTER_TEXTS{
    .unknown_option = "ellist: unknown option %s (see ellist --help)\n",
    .options_conflict = "ellist: %s cannot go with %s (see ellist --help)\n",
    .option_twice = "ellist: %s is given twice (see ellist --help)\n",
    .second_database = "ellist: one data base at most, not %s and %s (see ellist --help)\n",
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
