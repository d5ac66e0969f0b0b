#include "texts/lister_texts.h"

// Accented letters are code page 437 bytes: 0x82 e-acute, 0x8A e-grave, 0x90 E-acute,
// 0x85 a-grave, 0x88 e-circumflex.
const ListerTexts FRENCH_LISTER_TEXTS{
    .unknown_option = "elliste : option inconnue %s (voir elliste --help)\n",
    .options_conflict = "elliste : %s ne va pas avec %s (voir elliste --help)\n",
    .option_twice = "elliste : %s est donn\x82 deux fois (voir elliste --help)\n",
    .second_database = "elliste : une seule base, pas %s et %s (voir elliste --help)\n",
    .bad_days = "elliste : --stale attend un nombre de jours, pas \"%s\"\n",
    .database_missing = "elliste : ouverture impossible de la base %s : %s\n",
    .database_unreadable = "elliste : lecture impossible de la base %s : %s\n",
    .database_bad_size = "elliste : %s n'est pas une base : ses %d octets ne sont pas des enregistrements entiers de 138 octets\n",
    .table_heading = "Nom                 Catalogue  \x90poque (UTC)         Age (j)  Inclin.  Excentr.  Mouv. moyen    R\x82v.\n",
    .no_date = "?",
    .tle_number_too_large = "elliste : %s omis : le num\x82ro catalogue %d d\x82passe 339999, la limite du format deux lignes\n",
    .tle_value_too_wide = "elliste : %s omis (num\x82ro catalogue %d) : une valeur d\x82" "borde ses colonnes du format deux lignes\n",
    .omm_not_written = "elliste : %s omis (num\x82ro catalogue %d) : son \x82poque ou une valeur ne peut \x88tre \x82" "crite\n",
    .write_failed = "elliste : \x82" "criture impossible : %s\n",
    .not_regular_file = "pas un fichier ordinaire",
    .clock_ignored = "elliste : VOK_NOW ignor\x82 : il faut un nombre de secondes de 0 \x85 2147483647.",
};
