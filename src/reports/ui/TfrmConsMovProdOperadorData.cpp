#include "reports/ui/TfrmConsMovProdOperadorData.h"

#include "reports/ControleOperador.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TfrmConsMovProdOperadorData::TfrmConsMovProdOperadorData(QWidget *parent) : TfrmConsMovProdOperador(parent)
{
    setObjectName(QStringLiteral("frmConsMovProdOperadorData"));
    const QString titulo = QStringLiteral("Movimentação de Produtos de Venda por Operador - por Data");
    setWindowTitle(titulo);
    lblTitulo->setText(titulo); // the product lookup follows the group typed, as in the summary
    // The store panel is never disabled and choosing a store changes nothing.
    lojaSempreLivre();
    semCliqueLoja();
}

void TfrmConsMovProdOperadorData::ExibirForm()
{
    // The access is that of the general product movement screen; no dimming behind this one.
    TfrmConsMovProdOperadorData t;
    abrir(t);
}

Relatorios::Consulta TfrmConsMovProdOperadorData::consultaMovimento(const Controle::FiltroMovimento &f) const
{
    return Controle::MovimentoOperador(f, true);
}

void TfrmConsMovProdOperadorData::escreverTexto(ArquivoImpressao &F, const tImpressora &imp, const Controle::CabecalhoOperador &c, int largura,
                                                bool impressora, bool porProduto, const Relatorios::Tabela &t) const
{
    Controle::TextoMovimentoOperadorData(F, imp, c, largura, impressora, porProduto, t);
}

QString TfrmConsMovProdOperadorData::tituloVisualizacao() const
{
    return QStringLiteral("Relatório de Movimentação de Produtos por Operador - por Data");
}
