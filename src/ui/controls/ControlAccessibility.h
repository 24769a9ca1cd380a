#pragma once

class QLabel;
class QWidget;

// Registers, once per run, how assistive tools see the painted controls
// whose kind a plain QWidget does not tell: the tab strip as a page-tab
// list with page tabs, the group box as a grouping. Every such control
// calls this from its constructor.
void InstallControlAccessibility();

// Makes the label the buddy of the control, as QLabel::setBuddy does. An
// editable combo box's text field, where the focus and a screen reader
// land, also takes the label's text as its name: Qt names only the combo
// box itself by its label.
void SetLabelBuddy(QLabel *label, QWidget *buddy);
