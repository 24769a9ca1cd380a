#pragma once

#include <QIcon>

// The program's window icon, from the picture sizes kept as PNG beside the
// scalable original. Read with Qt's built-in PNG reader alone, it needs
// neither the SVG module, nor a picture plug-in, nor a rendering before the
// first window is mapped, and offers the sizes a window manager asks for.
QIcon ProgramIcon();
