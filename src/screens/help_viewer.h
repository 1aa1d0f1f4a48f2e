#pragma once
// The help viewer: pages through the text files of the help and info folders. Hidden lines
// ("***** ") define menu links ("***** [d] file") and anchors ("***** <tag>"); a shown line
// with "(d)" in columns 4-6 makes its row a tap target of link d. Links open nested viewers,
// so ESC goes back one file and '?' leaves them all.

constexpr int help_line_size = 1024;       // lines of at most 1023 characters
constexpr int help_link_name_longest = 31;  // longer link names are ignored
constexpr int help_nesting_limit = 16;      // viewers open at once
constexpr int help_text_size = 80;          // find, highlight and goto texts

// Views the file from the line (a name may end in "#tag" to start at that anchor). With a
// caption the name is tried as it stands first; then the help folder, then the info folder.
// False when the player left with '?', true otherwise (ESC, or a file that did not open).
bool browse_help_file(const char* name, const char* caption, int line);
// The help command: the help index over a saved screen.
void cmd_help();
void lowercase_string(char* text);

// Viewers open now.
extern int help_viewer_depth;
