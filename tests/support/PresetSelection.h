#pragma once

#include "core/model/AccSelection.h"

// A selection that starts on an invoice, as a list pane would leave it.
class TPresetSelection : public TAccSelection
{
public:
    explicit TPresetSelection(int slot) { SetInvoice(slot); }
};
