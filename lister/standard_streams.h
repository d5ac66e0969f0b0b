#pragma once

#include "lister/lister_run.h"
#include "texts/lister_texts.h"

// Writes a run's output to standard output and its messages to standard error (code page 437
// texts as UTF-8 on a UTF-8 locale) and returns the exit status; a standard output that
// cannot be written is an error of its own.
int write_lister_output(const ListerOutput& output, const ListerTexts& texts);
