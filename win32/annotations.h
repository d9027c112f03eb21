// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_ANNOTATIONS_H
#define WIN32_ANNOTATIONS_H

#include <windows.h>

#include <string>
#include <vector>

class FormControls;
struct IAccPropServices;

// What screen readers are told beyond the controls' own texts, through Windows' dynamic
// annotation: the question label is a polite live region, each answer says its place, the bar
// has a name. Every annotation is cleared again before its window goes. Where the service is
// missing or refuses (as under Wine), nothing is annotated and the program goes on.
class Annotations
{
public:
    // Takes a reference to the service; null: the system's own, or none.
    explicit Annotations(IAccPropServices *services = nullptr);
    ~Annotations();
    Annotations(const Annotations &) = delete;
    Annotations &operator=(const Annotations &) = delete;

    // The quiz window's: the question is announced as it changes, each answer says its place,
    // the bar is the time.
    void annotate(const FormControls &controls);

    void markLiveRegion(HWND window);
    void setDescription(HWND window, const std::wstring &text);
    void setName(HWND window, const std::wstring &text);
    // Clears everything set, while the windows still exist.
    void clear();

    // Tells screen readers that the live region's text has changed.
    static void announce(HWND liveRegion);

private:
    struct Set
    {
        HWND window;
        GUID property;
    };
    void setText(HWND window, const GUID &property, const std::wstring &text);

    IAccPropServices *m_services = nullptr;
    std::vector<Set> m_set;
};

#endif
