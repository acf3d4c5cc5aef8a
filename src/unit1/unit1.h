// SPDX-License-Identifier: MIT
#pragma once

#include "controls/form.h"

class QObject;
class QWidget;

namespace Controls {
class Control;
class Panel;
class ScrollBox;
} // namespace Controls

namespace Ui {
class Form1;
}

// Layout values and the selection, shared by the handlers of the main window.
extern qint32 dfHeight; // height of a collapsed card
extern qint32 dfHeight_Key; // height of an expanded card
extern qint32 dfSpace; // vertical gap between cards
extern qint32 dfLeft; // left edge of every card
extern qint32 dfLastEnd; // bottom edge of the last card placed
extern Controls::Panel *SelPanel; // the selected card

class TForm1;
extern TForm1 *Form1; // the main window

// The main window: a list of entry cards, one of them selected, at most one open.
class TForm1 : public Controls::DesignedForm<Ui::Form1>
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Fills the list on the first show and selects the first card.
    void FormShow(QObject *Sender);
    // Down and Up move the selection to the next or previous card and scroll it into view.
    void FormKeyUp(QObject *Sender, quint16 &Key, Qt::KeyboardModifiers Shift);

    // Builds the card for the record "title|kind|id" and appends it to the list.
    void AddListEle(const QString &d, qint32 r);
    // Places a card below the previous one, as wide as the list less its left edge and 32 pixels.
    void pnBase_SizePlace(Controls::Panel *p, qint32 i);
    // Selects the card that Sender is or belongs to and gives the focus to its expand button.
    void pnBaseClick(Controls::Control *Sender);
    // Gives a card the selected or the unselected look and state.
    void SetPanelState(Controls::Panel *panTarget, bool Aktiv);
    // Opens or closes the button's card, closing every other one first, and restacks the cards below.
    void btnMoreClick(Controls::Control *Sender);
    // Closes every card and resets every expand button. Moves no card.
    void CloseAllPanels();
    // The last part of card b whose tag is t; nullptr when there is none or b is no card.
    Controls::Control *GetSubEleByTag(const Controls::Control *b, qint32 t) const;

private:
    Controls::ScrollBox *sbMain; // the list of cards, from the window's layout
};
