#include "texts/lister_texts.h"

// Accented letters are code page 437 bytes: 0x82 e-acute, 0x8A e-grave, 0x90 E-acute,
// 0x85 a-grave, 0x88 e-circumflex.
const ListerTexts FRENCH_LISTER_TEXTS{
    .program = "elliste",
    .help = "Emploi: elliste [BASE] [--stale JOURS | --tle | --omm-csv | --omm-json]\n"
            "        elliste [BASE] --where [--at LIEU] [--from HEURE] [--only SATELLITE] [--json]\n"
            "Liste la base des satellites (SATEL.DAT si BASE n'est pas nomm\x82" "e), dans l'ordre du fichier.\n"
            "\n"
            "  --stale JOURS  seulement les jeux de plus de JOURS jours ; code de sortie 1 s'il y\n"
            "                 en a un, 0 s'il n'y en a aucun, 2 en cas d'erreur\n"
            "  --tle          \x82" "crit les jeux en fichier de trois lignes (nom, ligne 1, ligne 2)\n"
            "  --omm-csv      \x82" "crit les jeux en OMM CSV\n"
            "  --omm-json     \x82" "crit les jeux en OMM JSON\n"
            "  --where        o\x97 est chaque satellite : le point sous lui et, avec --at, son\n"
            "                 azimut, son \x82l\x82vation, sa distance et sa vitesse radiale\n"
            "  --at LIEU      la station : un locator (JN18du) ou LAT,LON[,ALT] en degr\x82s et m\x8atres\n"
            "  --from HEURE   l'heure, en UTC (2026-12-20T18:00Z) ; l'horloge par d\x82" "faut\n"
            "  --only SATELLITE  seulement les satellites de ce nom ou de ce num\x82ro catalogue\n"
            "  --json         \x82" "crit le r\x82sultat en JSON\n"
            "  --help         affiche ce texte\n"
            "  --version      affiche la version\n"
            "\n"
            "Les donn\x82" "es vont sur la sortie standard, les messages sur l'erreur standard.\n",
    .suite_name = "outils VOK BBS",
    .unknown_option = "elliste : option inconnue %s (voir elliste --help)\n",
    .options_conflict = "elliste : %s ne va pas avec %s (voir elliste --help)\n",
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
    .missing_value = "elliste : %s attend une valeur (voir elliste --help)\n",
    .sky_option_alone = "elliste : %s va avec --where ou --passes (voir elliste --help)\n",
    .bad_place = "elliste : --at attend un locator comme JN18du ou LAT,LON[,ALT], pas \"%s\"\n",
    .bad_time = "elliste : --from attend une heure UTC comme 2026-12-20T18:00Z, pas \"%s\"\n",
    .no_match = "elliste : aucun satellite %s dans la base\n",
    .where_heading = "Positions le %s UTC\n",
    .where_heading_at = "Positions le %s UTC, vues de %s\n",
    .where_columns = "Nom                 Num\x82ro    Lat.    Long. Alt. km\n",
    .where_columns_at = "Nom                 Num\x82ro    Lat.    Long. Alt. km   Az. \x90l\x82v. Dist. km   km/s\n",
    .stopped_heading = "\nMod\x8ale arr\x88t\x82 :\n",
    .stopped_decayed = "  %s (%d) : retomb\x82\n",
    .stopped_error = "  %s (%d) : erreur %d du mod\x8ale\n",
    .stopped_no_epoch = "  %s (%d) : son \x82poque n'est pas une date\n",
    .old_heading = "\n\x90l\x82ments de plus de 14 jours ou sans terme de freinage :\n",
    .old_line = "  %s (%d) : %s jours\n",
    .old_line_no_drag = "  %s (%d) : %s jours, sans terme de freinage\n",
};
