#pragma once

#include "core/model/AccFileModel.h"
#include "core/storage/AccFile.h"

#include <QString>

// Makes the table the model's current file as the program does it: written
// to path, then opened from there.
inline void OpenTable(TAccFileModel &model, const TAccTable &table, const QString &path)
{
    WriteAccFile(path, table);
    model.Open(path);
}
