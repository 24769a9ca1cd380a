#pragma once

class QTranslator;

// Loads Qt's own German texts (dialogs, command-line help) into translator
// and installs it; a missing translation leaves Qt's English texts.
// The translator must outlive its use.
void InstallGermanQtTexts(QTranslator &translator);
