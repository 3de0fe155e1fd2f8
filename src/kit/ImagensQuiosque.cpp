/*
 * Splits an amount over two labels, loads kiosk pictures from disk and paints a picture or a
 * caption inside a button. ImagemAuxiliarAA only builds a relative name for each extension;
 * ImagemPastaImagens checks the path and loads, answering failure with a null pixmap. QuadroImagem
 * accepts that null pixmap as it is, and its paintEvent then falls back to the button's text.
 */
#include "kit/ImagensQuiosque.h"

#include "core/TMDIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Untfuncoes {

void LegendaValorTotalAA(QLabel *Total, QLabel *Centavos, Currency Valor)
{
    const QString texto = Valor.format(QStringLiteral("###,##0.00"));
    // The decimal comma is the last one: "1.234,50" is cut at position 5 into "1.234" and ",50",
    // the comma staying with the cents.
    const qsizetype virgula = texto.lastIndexOf(QLatin1Char(','));
    const QString inteiro = MDIdentity->sMOE_SIMBOLO + QLatin1Char(' ') + texto.left(virgula);
    const QString centavos = texto.mid(virgula);
    for (auto [l, t] : {std::pair{Total, inteiro}, std::pair{Centavos, centavos}}) {
        if (!l)
            continue;
        l->setText(t);
        // in the style sheet's font, which polishing applies
        l->ensurePolished();
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(t) + 8);
    }
}

QPixmap ImagemPastaImagens(const QString &nome)
{
    const QString relativo = QDir::cleanPath(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed());
    // cleanPath has already folded the inner steps, so "a/../../b" arrives as "../b" and looking
    // at the front is enough. A plain name that begins with two dots is refused as well.
    if (relativo.isEmpty() || relativo == QLatin1String(".") || QDir::isAbsolutePath(relativo) || relativo.startsWith(QLatin1String("..")))
        return {};
    QPixmap px;
    const QString arquivo = QDir(MDIdentity->sPathImagem).filePath(relativo);
    if (QFileInfo(arquivo).isFile() && px.load(arquivo))
        return px;
    return {};
}

QPixmap ImagemAuxiliarAA(int numero)
{
    for (const char *ext : {"png", "jpg", "bmp"}) {
        const QPixmap px = ImagemPastaImagens(QStringLiteral("AutoAtendimento/Botoes/%1.%2").arg(numero).arg(QLatin1String(ext)));
        if (!px.isNull())
            return px;
    }
    return {};
}

} // namespace Untfuncoes

QuadroImagem::QuadroImagem(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
}

void QuadroImagem::definirImagem(const QPixmap &px)
{
    m_px = px;
    update();
}

QSize QuadroImagem::sizeHint() const
{
    return minimumSizeHint();
}

QSize QuadroImagem::minimumSizeHint() const
{
    return {64, 64};
}

void QuadroImagem::paintEvent(QPaintEvent *e)
{
    if (m_px.isNull()) {
        if (text().isEmpty()) {
            QPushButton::paintEvent(e);
            return;
        }
        // the frame as the style draws it, then the text at the largest size that shows it whole
        QStylePainter p(this);
        QStyleOptionButton opcao;
        initStyleOption(&opcao);
        // Kept before the option is emptied: with its text still in place the style would draw the
        // caption too, beneath the fitted one.
        const QString texto = opcao.text;
        opcao.text.clear();
        p.drawControl(QStyle::CE_PushButton, opcao);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, this);
        const int forma = Qt::AlignCenter | Qt::TextWordWrap;
        QFont f = font();
        // Each turn takes a tenth off and wraps again: 10 points go to 9, 8.1 and 7.29, where the
        // loop ends even if the text still does not fit.
        while (f.pointSizeF() > 8 && !area.contains(QFontMetrics(f).boundingRect(area, forma, texto)))
            f.setPointSizeF(f.pointSizeF() * 0.9);
        p.setFont(f);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(area, forma, texto);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize tam = m_px.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam), m_px);
}
