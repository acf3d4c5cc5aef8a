// SPDX-License-Identifier: MIT
// The program's words in its user's language, as assistive technology reads them from the
// accessible tree, and Qt's own words (the scroll bar's menu) in the same language; the window's
// texts, its title, the cards' names and fields and the buttons' captions, stay as they are in
// every language. Each row loads the translations as the program does for a list of the user's
// languages; systemLanguageFromTheEnvironment reads them from the environment that ctest sets
// (LANG=de_DE.UTF-8, LANGUAGE=de), where no German glibc locale need exist.
#include "cardlistparts.h"
#include "testmain.h"

#include "translations.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using CardlistParts::accessibleOf;

namespace {

constexpr int cardCount = 31;
constexpr int titleTag = 3;
constexpr int fieldTag = 6;

QAccessibleInterface *accessibleOf(Controls::Control *control)
{
    return Controls::accessibleInterfaceOf(control);
}

// The names of a card and of its parts in the accessible tree, in the tree's order, with the
// expand button's caption.
struct CardTexts
{
    QStringList names;
    QString caption;
};

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void wordsInTheLanguage_data();
    void wordsInTheLanguage();
    void systemLanguageFromTheEnvironment();

private:
    Controls::ScrollBox *list() const { return CardlistParts::listOf(*m_form); }
    CardTexts textsOf(int card) const;
    QStringList scrollBarMenu() const;

    std::unique_ptr<TForm1> m_form;
};

void TestLanguage::init()
{
    m_form = CardlistParts::shownWindow();
    QVERIFY2(m_form, "the window did not come up on screen and active");
    Form1 = m_form.get();
}

void TestLanguage::cleanup()
{
    m_form.reset();
}

CardTexts TestLanguage::textsOf(int card) const
{
    QAccessibleInterface *item = accessibleOf(list())->child(card);
    if (!item)
        return {};
    CardTexts texts { { item->text(QAccessible::Name) }, {} };
    for (int n = 0; n < item->childCount(); ++n)
        texts.names << item->child(n)->text(QAccessible::Name);
    if (const auto *button = CardlistParts::buttonOf(CardlistParts::cardOf(*m_form, card)))
        texts.caption = button->caption();
    return texts;
}

// The actions of the menu that a right click on the list's scroll bar opens, read while it is
// open.
QStringList TestLanguage::scrollBarMenu() const
{
    QScrollBar *bar = list()->verticalScrollBar();
    QStringList actions;
    QTimer::singleShot(0, bar, [&actions] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                actions << action->text();
        }
        menu->close();
    });
    const QPoint middle = bar->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, bar->mapToGlobal(middle));
    QCoreApplication::sendEvent(bar, &event);
    return actions;
}

void TestLanguage::wordsInTheLanguage_data()
{
    QTest::addColumn<QStringList>("languages"); // the user's, as QLocale::uiLanguages() gives them
    QTest::addColumn<QString>("language"); // the one the program speaks
    QTest::addColumn<QString>("expand"); // the expand button's name for a card named %1
    QTest::addColumn<QString>("collapse");
    QTest::addColumn<QString>("scrollHere"); // the first entry of the scroll bar's menu

    const QString german[] = { u"de"_s, u"%1 ausklappen"_s, u"%1 einklappen"_s, u"Hierher scrollen"_s };
    const QString english[] = { u"en"_s, u"Expand %1"_s, u"Collapse %1"_s, u"Scroll here"_s };
    const auto row = [](const char *name, const QStringList &languages, const QString(&words)[4]) {
        QTest::newRow(name) << languages << words[0] << words[1] << words[2] << words[3];
    };
    row("German", { u"de"_s }, german);
    row("German of Germany", { u"de-DE"_s, u"de"_s }, german);
    row("German of Austria", { u"de-AT"_s, u"de"_s }, german);
    row("C locale", { u"C"_s }, english);
    row("English", { u"en-US"_s, u"en"_s }, english);
    row("no language", {}, english);
    row("French, which has no translation", { u"fr-FR"_s, u"fr"_s }, english);
    row("English before German", { u"en-GB"_s, u"de-DE"_s }, english);
    row("French before German", { u"fr-FR"_s, u"de-DE"_s }, german);
}

void TestLanguage::wordsInTheLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, language);
    QFETCH(QString, expand);
    QFETCH(QString, collapse);
    QFETCH(QString, scrollHere);

    Translations translations(languages);
    translations.install();
    QCOMPARE(translations.language(), language);

    // The window's texts are its data, the same in every language.
    QCOMPARE(accessibleOf(m_form.get())->text(QAccessible::Name), u"Form1"_s);
    QCOMPARE(m_form->windowTitle(), u"Form1"_s);
    QCOMPARE(accessibleOf(list())->childCount(), cardCount);
    for (int n = 0; n < cardCount; ++n) {
        const QString name = u"Element%1"_s.arg(n);
        const CardTexts texts = textsOf(n);
        QVERIFY2(
            texts.names.size() > 2, qPrintable(u"card %1 shows %2"_s.arg(n).arg(texts.names.join(u", "))));
        QCOMPARE(texts.names.constFirst(), name);
        QVERIFY2(texts.names.contains(expand.arg(name)),
            qPrintable(u"card %1: no button named %2 among %3"_s.arg(n).arg(
                expand.arg(name), texts.names.join(u", "))));
        QCOMPARE(texts.caption, CardlistParts::closedCaption);
    }
    auto *card = CardlistParts::cardOf(*m_form, 3);
    QCOMPARE(accessibleOf(CardlistParts::partOf(card, titleTag))->text(QAccessible::Name), u"Element3"_s);
    QCOMPARE(accessibleOf(CardlistParts::partOf(card, fieldTag))->text(QAccessible::Name), u"Titel"_s);

    // Opened, the card's button is named for closing it and shows the other arrow.
    CardlistParts::clickControl(CardlistParts::buttonOf(card));
    QVERIFY2(textsOf(3).names.contains(collapse.arg(u"Element3"_s)),
        qPrintable(
            u"no button named %1 among %2"_s.arg(collapse.arg(u"Element3"_s), textsOf(3).names.join(u", "))));
    QCOMPARE(textsOf(3).caption, CardlistParts::openCaption);

    // Qt's own words, from the system's Qt translations.
    const QStringList menu = scrollBarMenu();
    QVERIFY2(!menu.isEmpty(), "the scroll bar opened no menu");
    QCOMPARE(menu.constFirst(), scrollHere);
}

void TestLanguage::systemLanguageFromTheEnvironment()
{
    if (qEnvironmentVariable("LANG") != u"de_DE.UTF-8"_s)
        QSKIP("runs where LANG is de_DE.UTF-8, as ctest runs it");
    const QStringList languages = QLocale::system().uiLanguages();
    QVERIFY2(!languages.isEmpty() && QLocale(languages.constFirst()).language() == QLocale::German,
        qPrintable(u"the user's languages read from the environment: "_s + languages.join(u", ")));
    Translations translations;
    translations.install();
    QCOMPARE(translations.language(), u"de"_s);
    QCOMPARE(
        accessibleOf(CardlistParts::buttonOf(CardlistParts::cardOf(*m_form, 0)))->text(QAccessible::Name),
        u"Element0 ausklappen"_s);
}

CARDLIST_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
