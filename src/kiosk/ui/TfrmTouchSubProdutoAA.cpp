#include "kiosk/ui/TfrmTouchSubProdutoAA.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kiosk/KioskOrder.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<TfrmTouchSubProdutoAA> g_abertaSub;
}

TfrmTouchSubProdutoAA *TfrmTouchSubProdutoAA::aberta()
{
    return g_abertaSub.data();
}

TfrmTouchSubProdutoAA::TfrmTouchSubProdutoAA(Kiosk::EscolhaSubProdutoAA &Escolha, QWidget *parent)
    : TelaQuiosque(QStringLiteral("frmTouchSubProdutoAA"), QStringLiteral("Selecionar Sub-produto"), Escolha.idioma(), parent),
      m_escolha(Escolha)
{
    g_abertaSub = this;
    botao("btnInformacoes", 45, [this] { alternarInformacoes(); });
    botao("btnCancelar", 40, [this] { cancelar(); });
    definirTotal(m_escolha.ValorLegenda());
    carregar();
}

TfrmTouchSubProdutoAA::~TfrmTouchSubProdutoAA() = default;

void TfrmTouchSubProdutoAA::carregar()
{
    definirTitulo(m_escolha.Titulo());
    const auto &lista = m_escolha.Lista();
    definirTiles(int(lista.size()), [this](int i, QWidget *pai) -> QWidget * {
        const Kiosk::SubProdutoAA &s = m_escolha.Lista()[size_t(i)];
        QString texto = s.PRO_DESCRICAO;
        if (m_escolha.ExibirValor())
            texto += QLatin1Char('\n') + PecasQuiosque::valorTela(s.PNI_VALOR);
        QPushButton *b = PecasQuiosque::novoTile(pai, QStringLiteral("tileSubProduto%1").arg(s.PRO_CODIGO), texto, s.PRO_IMAGEMVENDA);
        const std::size_t linha = std::size_t(i);
        connect(b, &QPushButton::clicked, this, [this, linha] { tocar(linha); });
        if (ub_ProdInfo)
            (void)PecasQuiosque::marcaInformacao(b);
        return b;
    });
}

void TfrmTouchSubProdutoAA::tocar(std::size_t i)
{
    if (i >= m_escolha.Lista().size())
        return;
    if (ub_ProdInfo) {
        // The product's information instead of the choice.
        const Kiosk::SubProdutoAA &s = m_escolha.Lista()[i];
        const QString texto = s.PRO_DESCRICAODETALHADA.isEmpty() ? s.PRO_DESCR : s.PRO_DESCRICAODETALHADA;
        if (!TfrmInformacaoItemAA::ExibirForm(s.PRO_DESCRICAO, texto, {}, QString::number(s.PRO_CODIGO), s.PRO_IMAGEMVENDA, idioma(), true))
            return;
        // Bought from the box: the touch chooses the product.
        ub_ProdInfo = false;
        redesenhar();
    }
    switch (m_escolha.Tocar(i)) {
    case Kiosk::EscolhaSubProdutoAA::Escolha::Escolhida: encerrar(QDialog::Accepted); break;
    case Kiosk::EscolhaSubProdutoAA::Escolha::Desceu: carregar(); break;
    case Kiosk::EscolhaSubProdutoAA::Escolha::Nenhuma: break;
    }
}

void TfrmTouchSubProdutoAA::cancelar()
{
    if (m_escolha.PodeCancelar(gb_timeOut))
        encerrar(QDialog::Rejected);
}

void TfrmTouchSubProdutoAA::alternarInformacoes()
{
    ub_ProdInfo = !ub_ProdInfo;
    redesenhar();
}

std::optional<SubProdutoEscolhido> TfrmTouchSubProdutoAA::BuscarSubProduto(const PedidoSubProduto &Pedido, int idioma,
                                                                           Currency &valorLegenda)
{
    Kiosk::EscolhaSubProdutoAA escolha(Pedido, idioma, valorLegenda);
    if (!escolha.Abrir())
        return std::nullopt;
    TfrmTouchSubProdutoAA f(escolha, QApplication::activeWindow());
    const int r = f.exibir();
    if (r != QDialog::Accepted || !escolha.Resultado())
        return std::nullopt;
    valorLegenda = escolha.ValorLegenda();
    return escolha.Resultado();
}
