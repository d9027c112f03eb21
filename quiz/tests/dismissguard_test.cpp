// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dismissguard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Phase = DismissGuard::Phase;

// Feeds made-up sequences of key and mouse input to a DismissGuard and compares its verdict on
// each input with the expected one. The guard is given the moment its box opened and the
// double-click time, and all times are plain numbers, so no clock or window is involved. Each row
// gets a guard of its own through taken(), while the inputs within a row share it and must stay in
// order, because the verdict on a repeat or a release depends on the press before it.
constexpr int space = 1;
constexpr int enter = 2;
constexpr int letter = 3;
constexpr int backspace = 4;
// Differs from the key numbers above, so a mouse press is never paired with a key's release.
constexpr int mouse = -1;

// Which of the inputs the box takes, fed in order to a guard of a box that opened at 1000 ms
// with a double-click time of 400 ms.
std::vector<bool> taken(const std::vector<DismissGuard::Input> &inputs, std::uint32_t opened = 1000)
{
    // With the default opening time, a press that could dismiss the box is taken from 1000 + 400 =
    // 1400 ms on.
    DismissGuard guard(opened, 400);
    std::vector<bool> verdicts;
    verdicts.reserve(inputs.size());
    for (const DismissGuard::Input &input : inputs)
        verdicts.push_back(guard.takes(input));
    return verdicts;
}

