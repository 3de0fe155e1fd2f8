#pragma once
// The screen skin: the shared colours and pictures of every screen. Pictures are painted here,
// at the size asked, so they stay sharp on any display.
#include <QColor>
#include <QPixmap>

class QPainter;
class QRect;
class QWidget;

class TInterface
{
public:
    TInterface();

    // Item gradient behind item rows, lookup tiles and touch dialog rows.
    QColor ColorItemFrom;
    QColor ColorItemTo;

    // The palette of the chrome.
    QColor corEscura;        // title bars, headers
    QColor corMedia;         // gradients' second stop, selected rows
    QColor corClara;         // window backgrounds
    QColor corTexto;
    QColor corDestaque;      // focused menu button, default button
    QColor corAlerta;        // alert texts and title strips
    QColor corSucesso;
    QColor corAutoatendimento;      // kiosk accent
    QColor corFocoCampo;     // background of the field being edited

    // Pictures of registration screens, menus and footers, painted at the size asked.
    QPixmap ImageMainCad(const QSize &s) const;
    QPixmap ImageTitleCad(const QSize &s) const;
    QPixmap ImageFooterCad(const QSize &s) const;
    QPixmap ImageFooter(const QSize &s) const;
    QPixmap ImageMainMenu(const QSize &s) const;

    // The product's mark (a plate with fork and knife in a rounded square).
    QPixmap logotipo(int lado) const;
    void desenharLogotipo(QPainter &p, const QRect &r) const;

    enum class Icone { Informacao, Alerta, Pergunta, Cadeado, Erro, Impressora };
    QPixmap icone(Icone i, int lado) const;

    // The style sheet every screen of the shell starts from.
    QString folhaEstilo() const;
    // Font family of the program.
    static QString familiaFonte();
};

// The one skin object of the program.
extern TInterface *const MendroInterface;
