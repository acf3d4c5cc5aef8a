// SPDX-License-Identifier: MIT
#include "controls/application.h"

#include "controls/form.h"
#include "controls/iconfile.h"

#include <QFile>
#include <QIcon>
#include <QKeyEvent>

namespace Controls {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

Application::~Application() = default;

void Application::loadIcon(const QString &resourceName)
{
    const QString path = QStringLiteral(":/") + resourceName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QImage> images = readIconFile(file.readAll());
    // Not an icon file of the usual kind: QIcon reads it with Qt's image plugins.
    QIcon icon = images.isEmpty() ? QIcon(path) : QIcon();
    // Each image is handed over, so that its pixels are converted in place rather than copied.
    for (QImage &image : images) {
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    if (!icon.isNull())
        setWindowIcon(icon);
}

void Application::adopt(std::unique_ptr<Form> form)
{
    m_forms.push_back(std::move(form));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Key preview. QApplication::notify() is entered once per key event for the widget it is
    // addressed to, and itself passes the event up the parent chain; an event filter would see the
    // event once at every step of that chain instead. Events addressed to the QWindow come first
    // and are forwarded to the focus widget, so they are left alone here.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *form = qobject_cast<Form *>(static_cast<QWidget *>(receiver)->window());
        if (form && form->previewKeyEvent(key)) {
            // A key event kept from the controls ends as one that none of them took: ignored, and
            // delivered as far as the sender can tell, as QApplication::notify() says.
            key->ignore();
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}

} // namespace Controls
