// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsystemcheck.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What Qt would look at to choose and reach a window system, as "NAME=value" words.
std::string lookedFor;

struct HeldMessage
{
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// Qt says why a plugin it found did not load only in the debug messages of its library loader:
// the program asks for them while it opens its window, and keeps them to itself unless they were
// asked for already.
constexpr const char *libraryCategory = "qt.core.library";
bool libraryMessagesOurs = false;
std::vector<QString> loadFailures; // what the loader said of each library it could not load

constexpr const char *needsDesktop =
    "Викторине нужен графический рабочий стол. The quiz needs a graphical desktop.";

[[noreturn]] void cannotOpen(const char *russian, const char *english,
                             const char *advice = needsDesktop)
{
    std::fprintf(stderr,
                 "smekalon: не удалось открыть окно: %s.\n"
                 "smekalon: cannot open the window: %s.\n"
                 "%s\n",
                 russian, english, advice);
    std::fflush(stderr);
    // Not exit(): Qt's application is half made, and its exit-time clean-up must not run.
    std::_Exit(1);
}

// Passes the messages held back on to the handler that was there before.
void releaseHeld()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        previousHandler(m.type, context, m.text);
    }
    held.clear();
}

// What Qt said of its attempt, told apart by its own words: a plugin that reached for its
// display and found none says so before Qt reports that it could not load it; a plugin that
// is not there, or did not load, says nothing of a display.
void cannotOpenWithQtsReasons()
{
    std::string displays; // Qt's reasons, one each for the plugins that found no display
    std::string plugins;  // and for those that could not be found or loaded at all
    QString lastDisplayFailure;
    const auto add = [](std::string &to, QString reason) {
        // Qt's sentences end in a full stop of their own; the message puts its own after.
        reason = reason.trimmed();
        while (reason.endsWith(u'.'))
            reason.chop(1);
        if (!to.empty())
            to += "; ";
        to += reason.toStdString();
    };
    for (const HeldMessage &m : held) {
        if (m.text.contains(QLatin1String("could not connect to display")) ||
            m.text.contains(QLatin1String("Failed to create wl_display"))) {
            lastDisplayFailure = m.text;
        } else if (m.text.contains(QLatin1String("Could not find the Qt platform plugin")) ||
                   m.text.contains(QLatin1String("Could not load the Qt platform plugin"))) {
            if (!lastDisplayFailure.isEmpty() && m.text.contains(QLatin1String("Could not load")))
                add(displays, lastDisplayFailure);
            else
                add(plugins, m.text);
            lastDisplayFailure.clear();
        }
    }
    if (!plugins.empty()) {
        // Why a plugin that was found did not load, such as a library of its own that is missing.
        for (const QString &failure : loadFailures)
            add(plugins, failure);
        const std::string russian =
            "не удалось загрузить модуль платформы Qt (" + lookedFor + "): " + plugins;
        const std::string english =
            "the platform plugin could not be loaded (" + lookedFor + "): " + plugins;
        cannotOpen(russian.c_str(), english.c_str(),
                   "Викторине нужен исправный модуль платформы Qt. "
                   "The quiz needs a working Qt platform plugin.");
    }
    const std::string reasons = displays.empty() ? std::string() : ": " + displays;
    const std::string russian = "ни один дисплей не ответил (" + lookedFor + ")" + reasons;
    const std::string english = "no display answered (" + lookedFor + ")" + reasons;
    cannotOpen(russian.c_str(), english.c_str());
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && std::strcmp(context.category, libraryCategory) == 0) {
        // "<file>" cannot load: <the system's reason>
        const QLatin1String marker("cannot load: ");
        const qsizetype at = text.indexOf(marker);
        if (at >= 0)
            loadFailures.push_back(text.mid(at + marker.size()));
        if (libraryMessagesOurs)
            return;
    }
    if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be")))
        cannotOpenWithQtsReasons();
    if (type == QtFatalMsg) {
        releaseHeld();
        previousHandler(type, context, text);
        return;
    }
    held.push_back({type, context.file ? context.file : "", context.line,
                    context.function ? context.function : "",
                    context.category ? context.category : "", text});
}

void note(const char *name, const char *value)
{
    if (!value || !*value)
        return;
    if (!lookedFor.empty())
        lookedFor += ", ";
    lookedFor += std::string(name) + '=' + value;
}

} // namespace

WindowSystemCheck::WindowSystemCheck(int argc, char **argv)
{
    const char *platformOption = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platformOption = argv[i + 1];
    note("-platform", platformOption);
    note("QT_QPA_PLATFORM", std::getenv("QT_QPA_PLATFORM"));
    note("WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY"));
    note("DISPLAY", std::getenv("DISPLAY"));
    if (lookedFor.empty())
        cannotOpen("нет дисплея (не заданы ни WAYLAND_DISPLAY, ни DISPLAY)",
                   "no display (neither WAYLAND_DISPLAY nor DISPLAY is set)");
    previousHandler = qInstallMessageHandler(holdMessage);
    if (!QLoggingCategory(libraryCategory).isDebugEnabled()) {
        libraryMessagesOurs = true;
        QLoggingCategory::setFilterRules(QLatin1String(libraryCategory) +
                                         QLatin1String(".debug=true"));
    }
}

WindowSystemCheck::~WindowSystemCheck()
{
    opened();
}

void WindowSystemCheck::opened()
{
    if (m_open)
        return;
    m_open = true;
    if (libraryMessagesOurs) {
        QLoggingCategory::setFilterRules(QString());
        libraryMessagesOurs = false;
        loadFailures.clear();
    }
    releaseHeld();
}
