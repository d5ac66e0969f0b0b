/*
 * English wording of the option messages; none of them carries a line end.
 */
#include "texts/option_texts.h"

const OptionTexts ENGLISH_OPTION_TEXTS{
    .unknown_option = "Unknown option %s: nothing was read or written.",
    .json_recorded = "Data recorded (%s.JSON).",
    .html_recorded = "Page recorded (%s.HTML).",
    .history_recorded = "History recorded (%s).",
};
