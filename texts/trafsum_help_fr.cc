#include "texts/program_help.h"

// '$NAME$' is quoted as it must be typed: unquoted, the shell takes $NAME for a variable.
// Code page 437: 0x82 e-acute, 0x88 e-circumflex, 0x8A e-grave, 0x93 o-circumflex, 0x97 u-grave.
const ProgramHelp TRAFSUM_FR_HELP{
    .program_name = "trafsum-fr",
    .suite_name = "outils VOK BBS",
    .help =
        "Usage : trafsum-fr <fichier LOG> ['$NAME$'] [options]\n"
        "  Lit le LOG hebdomadaire du BBS VOK et LOGVOK.CNF dans le r\x82pertoire courant\n"
        "  et \x82" "crit un rapport par port (LOG.@, LOG.A ...) et un pour la totalit\x82\n"
        "  des ports (LOG.T). Avec '$NAME$' les rapports portent le nom du LOG\n"
        "  (VOKLOG.@ ...).\n"
        "Options (n'importe o\x97 sur la ligne de commande) :\n"
        "  --json      \x82" "crit aussi les chiffres des rapports en donn\x82" "es, <nom>.JSON\n"
        "  --html      \x82" "crit aussi une page avec graphiques, <nom>.HTML\n"
        "  --history   note la semaine dans TRAFHIST.CSV (avec --html : la tendance)\n"
        "  --help      affiche cette aide et s'arr\x88te\n"
        "  --version   affiche la version et s'arr\x88te\n"
        "\n"
        "Code de sortie : 0 quand tous les rapports sont \x82" "crits ; 1 quand un contr\x93le\n"
        "arr\x88te le programme (son message dit lequel) ; le num\x82ro d'erreur du syst\x8ame\n"
        "quand un fichier ne peut \x88tre lu ou \x82" "crit.\n"
        "Page de manuel : man trafsum-fr\n",
    .write_failed = "trafsum-fr : \x82" "criture impossible sur la sortie standard : %s\n",
};
