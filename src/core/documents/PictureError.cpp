/*
 * Exception holding the user's message text together with a UTF-8 copy.
 */
#include "core/documents/PictureError.h"

#include <utility>

EPictureError::EPictureError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}
