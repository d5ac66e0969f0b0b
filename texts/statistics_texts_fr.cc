#include "texts/option_texts.h"
#include "texts/page_texts.h"
#include "texts/program_help.h"
#include "texts/report_texts.h"
#include "texts/statistics_texts.h"
#include "texts/trend_texts.h"

// Accents are code page 437 bytes: 0x82 is e-acute.
const StatisticsTexts FRENCH_STATISTICS_TEXTS{
    .banner = "Livre de bord du BBS %s type VOK , Version 2.10",
    .lines_read = "Nombre de lignes lues : ",
    .number_of_ports = "  Nombre de ports : ",
    .extracting_port = " Extraction pour le port ",
    .processing = " Traitement : ",
    .writing_on_disk = " Enregistrement sur disque.",
    .port_recorded = "Port %s enregistr\x82 (%s.%s).",
    .recording_total = "Enregistrement du total des LOGs.",
    .total_recorded = "Total des LOGs enregistr\x82 (%s.T).",
    .process_successful = "Termin\x82.",
    .others_name = "Autres",
    .error_messages =
        {
            "",
            "Il manque le nom du fichier LOG.",
            "Le Fichier %s n'existe pas.",
            "Le Fichier %s est vide.",
            "Il n'y a pas de connexions dans votre LOG !",
            "Le fichier LOGVOK.CNF est absent du repertoire courant.",
            "Le fichier LOGVOK.CNF est vide ou incomplet.",
            "Les donnees du fichier %s sont incorrectes. Voir ligne : ",
            "Il y a trop de prefixes dans votre fichier LOGVOK.CNF.",
            "Le fichier %s serait \x82" "cras\x82" " par un de ses propres rapports. Renommez-le.",
            "Le Fichier %s a \x82t\x82 remplac\x82 ou raccourci pendant la lecture.",
            "Un autre TRAFSUM tient %s. Relancez quand il aura fini.",
            "Le verrou %s n'est pas un fichier ordinaire (lien, dossier ou FIFO). Supprimez-le.",
        },
    .closing_lines =
        {
            " Programme stopp\x82.",
            " Modifiez ce qui ne va pas.",
            " Pour relancer faire : \"TRAFSUM VOKLOG.nn\" avec nn le No de la semaine.",
        },
    .io_failure = " Erreur d'entr\x82" "e/sortie (%s) sur %s : %s (erreur %d).",
    .io_operations = {"ouverture", "lecture", "cr\x82" "ation", "\x82" "criture", "fermeture",
                      "renommage"},
    .clock_ignored = "VOK_NOW ignor\x82 : il faut un nombre de secondes de 0 \x85 2147483647.",
    .history_unreadable = " L'historique %s est illisible : il est conserv\x82, sans cette semaine.",
    .history_faults =
        {
            " La ligne %d n'est pas du texte UTF-8.",
            " La ligne %d n'est pas du CSV.",
            " Sa premi\x8Are ligne n'est pas l'en-t\x88te d'un historique.",
            " La ligne %d n'a pas autant de champs que l'en-t\x88te.",
            " La ligne %d n'a pas de valeur valide dans sa colonne %s.",
            " Il d\x82passe 64 Mio.",
            " Sa premi\x8Are ligne d\x82passe 4096 octets.",
            " La ligne %d d\x82passe 65536 octets.",
        },
    .history_system_fault = " Le syst\x8Ame indique : %s.",
    .report = &FRENCH_REPORT_TEXTS,
    .options = &FRENCH_OPTION_TEXTS,
    .page = &FRENCH_PAGE_TEXTS,
    .trend = &FRENCH_TREND_TEXTS,
    .help = &TRAFSUM_FR_HELP,
};
