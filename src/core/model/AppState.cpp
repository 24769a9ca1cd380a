#include "core/model/AppState.h"

TAppState::TAppState()
    : AppFormatSettings(InitFormatSettings())
{
    OwnAccounts.fill(TOwnBankRecord{});
}
