#include "texts/trend_texts.h"

// Accents are code page 437 bytes: 0x82 e-acute, 0x85 a-grave, 0x8A e-grave.
const TrendTexts FRENCH_TREND_TEXTS{
    .heading = "Tendance des derni\x8Ares semaines",
    .intro = "Connexions et minutes de connexion de chaque semaine de l'historique %s, par le "
             "premier jour de la semaine, jusqu'\x85 la semaine de ce traitement, qui est marqu\x82"
             "e.",
    .connections = "Connexions",
    .minutes = "Minutes de connexion",
    .all_ports = "Tous les ports",
    .port = "Port %s",
    .this_week = "cette semaine",
};
