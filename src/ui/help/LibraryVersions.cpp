/*
 * Lists libraries in a fixed order: Qt, the JPEG library, libqrencode, and then SANE, but only
 * when its session reports a version.
 */
#include "ui/help/LibraryVersions.h"

#include "core/documents/SaneSession.h"

#include <QtGlobal>

#include <cstdio>

#include <jpeglib.h>
#include <qrencode.h>

// The version of libjpeg-turbo is a bare number sequence in its header.
#define ZANDIVO_TEXT(x) #x
// The extra step expands the version macro before # turns it into text, which gives the macro's
// value instead of its name.
#define ZANDIVO_MACRO_TEXT(x) ZANDIVO_TEXT(x)

std::vector<TLibraryVersion> LibraryVersions()
{
    std::vector<TLibraryVersion> versions;
    versions.push_back({QStringLiteral("Qt"), QString::fromLatin1(qVersion())});
#ifdef LIBJPEG_TURBO_VERSION
    versions.push_back({QStringLiteral("libjpeg-turbo"), QStringLiteral(ZANDIVO_MACRO_TEXT(LIBJPEG_TURBO_VERSION))});
#else
    // Plain libjpeg gives only its version number, which is shown as it is.
    versions.push_back({QStringLiteral("libjpeg"), QString::number(JPEG_LIB_VERSION)});
#endif
    versions.push_back({QStringLiteral("libqrencode"), QString::fromLatin1(QRcode_APIVersionString())});
    const TSaneSession sane;
    if (!sane.Version().isEmpty())
        versions.push_back({QStringLiteral("SANE"), sane.Version()});
    return versions;
}
