#include "sale/finalize/ui/FigurasDiaTitulo.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "kit/DuasLinhas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>

FigurasDiaTitulo::FigurasDiaTitulo(QWidget *pnlTitulo, QObject *dono)
    : QObject(dono)
{
    TMDCore &md = ModuloAtual();
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_EXIBIRTCTMVENDAS")).trimmed().toUpper() != QLatin1String("S") || !pnlTitulo)
        return;
    auto *h = qobject_cast<QHBoxLayout *>(pnlTitulo->layout());
    QLabel *operador = pnlTitulo->findChild<QLabel *>(QStringLiteral("lblOperador"));
    const int posicao = h && operador ? h->indexOf(operador) : -1;
    if (!h || posicao < 0)
        return;
    const auto novo = [&](const char *nome, const QString &legenda) {
        auto *l = new RotuloDuasLinhas(QString(), pnlTitulo);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("color: #CFE0F2; font-size: 11pt;"));
        l->setProperty("legenda", legenda);
        return l;
    };
    m_fat = novo("lblFat", QStringLiteral("Fat.: "));
    m_tc = novo("lblTC", QStringLiteral("TC: "));
    m_tm = novo("lblTM", QStringLiteral("TM: "));
    // The figures share one place on the bar; on a narrow display each takes a second line (its
    // caption over its value), as the bar's other texts do, and none is cut.
    auto *figuras = new QWidget(pnlTitulo);
    figuras->setObjectName(QStringLiteral("pnlFigurasDia"));
    auto *linha = new QHBoxLayout(figuras);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(h->spacing());
    for (QLabel *l : {m_fat, m_tc, m_tm})
        linha->addWidget(l);
    h->insertWidget(posicao, figuras);
    m_tmrTCTM = new QTimer(this);
    m_tmrTCTM->setInterval(60000);
    connect(m_tmrTCTM, &QTimer::timeout, this, [this] { Atualizar(); });
    Atualizar();
}

void FigurasDiaTitulo::Atualizar()
{
    if (!m_tmrTCTM)
        return; // the store does not show the figures
    m_tmrTCTM->stop();
    if (!m_fat || !m_tc || !m_tm)
        return; // the title bar is gone
    Currency faturamento;
    int tc = 0;
    double tm = 0;
    MDVenda->ValoresTCTM(faturamento, tc, tm);
    m_fat->setText(m_fat->property("legenda").toString() + faturamento.format(QStringLiteral("#####0.00")));
    m_tc->setText(m_tc->property("legenda").toString() + QString::number(tc));
    m_tm->setText(m_tm->property("legenda").toString()
                  + Currency::fromRaw(qRound64(tm * Currency::Scale)).format(QStringLiteral("###0.00")));
    m_tmrTCTM->start();
}
