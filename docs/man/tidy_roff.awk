# Tidies the roff that scdoc writes, which mandoc -T lint and groff warn about: the empty
# paragraphs around each section heading (.P before and after .SH or .SS) and before the end
# of an indented block (.P then .RE: the paragraph moves after it), and its .nh before .TH,
# which .TH undoes (hyphenation back on).
function is_heading(line) { return line ~ /^\.(SH|SS)( |$)/ }
{ lines[NR] = $0 }
END {
  for (i = 1; i < NR; i++)
    if (lines[i] == ".P" && lines[i + 1] == ".RE") { lines[i] = ".RE"; lines[i + 1] = ".P" }
  hold_nh = 0
  for (i = 1; i <= NR; i++) {
    line = lines[i]
    if (line == ".nh") { hold_nh = 1; continue }
    next_line = lines[i + 1]
    if (line == ".P" && (is_heading(next_line) || next_line == ".P" || next_line == "" && i == NR ||
                         is_heading(last) || last ~ /^\.TH /))
      continue
    print line
    last = line
    if (hold_nh && line ~ /^\.TH /) { print ".nh"; hold_nh = 0 }
  }
}
