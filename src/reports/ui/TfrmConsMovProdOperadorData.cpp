#include "reports/ui/TfrmConsMovProdOperadorData.h"

#include "reports/ControleOperador.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TfrmConsMovProdOperadorData::TfrmConsMovProdOperadorData(QWidget *parent) : TfrmConsMovProdOperador(parent)
{
    setObjectName(QStringLiteral("frmConsMovProdOperadorData"));
    const QString titulo = QStringLiteral("Movimentação de Produtos de Venda por Operador - por Data");
    setWindowTitle(titulo);
    lblTitulo->setText(titulo); // the product lookup follows the group typed, as in the summary
}

void TfrmConsMovProdOperadorData::ExibirForm()
{
    // The access is that of the general product movement screen; no dimming behind this one.
    TfrmConsMovProdOperadorData t;
    if (!t.PopularLojas())
        return;
    if (t.cbxLoja->count() == 1)
        t.dedInicial->setFocus();
    t.exec();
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

void TfrmConsMovProdOperadorData::keyPressEvent(QKeyEvent *e)
{
    // The product lookup checks the group first and opens nothing when it is unknown.
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && focusWidget() == edtProduto &&
        !m_grupo.conferir())
        return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        focusWidget() == edtProduto) {
        btnImprimirClick();
        return;
    }
    TfrmConsMovProdOperador::keyPressEvent(e);
}
