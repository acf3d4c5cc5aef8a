// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <memory>
#include <vector>

namespace Controls {

class Form;

// The application object: the toolkit, the application's icon, the forms it owns, and the key
// preview of those forms.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Loads the application's icon from the built-in resource of that name, when there is one.
    void loadIcon(const QString &resourceName);

    // Creates a form that the application owns and frees when it is destroyed.
    template <typename F> F *createForm(F *&reference)
    {
        auto form = std::make_unique<F>();
        reference = form.get();
        adopt(std::move(form));
        return reference;
    }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void adopt(std::unique_ptr<Form> form);

    std::vector<std::unique_ptr<Form>> m_forms;
};

} // namespace Controls
