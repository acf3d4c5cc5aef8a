// SPDX-License-Identifier: MIT
#include "controls/edit.h"

#include <QLineEdit>

namespace Controls {

namespace {
constexpr QSize defaultSize(80, 23);
}

Edit::Edit(QWidget *parent)
    : QWidget(parent)
{
    resize(defaultSize);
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

QSize Edit::sizeHint() const
{
    return m_editor ? m_editor->sizeHint() : defaultSize;
}

void Edit::showEvent(QShowEvent *event)
{
    if (!m_editor) {
        m_editor = new QLineEdit(m_text, this);
        m_editor->setGeometry(rect());
        setFocusProxy(m_editor);
        m_editor->show();
        m_text.clear();
    }
    QWidget::showEvent(event);
}

void Edit::resizeEvent(QResizeEvent *event)
{
    if (m_editor)
        m_editor->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace Controls
