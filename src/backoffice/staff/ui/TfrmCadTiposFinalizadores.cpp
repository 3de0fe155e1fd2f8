/*
 * Maintains a store's payment methods, from voucher and expense flags to card terminal and fiscal
 * invoice data. CarregarRegistro fills the widgets from the row, aplicarRegras then enables what
 * the ticked flags allow, and GravarRegistro turns the widgets back into an insert or an update.
 * The Regra methods keep conflicting options apart and run both on user clicks and after a load.
 * On a synchronised store aplicarTrava has the last word, locking fields again after the rules may
 * have enabled them.
 */
#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// Stored letters in the row order of cbxTipoCartao, so row 2, "Débito", is "D". Adding or moving a
// row in one list requires the same change in the other.
const QStringList TiposEletronicos{QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("V")};
// Parallel to the rows of cbxFIN_TIPOTEF: row 1, the main electronic form, is stored as "P".
const QStringList ClassesTEF{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("S")};
// Parallel to the rows of cbxRedeTEF: row 1, HIPERCARD, is stored as "H".
const QStringList RedesCodigo{QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("T")};

// Trimming lets padded columns be compared with plain letters, so "S  " matches "S".
QString texto(const DataSet &ds, const char *campo)
{
    return ds.FieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

QCheckBox *caixaTipo(const char *nome, const QString &legenda)
{
    auto *c = new QCheckBox(legenda);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QComboBox *lista(const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setMinimumWidth(280);
    return c;
}

// Both flags are required. The constructor uses this to enable the fiscal lists and GravarRegistro
// to demand a choice, so the two stay in step.
bool emissorNFCe()
{
    const TMDCore &md = ModuloAtual();
    return MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
}

} // namespace

// Accepts 3, 4 and 10 to 13 inclusive: 9 and 14 give false. RegraCartaoNFCe uses it to decide
// whether card data is called for.
bool TfrmCadTiposFinalizadores::TipoCartaoNFCe(int FNF_CODIGO)
{
    return FNF_CODIGO == 3 || FNF_CODIGO == 4 || (FNF_CODIGO >= 10 && FNF_CODIGO <= 13);
}

// The steps build on each other: the widgets first, then the connections, then the lists, and last
// the settings that hide or lock rows of the finished form.
TfrmCadTiposFinalizadores::TfrmCadTiposFinalizadores(QWidget *parent)
    : CadastroPagamentoBase(QStringLiteral("Cadastro de Tipos de Finalizadores "), 15, parent)
{
    setObjectName(QStringLiteral("frmCadTiposFinalizadores"));
    m_perguntaExiste = QStringLiteral("Já existe finalizador com o código %1. Deseja alterá-lo?");
    definirTabela(QStringLiteral("CADFINALIZADOR"), QStringLiteral("FIN_CODIGO"));
    edtCodigo()->setMaxLength(3);
    // Up to three digits, so codes reach 999. The empty text is accepted as well, which lets the
    // user clear the field.
    edtCodigo()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtCodigo()));

    edtNome = adicionarTexto(QStringLiteral("FIN_NOME"), QStringLiteral("Nome"), 20, true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtFIN_CALLCODIGO = adicionarTexto(QStringLiteral("FIN_CALLCODIGO"), QStringLiteral("Código call-center"), 10);
    ckbAtivo = caixaTipo("ckbAtivo", QStringLiteral("Ativo"));
    adicionarCampo(QStringLiteral("FIN_ATIVO"), QString(), ckbAtivo);
    ckbCVale = caixaTipo("ckbCVale", QStringLiteral("Contra-Vale"));
    adicionarCampo(QStringLiteral("FIN_CVALE"), QString(), ckbCVale);
    ckbEmitCVale = caixaTipo("ckbEmitCVale", QStringLiteral("Emitir Contra-Vale"));
    adicionarCampo(QStringLiteral("FIN_EMITCVALE"), QString(), ckbEmitCVale);
    ckbDebito = caixaTipo("ckbDebito", QStringLiteral("Despesa"));
    adicionarCampo(QStringLiteral("FIN_DEBITO"), QString(), ckbDebito);
    ckbFIN_DADOSADICIONAIS = caixaTipo("ckbFIN_DADOSADICIONAIS", QStringLiteral("Receber dados adicionais (CHEQUE)"));
    adicionarCampo(QStringLiteral("FIN_DADOSADICIONAIS"), QString(), ckbFIN_DADOSADICIONAIS);
    ckbAutGerente = caixaTipo("ckbAutGerente", QStringLiteral("Solicitar autorização de gerente"));
    adicionarCampo(QStringLiteral("FIN_AUTGERENTE"), QString(), ckbAutGerente);
    ckbValidarTicket = caixaTipo("ckbValidarTicket", QStringLiteral("Validar Cupom Promocional"));
    // The heading is kept in a variable because it has to be hidden later together with its
    // fields.
    QLabel *const secaoCupom = adicionarSecao(QStringLiteral("Cupom Promocional"));
    adicionarCampo(QStringLiteral("FIN_VALIDARTICKET"), QString(), ckbValidarTicket);
    cbxTipoTicket = lista("cbxTipoTicket");
    adicionarCampo(QStringLiteral("VAL_CODIGO"), QStringLiteral("Tipo de Cupom Promocional"), cbxTipoTicket);
    adicionarSecao(QStringLiteral("TEF"));
    edtTEF = adicionarTexto(QStringLiteral("FIN_TEF"), QStringLiteral("Operação TEF"), 3);
    edtTEF->setObjectName(QStringLiteral("edtTEF"));
    CadastroPagamento::Maiusculas(edtTEF);
    cbxRedeTEF = lista("cbxRedeTEF", {QStringLiteral("Padrão (Redecard, Visanet, Amex)."), QStringLiteral("HIPERCARD"),
                                      QStringLiteral("TECBAN")});
    adicionarCampo(QStringLiteral("FIN_REDETEF"), QStringLiteral("Rede TEF"), cbxRedeTEF);
    cbxFIN_TIPOTEF = lista("cbxFIN_TIPOTEF", {QStringLiteral("Não é forma de Pagto Eletrônica"),
                                              QStringLiteral("Forma de Pagto Eletrônica - Principal"),
                                              QStringLiteral("Forma de Pagto Eletrônica - Secundária")});
    adicionarCampo(QStringLiteral("FIN_TIPOTEF"), QStringLiteral("TEF"), cbxFIN_TIPOTEF, true);
    cbxTipoCartao = lista("cbxTipoCartao", {QStringLiteral("Nenhum"), QStringLiteral("Crédito"), QStringLiteral("Débito"),
                                            QStringLiteral("Voucher")});
    adicionarCampo(QStringLiteral("FIN_TIPOELETRONICO"), QStringLiteral("Tipo de Cartão"), cbxTipoCartao);
    QLabel *const secaoNFCe = adicionarSecao(QStringLiteral("NFC-e / S@T"));
    edtAdmiCart = adicionarTexto(QStringLiteral("ADM_CODIGO"), QStringLiteral("Administradora"), 5);
    edtAdmiCart->setObjectName(QStringLiteral("edtAdmiCart"));
    edtAdmiCart->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtAdmiCart));
    btnAdmiCart = new QPushButton(QStringLiteral("[F2]"));
    btnAdmiCart->setObjectName(QStringLiteral("btnAdmiCart"));
    // Without a focus policy a click on the button leaves the focus in the code field, so the
    // click itself does not raise the FocusOut that starts a lookup.
    btnAdmiCart->setFocusPolicy(Qt::NoFocus);
    btnAdmiCart->setMaximumWidth(60);
    // ADM_PESQUISA names a form row for the button; it is not a column in this form's SQL.
    adicionarCampo(QStringLiteral("ADM_PESQUISA"), QString(), btnAdmiCart, false, QStringLiteral("Consulta de Administradora"));
    edtAdmiCartDesc = adicionarTexto(QStringLiteral("ADM_RAZAOSOCIAL"), QStringLiteral("Razão Social"), 40);
    edtAdmiCartDesc->setObjectName(QStringLiteral("edtAdmiCartDesc"));
    // Name and CNPJ are filled by BuscarAdministradora and cannot be typed, so they follow the
    // code.
    edtAdmiCartDesc->setReadOnly(true);
    edtAdmiCartDesc->setFocusPolicy(Qt::NoFocus);
    edtCNPJ = adicionarTexto(QStringLiteral("ADM_CPFCNPJ"), QStringLiteral("CNPJ"), 18);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    edtCNPJ->setReadOnly(true);
    edtCNPJ->setFocusPolicy(Qt::NoFocus);
    cbxBandTef = lista("cbxBandTef");
    adicionarCampo(QStringLiteral("BND_CODIGO"), QStringLiteral("Bandeira TEF"), cbxBandTef);
    cbxFormaPagtoNFCe = lista("cbxFormaPagtoNFCe");
    adicionarCampo(QStringLiteral("FNF_CODIGO"), QStringLiteral("Finalizador"), cbxFormaPagtoNFCe, true);
    resize(680, 760);

    // clicked is used and not toggled, so setChecked calls made by a load or by another rule do
    // not set off a chain of rules. The price is that aplicarRegras must be called after a load.
    connect(ckbCVale, &QCheckBox::clicked, this, [this] { RegraContraVale(); });
    connect(ckbDebito, &QCheckBox::clicked, this, [this] { RegraDespesa(); });
    connect(ckbEmitCVale, &QCheckBox::clicked, this, [this] { RegraEmitirContraVale(); });
    connect(ckbValidarTicket, &QCheckBox::clicked, this, [this] { RegraValidarTicket(); });
    // textChanged fires on programmatic changes too, so clearing the operation from another rule
    // also updates the network list.
    connect(edtTEF, &QLineEdit::textChanged, this, [this] { RegraTEF(); });
    connect(cbxFormaPagtoNFCe, &QComboBox::currentIndexChanged, this, [this] { RegraCartaoNFCe(); });
    // Only typing triggers textEdited. The setText calls of a load or a search therefore do not
    // wipe the name and CNPJ.
    connect(edtAdmiCart, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) {
            edtAdmiCartDesc->clear();
            edtCNPJ->clear();
        }
    });
    connect(btnAdmiCart, &QPushButton::clicked, this, [this] { PesquisarAdministradora(); });
    // Deleting a payment method belongs to the head office on a synchronised store.
    disconnect(btnExcluir(), &QPushButton::clicked, nullptr, nullptr);
    // The earlier connections of the button are dropped just above; without that, the base handler
    // would run beside this one and bypass the refusal.
    connect(btnExcluir(), &QPushButton::clicked, this, [this] {
        if (MDConfigFiscal->gb_Sincronismo) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return;
        }
        btnExcluirClick();
    });

    preencherListas();
    TMDCore &md = ModuloAtual();
    auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout());
    // This setting removes whole rows, labels included. The widgets still exist, so loading and
    // saving go on using them.
    if (MDConfigFiscal(md).gb_SISTHMLG && form) {
        for (QWidget *w : std::initializer_list<QWidget *>{edtFIN_CALLCODIGO, ckbFIN_DADOSADICIONAIS, ckbValidarTicket,
                                                           cbxTipoTicket, ckbCVale, ckbEmitCVale})
            form->setRowVisible(w, false);
        // The promotional-coupon group goes whole, heading included; the NFC-e group stays without its heading.
        form->setRowVisible(secaoCupom, false);
        form->setRowVisible(secaoNFCe, false);
        resize(width(), 530);
    }
    if (MDConfigFiscal(md).gb_Sincronismo) {
        edtFIN_CALLCODIGO->setEnabled(false);
        if (form && form->labelForField(edtFIN_CALLCODIGO))
            form->labelForField(edtFIN_CALLCODIGO)->setEnabled(false);
    }
    // Without invoice issuing both lists are disabled along with their labels. RegraCartaoNFCe
    // later narrows cbxBandTef further, to card kinds.
    const bool nfce = emissorNFCe();
    for (QWidget *w : std::initializer_list<QWidget *>{cbxFormaPagtoNFCe, cbxBandTef}) {
        w->setEnabled(nfce);
        if (form && form->labelForField(w))
            form->labelForField(w)->setEnabled(nfce);
    }
    // Comes last so that nothing above can enable a locked field again.
    aplicarTrava();
}

