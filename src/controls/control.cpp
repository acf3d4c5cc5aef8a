// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include <QObject>

namespace Controls {

qint32 tagOf(const QObject *object)
{
    const auto *control = dynamic_cast<const Control *>(object);
    return control ? control->tag() : 0;
}

} // namespace Controls
