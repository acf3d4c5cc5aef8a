// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <deque>

namespace Controls {

// The texts of a list's controls, each by a 32-bit id that the control keeps: a text that many
// controls show (a placeholder, a caption, a kind) is stored once, and a text of its own costs its
// characters and 16 bytes, where a QString in every control would cost 24 bytes and a block of its
// own. Id 0 is the empty text.
class TextStore
{
public:
    TextStore() = default;
    ~TextStore();
    Q_DISABLE_COPY_MOVE(TextStore)

    // The id of text for one more control: the same id as a control holds that was given this
    // text lately, or a new one.
    quint32 hold(QStringView text);
    // One control less holds id; the text goes when none does.
    void release(quint32 id);
    // id's text, while a control holds it.
    QStringView view(quint32 id) const
    {
        return id ? QStringView(m_entries[id - 1].chars, m_entries[id - 1].size) : QStringView();
    }

private:
    struct Entry
    {
        char16_t *chars = nullptr;
        quint32 size = 0;
        quint32 holders = 0; // while free: the next free entry's id, 0 for none
    };
    // Entries never move: a deque grows by blocks, so it never holds twice its texts while growing.
    std::deque<Entry> m_entries;
    quint32 m_free = 0;
    // By hash, the id of a text held lately, which a control given the same text shares.
    std::array<quint32, 64> m_recent {};
};

} // namespace Controls
