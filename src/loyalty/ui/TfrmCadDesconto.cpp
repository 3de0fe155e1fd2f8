/*
 * Runs the discount registration screen and the small menu that opens it. The form is driven by
 * `cEstadoTabela`: 'B' while it waits for a code, 'E' once a stored discount is loaded, 'I' when
 * the code is new. AnalisarModoTabela sets the mode from the typed code, salvar and excluir read
 * it to decide which CadDesconto routine may run, and voltar goes back to 'B'. Each change of mode
 * is followed by EstadoBotao(), and new code should keep that pairing.
 */
#include "loyalty/ui/TfrmCadDesconto.h"
#include "kit/CampoValor.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "loyalty/CadDesconto.h"
#include "loyalty/ui/TfrmRegrasDesconto.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmCadDesconto::TfrmCadDesconto(QWidget *parent) : TCadPadrao(QStringLiteral("Cadastro de Desconto"), parent)
{
    setObjectName(QStringLiteral("frmCadDesconto"));
    edtDescricao = new QLineEdit;
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(20);
    Untfuncoes::Maiusculas(edtDescricao);
    adicionarCampo(QStringLiteral("DSC_DESCRICAO"), QStringLiteral("Descrição"), edtDescricao, true);
    cbxTipo = new QComboBox;
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // The order matters: index 0 is stored as "V" and index 1 as "P". AnalisarModoTabela and
    // salvar both depend on these positions, so a new entry means changing both.
    cbxTipo->addItems({QStringLiteral("Valor"), QStringLiteral("Percentual")});
    adicionarCampo(QStringLiteral("DSC_TIPO"), QStringLiteral("Tipo"), cbxTipo);
    cbValor = new QLineEdit;
    cbValor->setObjectName(QStringLiteral("cbValor"));
    Untfuncoes::CampoValor(cbValor, Untfuncoes::FormatoValor{2, 10, false, false});
    adicionarCampo(QStringLiteral("DSC_VALOR"), QStringLiteral("Valor"), cbValor, true);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    ckbAtivo->setChecked(true);
    adicionarCampo(QStringLiteral("DSC_ATIVO"), QStringLiteral("Ativo"), ckbAtivo);
    ckbAutorizacao = new QCheckBox(QStringLiteral("Solicitar autorização de gerente para conceder o desconto."));
    ckbAutorizacao->setObjectName(QStringLiteral("ckbAutorizacao"));
    ckbAutorizacao->setChecked(true);
    adicionarCampo(QStringLiteral("DSC_AUTGER"), QString(), ckbAutorizacao);
    // Drops every connection from these two buttons to this form, so that inherited handlers do
    // not run beside the ones below. The new connects must come afterwards, or they would be
    // removed as well.
    disconnect(btnSalvar(), nullptr, this, nullptr);
    disconnect(btnExcluir(), nullptr, this, nullptr);
    connect(btnSalvar(), &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnExcluir(), &QPushButton::clicked, this, [this] { excluir(); });
    resize(680, 380);
}

void TfrmCadDesconto::ExibirForm()
{
    TMDCore &md = ModuloAtual();
    const QString frm = QStringLiteral("FRMCADDESCONTO");
    QStringList lojas;
    // Without a store for this user there is nothing to register against, so the screen does not
    // open.
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, frm) || lojas.isEmpty())
        return;
    Untcadpadrao::SetCodControle(QStringLiteral("DSC_CODIGO"));
    Untcadpadrao::SetFrmName(frm);
    TfrmCadDesconto f;
    f.cbxLoja()->addItems(lojas);
    f.pnlLoja()->setEnabled(MDIdentity(md).bMultiLoja);
    // With no current store the combo stays on the first line, which addItems() has already
    // selected.
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    f.exec();
}

// Restores the values a new form starts with: type "Valor" and both boxes ticked. Keep it in step
// with the constructor, since a new discount begins from this state.
void TfrmCadDesconto::LimparDados()
{
    TCadPadrao::LimparDados();
    edtDescricao->clear();
    cbxTipo->setCurrentIndex(0);
    cbValor->clear();
    ckbAtivo->setChecked(true);
    ckbAutorizacao->setChecked(true);
}

// Abandons whatever was loaded or typed and waits for another code. It runs after a successful
// save, after a confirmed deletion and when permission is refused.
void TfrmCadDesconto::voltar()
{
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    LimparDados();
    edtCodigo()->clear();
    edtCodigo()->setFocus();
}

// Turns the typed code into a mode. An empty code changes nothing, so the user can leave the field
// without a warning.
void TfrmCadDesconto::AnalisarModoTabela(bool)
{
    if (edtCodigo()->text().trimmed().isEmpty())
        return;
    if (codigo() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        return;
    }
    CadDesconto::Desconto d;
    bool encontrado = false;
    // On a failed read the mode and the fields stay as they were, so a database error is not
    // mistaken for a new code.
    if (!CadDesconto::Carregar(ModuloAtual(), loja(), codigo(), d, encontrado))
        return; // told by the database part
    if (encontrado) {
        edtDescricao->setText(d.DSC_DESCRICAO);
        // A stored type other than "V" is shown as "Percentual", and would be saved as "P".
        cbxTipo->setCurrentIndex(d.DSC_TIPO == QLatin1String("V") ? 0 : 1);
        cbValor->setText(d.DSC_VALOR.format(QStringLiteral(",0.00")));
        ckbAtivo->setChecked(d.DSC_ATIVO);
        ckbAutorizacao->setChecked(d.DSC_AUTGER);
        cEstadoTabela = QLatin1Char('E');
    } else {
        // Below level 2 a user can view existing discounts but not start a new one. salvar and
        // excluir test the same level again before they write.
        if (iPermissao < 2) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            cEstadoTabela = QLatin1Char('B');
            EstadoBotao();
            edtCodigo()->setFocus();
            return;
        }
        // Clears the fields before entering 'I', so that data from a discount loaded earlier does
        // not end up in the new one.
        LimparDados();
        cEstadoTabela = QLatin1Char('I');
    }
    EstadoBotao();
    edtDescricao->setFocus();
}

