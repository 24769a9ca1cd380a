/*
 * Builders for the parts a dialog is made of, each given its look and parented to the widget
 * passed, so the dialog's deletion also removes them. FormRegion uses them in this order:
 * PrepareDialog, MakeDialogHeader, MakeDialogButtons, then StackHeaderAndBody with a body that
 * holds the button row. The section label and the list setup serve panes and lists in the same
 * look.
 */
#include "ui/common/DialogParts.h"

#include "ui/common/HelpKey.h"
#include "ui/controls/ControlPicture.h"
#include "ui/controls/StandardListRow.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>

void PrepareDialog(QDialog &dialog, const QString &objectName, const QString &title, QSize clientSize)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    // The fixed size makes the dialog non-resizable. The font set on the dialog is inherited by
    // its children.
    dialog.setFixedSize(clientSize);
    dialog.setFont(QFont(QStringLiteral("Arial"), 9));
    // Without auto-fill the palette's window colour would not be painted.
    dialog.setAutoFillBackground(true);
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xE9, 0xE2));
    dialog.setPalette(pal);
    // F1 works the dialog's help button, once the dialog has one.
    InstallHelpKey(dialog);
}

void StackHeaderAndBody(QDialog &dialog, QWidget *header, QLayout *body)
{
    // Call this once per dialog, since the new layout becomes the dialog's top-level layout. With
    // zero margins the header spans the full width, and the body's own margins give the inset.
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
}

TVistaGradPanel *MakeDialogHeader(QWidget *parent, const QString &text, const QString &pictureResource)
{
    auto *header = new TVistaGradPanel(parent);
    header->setObjectName(QStringLiteral("PanelHeader"));
    header->SetGradStyle(TGradStyle::gsDEFAULT);
    header->SetStartColor(QColor(0x51, 0x71, 0x5C));
    header->SetEndColor(QColor(0x9B, 0xC1, 0xAA));
    header->SetLineColor(QColor(0x3E, 0x57, 0x46));
    header->SetButtomLine(true);
    header->SetFontColor(Qt::white);
    QFont font = header->Font();
    font.setPointSize(8);
    header->SetFont(font);
    header->SetWordBreak(true);
    header->SetCaption(text);
    // An empty resource leaves the band without a picture, which FitHeaderToText allows for.
    if (!pictureResource.isEmpty())
        header->SetPicIdle(TControlPicture::FromResource(pictureResource, 32));
    // Starts at the standard height, which FitHeaderToText may raise for longer text.
    header->setFixedHeight(41);
    return header;
}

TVistaGradLabel *MakeSectionLabel(QWidget *parent, const QString &caption, QWidget *pane)
{
    auto *label = new TVistaGradLabel(parent);
    label->SetCaption(caption);
    label->SetStartColor(QColor(0xE6, 0xE2, 0xD2));
    label->SetEndColor(QColor(0xCB, 0xC4, 0xA5));
    label->SetLineColor(QColor(0x66, 0x8E, 0x74));
    label->SetFontColor(Qt::black);
    label->SetLeftLine(true);
    label->SetRightLine(true);
    label->SetTopLine(true);
    label->setFixedHeight(20);
    // The pane may be null; then the label has no buddy and no pane is named.
    if (pane != nullptr) {
        label->SetBuddy(pane);
        pane->setAccessibleName(caption);
    }
    return label;
}

TTesselButton *MakeImageButton(QWidget *parent, const QString &objectName, const QString &pictureResource,
                               const QString &hint)
{
    auto *button = new TTesselButton(parent);
    button->setObjectName(objectName);
    // The 16-pixel picture sits in the fixed 22 × 22 button.
    button->SetPicIdle(TControlPicture::FromResource(pictureResource, 16));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFixedSize(22, 22);
    return button;
}

TTesselButton *MakeTextButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new TTesselButton(caption, parent);
    button->setObjectName(objectName);
    // Only the height is fixed; callers set the width.
    button->setFixedHeight(22);
    return button;
}

TDialogButtons MakeDialogButtons(QDialog &dialog, const QString &okCaption, std::function<void()> showHelp,
                                 const QString &helpCaption)
{
    // An empty caption gives the image help button at 22 × 22. A caption gives a text button
    // widened to 80 like OK and Cancel.
    TTesselButton *help = helpCaption.isEmpty()
                              ? MakeImageButton(&dialog, QStringLiteral("btnHelp"),
                                                QStringLiteral(":/icons/buttons/help.svg"), QStringLiteral("Hilfe"))
                              : MakeTextButton(&dialog, QStringLiteral("btnHelp"), helpCaption);
    TTesselButton *ok = MakeTextButton(&dialog, QStringLiteral("btnOK"), okCaption);
    // As default button, OK is the one Enter activates.
    ok->SetDefault(true);
    TTesselButton *cancel = MakeTextButton(&dialog, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    cancel->SetCancel(true);
    for (TTesselButton *b : {ok, cancel})
        b->setFixedWidth(80);
    if (!helpCaption.isEmpty())
        help->setFixedWidth(80);

    // The help callback is moved into the connection, with the dialog as its context, so the
    // connection ends when the dialog is deleted.
    QObject::connect(help, &QPushButton::clicked, &dialog, std::move(showHelp));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // The row is not yet placed in any layout; the caller adds it to its body.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {help, ok, cancel, row};
}

void SetUpDialogList(TVekDsgListBox &list, bool twoLines)
{
    list.SetBorderColor(QColor(0x66, 0x8E, 0x74));
    list.setFont(QFont(QStringLiteral("Arial"), 9));
    // The callback holds the list by reference, so it is only sound while the list that stores it
    // exists. Font, focus and item text are read at draw time, and index 0 is flagged as the first
    // row.
    list.SetDrawItem([&list, twoLines](QPainter &painter, const QRect &rect, int index, bool selected) {
        painter.setFont(list.font());
        DrawStandardListRow(painter, rect, {list.item(index)->text(), selected, list.hasFocus(), index == 0, twoLines});
    });
}
