#pragma once

#include "core/storage/AccFile.h"
#include "ui/main/FormVekRech.h"
#include "ui/main/MainCommands.h"

#include "support/ModalAnswerer.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>

#include <gtest/gtest.h>

// A main window started as on a first run (no settings, no data folder)
// with its clock pinned to a day of the test's choosing, and the steps every
// main-window test takes: run a command, ask whether a command is enabled
// (as the window's own changes left it), open a table, find a named child. Message
// boxes are answered by the policy; other dialogs by the dialog handler.
template <typename TWindow = TFormVekRech>
class TMainWindowFixture : public ::testing::Test
{
protected:
    explicit TMainWindowFixture(QDate today, TModalAnswerer::Policy policy = {})
        : Answerer(std::move(policy)), m_today(today)
    {
    }

    void SetUp() override
    {
        QDir(QDir::homePath() + QStringLiteral("/.config/Zandivo")).removeRecursively();
        QDir(QDir::homePath() + QStringLiteral("/Documents/Zandivo")).removeRecursively();
        ASSERT_TRUE(Window.FormCreate());
        Window.State().PinClock(QDateTime(m_today, QTime(10, 0)));
        Data = Window.State().Paths().DataDirectory;
    }

    // Writes the table as the invoice file "name" in the data folder and
    // opens it, as the manager would.
    QString Open(const TAccTable &table, const QString &name = QStringLiteral("Test"))
    {
        const QString path = Data + name + QStringLiteral(".rcc");
        WriteAccFile(path, table);
        Window.State().Acc().Open(path);
        return path;
    }

    QAction *Action(const char *name) { return Window.Commands().Action(QString::fromLatin1(name)); }

    void Trigger(const char *name) { Action(name)->trigger(); }

    bool Enabled(const char *name) { return Action(name)->isEnabled(); }

    template <typename T>
    T *Find(const char *name)
    {
        auto *w = Window.template findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Declared before the window: the window's end steps may still ask.
    TModalAnswerer Answerer;
    TWindow Window;
    QString Data;

private:
    QDate m_today;
};