void TfrmCadDesconto::salvar()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    // Saving needs a code and a mode set by AnalisarModoTabela; in 'B' the click is ignored.
    if (edtCodigo()->text().trimmed().isEmpty() || (cEstadoTabela != QLatin1Char('E') && cEstadoTabela != QLatin1Char('I')))
        return;
    CadDesconto::Desconto d;
    d.DSC_CODIGO = codigo();
    d.DSC_DESCRICAO = edtDescricao->text();
    d.DSC_TIPO = cbxTipo->currentIndex() == 0 ? QStringLiteral("V") : QStringLiteral("P");
    d.DSC_VALOR = Untfuncoes::LerCampoValor(cbValor);
    d.DSC_ATIVO = ckbAtivo->isChecked();
    d.DSC_AUTGER = ckbAutorizacao->isChecked();
    // Validar reports the offending field here along with its text, and the focus follows it.
    // Anything other than Descricao or Tipo falls to the value field.
    CadDesconto::Campo campo = CadDesconto::Campo::Nenhum;
    const QString aviso = CadDesconto::Validar(d, campo);
    if (!aviso.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, aviso);
        (campo == CadDesconto::Campo::Descricao ? static_cast<QWidget *>(edtDescricao)
         : campo == CadDesconto::Campo::Tipo    ? static_cast<QWidget *>(cbxTipo)
                                                : static_cast<QWidget *>(cbValor))
            ->setFocus();
        return;
    }
    // The mode fixed when the code was looked up decides between Incluir and Alterar; the row is
    // not looked up again here. 'I' inserts and 'E' updates.
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    if (!Untfuncoes::Confirmar(inclusao ? QStringLiteral("Confirma a inclusão?") : QStringLiteral("Confirma a alteração?")))
        return;
    const bool ok = inclusao ? CadDesconto::Incluir(ModuloAtual(), loja(), d) : CadDesconto::Alterar(ModuloAtual(), loja(), d);
    if (!ok) {
        edtCodigo()->setFocus(); // told; the screen keeps its mode and the data typed
        return;
    }
    voltar();
}

void TfrmCadDesconto::excluir()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        voltar();
        return;
    }
    // Only a discount that was loaded can be deleted; in 'I' there is no stored row behind the
    // fields.
    if (edtCodigo()->text().trimmed().isEmpty() || cEstadoTabela != QLatin1Char('E'))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    CadDesconto::Desconto d;
    // Only the code and the trimmed description are filled in; the other members keep their
    // defaults, so Excluir must not count on them.
    d.DSC_CODIGO = codigo();
    d.DSC_DESCRICAO = edtDescricao->text().trimmed();
    (void)CadDesconto::Excluir(ModuloAtual(), loja(), d); // a failure was told; the row stays
    // Runs whether or not the deletion worked, so after a failure the user has to enter the code
    // again to see the row.
    voltar();
}

// Lets the user pick a discount of the current store and puts its code in the code field. True
// means only that a code was chosen; this method does not load the record.
bool TfrmCadDesconto::Localizar()
{
    // The code must stay the last key, because chave.back() below reads it after the search.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("DSC_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Desconto"),
                                  {{QStringLiteral("Código"), QStringLiteral("DSC_CODIGO")},
                                   {QStringLiteral("Descrição"), QStringLiteral("DSC_DESCRICAO")}},
                                  {{QStringLiteral("DSC_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("DSC_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("DSC_ATIVO"), QStringLiteral("Ativo"), {}, false}},
                                  chave, QStringLiteral("CADDESCONTO"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.back().Valor);
    return true;
}

namespace TfrmMenuDesconto {

void ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TMenuPadrao menu(QStringLiteral("DESCONTO"));
    menu.setObjectName(QStringLiteral("frmMenuDesconto"));
    MendroBtnMenu *cad = menu.adicionarBotao(1, QStringLiteral("Cadastro Desconto"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmCadDesconto::ExibirForm(); });
    });
    cad->setObjectName(QStringLiteral("btnCadDesconto"));
    // Enabled only when the setting reads "S" in either case; an empty or different value leaves
    // the button disabled.
    cad->setEnabled(MDSettings->LerConfiguracao(QStringLiteral("CFG_DESCTRABCADASTRO")).toUpper() == QLatin1String("S"));
    MendroBtnMenu *regra = menu.adicionarBotao(2, QStringLiteral("Regra de Desconto"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmRegrasDesconto::ExibirForm(); });
    });
    regra->setObjectName(QStringLiteral("btnRegraDesconto"));
    // The rules button needs two conditions: gb_SISTHMLG must be off and its own setting must read
    // "S".
    regra->setEnabled(!MDConfigFiscal->gb_SISTHMLG
                      && MDSettings->LerConfiguracao(QStringLiteral("CFG_TRABREGRADESCONTO")).toUpper() == QLatin1String("S"));
    // An invalid colour, such as a default QColor, keeps the menu's own colours, and `btnColorHot`
    // is then ignored too.
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    // It has to be a named local so that it lives until exec() returns; a temporary would be
    // destroyed before the menu appears.
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}

} // namespace TfrmMenuDesconto
