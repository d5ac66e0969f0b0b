#include "texts/option_texts.h"

// Accents are code page 437 bytes: 0x82 is e-acute.
const OptionTexts FRENCH_OPTION_TEXTS{
    .unknown_option = "Option inconnue %s : rien n'a \x82t\x82 lu ni \x82" "crit.",
    .json_recorded = "Donn\x82" "es enregistr\x82" "es (%s.JSON).",
    .html_recorded = "Page enregistr\x82" "e (%s.HTML).",
    .history_recorded = "Historique enregistr\x82 (%s).",
};
