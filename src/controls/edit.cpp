// SPDX-License-Identifier: MIT
#include "controls/edit.h"

#include "controls/panel.h"

#include <QLineEdit>

#include <utility>

namespace Controls {

Edit::Edit(Panel *parent)
    : QObject(parent)
{
    parent->adopt(this, nullptr);
}

Edit::~Edit()
{
    delete m_editor;
}

QString Edit::text() const
{
    return m_editor ? m_editor->text() : m_text;
}

void Edit::setText(const QString &text)
{
    if (m_editor)
        m_editor->setText(text);
    else
        m_text = text;
}

void Edit::setGeometry(const QRect &geometry)
{
    m_geometry = geometry;
    if (m_editor)
        m_editor->setGeometry(geometry);
}

void Edit::setVisible(bool visible)
{
    m_visible = visible;
    if (visible && !m_editor) {
        // The editor has to be a child widget of the panel, but it is the edit's, not a control of
        // the panel's; it goes with the edit.
        auto *panel = static_cast<Panel *>(parent());
        m_editor = new QLineEdit(std::exchange(m_text, {}), panel);
        panel->disown(m_editor);
        m_editor->setGeometry(m_geometry);
    }
    if (m_editor)
        m_editor->setVisible(visible);
}

} // namespace Controls