void TfrmCadTiposFinalizadores::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadTiposFinalizadores>(sFrmName, CampoControle);
}

// Each entry carries its code as item data, which codigoLista reads and escolherCodigo searches. A
// query that fails leaves its list empty and the form still opens.
void TfrmCadTiposFinalizadores::preencherListas()
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VAL_CODIGO, VAL_DESCRICAO FROM CADVALIDACAOTICKET WHERE VAL_ATIVO = 'S' ORDER BY VAL_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar)
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            cbxTipoTicket->addItem(texto(*ds, "VAL_DESCRICAO"), int(ds->FieldByName(QStringLiteral("VAL_CODIGO")).asInteger()));
    cbxTipoTicket->setCurrentIndex(-1);
    cbxTipoTicket->setEnabled(false);
    // The NFC-e kinds and the brands are the invoice layout's: the store is not part of the choice.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FNF_CODIGO, MAX(FNF_DESCRICAO) AS FNF_DESCRICAO FROM CADFINALIZADORNFCE "
                                    "WHERE FNF_ATIVO = 'S' GROUP BY FNF_CODIGO ORDER BY FNF_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar)
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            cbxFormaPagtoNFCe->addItem(texto(*ds, "FNF_DESCRICAO"), int(ds->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger()));
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT BND_CODIGO, MAX(BND_DESCRICAO) AS BND_DESCRICAO FROM CADBANDEIRATEFNFC "
                                    "GROUP BY BND_CODIGO ORDER BY BND_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar)
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            cbxBandTef->addItem(texto(*ds, "BND_DESCRICAO"), int(ds->FieldByName(QStringLiteral("BND_CODIGO")).asInteger()));
    // The first entry added to an empty combo becomes current, so both lists are reset to show
    // that nothing has been chosen.
    cbxFormaPagtoNFCe->setCurrentIndex(-1);
    cbxBandTef->setCurrentIndex(-1);
}

