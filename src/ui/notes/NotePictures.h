#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QString>

// The pictures of the pin board, drawn in code so that they are sharp at
// every device pixel ratio. Each picture has the logical size named below
// and a transparent background where the board shows through.

inline constexpr int NoteEdgeSize = 19;
inline constexpr int NotePinSize = 16;
inline constexpr int PinBoxPinSize = 15;

// The board colour: pixels of a note in this colour show the board.
inline constexpr QRgb PinBoardColor = 0xFFF1EFE7;

// Pins 1 to 4: green, orange, blue, red; an invalid colour otherwise.
QColor PinColor(int pin);
// "grün", "orange", "blau", "rot"; empty for a pin without picture.
QString PinColorName(int pin);

// The folded upper-left corner of a note (NoteEdge1, hover NoteEdge2): the
// triangle above the fold in the board colour, the flap below it.
QImage NoteEdgePicture(bool hover, qreal dpr);

// The pin head of a note (NotePin1 … NotePin4); a null image for any other
// pin number, which draws no pin.
QImage NotePinPicture(int pin, qreal dpr);

// The smaller pin head of the pin box's buttons (PinBoxPin1 … PinBoxPin4).
QImage PinBoxPinPicture(int pin, qreal dpr);

// The grabbing hand over a note: 32 × 32 with its hot spot at (15, 17).
QCursor NoteCursor(qreal dpr);
