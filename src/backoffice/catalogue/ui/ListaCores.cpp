/*
 * Keeps a combo of colours in which each entry carries its stored text as item data, next to a
 * painted sample and a readable name. Criar fills it, Definir selects a stored text and Valor
 * reads the selected one back. The entry that opens the colour dialog must stay last and without
 * data, because Definir inserts unknown colours just before it.
 */
#include "backoffice/catalogue/ui/ListaCores.h"

#include "backoffice/catalogue/ImagemCatalogo.h"
#include "kit/DialogoMendro.h"

#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace ListaCores {

namespace {

const char *const Nomes[] = {"clNone", "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy",    "clPurple",
                             "clTeal", "clGray",  "clSilver", "clRed",   "clLime",  "clYellow",  "clBlue",
                             "clFuchsia", "clAqua", "clWhite", "clHighlight"};
const QString Outras = QStringLiteral("Outras...");

// A small sample of the colour beside its name; an empty frame for "no colour".
QIcon amostra(const QString &valor)
{
    QPixmap px(18, 12);
    px.fill(Qt::transparent);
    QPainter p(&px);
    const QColor c = Cor(valor);
    // A text that does not convert, or stands for no colour, leaves the inside transparent and
    // only the frame is drawn.
    if (c.isValid())
        p.fillRect(px.rect(), c);
    p.setPen(QColor(0x60, 0x60, 0x60));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so without the -1 the right and bottom edges would fall outside the pixmap.
    p.drawRect(px.rect().adjusted(0, 0, -1, -1));
    return QIcon(px);
}

void inserir(QComboBox *c, int posicao, const QString &valor)
{
    c->insertItem(posicao, amostra(valor), ImagemCatalogo::NomeCor(valor), valor);
}

} // namespace

QComboBox *Criar(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const char *n : Nomes)
        inserir(c, c->count(), QString::fromLatin1(n));
    c->addItem(Outras); // no stored text: it opens the colour dialog
    return c;
}

QString Valor(const QComboBox *c)
{
    return c->currentData().toString();
}

void Definir(QComboBox *c, const QString &texto)
{
    const QString t = texto.trimmed().isEmpty() ? QStringLiteral("clNone") : texto.trimmed();
    // MatchFixedString ignores case, so clred finds clRed instead of adding a second entry.
    int i = c->findData(t, Qt::UserRole, Qt::MatchFixedString);
    if (i < 0) {
        // A fresh list has 18 colours plus the last entry, 19 items. The new colour goes in at 18,
        // the count becomes 20, and 20 - 2 = 18 is its index.
        inserir(c, c->count() - 1, t);
        i = c->count() - 2;
    }
    c->setCurrentIndex(i);
}

QColor Cor(const QString &texto)
{
    unsigned rgb = 0;
    return ImagemCatalogo::TextoParaCor(texto, rgb) ? QColor::fromRgb(QRgb(rgb)) : QColor();
}

QString EscolherOutra(QWidget *pai)
{
    // The toolkit's own colour dialog inside the program's frame over the dimmed screen.
    QColorDialog dlg(Qt::white, pai);
    dlg.setObjectName(QStringLiteral("dlgCor"));
    // The toolkit's dialog is an ordinary widget, which the program's frame can hold; a native one
    // is not.
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (DialogoMendro::executarEmMoldura(dlg, QStringLiteral("Cores")) != QDialog::Accepted)
        return QStringLiteral("clNone");
    const QColor escolhida = dlg.selectedColor();
    // rgb() carries alpha in its top byte; the mask drops it, so white 0xFFFFFFFF becomes
    // 0xFFFFFF.
    return escolhida.isValid() ? ImagemCatalogo::CorParaTexto(escolhida.rgb() & 0xFFFFFF, true) : QStringLiteral("clNone");
}

} // namespace ListaCores
