#include "texts/program_help.h"

// '$NAME$' is quoted as it must be typed: unquoted, the shell takes $NAME for a variable.
const ProgramHelp TRAFSUM_HELP{
    .program_name = "trafsum",
    .suite_name = "VOK BBS tools",
    .help =
        "Usage: trafsum <log file> ['$NAME$'] [options]\n"
        "  Reads the weekly log of the VOK BBS and LOGVOK.CNF in the current directory\n"
        "  and writes one report per port (LOG.@, LOG.A ...) and one over all ports\n"
        "  (LOG.T). With '$NAME$' the reports are named after the log (VOKLOG.@ ...).\n"
        "Options (anywhere on the command line):\n"
        "  --json      also write the reports' figures as data, <stem>.JSON\n"
        "  --html      also write a page with charts, <stem>.HTML\n"
        "  --history   also record the week in TRAFHIST.CSV (with --html: the trend)\n"
        "  --help      show this help and stop\n"
        "  --version   show the version and stop\n"
        "\n"
        "Exit status: 0 when every report is written; 1 when a check stops the run\n"
        "(its message tells which); the system's error number when a file cannot be\n"
        "read or written.\n"
        "Manual page: man trafsum\n",
    .write_failed = "trafsum: cannot write to standard output: %s\n",
};
