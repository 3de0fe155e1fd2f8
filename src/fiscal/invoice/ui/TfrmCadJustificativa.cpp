/*
 * Maintains a store's justifications, each with a code, a description, a type and an active flag.
 * AnalisarModoTabela looks up the typed code and sets cEstadoTabela to 'E' for a stored row or 'I'
 * for a new one; salvar works in either state, excluir only in 'E', and voltar returns to 'B' with
 * the fields emptied. The chosen type decides how long the description may be, through
 * tipoEscolhido. Validation and database work are left to Justificativas.
 */
#include "fiscal/invoice/ui/TfrmCadJustificativa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/store/TMDLojas.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/invoice/nota/Justificativas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmCadJustificativa::TfrmCadJustificativa(QWidget *parent) : TCadPadrao(QStringLiteral("Cadastro de Justificativas"), parent)
{
    setObjectName(QStringLiteral("frmCadJustificativa"));
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(80);
    Untfuncoes::Maiusculas(edtDescricao);
    adicionarCampo(QStringLiteral("JUS_DESCRICAO"), QStringLiteral("Descrição"), edtDescricao, true);
    cbxTipo = new QComboBox;
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->addItems(Justificativas::ItensTipo());
    // Filling an empty combo box selects its first entry; -1 undoes that, so no type is
    // preselected. It comes before the connect below, so tipoEscolhido does not run during
    // construction and the limit of 80 holds until the type first changes.
    cbxTipo->setCurrentIndex(-1);
    adicionarCampo(QStringLiteral("JUS_TIPO"), QStringLiteral("Tipo"), cbxTipo);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("JUS_ATIVO"), QStringLiteral("Ativo"), ckbAtivo);
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this] { tipoEscolhido(); });
    // Must come before the connects that follow: they join the same buttons to the same receiver
    // and would be removed along with the earlier ones.
    disconnect(btnSalvar(), nullptr, this, nullptr);
    disconnect(btnExcluir(), nullptr, this, nullptr);
    connect(btnSalvar(), &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnExcluir(), &QPushButton::clicked, this, [this] { excluir(); });
    resize(680, 360);
}

void TfrmCadJustificativa::ExibirForm()
{
    TMDCore &md = ModuloAtual();
    const QString frm = QStringLiteral("frmCadJustificativa");
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, frm) || lojas.isEmpty())
        return;
    Untcadpadrao::SetCodControle(QStringLiteral("JUS_CODIGO"));
    Untcadpadrao::SetFrmName(frm);
    TfrmCadJustificativa f;
    f.cbxLoja()->addItems(lojas);
    f.pnlLoja()->setEnabled(MDIdentity(md).bMultiLoja);
    // With no current store (iLOJ_CODIGO of 0 or less) the combo box keeps the selection it
    // already has.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    f.exec();
}

// Runs on each change of index, whether made by the user, by loading a row or by LimparDados, so
// TipoDoIndice is also called with -1. QLineEdit cuts text that exceeds a new limit: if the new
// type allowed 50 characters, a text of 60 would keep its first 50.
void TfrmCadJustificativa::tipoEscolhido()
{
    const int maximo = Justificativas::TamanhoMaximo(Justificativas::TipoDoIndice(cbxTipo->currentIndex()));
    edtDescricao->setMaxLength(maximo);
}

// Going from a chosen type back to -1 also fires tipoEscolhido, so the description's limit becomes
// the one for no type.
void TfrmCadJustificativa::LimparDados()
{
    TCadPadrao::LimparDados();
    edtDescricao->clear();
    cbxTipo->setCurrentIndex(-1);
    ckbAtivo->setChecked(false);
}

// Empties the code as well as the data, so whatever a caller still needs from the fields must be
// read before this call; salvar and excluir copy them into a Justificativa first.
void TfrmCadJustificativa::voltar()
{
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    LimparDados();
    edtCodigo()->clear();
    edtCodigo()->setFocus();
}

