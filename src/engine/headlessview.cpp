// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "headlessview.h"

#include <initializer_list>
#include <vector>

#include "levels.h"

namespace {
using Group = std::vector<MenuItem>;

// Built from LevelCount, so a new level joins its radio group here by itself; levelItems(2) runs
// from nzk2 to mistr2.
std::vector<MenuItem> levelItems(unsigned computer)
{
    std::vector<MenuItem> items;
    for (unsigned level = 1; level <= LevelCount; ++level)
        items.push_back(levelItem(computer, level));
    return items;
}

// Items in no group, such as Zvuk1 and PossibleCur, are check marks independent of the rest.
const Group Groups[] = {
    {MenuItem::N8x8, MenuItem::N10x10, MenuItem::N12x12},
    {MenuItem::clvscl, MenuItem::clvspc, MenuItem::pcvspc},
    {MenuItem::ClStart, MenuItem::PcStart, MenuItem::RandomStart},
    levelItems(1),
    levelItems(2),
    {MenuItem::Predloha1, MenuItem::Predloha2, MenuItem::Predloha3},
    {MenuItem::Koneckdyhrnemethnout1, MenuItem::Turnajovpravidla1},
};

int index(MenuItem item)
{
    return static_cast<int>(item);
}
} // namespace

// Sets the marks directly: it picks one item from each group, so there is nothing to clear.
HeadlessView::HeadlessView()
{
    // The main window's start-up state.
    for (MenuItem item : {MenuItem::N8x8, MenuItem::clvspc, MenuItem::ClStart, MenuItem::nzk1,
                          MenuItem::nzk2, MenuItem::Predloha1, MenuItem::Koneckdyhrnemethnout1})
        checked_[index(item)] = true;
}

bool HeadlessView::IsChecked(MenuItem item) const
{
    return checked_[index(item)];
}

void HeadlessView::SetChecked(MenuItem item, bool checked)
{
    // Unchecking touches the item alone, so a group can be left with nothing checked.
    if (checked) {
        for (const Group& group : Groups) {
            bool inGroup = false;
            for (MenuItem member : group)
                inGroup = inGroup || member == item;
            // This clears the requested item too, so its own mark must be set after the loop:
            // checking N12x12 clears all three sizes first.
            if (inGroup)
                for (MenuItem member : group)
                    checked_[index(member)] = false;
        }
    }
    checked_[index(item)] = checked;
}
