#include "kiosk/ui/TfrmTouchNivelAA.h"

#include "kiosk/KioskOrder.h"

#include <QApplication>
#include <QPushButton>

TfrmTouchNivelAA::TfrmTouchNivelAA(const Kiosk::EscolhaNivelAA &Escolha, Currency total, QWidget *parent)
    : TelaQuiosque(QStringLiteral("frmTouchNivelAA"), Kiosk::Texto(Escolha.idioma(), 28), Escolha.idioma(), parent), m_escolha(Escolha)
{
    botao("btnCancelar", 40, [this] { encerrar(QDialog::Rejected); });
    definirTitulo(m_escolha.Titulo());
    definirTotal(total);
    definirTiles(int(m_escolha.Tiles().size()), [this](int i, QWidget *pai) -> QWidget * {
        const Kiosk::EscolhaNivelAA::Tile &t = m_escolha.Tiles()[std::size_t(i)];
        QPushButton *b = PecasQuiosque::novoTile(pai, QStringLiteral("tileNivel%1").arg(i + 1),
                                                 t.texto + QLatin1Char('\n') + PecasQuiosque::valorTela(t.valor), m_escolha.Imagem());
        connect(b, &QPushButton::clicked, this, [this, i] { tocar(std::size_t(i)); });
        return b;
    });
}

void TfrmTouchNivelAA::tocar(std::size_t i)
{
    if (i >= m_escolha.Tiles().size())
        return;
    m_escolhido = i;
    encerrar(QDialog::Accepted);
}

bool TfrmTouchNivelAA::Escolher(int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, int idioma, Currency total,
                                std::size_t &i)
{
    const Kiosk::EscolhaNivelAA escolha(PRO_CODIGO, Niveis, idioma);
    TfrmTouchNivelAA f(escolha, total, QApplication::activeWindow());
    if (f.exibir() != QDialog::Accepted)
        return false;
    i = f.escolhido();
    return true;
}
