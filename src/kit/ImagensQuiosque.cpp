#include "kit/ImagensQuiosque.h"

#include "core/TMDIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace Untfuncoes {

QPixmap ImagemPastaImagens(const QString &nome)
{
    const QString relativo = QDir::cleanPath(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed());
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

void QuadroImagem::paintEvent(QPaintEvent *e)
{
    if (m_px.isNull()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize tam = m_px.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - tam.width()) / 2, (height() - tam.height()) / 2), tam), m_px);
}
