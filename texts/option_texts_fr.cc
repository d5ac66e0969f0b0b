#include "texts/option_texts.h"

// Accents are code page 437 bytes: 0x82 is e-acute, 0x88 e-circumflex, 0x97 u-grave.
const OptionTexts FRENCH_OPTION_TEXTS{
    .program_name = "trafsum-fr",
    .usage = "Usage : %s <fichier LOG> [$NAME$] [options]\n"
             "  Lit le LOG hebdomadaire du BBS VOK et LOGVOK.CNF dans le r\x82pertoire courant\n"
             "  et \x82" "crit un rapport par port (LOG.@, LOG.A ...) et un pour la totalit\x82\n"
             "  des ports (LOG.T). Avec $NAME$ les rapports portent le nom du LOG\n"
             "  (VOKLOG.@ ...).",
    .options_title = "Options (n'importe o\x97 sur la ligne de commande) :",
    .json_help = "\x82" "crit aussi les chiffres des rapports en donn\x82" "es, <nom>.JSON",
    .html_help = "\x82" "crit aussi une page avec graphiques, <nom>.HTML",
    .history_help = "note la semaine dans TRAFHIST.CSV (avec --html : la tendance)",
    .help_help = "affiche cette aide et s'arr\x88te",
    .version_help = "affiche la version et s'arr\x88te",
    .suite_name = "outils VOK BBS",
    .unknown_option = "Option inconnue %s : rien n'a \x82t\x82 lu ni \x82" "crit.",
    .json_recorded = "Donn\x82" "es enregistr\x82" "es (%s.JSON).",
    .html_recorded = "Page enregistr\x82" "e (%s.HTML).",
    .history_recorded = "Historique enregistr\x82 (%s).",
};