// Returns 0 when nothing is chosen, which GravarRegistro turns into a database null.
int TfrmCadTiposFinalizadores::codigoLista(const QComboBox *c) const
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// The reverse of codigoLista: a code of 0, or one that is not in the list, leaves the combo
// without a choice, since findData gives -1.
void TfrmCadTiposFinalizadores::escolherCodigo(QComboBox *c, int codigo)
{
    c->setCurrentIndex(codigo > 0 ? c->findData(codigo) : -1);
}

// Only disables and does not enable, so it can be repeated freely. Rules that may enable these
// fields call it as their last step, or a click could unlock a field the head office controls.
void TfrmCadTiposFinalizadores::aplicarTrava()
{
    if (!MDConfigFiscal->gb_Sincronismo)
        return;
    edtNome->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{ckbAtivo, ckbCVale, ckbEmitCVale, ckbDebito, cbxFIN_TIPOTEF})
        w->setEnabled(false);
}

// A voucher cannot also be an expense or a TEF operation, so ticking it clears and locks both.
void TfrmCadTiposFinalizadores::RegraContraVale()
{
    if (ckbCVale->isChecked()) {
        ckbDebito->setChecked(false);
        ckbDebito->setEnabled(false);
        edtTEF->clear();
        edtTEF->setEnabled(false);
        cbxRedeTEF->setEnabled(false);
        ckbFIN_DADOSADICIONAIS->setEnabled(false);
    } else {
        ckbFIN_DADOSADICIONAIS->setEnabled(true);
        // The "issue voucher" box blocks the same fields. They are released only when it is off as
        // well.
        if (!ckbEmitCVale->isChecked()) {
            ckbDebito->setEnabled(true);
            edtTEF->setEnabled(true);
            cbxRedeTEF->setEnabled(true);
        }
    }
    // Last word on the network list: the line above may have enabled it, but it stays off while
    // the operation is empty.
    RegraTEF();
    aplicarTrava();
}

