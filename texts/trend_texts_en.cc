/*
 * Supplies the English words of the trend section. Adjacent literals in intro join into one, hence
 * the blank ending the first.
 */
#include "texts/trend_texts.h"

const TrendTexts ENGLISH_TREND_TEXTS{
    .heading = "Trend of the last weeks",
    .intro = "Connections and connection minutes of each week of the history %s, by the week's "
             "first day, up to this run's week, which is marked.",
    .connections = "Connections",
    .minutes = "Connection minutes",
    .all_ports = "All ports",
    .port = "Port %s",
    .this_week = "this week",
};
