/*
 * Carries out the document menu for the selected invoice. Each command first resolves the
 * selection through SelectedUsedInvoice or SelectedKey. It may then ask for a file through the
 * replaceable m_openDialog or m_saveDialog. It runs the storage call (ImportDocu, ExportDocu,
 * LoadDocu or RemoveDocu) inside RunCommand, and RunCommand's boolean result decides the
 * follow-up, such as reloading or emptying the preview. Enabled derives the menu state: Scan and
 * Open from a usable selection, the others from whether the preview currently shows a document.
 */
#include "ui/documents/DocuCommands.h"

#include "core/documents/DocuContainer.h"
#include "core/documents/DocuTransfer.h"
#include "core/documents/PictureFiles.h"
#include "core/model/AccSelection.h"
#include "core/model/AppState.h"
#include "core/storage/AccFileStore.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/common/WaitCursor.h"
#include "ui/controls/TesselPreView.h"
#include "ui/documents/DocuPreview.h"
#include "ui/documents/FormDocuView.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

namespace {

// The fourth entry of OpenFilters, "all supported formats"; KindOfFilter shows these indices
// counting from 1.
constexpr int OpenFilterAll = 4;
// The first entry of SaveFilters, JPG.
constexpr int SaveFilterJpg = 1;

// Above this ratio the half-size picture would be enlarged on screen, so
// the preview takes the full-size one and stays sharp.
constexpr qreal HalfSizeRatioLimit = 1.0;

// The proposed name is not used for opening.
TPictureFileChoice DefaultOpenDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex,
                                     const QString &)
{
    return TPictureFileDialog::AskOpen(parent, title, filters, filterIndex);
}

TPictureFileChoice DefaultSaveDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex,
                                     const QString &proposedName)
{
    return TPictureFileDialog::AskSave(parent, title, filters, filterIndex, proposedName);
}

// Save filter 2 gives BMP and 3 gives PNG; 1 and any other index fall back to JPG.
TPictureFileKind KindOfFilter(int filterIndex)
{
    switch (filterIndex) {
    case 2:
        return TPictureFileKind::Bmp;
    case 3:
        return TPictureFileKind::Png;
    default:
        return TPictureFileKind::Jpg;
    }
}

} // namespace

// Alternating description and pattern fields separated by "|"; the patterns of one entry are
// separated by ";".
const QString TDocuCommands::OpenFilters = QStringLiteral(
    "JPG - JPG/JPEG Image|*.jpg;*.jpeg|BMP - Windows Bitmap|*.bmp|PNG - Portable Network Graphic|*.png|"
    "Alle unterstützten Formate|*.jpg;*.jpeg;*.bmp;*.png");
const QString TDocuCommands::SaveFilters = QStringLiteral(
    "JPG - JPG Image|*.jpg|BMP - Windows Bitmap|*.bmp|PNG - Portable Network Graphic|*.png");

TDocuCommands::TDocuCommands(TAppState &state, QWidget *parent, const TAccSelection &selection,
                             TTesselPreView &preview)
    : m_state(state), m_parent(parent), m_selection(selection), m_preview(preview),
      m_openDialog(&DefaultOpenDialog), m_saveDialog(&DefaultSaveDialog)
{
}

QString TDocuCommands::DocuPath() const
{
    const QString file = m_state.Acc().FileName();
    // A blank or whitespace-only invoice file name counts as none, which disables every command
    // that needs a documents file.
    return file.trimmed().isEmpty() ? QString() : CompanionPaths(file).Documents;
}

int TDocuCommands::SelectedUsedInvoice() const
{
    const int slot = m_selection.Invoice();
    // Returns −1 for no selection, a slot outside 0..MaxAccSlots−1, an unused record or no
    // documents file. The range test comes first so that Record is never indexed out of range.
    if (slot < 0 || slot >= MaxAccSlots || !m_state.Acc().Record(slot).IsUsed() || DocuPath().isEmpty())
        return -1;
    return slot;
}

QString TDocuCommands::SelectedKey() const
{
    const int slot = SelectedUsedInvoice();
    return slot < 0 ? QString() : m_state.Acc().Record(slot).AccId.Text();
}

TDocuCommands::TEnabling TDocuCommands::Enabled() const
{
    TEnabling e;
    // Scan and Open need a usable selection, while the other four only need a shown document;
    // those commands check the selection again themselves.
    e.Scan = e.Open = SelectedUsedInvoice() >= 0;
    e.View = e.Save = e.Copy = e.Delete = m_preview.PreViewOK();
    return e;
}

void TDocuCommands::ShowSelected()
{
    const QString key = SelectedKey();
    // Without a key the preview is emptied, so the previous invoice's document does not stay on
    // screen.
    if (key.isEmpty()) {
        Reset();
        return;
    }
    // A ratio of exactly 1.0 loads the half-size picture; 1.5 or 2.0 loads the full-size one.
    const TJpegScale scale = m_preview.devicePixelRatioF() > HalfSizeRatioLimit ? TJpegScale::Full : TJpegScale::Half;
    // The result is not needed: ShowDocuPreview empties the preview before loading, so a failure
    // leaves it empty.
    RunCommand(m_parent, [&] { ShowDocuPreview(DocuPath(), key, m_preview, scale); });
}

