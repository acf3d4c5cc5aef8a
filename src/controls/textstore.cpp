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

} // namespace

TextStore::~TextStore()
{
    for (Entry &entry : m_entries)
        delete[] entry.chars;
}

quint32 TextStore::hold(QStringView text)
{
    if (text.isEmpty())
        return 0;
    quint32 &recent = m_recent[slotOf(text, m_recent.size())];
    if (recent && view(recent) == text) {
        ++m_entries[recent - 1].holders;
        return recent;
    }
    quint32 id = m_free;
    if (id) {
        m_free = m_entries[id - 1].holders;
    } else {
        m_entries.emplace_back();
        id = quint32(m_entries.size());
    }
    Entry &entry = m_entries[id - 1];
    entry.chars = new char16_t[std::size_t(text.size())];
    std::copy(text.utf16(), text.utf16() + text.size(), entry.chars);
    entry.size = quint32(text.size());
    entry.holders = 1;
    recent = id;
    return id;
}

void TextStore::release(quint32 id)
{
    if (!id || --m_entries[id - 1].holders > 0)
        return;
    if (quint32 &recent = m_recent[slotOf(view(id), m_recent.size())]; recent == id)
        recent = 0;
    Entry &entry = m_entries[id - 1];
    delete[] std::exchange(entry.chars, nullptr);
    entry.size = 0;
    entry.holders = std::exchange(m_free, id);
}

} // namespace Controls
