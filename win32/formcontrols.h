// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WIN32_FORMCONTROLS_H
#define WIN32_FORMCONTROLS_H

#include "formscale.h"

#include <windows.h>

#include <array>
#include <iterator>
#include <string>

// The window's controls, made from the layout table in its order, the answers first, with the
// two fonts they share at the window's density.
class FormControls
{
public:
    // Places in the layout table, after the formLayout::answerCount answers.
    static constexpr int progressIndex = 4;
    static constexpr int labelIndex = 5;
    static constexpr int startIndex = 6;
    static constexpr int stopIndex = 7;

    FormControls() = default;
    ~FormControls();
    FormControls(const FormControls &) = delete;
    FormControls &operator=(const FormControls &) = delete;

    // Identifiers run from firstId in the table's order, which is also the tab order. False
    // when Windows did not make one of them; the error is then the thread's last error.
    bool create(HWND parent, HINSTANCE instance, int firstId);
    // Every control's place, size and font at the scale, the form centred in the client area.
    void place(formLayout::Scale scale, formLayout::Size client);
    // The desktop's colours changed: the bar follows.
    void followSystemColors(WPARAM wParam, LPARAM lParam);

    HWND at(int index) const { return m_controls.at(static_cast<std::size_t>(index)); }
    HWND answer(int n) const { return at(n - 1); }
    HWND progress() const { return at(progressIndex); }
    HWND label() const { return at(labelIndex); }
    HFONT answerFont() const { return m_answerFont; }

    void setAnswerCaption(int n, const std::string &text);
    void setProgress(float value);

private:
    std::array<HWND, std::size(formLayout::controls)> m_controls{};
    HFONT m_answerFont = nullptr;
    HFONT m_labelFont = nullptr;
    formLayout::Scale m_fontScale{0, 1}; // the scale the fonts were made at
};

#endif
