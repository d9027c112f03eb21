// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FORMLOOK_H
#define WIN32_FORMLOOK_H

#include <windows.h>

#include <optional>

class FormControls;
class FrameSizing;

// What the quiz window draws itself, in the desktop's colours and at the form's scale: the
// background with its picture, the answer buttons, the push buttons' focus ring; the bar
// follows when the desktop's colours change.
class FormLook
{
public:
    // The push buttons are those of the layout table's places, from firstControlId on.
    FormLook(HINSTANCE instance, FormControls &controls, const FrameSizing &frame,
             int firstControlId);
    ~FormLook() = default;
    FormLook(const FormLook &) = delete;
    FormLook &operator=(const FormLook &) = delete;

    // What the window answers to a message about its drawing or its colours; nothing for any
    // other message.
    std::optional<LRESULT> onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool isPushButton(UINT_PTR id) const;

    FormControls &m_controls;
    const FrameSizing &m_frame;
    int m_firstControlId;
    // Drawn straight from the program's image: no copy of it is made.
    const BITMAPINFO *m_backdrop;
};

#endif