void TDocuCommands::Reset()
{
    m_preview.ResetPreView();
}

void TDocuCommands::PM_Docu_OpenClick()
{
    const QString key = SelectedKey();
    if (key.isEmpty())
        return;
    const TPictureFileChoice chosen =
        m_openDialog(m_parent, QStringLiteral("Dokument importieren..."), OpenFilters, OpenFilterAll, QString());
    // An empty path means the user cancelled.
    if (chosen.Path.isEmpty())
        return;
    // A typed name of a missing file would store a white page.
    if (!QFileInfo(chosen.Path).isFile()) {
        MessageDlg(m_parent, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(chosen.Path),
                   TMsgSymbol::Error);
        return;
    }
    const QString docuPath = DocuPath();
    const bool stored = RunCommand(m_parent, [&] {
        // The wait cursor lasts only while the import runs.
        const TWaitCursor wait;
        ImportDocu(docuPath, key, chosen.Path);
    });
    // The preview is reloaded only after a successful import, so it then shows the new document.
    if (stored)
        ShowSelected();
}

void TDocuCommands::PM_Docu_ViewClick()
{
    const int slot = SelectedUsedInvoice();
    // Viewing needs both a usable selection and a document in the preview.
    if (slot < 0 || !m_preview.PreViewOK())
        return;
    const TAccRecord &record = m_state.Acc().Record(slot);
    // The viewer's caption is the invoice name and legend on two lines.
    TFormDocuView view(DocuPath(), record.AccId.Text(), record.AccName.Text() + u'\n' + record.AccLegend.Text(),
                       m_state.Settings().PrinterIndex, m_state.Paths().HelpFile, m_parent);
    // Without a chooser set here, the viewer keeps its own printer choice.
    if (m_printerChoice)
        view.SetPrinterChoice(m_printerChoice);
    // A load failure is reported by RunCommand and ends the command before the dialog opens.
    if (!RunCommand(m_parent, [&] { view.LoadDocument(); }))
        return;
    view.exec();
    // The printer is written back to the state only when the user picked one in the viewer.
    if (view.PrinterChosen())
        m_state.ChoosePrinter(view.PrinterIndex(), view.PrinterName());
}

void TDocuCommands::PM_Docu_SaveClick()
{
    const int slot = SelectedUsedInvoice();
    if (slot < 0)
        return;
    const QString key = m_state.Acc().Record(slot).AccId.Text();
    // Proposes the invoice name as the file name with the JPG filter preselected.
    const TPictureFileChoice chosen = m_saveDialog(m_parent, QStringLiteral("Dokument speichern..."), SaveFilters,
                                                   SaveFilterJpg, m_state.Acc().Record(slot).AccName.Text());
    if (chosen.Path.isEmpty())
        return;
    // The final path follows the chosen filter's kind, and the overwrite check below runs on that
    // final path.
    const QString path = PictureSavePath(chosen.Path, KindOfFilter(chosen.FilterIndex));
    // Any answer other than Yes leaves the existing file untouched.
    if (QFileInfo::exists(path)
        && MessageDlg(m_parent,
                      QStringLiteral("Die Datei \"%1\" existiert bereits! Überschreiben?")
                          .arg(QFileInfo(path).fileName()),
                      TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    const QString docuPath = DocuPath();
    RunCommand(m_parent, [&] {
        const TWaitCursor wait;
        ExportDocu(docuPath, key, path);
    });
}

void TDocuCommands::PM_Docu_CopyClick()
{
    const QString key = SelectedKey();
    if (key.isEmpty())
        return;
    const QString docuPath = DocuPath();
    bool copied = false;
    const bool ran = RunCommand(m_parent, [&] {
        const TWaitCursor wait;
        // The clipboard always gets the full-size picture, whatever the screen ratio.
        const std::optional<QImage> document = LoadDocu(docuPath, key, TJpegScale::Full);
        // A missing document is not an error here; copied simply stays false.
        if (!document)
            return;
        QGuiApplication::clipboard()->setImage(*document);
        copied = true;
    });
    // If RunCommand failed, no further message or refresh follows.
    if (!ran)
        return;
    // The document may have gone since the preview showed it: then nothing
    // was copied and the preview says so.
    if (!copied) {
        ShowSelected();
        return;
    }
    MessageDlg(m_parent, QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert."),
               TMsgSymbol::Information);
}

void TDocuCommands::PM_Docu_DeleteClick()
{
    const QString key = SelectedKey();
    if (key.isEmpty())
        return;
    if (MessageDlg(m_parent, QStringLiteral("Soll das Dokument entfernt werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString docuPath = DocuPath();
    // The preview is emptied only after a successful removal; on failure it keeps the document.
    if (RunCommand(m_parent, [&] { RemoveDocu(docuPath, key); }))
        Reset();
}
