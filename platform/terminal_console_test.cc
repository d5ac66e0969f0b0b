/*
 * Checks the exact bytes a TerminalConsole leaves on its stream, in plain mode and with escape
 * sequences, and that a failed write is remembered. The helper runs a drawing function against a
 * temporary file, finishes the console and reads the file back. One drawing is shared by the code
 * page 437 and UTF-8 checks of plain mode; the other cases draw their own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal_console.h"

namespace {

// Everything a console wrote to its stream by the end of a run.
template <class Draw>
std::string written(bool is_terminal, bool utf8, Draw draw) {
  std::FILE* stream = std::tmpfile();
  std::string out;
  {
    TerminalConsole console(stream, is_terminal, utf8);
    draw(console);
    console.finish();
    EXPECT_EQ(console.failure(), 0);
  }
  // The console has flushed in finish(), so the file is complete; reading starts again from its
  // beginning.
  std::rewind(stream);
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) out += static_cast<char>(c);
  std::fclose(stream);
  return out;
}

// Takes the base class, so it uses just the operations that all consoles share.
void draw_progress(Console& console) {
  // Must not show up in the result: clear_screen() drops the rows gathered so far.
  console.write("old text");
  console.clear_screen();
  console.write("Logbook of N0CALL");
  console.end_line();
  // A row of blanks alone counts as empty and gives no line.
  console.write(" ");
  console.end_line();
  console.move_cursor(4, 1);
  console.write("Number of lines read : ");
  // The label fills columns 1 to 23, so column 24 is padded with a blank; with the label's own
  // last blank that makes two before the number.
  console.move_cursor(4, 25);
  console.write("20 ");
  console.move_cursor(4, 25);
  // Longer than the "20 " it covers, so the row grows.
  console.write("25  ports : 1");
  console.end_line();
  console.move_cursor(6, 1);
  console.write(" Extracting port VHF");
  // Clearing from column 1 empties the row; without it, the end of a longer old text would stay
  // behind the new one.
  console.move_cursor(6, 1);
  console.clear_to_end_of_line();
  console.write("Port VHF enregistr\x82 (LOG.@).");
  console.move_cursor(8, 1);
  console.write(" Termin\x82.");
  console.ring_bell();
  console.clear_to_end_of_line();
}

}  // namespace

TEST(TerminalConsole, PlainLinesWhenNotATerminal) {
  // One line per row that holds text, top to bottom: no escape sequence, no bell.
  EXPECT_EQ(written(false, false, draw_progress),
            "Logbook of N0CALL\n"
            "Number of lines read :  25  ports : 1\n"
            "Port VHF enregistr\x82 (LOG.@).\n"
            " Termin\x82.\n");
  EXPECT_NE(written(false, true, draw_progress).find("\nPort VHF enregistr\xC3\xA9 (LOG.@).\n"),
            std::string::npos);
  // Text that runs past a shorter earlier text on its row overwrites only what it covers.
  EXPECT_EQ(written(false, false,
                    [](Console& c) {
                      c.write("Processing : 10 / 25");
                      c.move_cursor(1, 14);
                      // Eight characters from column 14 of a 20-character row: seven are replaced
                      // and the row grows to 21.
                      c.write(" 25 / 25");
                      c.end_line();
                      c.write(" error line");
                      c.end_line();
                    }),
            "Processing :  25 / 25\n error line\n");
}

TEST(TerminalConsole, AnsiSequencesOnATerminal) {
  EXPECT_EQ(written(true, false,
                    [](Console& c) {
                      c.clear_screen();
                      c.write("A");
                      c.end_line();
                      c.move_cursor(8, 15);
                      c.write("9 / 9");
                      c.move_cursor(6, 1);
                      c.clear_to_end_of_line();
                      // Leaves the cursor in column 2, and the bell does not move it, so finish()
                      // adds the last "\r\n".
                      c.write("\x82");
                      c.ring_bell();
                    }),
            "\x1b[2J\x1b[HA\r\n\x1b[8;15H9 / 9\x1b[6;1H\x1b[K\x82\a\r\n");
  EXPECT_EQ(written(true, true,
                    [](Console& c) {
                      c.write("n\xF8");
                      // The line is closed already, so finish() adds no second line end.
                      c.end_line();
                    }),
            "n\xC2\xB0\r\n");
}

TEST(TerminalConsole, KeepsTheFirstWriteFailure) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  TerminalConsole console(full, false, false);
  console.write("text");
  // In plain mode the text stays in memory until here, so this is where the device refuses it.
  console.finish();
  EXPECT_EQ(console.failure(), ENOSPC);
  std::fclose(full);
}
