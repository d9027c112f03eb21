// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef QUIZ_DISMISSGUARD_H
#define QUIZ_DISMISSGUARD_H

#include <cstdint>
#include <vector>

// Whether a box of the quiz takes a key or a mouse button. A pupil's quick double tap on the
// last answer, or a press already on its way as the time runs out, would otherwise land on the
// box that has just opened and close it unread. So a box takes nothing that could dismiss it
// within the desktop's double-click time of its appearing, the rule the answers follow for a
// click series, nor the repeats and the release of a key or button that went down before (or
// was refused): only a press it took can end in a click. A key it took repeats as in any box.
class DismissGuard
{
public:
    enum class Phase {
        Down,   // a key or button pressed (a double click's second press too)
        Repeat, // a held key's automatic repeat; each half of one sent as a release and a press
        Up,     // released
    };
    struct Input
    {
        int id; // names the key or button; the front end keeps keys and buttons apart
        Phase phase;
        std::uint32_t milliseconds; // on the clock opened was read from; it wraps
        bool dismisses = true;      // it could accept or cancel the box: a letter typed does not
        // The window system's own time of a key's press or release; 0 where it gives none. The
        // X server sends each repeat of a held key as a release and a press at one time, which
        // a busy program often gets unmarked: a press at the time of the same key's last
        // release is taken for the repeat it is.
        std::uint64_t stamp = 0;
    };

    // openedMilliseconds: when the box appeared; holdMilliseconds: the double-click time.
    DismissGuard(std::uint32_t openedMilliseconds, std::uint32_t holdMilliseconds);

    // True: the box handles the input as it would without the guard. False: it is dropped.
    bool takes(const Input &input);

private:
    std::uint32_t m_opened;
    std::uint32_t m_hold;
    std::vector<int> m_down; // the keys and buttons whose press the box took
    struct Release
    {
        int id = 0;
        std::uint64_t stamp = 0;
        bool taken = false;
    } m_lastRelease; // the last key released, so that the press of its repeat follows it
};

#endif
