// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <memory_resource>
#include <vector>

namespace Controls {

// The texts of a list's controls, each by a 32-bit id that the control keeps: a text that many
// controls show (a placeholder, a caption, a kind) is stored once, and a text of its own costs its
// characters and 16 bytes, where a QString in every control would cost 24 bytes and a block of its
// own. Id 0 is the empty text.
class TextStore
{
public:
    TextStore() = default;
    ~TextStore() = default;
    Q_DISABLE_COPY_MOVE(TextStore)

    // The id of text for one more control: the same id as a control holds that was given this
    // text lately, or a new one.
    quint32 hold(QStringView text);
    // One control less holds id; the text goes when none does.
    void release(quint32 id);
    // id's text, while a control holds it.
    QStringView view(quint32 id) const
    {
        if (!id)
            return {};
        const Entry &e = entry(id);
        return QStringView(e.chars, qsizetype(e.size));
    }

private:
    struct Entry
    {
        char16_t *chars = nullptr;
        quint32 size = 0;
        quint32 holders = 0; // while free: the next free entry's id, 0 for none
    };
    static constexpr int blockBits = 10;
    Entry &entry(quint32 id) const
    {
        return m_blocks[(id - 1) >> blockBits][(id - 1) & ((1u << blockBits) - 1)];
    }

    // Entries lie in blocks that never move, so the store never holds its entries twice over while
    // it grows, as a vector would.
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    quint32 m_count = 0;
    // The characters, in blocks of their size: a short text takes 16 or 24 bytes, where the heap
    // would give it a block of 32 with a header.
    std::pmr::unsynchronized_pool_resource m_chars;
    quint32 m_free = 0;
    // By hash, the id of a text held lately, which a control given the same text shares.
    std::array<quint32, 64> m_recent {};
};

} // namespace Controls