// The opposite side of the exclusion: an expense clears and locks both voucher boxes. Their rules
// are not triggered by setChecked, so this method handles the TEF fields itself.
void TfrmCadTiposFinalizadores::RegraDespesa()
{
    if (ckbDebito->isChecked()) {
        for (QCheckBox *c : {ckbCVale, ckbEmitCVale}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        edtTEF->clear();
        edtTEF->setEnabled(false);
        cbxRedeTEF->setEnabled(false);
    } else {
        ckbCVale->setEnabled(true);
        ckbEmitCVale->setEnabled(true);
        edtTEF->setEnabled(true);
    }
    RegraTEF();
    aplicarTrava();
}

// Mirrors RegraContraVale: when unticked, it releases the expense box and the TEF code only if the
// voucher box is not holding them.
void TfrmCadTiposFinalizadores::RegraEmitirContraVale()
{
    if (ckbEmitCVale->isChecked()) {
        ckbDebito->setChecked(false);
        ckbDebito->setEnabled(false);
        edtTEF->clear();
        edtTEF->setEnabled(false);
    } else if (!ckbCVale->isChecked()) {
        ckbDebito->setEnabled(true);
        edtTEF->setEnabled(true);
    }
    RegraTEF();
    aplicarTrava();
}

// The network matters only with a TEF operation, and a dedicated TEF leaves no choice. An empty
// operation shows no network, "CRT" with a dedicated TEF fixes the first row, and "CRT" without it
// lets the user choose.
void TfrmCadTiposFinalizadores::RegraTEF()
{
    const bool temTEF = !edtTEF->text().trimmed().isEmpty();
    const bool dedicado = MDIdentity->bTEF_DEDICADO;
    cbxRedeTEF->setEnabled(temTEF && !dedicado);
    if (auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout()))
        if (QWidget *l = form->labelForField(cbxRedeTEF))
            l->setEnabled(temTEF && !dedicado);
    if (!temTEF)
        cbxRedeTEF->setCurrentIndex(-1);
    else if (dedicado)
        cbxRedeTEF->setCurrentIndex(0);
}

void TfrmCadTiposFinalizadores::RegraValidarTicket()
{
    cbxTipoTicket->setEnabled(ckbValidarTicket->isChecked());
}

