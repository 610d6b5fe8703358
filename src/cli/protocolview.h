// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

#include "engine/headlessview.h"

class EngineInput;

// The engine's view in the protocol: a quiet HeadlessView whose searches run
// on a thread of their own while the input is read, so that a search ends by
// itself, when its time runs out, or at once when the input holds a quit or
// has ended. Each way the move found so far is played.
class ProtocolView : public HeadlessView {
public:
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override;

    // Zero: no limit.
    std::chrono::seconds timeLimit{60};
    // Left empty, only the time ends a search early.
    EngineInput* input = nullptr;
};
