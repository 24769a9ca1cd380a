#pragma once

#include "core/storage/AccFile.h"

#include <QString>

// Reads an invoice file for a program that only looks: nothing beside the
// file is created, locked or removed, not even the temporary copies a
// killed save left. Throws EInOutError when the file is missing, cannot be
// read, is shorter than a whole invoice file (written only in part), changed
// while it was read (being written), or holds a text field longer than its
// width (damaged).
TAccTable ReadAccFileSnapshot(const QString &path);
