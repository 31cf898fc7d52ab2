#pragma once

#include <QString>

// The state the program ends with: both windows' scenes with the aids, the zoom and a language
// the user chose, in the user's configuration. It is read back only when asked for; the program
// always starts afresh.

// From now on the state is written whenever the program ends, however it is ended.
void keepLastSceneAtEnd();
// Writes the state now; what went wrong, in one line, or nothing. At the end the line goes to
// standard error, and into a box where there is a screen to show one on.
QString saveLastScene();
// Opens both windows' scenes, the aids (those of the converging scene, for both) and the zoom as
// the program last ended with them (the diverging window's scene without showing that window).
// Nothing stored, a file that cannot be read (and why), or something that is not a good state is
// reported in a box and changes nothing.
bool restoreLastScene();
// The file the state is kept in.
QString lastSceneFile();
