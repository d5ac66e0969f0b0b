/*
 * Holds the English texts of ellist: its help, the names that go with it and the message for a
 * failed write. Adjacent literals join into one string, so each line of the help must carry its
 * own newline.
 */
#include "texts/program_help.h"

// The meaning of exit status 1 depends on the mode: an error for a listing, but an older set found
// with --stale, where 2 is the error. The help has to keep the two cases apart for scripts that
// test the status. The %s in write_failed is the place for the cause and must stay in a reworded
// message.
const ProgramHelp ELLIST_HELP{
    .program_name = "ellist",
    .suite_name = "VOK BBS tools",
    .help =
        "Usage: ellist [DATABASE] [--stale DAYS | --tle | --omm-csv | --omm-json]\n"
        "       ellist [DATABASE] --where [--at PLACE] [--from TIME] [--only SATELLITE]\n"
        "              [--json]\n"
        "Lists the satellite data base (SATEL.DAT unless DATABASE is named), sorted\n"
        "as stored.\n"
        "\n"
        "  --stale DAYS  list only the sets older than DAYS days\n"
        "  --tle         write the sets as a three-line file (name, line 1, line 2)\n"
        "  --omm-csv     write the sets as OMM CSV\n"
        "  --omm-json    write the sets as OMM JSON\n"
        "  --where       where each satellite is: the point under it and, with --at,\n"
        "                azimuth, elevation, range and range rate\n"
        "  --at PLACE    the station: a locator (JN18du) or LAT,LON[,ALT] (degrees,\n"
        "                north and east positive; metres)\n"
        "  --from TIME   the time in UTC (2026-12-20T18:00Z), else the clock\n"
        "  --only SATELLITE  only this name or catalog number (may be repeated)\n"
        "  --json        write it as JSON\n"
        "  --help        show this text\n"
        "  --version     show the version\n"
        "\n"
        "Output goes to standard output, messages to standard error.\n"
        "Exit status: 0 after a listing or an export, 1 on an error; with --stale,\n"
        "0 when no set is older, 1 when one is, 2 on an error.\n"
        "Manual page: man ellist\n",
    .write_failed = "ellist: cannot write the output: %s\n",
};
