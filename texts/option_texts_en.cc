#include "texts/option_texts.h"

const OptionTexts ENGLISH_OPTION_TEXTS{
    .program_name = "trafsum",
    .usage = "Usage: %s <log file> [$NAME$] [options]\n"
             "  Reads the weekly log of the VOK BBS and LOGVOK.CNF in the current directory\n"
             "  and writes one report per port (LOG.@, LOG.A ...) and one over all ports\n"
             "  (LOG.T). With $NAME$ the reports are named after the log (VOKLOG.@ ...).",
    .options_title = "Options (anywhere on the command line):",
    .json_help = "also write the reports' figures as data, <stem>.JSON",
    .html_help = "also write a page with charts, <stem>.HTML",
    .history_help = "also record the week in TRAFHIST.CSV (with --html: the trend)",
    .help_help = "show this help and stop",
    .version_help = "show the version and stop",
    .suite_name = "VOK BBS tools",
    .unknown_option = "Unknown option %s: nothing was read or written.",
    .json_recorded = "Data recorded (%s.JSON).",
    .html_recorded = "Page recorded (%s.HTML).",
    .history_recorded = "History recorded (%s).",
};