// Marks administrator and brand as mandatory for card kinds and enables the brand list to match.
// For example, code 4 turns them on and code 5 turns them off.
void TfrmCadTiposFinalizadores::RegraCartaoNFCe()
{
    bool cartao = false;
    if (MDIdentity->gb_NFCSAT && cbxFormaPagtoNFCe->count() > 0) {
        // With nothing selected, the first entry's code is judged instead of an invalid index. The
        // count test before it guarantees that this entry exists.
        const int i = cbxFormaPagtoNFCe->currentIndex() < 0 ? 0 : cbxFormaPagtoNFCe->currentIndex();
        cartao = TipoCartaoNFCe(cbxFormaPagtoNFCe->itemData(i).toInt());
    }
    definirObrigatorio(edtAdmiCart, cartao);
    definirObrigatorio(edtAdmiCartDesc, cartao);
    definirObrigatorio(cbxBandTef, cartao);
    cbxBandTef->setEnabled(cartao);
    if (auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout()))
        if (QWidget *l = form->labelForField(cbxBandTef))
            l->setEnabled(cartao);
}

// Brings the enabled states in line with the loaded values, starting from everything enabled so
// that nothing is left over from the previous record.
void TfrmCadTiposFinalizadores::aplicarRegras()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ckbDebito, ckbCVale, ckbEmitCVale, edtTEF, cbxRedeTEF, ckbFIN_DADOSADICIONAIS})
        w->setEnabled(true);
    // Each rule is called only when its box is ticked. The unticked branch of RegraDespesa, for
    // instance, would enable the TEF code again right after RegraContraVale had locked it.
    if (ckbCVale->isChecked())
        RegraContraVale();
    if (ckbDebito->isChecked())
        RegraDespesa();
    if (ckbEmitCVale->isChecked())
        RegraEmitirContraVale();
    // Needed even when no box is ticked, because the loop above enabled the network list without
    // looking at the operation.
    RegraTEF();
    RegraValidarTicket();
    RegraCartaoNFCe();
    aplicarTrava();
}

// Looks up the typed administrator on the current store and fills in name and CNPJ. An empty code
// is valid, since the field may stay blank, and clears both. Text that is no number, zero, an
// unknown code and a failed query all end in the same message, an emptied field and false.
bool TfrmCadTiposFinalizadores::BuscarAdministradora()
{
    const QString t = edtAdmiCart->text().trimmed();
    if (t.isEmpty()) {
        edtAdmiCartDesc->clear();
        edtCNPJ->clear();
        return true;
    }
    bool ok = false;
    const int cod = t.toInt(&ok);
    DataSetPtr ds;
    if (ok && cod > 0
        && MDDatabase->Consultar(QStringLiteral("SELECT ADM_RAZAOSOCIAL, ADM_CPFCNPJ FROM CADADMINISTRADORA "
                                                     "WHERE LOJ_CODIGO = :LOJ AND ADM_CODIGO = :ADM"),
                                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"ADM", cod}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        edtAdmiCartDesc->setText(texto(*ds, "ADM_RAZAOSOCIAL"));
        edtCNPJ->setText(ds->FieldByName(QStringLiteral("ADM_CPFCNPJ")).asString());
        return true;
    }
    // Showing the message and moving the focus can raise FocusOut on this same field. The flag
    // makes eventFilter ignore it, or the lookup would start again inside itself.
    m_buscandoAdm = true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Administradora não cadastrada."));
    edtAdmiCart->clear();
    edtAdmiCartDesc->clear();
    edtCNPJ->clear();
    edtAdmiCart->setFocus();
    m_buscandoAdm = false;
    return false;
}

