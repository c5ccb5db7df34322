/*
 * Posts a machine still in insert state before a picture row starts; a failed post aborts quietly.
 */
#include "PostMachineBeforePicture.h"

#include "dataset/QuietAbort.h"
#include "dataset/TableCursor.h"

namespace torvel {

void PostMachineBeforePicture::operator()() const
{
    if (m_equipment->state() == TableCursor::State::Insert && !m_equipment->post()) {
        abortQuietly();
    }
}

} // namespace torvel
