#pragma once

#include <QString>

#include <vector>

// A library the program is built on, with the version in use.
struct TLibraryVersion
{
    QString Name;
    QString Version;
};

// Qt as running, libjpeg-turbo and libqrencode as built against, SANE as
// its backends report; a library whose version cannot be learnt is left out.
std::vector<TLibraryVersion> LibraryVersions();