// The search writes the chosen key into chave. On cancel the typed code stays as it was; otherwise
// the lookup fills in name and CNPJ, because setText does not.
void TfrmCadTiposFinalizadores::PesquisarAdministradora()
{
    QVector<TChave> chave{{QStringLiteral("ADM_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Administradora"),
                                  {{QStringLiteral("Razão Social"), QStringLiteral("ADM_RAZAOSOCIAL")}},
                                  {{QStringLiteral("ADM_RAZAOSOCIAL"), QStringLiteral("Razão Social"), {}, false},
                                   {QStringLiteral("ADM_CPFCNPJ"), QStringLiteral("CNPJ"), {}, false},
                                   {QStringLiteral("ADM_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADADMINISTRADORA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        edtAdmiCart->setFocus();
        return;
    }
    edtAdmiCart->setText(chave.front().Valor);
    BuscarAdministradora();
}

// On a synchronised store new records are refused before the base class gets to apply its own
// conditions.
bool TfrmCadTiposFinalizadores::PodeIncluirNovo()
{
    if (MDConfigFiscal->gb_Sincronismo) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    return CadastroPagamentoBase::PodeIncluirNovo();
}

// Sets the defaults of a new record and then runs the rules, so that locks from a record edited
// before do not carry over.
void TfrmCadTiposFinalizadores::NovoRegistro()
{
    ckbAtivo->setChecked(true);
    cbxTipoCartao->setCurrentIndex(0);
    m_admCodigoLido = 0;
    aplicarRegras();
}

QWidget *TfrmCadTiposFinalizadores::PrimeiroCampo() const { return edtNome; }
QString TfrmCadTiposFinalizadores::NomeLog() const { return edtNome->text().trimmed(); }

// False means the query failed; a missing row returns true with encontrado false. The form is
// cleared only once a row has been found, so in both other cases its contents stay.
bool TfrmCadTiposFinalizadores::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT FIN_NOME, FIN_ATIVO, FIN_CVALE, FIN_EMITCVALE, FIN_VALIDARTICKET, VAL_CODIGO, FIN_TEF, "
                           "FIN_DEBITO, FIN_AUTGERENTE, FIN_REDETEF, FIN_DADOSADICIONAIS, FIN_TIPOELETRONICO, FIN_TIPOTEF, "
                           "FNF_CODIGO, FIN_CALLCODIGO, ADM_CODIGO, BND_CODIGO FROM CADFINALIZADOR "
                           "WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :COD"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    LimparDados();
    edtNome->setText(texto(*ds, "FIN_NOME"));
    const auto flag = [&](QCheckBox *c, const char *campo) { c->setChecked(texto(*ds, campo) == QLatin1String("S")); };
    flag(ckbAtivo, "FIN_ATIVO");
    flag(ckbCVale, "FIN_CVALE");
    flag(ckbEmitCVale, "FIN_EMITCVALE");
    flag(ckbValidarTicket, "FIN_VALIDARTICKET");
    flag(ckbDebito, "FIN_DEBITO");
    flag(ckbAutGerente, "FIN_AUTGERENTE");
    flag(ckbFIN_DADOSADICIONAIS, "FIN_DADOSADICIONAIS");
    cbxTipoTicket->setCurrentIndex(texto(*ds, "VAL_CODIGO") == QLatin1String("1") && cbxTipoTicket->count() > 0 ? 0 : -1);
    // An empty value shows "Nenhum", "D" selects row 2, and a letter outside the list selects
    // nothing.
    const QString tipo = texto(*ds, "FIN_TIPOELETRONICO");
    if (tipo.isEmpty())
        cbxTipoCartao->setCurrentIndex(0);
    else if (TiposEletronicos.contains(tipo))
        cbxTipoCartao->setCurrentIndex(int(TiposEletronicos.indexOf(tipo)));
    else
        cbxTipoCartao->setCurrentIndex(-1); // kept as stored on change
    // The first letter decides, in either case: "s" gives the secondary row, and anything other
    // than P or S, an empty value included, counts as not electronic.
    const QString classe = texto(*ds, "FIN_TIPOTEF").left(1).toUpper();
    cbxFIN_TIPOTEF->setCurrentIndex(classe == QLatin1String("P") ? 1 : (classe == QLatin1String("S") ? 2 : 0));
    edtFIN_CALLCODIGO->setText(ds->FieldByName(QStringLiteral("FIN_CALLCODIGO")).asString());
    edtTEF->setText(texto(*ds, "FIN_TEF"));
    const QString rede = texto(*ds, "FIN_REDETEF").toUpper();
    // Depends on the operation set just before: without one, no network is shown whatever the row
    // holds.
    cbxRedeTEF->setCurrentIndex(edtTEF->text().trimmed().isEmpty() ? -1 : int(RedesCodigo.indexOf(rede)));
    escolherCodigo(cbxFormaPagtoNFCe, int(ds->FieldByName(QStringLiteral("FNF_CODIGO")).asInteger()));
    escolherCodigo(cbxBandTef, int(ds->FieldByName(QStringLiteral("BND_CODIGO")).asInteger()));
    const SqlValue adm = ds->FieldByName(QStringLiteral("ADM_CODIGO"));
    m_admCodigoLido = int(adm.asInteger());
    edtAdmiCart->setText(adm.isNull() ? QString() : adm.asString().trimmed());
    // Runs after all the values are in place, because the rules read them. A ticked voucher, for
    // instance, clears the TEF operation just loaded.
    aplicarRegras();
    // The result is not used: if the administrator no longer exists, the user is told and its code
    // emptied, but the record still counts as loaded.
    BuscarAdministradora();
    return true;
}

// Validates in order and stops at the first missing field with the focus on it; the confirmation
// comes after these checks, so the user is not asked about a record that cannot be saved. Values
// common to insert and update are gathered once, and each branch adds its own.
bool TfrmCadTiposFinalizadores::GravarRegistro()
{
    TMDCore &md = ModuloAtual();
    // Saving by key can happen with the cursor still in the administrator field, before its
    // FocusOut lookup has run, so the code is checked here.
    if (focusWidget() == edtAdmiCart && !BuscarAdministradora())
        return false;
    if (edtNome->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo NOME."));
        edtNome->setFocus();
        return false;
    }
    if (cbxFIN_TIPOTEF->currentIndex() < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo TIPO DE TEF."));
        cbxFIN_TIPOTEF->setFocus();
        return false;
    }
    // Demanded only where the list is enabled; elsewhere the user could not fill it in.
    if (emissorNFCe() && cbxFormaPagtoNFCe->currentIndex() < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo Finalizador."));
        cbxFormaPagtoNFCe->setFocus();
        return false;
    }
    if (!ConfirmarGravacao())
        return false;

    const auto sn = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    // Turns the 0 that codigoLista gives for "nothing chosen" into a null, so no row refers to a
    // code 0.
    const auto codigoOuNulo = [](int c) { return c > 0 ? SqlValue(c) : SqlValue(); };
    const int rede = cbxRedeTEF->currentIndex();
    const QString adm = edtAdmiCart->text().trimmed();
    // The network falls back to the first letter: with an empty operation the combo is at -1 and
    // "P" is stored. An empty administrator becomes null.
    SqlParams p{{"LOJ", loja()},
                {"NOME", edtNome->text().trimmed()},
                {"ATIVO", sn(ckbAtivo)},
                {"CVALE", sn(ckbCVale)},
                {"EMIT", sn(ckbEmitCVale)},
                {"VALID", sn(ckbValidarTicket)},
                {"VAL", cbxTipoTicket->currentIndex() == 0 ? SqlValue(1) : SqlValue()},
                {"TEF", edtTEF->text().trimmed()},
                {"DEB", sn(ckbDebito)},
                {"AUT", sn(ckbAutGerente)},
                {"REDE", RedesCodigo.value(rede < 0 ? 0 : rede)},
                {"DADOS", sn(ckbFIN_DADOSADICIONAIS)},
                {"TIPOTEF", ClassesTEF.value(cbxFIN_TIPOTEF->currentIndex())},
                {"FNF", codigoOuNulo(codigoLista(cbxFormaPagtoNFCe))},
                {"BND", codigoOuNulo(codigoLista(cbxBandTef))},
                {"ADM", adm.isEmpty() ? SqlValue() : SqlValue(adm.toInt())}};
    const int tipo = cbxTipoCartao->currentIndex();
    // A new record has no earlier card kind to preserve, so no selection is stored as "N". The
    // :CODIGO value is not among these parameters; it is left to InserirNoCodigoLivre, which looks
    // for the free code.
    if (cEstadoTabela == QLatin1Char('I')) {
        const QString call = edtFIN_CALLCODIGO->text().trimmed();
        p.emplace_back(QStringLiteral("ELET"), TiposEletronicos.value(tipo < 0 ? 0 : tipo));
        p.emplace_back(QStringLiteral("CALL"), call.isEmpty() ? SqlValue() : SqlValue(call));
        if (!InserirNoCodigoLivre(
                QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_CVALE, FIN_EMITCVALE, "
                               "FIN_VALIDARTICKET, VAL_CODIGO, FIN_TEF, FIN_DEBITO, FIN_AUTGERENTE, FIN_REDETEF, FIN_DADOSADICIONAIS, "
                               "FIN_TIPOELETRONICO, FIN_TIPOTEF, FNF_CODIGO, FIN_CALLCODIGO, ADM_CODIGO, BND_CODIGO) VALUES "
                               "(:LOJ, :CODIGO, :NOME, :ATIVO, :CVALE, :EMIT, :VALID, :VAL, :TEF, :DEB, :AUT, :REDE, :DADOS, "
                               ":ELET, :TIPOTEF, :FNF, :CALL, :ADM, :BND)"),
                p))
            return false;
        GravarLog(1);
        return true;
    }
    // On a synchronised store the name is the head office's; an unknown card kind stays as stored.
    QStringList sets;
    // Clause and parameter go together: when the name is not written, :NOME leaves the list too,
    // so no value is bound without a placeholder.
    if (!MDConfigFiscal(md).gb_Sincronismo)
        sets << QStringLiteral("FIN_NOME = :NOME");
    else
        p.erase(std::remove_if(p.begin(), p.end(), [](const auto &par) { return par.first == QLatin1String("NOME"); }), p.end());
    sets << QStringLiteral("FIN_ATIVO = :ATIVO") << QStringLiteral("FIN_CVALE = :CVALE") << QStringLiteral("FIN_EMITCVALE = :EMIT")
         << QStringLiteral("FIN_VALIDARTICKET = :VALID") << QStringLiteral("VAL_CODIGO = :VAL") << QStringLiteral("FIN_TEF = :TEF")
         << QStringLiteral("FIN_DEBITO = :DEB") << QStringLiteral("FIN_AUTGERENTE = :AUT") << QStringLiteral("FIN_REDETEF = :REDE")
         << QStringLiteral("FIN_DADOSADICIONAIS = :DADOS") << QStringLiteral("FNF_CODIGO = :FNF") << QStringLiteral("BND_CODIGO = :BND")
         << QStringLiteral("FIN_TIPOTEF = :TIPOTEF");
    // Row 3 writes "V"; at -1 both the clause and the parameter are left out, which keeps a letter
    // this form does not know.
    if (tipo >= 0) {
        sets << QStringLiteral("FIN_TIPOELETRONICO = :ELET");
        p.emplace_back(QStringLiteral("ELET"), TiposEletronicos.value(tipo));
    }
    sets << QStringLiteral("FIN_CALLCODIGO = :CALL") << QStringLiteral("ADM_CODIGO = :ADM");
    p.emplace_back(QStringLiteral("CALL"), edtFIN_CALLCODIGO->text().trimmed());
    p.emplace_back(QStringLiteral("CODIGO"), codigo());
    // Only the fixed clauses built above are joined into the text; what the user typed travels as
    // bound parameters.
    const bool ok = Executar(QStringLiteral("UPDATE CADFINALIZADOR SET %1 WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :CODIGO")
                                 .arg(sets.join(QStringLiteral(", "))),
                             p);
    // Logged whether or not the update worked, while the insert above is logged only on success.
    GravarLog(2);
    return ok;
}

// Puts the chosen code into the code field and returns true; on cancel the focus goes back there.
bool TfrmCadTiposFinalizadores::Localizar()
{
    QVector<tCampo> campos{{QStringLiteral("FIN_NOME"), QStringLiteral("Nome"), {}, false},
                           {QStringLiteral("FIN_ATIVO"), QStringLiteral("Ativo"), {}, false}};
    // The extra columns are left out under the same setting that hides the voucher rows in the
    // constructor. ADMINISTRADORA is no column of the table: its value comes from the subselect,
    // tied to the row by store and code.
    if (!MDConfigFiscal->gb_SISTHMLG)
        campos << tCampo{QStringLiteral("FIN_CVALE"), QStringLiteral("Contra-Vale"), {}, false}
               << tCampo{QStringLiteral("FIN_EMITCVALE"), QStringLiteral("Emitir Contra-Vale"), {}, false}
               << tCampo{QStringLiteral("FIN_TEF"), QStringLiteral("Operação TEF"), {}, false}
               << tCampo{QStringLiteral("FIN_CODIGO"), QStringLiteral("Codigo"), {}, false}
               << tCampo{QStringLiteral("ADMINISTRADORA"), QStringLiteral("Administradora"),
                         QStringLiteral("SELECT A.ADM_RAZAOSOCIAL FROM CADADMINISTRADORA A WHERE A.LOJ_CODIGO = "
                                        "CADFINALIZADOR.LOJ_CODIGO AND A.ADM_CODIGO = CADFINALIZADOR.ADM_CODIGO"),
                         false};
    QVector<TChave> chave{{QStringLiteral("FIN_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Tipos de Finalizadores"), {{QStringLiteral("Nome"), QStringLiteral("FIN_NOME")}},
                                  campos, chave, QStringLiteral("CADFINALIZADOR"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

// F2 searches administrators only from that field and outside state 'B'; elsewhere it goes on to
// the base class.
void TfrmCadTiposFinalizadores::keyPressEvent(QKeyEvent *e)
{
    QWidget *f = focusWidget();
    if (e->key() == Qt::Key_F2 && f == edtAdmiCart && cEstadoTabela != QLatin1Char('B')) {
        PesquisarAdministradora();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on either fiscal list saves at once instead of moving to another field.
        if (f == cbxFormaPagtoNFCe || f == cbxBandTef) {
            btnSalvarClick();
            return;
        }
        // When the coupon box is ticked its type list is enabled and Enter moves there; when it is
        // not, there is nothing more to fill in and Enter saves.
        if (f == ckbValidarTicket) {
            if (cbxTipoTicket->isEnabled())
                cbxTipoTicket->setFocus();
            else
                btnSalvarClick();
            return;
        }
    }
    CadastroPagamentoBase::keyPressEvent(e);
}

// Checks the administrator when its field loses the focus. It is skipped while a lookup is already
// reporting, in state 'B', and when the form is not visible, so that closing it brings up no
// message. The event is passed on in each case, so the focus change itself is not held back here.
bool TfrmCadTiposFinalizadores::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtAdmiCart && e->type() == QEvent::FocusOut && !m_buscandoAdm && cEstadoTabela != QLatin1Char('B')
        && isVisible())
        BuscarAdministradora();
    return CadastroPagamentoBase::eventFilter(o, e);
}
