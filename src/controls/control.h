// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QObject;

namespace Controls {

// The user field every control carries. The program identifies the parts of a card by it.
class Control
{
public:
    virtual ~Control() = default;

    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

private:
    qint32 m_tag = 0;
};

// The tag of any object: 0 for objects that are not controls, like the toolkit's own. Each call
// searches the object's classes; a panel reads its parts' tags cheaper (Panel::controlTag()).
qint32 tagOf(const QObject *object);

} // namespace Controls
