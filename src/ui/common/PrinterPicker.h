#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The printer a window prints on: asked for with the printer dialog, or
// with a replacement that lets a test print to a PDF, and remembered with
// its index and name so that the caller keeps it as this run's printer.
class TPrinterPicker
{
public:
    // Returns the printer set up, or nullptr when the user cancelled.
    using TChoice = std::function<std::shared_ptr<QPrinter>(QWidget *parent)>;

    // storedIndex is the stored "Index" of the printer settings.
    explicit TPrinterPicker(int storedIndex) : m_index(storedIndex) {}

    void SetChoice(TChoice choice) { m_choice = std::move(choice); }

    // Asks for the printer of one print.
    std::shared_ptr<QPrinter> Ask(QWidget *parent);

    // Whether the printer dialog chose a printer at least once; its index
    // and name (empty for the system's default).
    bool Chosen() const { return m_chosen; }
    int Index() const { return m_index; }
    QString Name() const { return m_name; }

private:
    TChoice m_choice;
    int m_index;
    bool m_chosen = false;
    QString m_name;
};
