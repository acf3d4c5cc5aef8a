// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <QHash>
#include <QObject>

#include <typeinfo>

namespace Controls {

qint32 tagOf(const QObject *object)
{
    if (!object)
        return 0;
    // A dynamic_cast across from QObject to the mixin searches the class graph each time, which a
    // handler that looks through every part of every card pays thousands of times over. Where the
    // mixin lies within an object depends only on the object's class, so it is found once per
    // class. Controls never inherit the mixin virtually, which would break that.
    static QHash<const std::type_info *, qptrdiff> offsets; // absent: not yet seen; -1: no mixin
    const std::type_info *type = &typeid(*object);
    auto it = offsets.constFind(type);
    if (it == offsets.cend()) {
        const auto *control = dynamic_cast<const Control *>(object);
        const qptrdiff offset
            = control ? reinterpret_cast<const char *>(control) - reinterpret_cast<const char *>(object) : -1;
        it = offsets.insert(type, offset);
    }
    if (*it < 0)
        return 0;
    return reinterpret_cast<const Control *>(reinterpret_cast<const char *>(object) + *it)->tag();
}

} // namespace Controls
