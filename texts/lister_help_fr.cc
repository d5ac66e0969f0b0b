#include "texts/program_help.h"

// Code page 437: 0x82 e-acute, 0x8A e-grave, 0x97 u-grave.
const ProgramHelp ELLISTE_HELP{
    .program_name = "elliste",
    .suite_name = "outils VOK BBS",
    .help =
        "Emploi : elliste [BASE] [--stale JOURS | --tle | --omm-csv | --omm-json]\n"
        "         elliste [BASE] --where [--at LIEU] [--from HEURE] [--only SATELLITE]\n"
        "                 [--json]\n"
        "Liste la base des satellites (SATEL.DAT si BASE n'est pas nomm\x82" "e), dans\n"
        "l'ordre du fichier.\n"
        "\n"
        "  --stale JOURS  seulement les jeux de plus de JOURS jours\n"
        "  --tle          \x82" "crit les jeux en trois lignes (nom, ligne 1, ligne 2)\n"
        "  --omm-csv      \x82" "crit les jeux en OMM CSV\n"
        "  --omm-json     \x82" "crit les jeux en OMM JSON\n"
        "  --where        o\x97 est chaque satellite : le point sous lui et, avec --at,\n"
        "                 azimut, \x82l\x82vation, distance et vitesse radiale\n"
        "  --at LIEU      la station : un locator (JN18du) ou LAT,LON[,ALT] (degr\x82s,\n"
        "                 nord et est positifs ; m\x8atres)\n"
        "  --from HEURE   l'heure en UTC (2026-12-20T18:00Z), sinon l'horloge\n"
        "  --only SATELLITE  seulement ce nom ou ce num\x82ro catalogue (r\x82p\x82table)\n"
        "  --json         \x82" "crit le r\x82sultat en JSON\n"
        "  --help         affiche ce texte\n"
        "  --version      affiche la version\n"
        "\n"
        "Les donn\x82" "es vont sur la sortie standard, les messages sur l'erreur standard.\n"
        "Code de sortie : 0 apr\x8as une liste ou un export, 1 sur une erreur ; avec\n"
        "--stale, 0 sans jeu plus ancien, 1 s'il y en a un, 2 sur une erreur.\n"
        "Page de manuel : man elliste\n",
    .write_failed = "elliste : \x82" "criture impossible : %s\n",
};
