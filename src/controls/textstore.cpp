// SPDX-License-Identifier: MIT
#include "controls/textstore.h"

#include <algorithm>
#include <utility>

namespace Controls {

namespace {

// Where a text may lie in the cache of texts held lately: texts that differ mostly differ in
// their length or at an end.
std::size_t slotOf(QStringView text, std::size_t slots)
{
    return (std::size_t(text.size()) * 31 + text.front().unicode() * 7u + text.back().unicode()) % slots;
}

// Whether a and b hold the same characters.
bool same(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

std::size_t bytesOf(qsizetype characters)
{
    return std::size_t(characters) * sizeof(char16_t);
}

} // namespace

quint32 TextStore::hold(QStringView text)
{
    if (text.isEmpty())
        return 0;
    quint32 &recent = m_recent[slotOf(text, m_recent.size())];
    if (recent && same(view(recent), text)) {
        ++entry(recent).holders;
        return recent;
    }
    quint32 id = m_free;
    if (id) {
        m_free = entry(id).holders;
    } else {
        if ((m_count >> blockBits) == m_blocks.size())
            m_blocks.push_back(std::make_unique<Entry[]>(std::size_t(1) << blockBits));
        id = ++m_count;
    }
    Entry &e = entry(id);
    e.chars = static_cast<char16_t *>(m_chars.allocate(bytesOf(text.size()), alignof(char16_t)));
    std::copy(text.utf16(), text.utf16() + text.size(), e.chars);
    e.size = quint32(text.size());
    e.holders = 1;
    recent = id;
    return id;
}

void TextStore::release(quint32 id)
{
    if (!id || --entry(id).holders > 0)
        return;
    if (quint32 &recent = m_recent[slotOf(view(id), m_recent.size())]; recent == id)
        recent = 0;
    Entry &e = entry(id);
    m_chars.deallocate(std::exchange(e.chars, nullptr), bytesOf(e.size), alignof(char16_t));
    e.size = 0;
    e.holders = std::exchange(m_free, id);
}

} // namespace Controls
