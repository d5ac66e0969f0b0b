/*
 * Holds what elmerge shows for --help and --version, and its message when that output cannot be
 * written. The help is one string built from adjacent literals, so each line needs its own line
 * feed.
 */
#include "texts/program_help.h"

// program_help_test.cc holds this text to its form: lines of at most 80 bytes without tabs, one
// starting with "Exit status: 0", and a last line ending with program_name.
const ProgramHelp ELMERGE_HELP{
    .program_name = "elmerge",
    .suite_name = "VOK BBS tools",
    .help =
        "Usage: elmerge [FILE[.txt]] [/OPTION] [/OPTION]\n"
        "Merges a bulletin of satellite orbital elements into the database SATEL.DAT\n"
        "of the current directory, keeping the previous database as SATEL.BAK.\n"
        "\n"
        "Reading options:\n"
        "  /a   AMSAT verbose bulletin (default)\n"
        "  /n   NASA two-line elements\n"
        "  /o   OMM element sets (CSV, JSON, XML or KVN)\n"
        "Update options:\n"
        "  /f   merge the new sets with the database (default)\n"
        "  /u   update only satellites already in the database\n"
        "  /s   keep only the satellites of the bulletin\n"
        "\n"
        "A FILE without a dot gets .txt; names are found in any letter case.\n"
        "Without arguments the program shows its banner and usage.\n"
        "  --help      show this help\n"
        "  --version   show the version\n"
        "\n"
        "Exit status: 0 after a run (also when nothing was updated), 1 on an error.\n"
        "Manual page: man elmerge\n",
    .write_failed = "elmerge: cannot write to standard output: %s\n",
};
