#pragma once

#include <stdexcept>

class QPainter;
class QPrinter;
class QString;

// A print job that could not be started, with the German reason the
// general error report shows.
class EPrintError : public std::runtime_error
{
public:
    explicit EPrintError(const QString &message);
};

// Starts the painter on the printer. When the printer cannot be opened (a
// queue that vanished, a PDF file that cannot be written), throws
// EPrintError naming the printer and, where known, the reason.
void BeginPrintJob(QPainter &painter, QPrinter &printer);
