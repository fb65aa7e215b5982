/*
 * Moves the paging state: `reset` returns both cursors to "0" and bumps the generation, while
 * `takeReply` either advances the cursor or marks the end.
 */
#include "app/common/CursorList.h"

#include "platform/foundation/Describe.h"
#include "platform/foundation/NumberPrefix.h"

void CursorList::reset()
{
    m_cursor = kFirst;
    m_companion = kFirst;
    m_ended = false;
    ++m_generation;
}

bool CursorList::takeReply(const QJsonValue &lastId, const QJsonValue &companion)
{
    const bool absent = lastId.isUndefined() || lastId.isNull();
    if (absent || pf::intValue(lastId) == 0) {
        m_ended = true;
        return false;
    }
    m_cursor = lastId.isString() ? lastId.toString() : pf::describe(lastId);
    // An absent or null companion keeps its previous value while the cursor still moves.
    if (!companion.isUndefined() && !companion.isNull())
        m_companion = companion.isString() ? companion.toString() : pf::describe(companion);
    m_ended = false;
    return true;
}
