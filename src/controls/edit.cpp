// SPDX-License-Identifier: MIT
#include "controls/edit.h"

#include "controls/panel.h"

#include <QLineEdit>

#include <utility>

namespace Controls {

Edit::Edit(Panel *parent)
    : Control(parent)
{
    setGeometry(0, 0, 80, 23);
    setVisible(false);
    parent->adopt(this);
}

QLineEdit *Edit::editor() const
{
    return m_editor;
}

Edit::~Edit()
{
    // The panel's widget, as the editor's parent, may have deleted it already; the QPointer is
    // then null and this does nothing.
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

void Edit::geometryChanged(const QRect &)
{
    if (m_editor)
        m_editor->setGeometry(geometry());
}

void Edit::visibilityChanged()
{
    auto *panel = static_cast<Panel *>(parent());
    if (!isVisible())
        unrealise();
    else if (QWidget *host = panel->realisedWidget())
        realise(host);
}

void Edit::realise(QWidget *panelWidget)
{
    if (m_editor || !isVisible())
        return;
    // Moves the text out of m_text: while the editor exists, it alone holds the text, including
    // what the user types.
    m_editor = new QLineEdit(std::exchange(m_text, {}), panelWidget);
    m_editor->setGeometry(geometry());
    m_editor->show();
}

void Edit::unrealise()
{
    if (!m_editor)
        return;
    // The text is saved before the delete, which also clears the QPointer, so that text() reads
    // m_text again.
    m_text = m_editor->text();
    delete m_editor;
}

} // namespace Controls
