// A dialog's background redrawn under one of its children (a field being typed in, a list) is the
// same, pixel for pixel, as the whole window drawn at once: rounded edge, border and title strip.
#include "kit/DialogoMendro.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The dialog drawn by itself (its children too, no window background of Qt's own) over a colour
// no pixel of it has; `parte` empty: all of it.
QImage desenho(QWidget &w, const QImage &base, const QRegion &parte)
{
    QImage img = base;
    if (!parte.isEmpty()) {
        QPainter p(&img);
        for (const QRect &r : parte)
            p.fillRect(r, Qt::magenta);
    }
    const QRegion r = parte.isEmpty() ? QRegion(w.rect()) : parte;
    w.render(&img, r.boundingRect().topLeft(), r, QWidget::DrawChildren);
    return img;
}

} // namespace

TEST(FundoDialogo, TheBackgroundRedrawnUnderAChildIsTheWholeWindowsDrawing)
{
    struct Caso { const char *nome; DialogoMendro::Estilo estilo; };
    const Caso casos[] = {{"a dialog", DialogoMendro::Estilo::Normal},
                          {"a self-service dialog (wider corners)", DialogoMendro::Estilo::Autoatendimento},
                          {"an alert", DialogoMendro::Estilo::Alerta}};
    for (const Caso &c : casos) {
        DialogoMendro d(QStringLiteral("PESQUISA"));
        d.setEstilo(c.estilo);
        auto *campo = new QLineEdit(d.corpo());
        auto *grade = new QTableView(d.corpo());
        d.layoutCorpo()->addWidget(campo);
        d.layoutCorpo()->addWidget(grade, 1);
        d.resize(640, 480);
        d.show();
        QApplication::processEvents();
        QImage base(d.size(), QImage::Format_ARGB32_Premultiplied);
        base.fill(Qt::magenta);
        const QImage inteiro = desenho(d, base, {});
        const QRect campoNoDialogo(campo->mapTo(&d, QPoint()), campo->size());
        const QRect gradeNoDialogo(grade->mapTo(&d, QPoint()), grade->size());
        const QRect dentro = d.rect().adjusted(30, 60, -30, -30);
        // Under a child, inside, and reaching the edge, the border, the corners and the title.
        const QRegion partes[] = {QRegion(campoNoDialogo),
                                  QRegion(gradeNoDialogo),
                                  QRegion(campoNoDialogo).united(gradeNoDialogo),
                                  QRegion(dentro),
                                  QRegion(QRect(0, dentro.top(), 12, 40)),
                                  QRegion(QRect(d.width() - 12, d.height() - 12, 12, 12)),
                                  QRegion(QRect(dentro.left(), 0, 80, 40)),
                                  QRegion(QRect(dentro.left(), d.height() - 9, 80, 9))};
        for (const QRegion &parte : partes)
            EXPECT_EQ(desenho(d, inteiro, parte), inteiro) << c.nome << ", " << parte.boundingRect().x() << ","
                                                           << parte.boundingRect().y() << " " << parte.boundingRect().width()
                                                           << "x" << parte.boundingRect().height();
    }
}
