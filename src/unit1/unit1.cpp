// SPDX-License-Identifier: MIT
// What uic makes of the layout names its top-level widget Form1 too, as a parameter; seen before the
// window's variable of that name is declared, it hides nothing.
#include "ui_unit1.h"

#include "unit1/unit1.h"

#include "controls/edit.h"
#include "controls/image.h"
#include "controls/keys.h"
#include "controls/label.h"
#include "controls/panel.h"
#include "controls/pushbutton.h"
#include "controls/scrollbox.h"

#include <QColor>
#include <QPalette>

#include <algorithm>

using Controls::Control;
using Controls::control_cast;
using Controls::Edit;
using Controls::Image;
using Controls::Label;
using Controls::NotifyEvent;
using Controls::Panel;
using Controls::PushButton;

qint32 dfHeight = 0;
qint32 dfHeight_Key = 0;
qint32 dfSpace = 0;
qint32 dfLeft = 0;
qint32 dfLastEnd = 0;
Panel *SelPanel = nullptr;
TForm1 *Form1 = nullptr;

namespace {

constexpr QRgb clWhite = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb clBlack = qRgb(0x00, 0x00, 0x00);
constexpr QRgb clRed = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb clMaroon = qRgb(0x80, 0x00, 0x00);
// The system's colour for the background of windows' content: the palette's colour of list and
// text areas.
constexpr QPalette::ColorRole clWindow = QPalette::Base;

const QString captionClosed = QStringLiteral("\u25BC"); // ▼
const QString captionOpen = QStringLiteral("\u25B2"); // ▲
const QString placeholder = QStringLiteral("Titel");

// The icon index of a card: its kind as a decimal number, -1 when the kind is not one.
int imageIndexOf(QStringView kind)
{
    bool ok = false;
    const int index = kind.toInt(&ok, 10);
    return ok ? index : -1;
}

// A card's open state lives in its button's caption, which the handlers read back; assistive
// technology is told the same state.
void setOpenCaption(PushButton *button, bool open)
{
    button->setCaption(open ? captionOpen : captionClosed);
    button->setExpanded(open);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : DesignedForm(parent)
    , sbMain(layout().sbMain)
{
    // A new main window starts from an empty list, as the program does.
    dfHeight = dfHeight_Key = dfSpace = dfLeft = dfLastEnd = 0;
    SelPanel = nullptr;
    // The list paints its own background, in the system's colour rather than the window's.
    sbMain->setColor(clWindow);

    connect(this, &Form::shown, this, [this](bool) { FormShow(this); });
    connect(this, &Form::keyUp, this,
        [this](quint16 key, Qt::KeyboardModifiers shift) { FormKeyUp(this, key, shift); });
    // The arrows that FormKeyUp acts on are the window's: pressing them changes nothing, neither the
    // focus nor the view, and only their release moves the selection.
    setReservedKeys({ Controls::VK_UP, Controls::VK_DOWN });
}

TForm1::~TForm1()
{
    SelPanel = nullptr;
    if (::Form1 == this)
        ::Form1 = nullptr;
}

void TForm1::FormShow(QObject *)
{
    // The window is shown again when it is restored from the task bar, or hidden and shown by
    // code; the list is built only once.
    if (sbMain->controlCount() > 0)
        return;

    dfHeight = 50;
    dfHeight_Key = 250;
    dfSpace = 5;
    {
        // The list's extent, and with it the scroll bar, changes once for all the cards.
        const Controls::ScrollBox::ExtentUpdate extentUpdate(sbMain);
        for (int i = 0; i <= 30; ++i) {
            const QString n = QString::number(i);
            AddListEle(u"Element" + n + u"|2|" + n, i);
        }
    }

    SelPanel = sbMain->control(0);
    pnBaseClick(sbMain->control(0));
}

void TForm1::FormKeyUp(QObject *, quint16 &Key, Qt::KeyboardModifiers)
{
    const int count = sbMain->controlCount();
    if (count == 0)
        return;
    int ae = SelPanel ? sbMain->indexOf(SelPanel) : -1;
    if (Key == Controls::VK_DOWN && ae != -1 && ae < count - 1)
        ++ae;
    else if (Key == Controls::VK_UP && ae > 0)
        --ae;
    else
        return;
    pnBaseClick(sbMain->control(ae));
    sbMain->scrollInView(sbMain->control(ae));
}

void TForm1::AddListEle(const QString &d, qint32 r)
{
    // The record's first three fields, as splitting it at every "|" gives them; a field that a short
    // record lacks is empty.
    QStringView rest = d;
    const auto nextField = [&rest] {
        const auto bar = std::find(rest.begin(), rest.end(), u'|');
        const QStringView field(rest.begin(), bar);
        rest = bar == rest.end() ? QStringView() : QStringView(bar + 1, rest.end());
        return field;
    };
    const QStringView t = nextField();
    const QStringView k = nextField();
    const QStringView i = nextField();

    const NotifyEvent onPanelClick = NotifyEvent::of<&TForm1::pnBaseClick>(this);

    Panel *pnBase = sbMain->addPanel();
    pnBase->setTag(r);
    pnBase->setBevels(Panel::Bevel::Raised, Panel::Bevel::Raised);
    pnBase->setBevelColor(clBlack);
    pnBase->setColor(clWhite);
    pnBase->setHeight(dfHeight);
    pnBase->setAccessibleName(t);
    pnBase->setOnClick(onPanelClick);

    pnBase_SizePlace(pnBase, r);
    const int W = pnBase->width();

    auto *txKind = pnBase->add<Edit>();
    txKind->setTag(2);
    txKind->setText(k);
    txKind->hide();

    auto *txID = pnBase->add<Edit>();
    txID->setTag(4);
    txID->setText(i);
    txID->hide();

    auto *pbIcon = pnBase->add<Image>();
    pbIcon->setTag(1);
    pbIcon->setGeometry(QRect(8, 8, 32, 32));
    pbIcon->setOnClick(onPanelClick);
    pbIcon->setImageIndex(imageIndexOf(txKind->textView()));

    auto *btnMore = pnBase->add<PushButton>();
    btnMore->setTag(5);
    btnMore->setGeometry(W - 32 - 8, 8, 32, 32);
    setOpenCaption(btnMore, false);
    // Tab stops at the button. A press moves no focus; a click moves it here through pnBaseClick.
    btnMore->setFocusPolicy(Qt::TabFocus);
    btnMore->setOnClick(NotifyEvent::of<&TForm1::btnMoreClick>(this));

    auto addLabel = [pnBase, onPanelClick](qint32 tag, const QRect &geometry, QStringView caption) {
        auto *label = pnBase->add<Label>();
        label->setTag(tag);
        label->setGeometry(geometry);
        label->setText(caption);
        label->setBold(false);
        label->setFontColor(clBlack);
        label->setOnClick(onPanelClick);
        return label;
    };

    Label *lbTit = addLabel(3, QRect(50, 12, btnMore->x() - 50 - 8, 30), t);
    lbTit->setPointSize(14);
    lbTit->setBold(true);

    Label *lbRub = addLabel(6, QRect(8, 56, W - 8 - 8, 20), placeholder);
    if (k == QLatin1String("2")) {
        const int width = W - lbRub->x() - 8;
        [[maybe_unused]] Label *lbAdr = addLabel(8, QRect(8, 104, width, 20), placeholder);
        [[maybe_unused]] Label *lbKto = addLabel(10, QRect(8, 156, width, 20), placeholder);
        [[maybe_unused]] Label *lbPass = addLabel(12, QRect(8, 208, width, 20), placeholder);
        // Below the bottom edge of an open card, so it never shows.
        [[maybe_unused]] Label *lbRem = addLabel(14, QRect(8, 264, width, 20), placeholder);
    }
}

void TForm1::pnBase_SizePlace(Panel *p, qint32)
{
    p->setTop(dfLastEnd + dfSpace);
    p->setLeft(dfLeft);
    p->setWidth(sbMain->width() - dfLeft - 32);
    dfLastEnd = p->y() + p->height();
}

void TForm1::pnBaseClick(Control *Sender)
{
    if (SelPanel) {
        SelPanel->setBevelColor(clBlack);
        SelPanel->setColor(clWhite);
    }
    auto *card = control_cast<Panel>(Sender);
    if (card)
        SelPanel = card;

    for (int n = 0; n < sbMain->controlCount(); ++n)
        SetPanelState(sbMain->control(n), false);

    Panel *p = nullptr;
    if (card) {
        SelPanel = card;
        card->setFocus();
        p = card;
    } else if (control_cast<Image>(Sender) || control_cast<Label>(Sender)) {
        SelPanel = Sender->parent();
        p = SelPanel;
    }

    if (p) {
        sbMain->setFocus();
        p->setFocus();
        for (int n = 0; n < p->controlCount(); ++n) {
            if (p->controlTag(n) != 5)
                continue;
            if (auto *part = control_cast<PushButton>(p->control(n)))
                part->setFocus();
        }
    }

    SetPanelState(SelPanel, true);
}

// Inline, as pnBaseClick() calls it for every card of the list; every caller is in this file.
inline void TForm1::SetPanelState(Panel *panTarget, bool Aktiv)
{
    if (!panTarget)
        return;
    panTarget->setColor(Aktiv ? clRed : clWhite);
    panTarget->setBevelColor(Aktiv ? clMaroon : clBlack);
    panTarget->setSelected(Aktiv);
}

void TForm1::btnMoreClick(Control *Sender)
{
    auto *b = control_cast<PushButton>(Sender);
    Panel *card = b ? b->panel() : nullptr;
    if (!card)
        return;

    pnBaseClick(card);

    // Closing the other cards and restacking change the list's extent once, as a whole.
    const Controls::ScrollBox::ExtentUpdate extentUpdate(sbMain);
    if (b->caption() == captionClosed) {
        CloseAllPanels();
        card->setHeight(dfHeight_Key);
        setOpenCaption(b, true);
    } else {
        card->setHeight(dfHeight);
        setOpenCaption(b, false);
    }

    const int a = sbMain->indexOf(card);
    int p = card->y() + card->height() + dfSpace;
    for (int i = a + 1; i < sbMain->controlCount(); ++i) {
        Panel *next = sbMain->control(i);
        next->setTop(p);
        p += next->height() + dfSpace;
    }
}

void TForm1::CloseAllPanels()
{
    for (int n = 0; n < sbMain->controlCount(); ++n) {
        Panel *card = sbMain->control(n);
        card->setHeight(dfHeight);
        if (auto *button = control_cast<PushButton>(GetSubEleByTag(card, 5)))
            setOpenCaption(button, false);
    }
}

Control *TForm1::GetSubEleByTag(const Control *b, qint32 t) const
{
    const auto *panel = control_cast<Panel>(b);
    if (!panel)
        return nullptr;
    Control *result = nullptr;
    for (int n = 0; n < panel->controlCount(); ++n) {
        if (panel->controlTag(n) == t)
            result = panel->control(n);
    }
    return result;
}
