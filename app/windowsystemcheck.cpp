// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsystemcheck.h"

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

// Owns copies of what Qt hands a message handler, because the context's pointers may not outlive
// that call and the message is replayed later.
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

[[noreturn]] void cannotOpen(const char *russian, const char *english)
{
    std::fprintf(stderr,
                 "smekalon: не удалось открыть окно: %s.\n"
                 "smekalon: cannot open the window: %s.\n"
                 "Викторине нужен графический рабочий стол. The quiz needs a graphical desktop.\n",
                 russian, english);
    std::fflush(stderr);
    // Not exit(): Qt's application is half made, and its exit-time clean-up must not run.
    std::_Exit(1);
}

// Passes the messages held back on to the handler that was there before.
void releaseHeld()
{
    // Restored before the loop, so a message logged during the replay goes straight to the earlier
    // handler and held does not grow while it is iterated.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        previousHandler(m.type, context, m.text);
    }
    held.clear();
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt aborts once the handler returns from a fatal message, so the explanation must be printed
    // here; the messages held so far are dropped.
    if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be"))) {
        const std::string russian = "ни один дисплей не ответил (" + lookedFor + ")";
        const std::string english = "no display answered (" + lookedFor + ")";
        cannotOpen(russian.c_str(), english.c_str());
    }
    // Another fatal message also ends the process, so the held ones go out first, in their order,
    // and then this one.
    if (type == QtFatalMsg) {
        releaseHeld();
        previousHandler(type, context, text);
        return;
    }
    // The context's pointers can be null, and building a std::string from null is undefined.
    held.push_back({type, context.file ? context.file : "", context.line,
                    context.function ? context.function : "",
                    context.category ? context.category : "", text});
}

// Unset and empty values are skipped: with only WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 set, the
// result is "WAYLAND_DISPLAY=wayland-0, DISPLAY=:0".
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
    // Stops one short of the end so that argv[i + 1] is an argument; a trailing option is ignored,
    // and the last of several wins.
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
}

WindowSystemCheck::~WindowSystemCheck()
{
    // Does nothing if opened() has already run; otherwise the held messages are still delivered.
    opened();
}

void WindowSystemCheck::opened()
{
    // A second release would put previousHandler back over whatever handler had been installed
    // since.
    if (m_open)
        return;
    m_open = true;
    releaseHeld();
}