// The limit itself counts as late enough: a press at 1399 is refused, one at 1400 taken. Repeats
// and the release share the fate of their press, whatever their own time, so Enter refused at 1100
// is still refused when it comes up at 1600. If the guard saw no press, as with a key already held
// when the box opened, they are refused too.
TEST(DismissGuard, TakesNothingThatBeganBeforeTheBoxOrWithinTheDoubleClickTime)
{
    // A fifth value is the window system's time, which exposes unmarked repeats: a release and a
    // press of the same key with the same such time are one held key. Enter refused at 1100 comes
    // up at 1760 and goes down at 1761, both stamped 760, and stays refused although the limit has
    // passed. Stamps of 200 and 500 make a new press, which is taken, and so does another key at
    // an equal stamp.
    const struct
    {
        const char *what;
        // A false fourth value marks typing into the prompt, which is taken at once: a letter at
        // 1010 goes through, while Enter at 1100 must wait. A letter held from before the prompt
        // is refused all the same.
        std::vector<DismissGuard::Input> inputs;
        // One verdict for each input, in the same order.
        std::vector<bool> verdicts;
        // Rows may leave this out. The last one opens 256 ms before the 32-bit clock wraps: a
        // press at 0x50 is then 256 + 80 = 336 ms after opening and refused, one at 0x200 is 256 +
        // 512 = 768 ms after and taken.
        std::uint32_t opened = 1000;
    } cases[] = {
        {"a double tap's second press, 50 ms after the box appeared",
         {{space, Phase::Down, 1050}, {space, Phase::Up, 1100}},
         {false, false}},
        {"a press just within the double-click time",
         {{enter, Phase::Down, 1399}, {enter, Phase::Up, 1450}},
         {false, false}},
        {"a press at the double-click time, and one later",
         {{space, Phase::Down, 1400}, {space, Phase::Up, 1450}, {enter, Phase::Down, 3000}},
         {true, true, true}},
        {"the release of a key that went down before the box, after the time",
         {{space, Phase::Up, 1600}},
         {false}},
        {"a key held from before the box: its repeats and release",
         {{space, Phase::Repeat, 1200}, {space, Phase::Repeat, 1500}, {space, Phase::Up, 1700}},
         {false, false, false}},
        {"a refused press held past the time: its repeats and release too",
         {{enter, Phase::Down, 1100}, {enter, Phase::Repeat, 1500}, {enter, Phase::Up, 1600}},
         {false, false, false}},
        {"a press taken: its repeats and release taken",
         {{enter, Phase::Down, 1500}, {enter, Phase::Repeat, 1600}, {enter, Phase::Up, 1700}},
         {true, true, true}},
        {"a press stamped before the box appeared, delivered after the time",
         {{mouse, Phase::Down, 990}, {mouse, Phase::Up, 1500}},
         {false, false}},
        {"a double click on the box: both presses and both releases",
         {{mouse, Phase::Down, 1020},
          {mouse, Phase::Up, 1080},
          {mouse, Phase::Down, 1150},
          {mouse, Phase::Up, 1210}},
         {false, false, false, false}},
        {"a click after the time, its double click's second press too",
         {{mouse, Phase::Down, 1500},
          {mouse, Phase::Up, 1550},
          {mouse, Phase::Down, 1600},
          {mouse, Phase::Up, 1650}},
         {true, true, true, true}},
        {"keys are told apart: one taken, the other held from before",
         {{enter, Phase::Down, 1500}, {space, Phase::Up, 1550}, {enter, Phase::Up, 1560}},
         {true, false, true}},
        {"typing into the prompt at once, Enter only after the time",
         {{letter, Phase::Down, 1010, false},
          {letter, Phase::Up, 1050, false},
          {enter, Phase::Down, 1100},
          {enter, Phase::Up, 1150},
          {enter, Phase::Down, 1450},
          {enter, Phase::Up, 1500}},
         {true, true, false, false, true, true}},
        {"a letter held from before the prompt repeats nothing into it",
         {{letter, Phase::Repeat, 1100, false}, {letter, Phase::Up, 1200, false}},
         {false, false}},
        {"a key typed into the prompt and held: both halves of each repeat, and its release",
         {{backspace, Phase::Down, 1010, false, 10},
          {backspace, Phase::Repeat, 1670, false, 670},
          {backspace, Phase::Repeat, 1670, false, 670},
          {backspace, Phase::Repeat, 1710, false, 710},
          {backspace, Phase::Repeat, 1710, false, 710},
          {backspace, Phase::Up, 1800, false, 800}},
         {true, true, true, true, true, true}},
        {"its repeats unmarked: a release, and a press at the release's time",
         {{backspace, Phase::Down, 1010, false, 10},
          {backspace, Phase::Up, 1670, false, 670},
          {backspace, Phase::Down, 1671, false, 670},
          {backspace, Phase::Up, 1710, false, 710},
          {backspace, Phase::Down, 1711, false, 710},
          {backspace, Phase::Up, 1800, false, 800}},
         {true, true, true, true, true, true}},
        {"a refused Enter held past the time, its repeats unmarked",
         {{enter, Phase::Down, 1100, true, 100},
          {enter, Phase::Up, 1760, true, 760},
          {enter, Phase::Down, 1761, true, 760},
          {enter, Phase::Up, 1800, true, 800},
          {enter, Phase::Down, 1800, true, 800}},
         {false, false, false, false, false}},
        {"a key held from before the box, its repeats unmarked past the time",
         {{space, Phase::Up, 1700, true, 5}, {space, Phase::Down, 1700, true, 5}},
         {false, false}},
        {"a refused key pressed again later: a press of its own",
         {{enter, Phase::Down, 1100, true, 100},
          {enter, Phase::Up, 1200, true, 200},
          {enter, Phase::Down, 1500, true, 500}},
         {false, false, true}},
        {"another key pressed at the time a refused one came up: a press of its own",
         {{space, Phase::Down, 1100, true, 100},
          {space, Phase::Up, 1500, true, 500},
          {enter, Phase::Down, 1500, true, 500}},
         {false, false, true}},
        {"inputs without the window system's time are each what they say",
         {{enter, Phase::Down, 1100}, {enter, Phase::Up, 1200}, {enter, Phase::Down, 1500}},
         {false, false, true}},
        {"across the wrap of the clock",
         {{space, Phase::Down, 0x00000050}, {space, Phase::Down, 0x00000200}},
         {false, true},
         0xFFFFFF00u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole vectors also fails a row whose verdicts and inputs differ in number.
        EXPECT_EQ(taken(c.inputs, c.opened), c.verdicts);
    }
}

} // namespace
