#include "texts/program_help.h"

// Code page 437: 0x82 e-acute, 0x85 a-grave, 0x88 e-circumflex, 0x8A e-grave.
const ProgramHelp ELFUSION_HELP{
    .program_name = "elfusion",
    .suite_name = "outils VOK BBS",
    .help =
        "Emploi : elfusion [FICHIER[.txt]] [/OPTION] [/OPTION]\n"
        "Fusionne un bulletin de param\x8atres orbitaux de satellites dans la base\n"
        "SATEL.DAT du dossier courant ; l'ancienne base est gard\x82" "e sous SATEL.BAK.\n"
        "\n"
        "Options de lecture :\n"
        "  /a   bulletin AMSAT d\x82taill\x82 (d\x82" "faut)\n"
        "  /n   format NASA \x85 deux lignes\n"
        "  /o   jeux d'\x82l\x82ments OMM (CSV, JSON, XML ou KVN)\n"
        "Options de mise \x85 jour :\n"
        "  /f   fusion avec les anciennes donn\x82" "es (d\x82" "faut)\n"
        "  /u   mise \x85 jour des seuls satellites d\x82j\x85 dans la base\n"
        "  /s   garder seulement les satellites du bulletin\n"
        "\n"
        "Un FICHIER sans point re\x87oit .txt ; les noms sont trouv\x82s en toute casse.\n"
        "Sans argument, le programme affiche son en-t\x88te et son mode d'emploi.\n"
        "  --help      affiche cette aide\n"
        "  --version   affiche la version\n"
        "\n"
        "Code de sortie : 0 apr\x8as une ex\x82" "cution (m\x88me sans mise \x85 jour), 1 sur erreur.\n"
        "Page de manuel : man elfusion\n",
    .write_failed = "elfusion : \x82" "criture impossible sur la sortie standard : %s\n",
};
