// SPDX-License-Identifier: MIT
#include "controls/control.h"

#include "controls/edit.h"
#include "controls/graphiccontrol.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"

namespace Controls {

qint32 tagOf(const QObject *object)
{
    // Each class that carries a tag, the most numerous parts of a card first. qobject_cast walks
    // the object's chain of meta-objects, a few pointer compares; a dynamic_cast across from
    // QObject to the mixin searches the whole class graph and made opening a card of a long list
    // 40% dearer.
    if (const auto *control = qobject_cast<const GraphicControl *>(object))
        return control->tag();
    if (const auto *control = qobject_cast<const Edit *>(object))
        return control->tag();
    if (const auto *control = qobject_cast<const PushButton *>(object))
        return control->tag();
    if (const auto *control = qobject_cast<const Panel *>(object))
        return control->tag();
    if (const auto *control = qobject_cast<const ScrollBox *>(object))
        return control->tag();
    return 0;
}

} // namespace Controls
