// SPDX-License-Identifier: MIT
#include "controls/panel.h"

#include "controls/accessibility.h"
#include "controls/edit.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"

#include <QAccessible>

namespace Controls {

Panel::Panel(ScrollBox *list, int index)
    : Control(Kind::Panel, nullptr)
    , m_list(list)
    , m_index(index)
{ }

Panel::~Panel()
{
    // The parts lie in the list's memory, which frees its blocks as a whole.
    for (Control *part : std::as_const(m_parts)) {
        switch (part->kind()) {
        case Kind::Label:
            static_cast<Label *>(part)->~Label();
            break;
        case Kind::PushButton:
            static_cast<PushButton *>(part)->~PushButton();
            break;
        case Kind::Edit:
            static_cast<Edit *>(part)->~Edit();
            break;
        case Kind::Image:
            static_cast<Image *>(part)->~Image();
            break;
        case Kind::Panel:
            break;
        }
    }
}

QColor Panel::color() const
{
    return m_color ? QColor(*m_color) : m_list->palette().color(QPalette::Window);
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    if (outer == m_outerBevel && inner == m_innerBevel)
        return;
    m_outerBevel = outer;
    m_innerBevel = inner;
    update();
}

void Panel::changeSelected(bool selected)
{
    if (QAccessible::isActive())
        accessibleStateChanging(this);
    m_selected = selected;
}

void Panel::setFocus()
{
    m_list->focusControl(this);
}

void *Panel::allocate(std::size_t size, std::size_t alignment)
{
    return m_list->memory()->allocate(size, alignment);
}

} // namespace Controls
