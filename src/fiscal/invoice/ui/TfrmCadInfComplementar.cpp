/*
 * Edits a store's complementary texts, each a code and a description of up to 250 characters.
 * ExibirForm builds the form, runs it until it closes and returns the code left in the field. The
 * letter in cEstadoTabela steers the rest: AnalisarModoTabela loads the typed code and sets 'E'
 * for a stored row or 'I' for a new one, salvar picks Alterar or Incluir from that letter, and
 * voltar goes back to 'B'. The database work is done by InfComplementares, keyed by loja() and
 * codigo().
 */
#include "fiscal/invoice/ui/TfrmCadInfComplementar.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/store/TMDLojas.h"
#include "fiscal/invoice/nota/InfComplementares.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCadInfComplementar::TfrmCadInfComplementar(QWidget *parent)
    : TCadPadrao(QStringLiteral("Cadastro de Informação complementar"), parent)
{
    setObjectName(QStringLiteral("frmCadInfComplementar"));
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(250);
    Untfuncoes::Maiusculas(edtDescricao);
    adicionarCampo(QStringLiteral("INF_DESCRICAO"), QStringLiteral("Informação Complementar"), edtDescricao, true);
    // Drops the connections from the two buttons to this form, so that a click runs only the
    // lambdas connected next. The order matters: those lambdas also have this form as receiver and
    // would be dropped too if the disconnects came after them.
    disconnect(btnSalvar(), nullptr, this, nullptr);
    disconnect(btnExcluir(), nullptr, this, nullptr);
    connect(btnSalvar(), &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnExcluir(), &QPushButton::clicked, this, [this] { excluir(); });
    // Enter in the text saves it.
    connect(edtDescricao, &QLineEdit::returnPressed, this, [this] { salvar(); });
    resize(760, 300);
}

int TfrmCadInfComplementar::ExibirForm(int iINF_CODIGO, const QString &sFrmName, const QString &CampoControle)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName) || lojas.isEmpty())
        return 0;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadInfComplementar f;
    f.cbxLoja()->addItems(lojas);
    f.pnlLoja()->setEnabled(MDIdentity(md).bMultiLoja);
    // SelecionarLoja gives a position in lojas, so the combo box must already hold that same list
    // in the same order.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    if (iINF_CODIGO > 0)
        f.edtCodigo()->setText(QString::number(iINF_CODIGO));
    f.exec();
    // toInt gives 0 for an empty field: closing right after a deletion returns 0, closing right
    // after saving code 12 returns 12.
    return f.edtCodigo()->text().trimmed().toInt();
}

void TfrmCadInfComplementar::LimparDados()
{
    TCadPadrao::LimparDados();
    edtDescricao->clear();
}

// Does not clear the code field, because ExibirForm reads it once the form has closed; clearing it
// here would make a successful save return 0.
void TfrmCadInfComplementar::voltar()
{
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
}

void TfrmCadInfComplementar::AnalisarModoTabela(bool Incluir)
{
    // A new row needs iPermissao of 2 or more. It is tested here when an inclusion is asked for,
    // and again below when a plain lookup finds no row. With iPermissao 1, looking up an unknown
    // code 7 ends in the refusal and state 'B', while a stored code 7 still opens in 'E', where
    // salvar then refuses to write.
    if (Incluir && iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    if (edtCodigo()->text().trimmed().isEmpty())
        return;
    if (codigo() <= 0 || codigo() > InfComplementares::kCodigoMaximo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        return;
    }
    QString descricao;
    bool encontrada = false;
    if (!InfComplementares::Carregar(ModuloAtual(), loja(), codigo(), descricao, encontrada))
        return; // told by the database part
    if (encontrada) {
        edtDescricao->setText(descricao);
        if (Incluir
            && !Untfuncoes::Confirmar(
                QStringLiteral("Já existe Informação Complementar com o código %1. Deseja alterá-la?").arg(codigo()))) {
            edtCodigo()->setFocus();
            return;
        }
        cEstadoTabela = QLatin1Char('E');
    } else {
        if (iPermissao < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            voltar();
            return;
        }
        edtDescricao->clear();
        cEstadoTabela = QLatin1Char('I');
    }
    EstadoBotao();
    edtDescricao->setFocus();
}

void TfrmCadInfComplementar::salvar()
{
    // Enter in the description gets here without going through the button, so the state has to be
    // tested here as well: in 'B' nothing is saved.
    if (edtCodigo()->text().trimmed().isEmpty() || (cEstadoTabela != QLatin1Char('E') && cEstadoTabela != QLatin1Char('I')))
        return;
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (edtDescricao->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o(s) campo(s)\r-INFORMAÇÃO COMPLEMENTAR\r"));
        edtDescricao->setFocus();
        return;
    }
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(inclusao ? QStringLiteral("inclusão") : QStringLiteral("alteração")))) {
        int c = codigo();
        if (inclusao ? InfComplementares::Incluir(ModuloAtual(), loja(), c, edtDescricao->text())
                     : InfComplementares::Alterar(ModuloAtual(), loja(), c, edtDescricao->text()))
            edtCodigo()->setText(QString::number(c)); // the code used, handed back when the register closes
    }
    voltar();
}

void TfrmCadInfComplementar::excluir()
{
    if (edtCodigo()->text().trimmed().isEmpty() || cEstadoTabela != QLatin1Char('E') || !btnExcluir()->isEnabled())
        return;
    if (MDConfigFiscal->gb_Sincronismo || iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2)
        && InfComplementares::Excluir(ModuloAtual(), loja(), codigo(), edtDescricao->text())) {
        // Reached only after the row was really deleted. If the user declines or Excluir fails,
        // the code stays in the field and is still what ExibirForm returns.
        LimparDados();
        edtCodigo()->clear();
    }
    voltar();
}

bool TfrmCadInfComplementar::Localizar()
{
    // INF_CODIGO must stay the last key, since chave.back() is taken below as the chosen code.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("INF_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Informação Complementar"),
                                  {{QStringLiteral("Informação Complementar"), QStringLiteral("INF_DESCRICAO")}},
                                  {{QStringLiteral("INF_DESCRICAO"), QStringLiteral("Informação Complementar"), {}, false},
                                   {QStringLiteral("INF_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADINFCOMPLEMENTAR"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.back().Valor);
    return true;
}