void TfrmCadJustificativa::AnalisarModoTabela(bool Incluir)
{
    TMDCore &md = ModuloAtual();
    if (codigo() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        return;
    }
    Justificativas::Justificativa j;
    bool encontrada = false;
    if (!Justificativas::Carregar(md, loja(), codigo(), j, encontrada))
        return; // told by the database part
    if (encontrada) {
        edtDescricao->setText(j.descricao);
        cbxTipo->setCurrentIndex(Justificativas::IndiceTipo(j.tipo));
        ckbAtivo->setChecked(j.ativo);
        // A plain lookup goes straight on to 'E'. Only when an inclusion was asked for and the
        // code is taken must the user agree to alter the stored row instead.
        if (Incluir && !Untfuncoes::Confirmar(QStringLiteral("Já existe uma justificativa com este código. Deseja alterá-la?"))) {
            edtCodigo()->setFocus();
            return;
        }
        cEstadoTabela = QLatin1Char('E');
    } else {
        // Looking up an unknown code would start a new row, which needs iPermissao of 2 or more;
        // below that the form goes back to 'B'.
        if (iPermissao < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            cEstadoTabela = QLatin1Char('B');
            EstadoBotao();
            edtCodigo()->setFocus();
            return;
        }
        // LimparDados unticks ckbAtivo, so the tick that makes a new justification start as active
        // has to come after it.
        LimparDados();
        ckbAtivo->setChecked(true);
        cEstadoTabela = QLatin1Char('I');
    }
    EstadoBotao();
    edtDescricao->setFocus();
}

void TfrmCadJustificativa::salvar()
{
    if (edtCodigo()->text().trimmed().isEmpty() || (cEstadoTabela != QLatin1Char('E') && cEstadoTabela != QLatin1Char('I')))
        return;
    if (iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    Justificativas::Justificativa j;
    j.codigo = codigo();
    j.descricao = edtDescricao->text();
    j.tipo = Justificativas::TipoDoIndice(cbxTipo->currentIndex());
    j.ativo = ckbAtivo->isChecked();
    QString campo;
    // An empty aviso means the data passed. Otherwise campo decides the focus, "tipo" for the
    // combo box and anything else for the description, and the state and fields are kept so the
    // user can correct them and save again.
    const QString aviso = Justificativas::Validar(j, campo);
    if (!aviso.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, aviso);
        (campo == QLatin1String("tipo") ? static_cast<QWidget *>(cbxTipo) : edtDescricao)->setFocus();
        return;
    }
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    // Answering no skips the write but still reaches voltar, so the fields are emptied either way.
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(inclusao ? QStringLiteral("inclusão") : QStringLiteral("alteração"))))
        (void)(inclusao ? Justificativas::Incluir(ModuloAtual(), loja(), j) : Justificativas::Alterar(ModuloAtual(), loja(), j)); // told
    voltar();
}

void TfrmCadJustificativa::excluir()
{
    if (edtCodigo()->text().trimmed().isEmpty() || cEstadoTabela != QLatin1Char('E') || !btnExcluir()->isEnabled())
        return;
    // gb_Sincronismo blocks deletion at any permission level, while salvar does not look at it:
    // with it set and iPermissao 2, a row can be altered but not deleted.
    if (MDConfigFiscal->gb_Sincronismo || iPermissao <= 1) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2)) {
        Justificativas::Justificativa j;
        j.codigo = codigo();
        j.descricao = edtDescricao->text().trimmed();
        (void)Justificativas::Excluir(ModuloAtual(), loja(), j); // a failure was told; the row stays
    }
    voltar();
}

bool TfrmCadJustificativa::Localizar()
{
    // JUS_CODIGO stays last because chave.back() supplies the code put in the field. The search
    // itself is limited to the selected store by binding loja() to :LOJ.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("JUS_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Justificativas"),
                                  {{QStringLiteral("Código"), QStringLiteral("JUS_CODIGO")},
                                   {QStringLiteral("Descrição"), QStringLiteral("JUS_DESCRICAO")}},
                                  {{QStringLiteral("JUS_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("JUS_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("JUS_ATIVO"), QStringLiteral("Ativo"), {}, false}},
                                  chave, QStringLiteral("CADJUSTIFICATIVA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.back().Valor);
    return true;
}
