/*
 * Extends Qt's own file dialog with a fixed-size preview of the highlighted picture, and takes
 * filters written as "Name|patterns" pairs. The constructor converts the filters with
 * DialogFilters, preselects the numbered filter, puts the preview label into the dialog's grid
 * layout and connects currentChanged to ShowPreview. AskOpen and AskSave each build a dialog, run
 * it modally and return the first selected path together with ChosenFilterIndex. When the user
 * cancels, they return an empty choice.
 */
#include "ui/documents/PictureFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>

namespace {

constexpr int PreviewSide = 160;

} // namespace

TPictureFileDialog::TPictureFileDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex)
    : QFileDialog(parent, title), m_filters(DialogFilters(filters)), m_preview(new QLabel(this))
{
    setObjectName(QStringLiteral("PictureFileDialog"));
    // Qt's own dialog: only it has room for the preview.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setNameFilters(m_filters);
    // An index of 0 or one past the list leaves Qt's default filter selected.
    if (filterIndex >= 1 && filterIndex <= m_filters.size())
        selectNameFilter(m_filters.at(filterIndex - 1));

    m_preview->setObjectName(QStringLiteral("PicturePreview"));
    m_preview->setAccessibleName(QStringLiteral("Vorschau"));
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The label only appears when the layout is a grid. It goes into row 1 of a new column to the
    // right of the existing ones.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 1, grid->columnCount(), Qt::AlignTop);
    connect(this, &QFileDialog::currentChanged, this, &TPictureFileDialog::ShowPreview);
}

QStringList TPictureFileDialog::DialogFilters(const QString &filters)
{
    const QStringList parts = filters.split(QLatin1Char('|'));
    QStringList result;
    // The parts are read in name/pattern pairs. For example, "Bilder|*.jpg;*.png|Alle|*.*" gives
    // "Bilder (*.jpg *.png)" and "Alle (*.*)"; a trailing name without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    return result;
}

int TPictureFileDialog::ChosenFilterIndex() const
{
    const qsizetype index = m_filters.indexOf(selectedNameFilter());
    // A filter that is not in the list counts as the first one, so the result is never below 1.
    return index < 0 ? 1 : static_cast<int>(index) + 1;
}

void TPictureFileDialog::ShowPreview(const QString &path)
{
    // The label is cleared first, so a folder or a file that cannot be read leaves the preview
    // empty.
    m_preview->clear();
    // Only regular files: reading a FIFO or a device would block the dialog.
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // size() reads only the header; an invalid size means the file is not a picture the reader
    // understands.
    const QSize size = reader.size();
    if (!size.isValid())
        return;
    const qreal ratio = m_preview->devicePixelRatioF();
    // The side is in device pixels, with 4 pixels left for the frame. At a ratio of 2 it is (160 -
    // 4) * 2 = 312.
    const int side = static_cast<int>((PreviewSide - 4) * ratio);
    // For example, 4000x3000 at a ratio of 1 is read as 156x117. expandedTo keeps a very thin
    // picture, such as 10000x10, from rounding to a zero height.
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    // With the ratio set, the pixmap takes at most 156 logical pixels and stays sharp on
    // high-density screens.
    picture.setDevicePixelRatio(ratio);
    m_preview->setPixmap(QPixmap::fromImage(picture));
}

TPictureFileChoice TPictureFileDialog::AskOpen(QWidget *parent, const QString &title, const QString &filters,
                                               int filterIndex)
{
    TPictureFileDialog dialog(parent, title, filters, filterIndex);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancel returns a TPictureFileChoice with an empty Path and FilterIndex 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.ChosenFilterIndex()};
}

TPictureFileChoice TPictureFileDialog::AskSave(QWidget *parent, const QString &title, const QString &filters,
                                               int filterIndex, const QString &proposedName)
{
    TPictureFileDialog dialog(parent, title, filters, filterIndex);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command asks about an existing file once the extension is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // When no documents folder is known, the dialog keeps Qt's default directory.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // An invoice name may hold a slash, which would name a folder.
    QString name = proposedName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.ChosenFilterIndex()};
}
