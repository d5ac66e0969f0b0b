/*
 * Gathers the English console texts of the log statistics program and ties them to the other
 * English tables. Code that holds this one table reaches the report, option, page, trend and help
 * texts through its pointers, so a language is chosen as a whole. The headers are needed for the
 * declarations of those tables; only their addresses are taken, so the order in which the files'
 * objects are initialized does not matter.
 */
#include "texts/option_texts.h"
#include "texts/page_texts.h"
#include "texts/program_help.h"
#include "texts/report_texts.h"
#include "texts/statistics_texts.h"
#include "texts/trend_texts.h"

// The arrays are picked by number, so entries must keep their places. The empty first error
// message fills index 0 because codes start at 1: code 2 gives the text on a file that does not
// exist. An entry of io_operations is a verb for the first %s of io_failure: index 3 gives "cannot
// write". Among history_faults, index 4 alone takes both a line and a column.
const StatisticsTexts ENGLISH_STATISTICS_TEXTS{
    .banner = "Logbook of %s VOK type BBS, Version 2.10",
    .lines_read = "Number of lines read : ",
    .number_of_ports = "  Number of ports : ",
    .extracting_port = " Extracting port ",
    .processing = " Processing : ",
    .writing_on_disk = " Writing on disk...",
    .port_recorded = "Port %s recorded (%s.%s).",
    .recording_total = " Recording the Total Log...",
    .total_recorded = "Total Log recorded (%s.T).",
    .process_successful = " Process successfull. Program terminated.",
    .others_name = "Others",
    .error_messages =
        {
            "",
            "The LOG filename is missing.",
            "The file %s does no exist.",
            "The file %s is empty.",
            "No connexions in your Log !",
            "The LOGVOK.CNF file is not in the current directory.",
            "The LOGVOK.CNF file is empty or incomplete.",
            "The datas in the %s file are incompatible. See line :",
            "There are too much call prefixes in your LOGVOK.CNF file.",
            "The file %s would be overwritten by one of its own reports. Rename it.",
            "The file %s was replaced or shortened while it was read.",
            "Another TRAFSUM run holds %s. Try again when it has ended.",
            "The lock file %s is not a plain file (a link, a folder or a FIFO). Remove it.",
        },
    .closing_lines =
        {
            " Program halted.",
            " Correct what is wrong.",
            " To run again, type : \"TRAFSUM VOKLOG.nn\", nn being the week's number.",
        },
    .io_failure = " Input/output failure: cannot %s %s: %s (error %d).",
    .io_operations = {"open", "read", "create", "write", "close", "rename"},
    .clock_ignored = "VOK_NOW ignored: it must be a number of seconds from 0 to 2147483647.",
    .history_unreadable = " The history %s cannot be read: it is kept, without this week.",
    .history_faults =
        {
            " Line %d is not UTF-8 text.",
            " Line %d is not CSV.",
            " Its first line is not the header of a history.",
            " Line %d has not as many fields as the header.",
            " Line %d holds no valid value in its column %s.",
            " It is larger than 64 MiB.",
            " Its first line is longer than 4096 bytes.",
            " Line %d is longer than 65536 bytes.",
        },
    .history_system_fault = " The system says: %s.",
    .report = &ENGLISH_REPORT_TEXTS,
    .options = &ENGLISH_OPTION_TEXTS,
    .page = &ENGLISH_PAGE_TEXTS,
    .trend = &ENGLISH_TREND_TEXTS,
    .help = &TRAFSUM_HELP,
};
