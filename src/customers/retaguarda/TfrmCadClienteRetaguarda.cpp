/*
 * Edits one customer in the back office: the constructor builds the fields, Preparar reads the
 * settings and document kinds, and choosing a store decides which address fields apply and loads a
 * code received from outside. Field checks run on leaving a field and again in GravarRegistro,
 * which assembles a column list for ClienteRetaguarda to write. bEdicaoAtiva separates the
 * operator's changes from values set by the code: it is off while a record is loaded, so that no
 * check, focus change or supervisor request fires. The history text lives in sHistorico until the
 * save.
 */
#include "customers/retaguarda/TfrmCadClienteRetaguarda.h"

#include "customers/retaguarda/CamposData.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "customers/ClienteRetaguarda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/ValidacaoDocumento.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The record panel's form (the base lays every field out in it).
QFormLayout *formularioDoPainel(QWidget *painel) { return qobject_cast<QFormLayout *>(painel->layout()); }

// The history memo: letters typed become upper case.
class MemoMaiusculas : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Covers single unaccented letters typed at the keyboard. Accented letters and pasted text
    // pass unchanged.
    void keyPressEvent(QKeyEvent *e) override
    {
        const QString t = e->text();
        if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
            // The event's text cannot be altered, so a copy with the same key and modifiers
            // carries the upper-case letter. The base inserts the text of the event it receives.
            QKeyEvent maiuscula(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(), ushort(e->count()));
            QPlainTextEdit::keyPressEvent(&maiuscula);
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

// The setting is read again at each call, so a changed value takes effect the next time it is
// asked for.
QString cfgCliente(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); }
// Upper and lower case and surrounding blanks do not matter: " s " counts as yes. An empty
// setting, or any other text, counts as no.
bool cfgS(const char *chave) { return cfgCliente(chave).toUpper() == QLatin1String("S"); }

// Used to tell an empty masked field from a filled one. A document or postal code field with
// nothing typed still returns its separators, so isEmpty would not do.
int digitos(const QString &t)
{
    int n = 0;
    for (const QChar c : t)
        n += c.isDigit() ? 1 : 0;
    return n;
}

// The digit places of the kind's mask ("#" counted as a digit).
int lugaresMascara(const QString &DOI_MASCARA)
{
    // The part before the first ";" is the mask itself and the rest is its options. A mask text
    // "000.000.000-00;1;_" therefore counts 11 places and leaves out the 1 of the options.
    const QString m = DOI_MASCARA.section(QLatin1Char(';'), 0, 0);
    int n = 0;
    for (const QChar c : m)
        n += (c.isDigit() || c == QLatin1Char('#')) ? 1 : 0;
    return n;
}


// Reads the Brazilian notation: "1.234,56" loses the dot, the comma becomes a point, and the
// result is 1234.56. A dot is taken as a thousands separator wherever it stands. An empty or
// unreadable text gives zero, which the save refuses when the limit is switched on.
Currency lerDinheiro(const QString &t)
{
    QString s = t.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const Currency v = Currency::fromString(s, &ok);
    return ok ? v : Currency();
}

// The counterpart of lerDinheiro: 1234.5 shows as "1.234,50", which that function reads back to
// the same amount.
QString textoDinheiro(Currency v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

// Despite the difference from dataCliente below, an empty field is stored here as an empty text
// and not as null.
SqlValue textoOuVazio(const QString &t) { return SqlValue(t.trimmed()); }
// An empty date is stored as null. A date typed halfway would parse as invalid, so GravarRegistro
// refuses such birth and registration dates before this is called for them.
SqlValue dataCliente(const QLineEdit *e) { return CamposData::vazio(e) ? SqlValue() : SqlValue(CamposData::ler(e)); }

// Size 0 sets neither a length limit nor a width, for fields governed by an input mask or sized by
// the caller. Otherwise the width follows the length: 20 characters give 200 pixels, and from 43
// on it stays at 380.
QLineEdit *novoEdit(const char *nome, int tamanho, bool maiusculas = true)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) {
        e->setMaxLength(tamanho);
        e->setMinimumWidth(qMin(380, 40 + tamanho * 8));
    }
    if (maiusculas)
        EscolhaCatalogoVenda::Maiusculas(e);
    return e;
}

QLineEdit *novoData(const char *nome) { return CamposData::novo(nullptr, nome); }

// A code field with its description beside it, as one form row.
QWidget *linhaCampos(std::initializer_list<QWidget *> ws)
{
    // The new widget becomes the parent of the fields. That is why hiding such a row has to name
    // the parent and not the field, as escolherLoja does for the street.
    auto *w = new QWidget;
    auto *hl = new QHBoxLayout(w);
    hl->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : ws)
        hl->addWidget(x);
    hl->addStretch();
    return w;
}

} // namespace

// The rows appear in the order they are added here, so moving a block moves the fields on the
// screen. Visibility and required marks set here are provisional: ajustarCamposTaxaEntrega,
// showEvent and escolherLoja adapt them to the settings and the store.
TfrmCadClienteRetaguarda::TfrmCadClienteRetaguarda() : CadastroCatalogoVenda(QStringLiteral("Cadastro de Clientes"))
{
    setObjectName(QStringLiteral("frmCadClienteRetaguarda"));
    edtNome = novoEdit("edtNome", 40);
    adicionarCampo(QStringLiteral("CLI_NOME"), QStringLiteral("Nome"), edtNome, true, QStringLiteral("Nome do cliente"));
    edtCEI = novoEdit("edtCEI", 12);
    EscolhaCatalogoVenda::SoDigitos(edtCEI, 12);
    adicionarCampo(QStringLiteral("CLI_CEI"), QStringLiteral("CEI"), edtCEI);
    edtCartao = novoEdit("edtCartao", 15, false);
    EscolhaCatalogoVenda::SoDigitos(edtCartao, 15);
    adicionarCampo(QStringLiteral("CLI_CARTAO"), QStringLiteral("Nº Cartão"), edtCartao);
    edtMatricula = novoEdit("edtMatricula", 15);
    adicionarCampo(QStringLiteral("CLI_MATRICULA"), QStringLiteral("Matrícula"), edtMatricula);
    edtNIT = novoEdit("edtNIT", 11);
    EscolhaCatalogoVenda::SoDigitos(edtNIT, 11);
    adicionarCampo(QStringLiteral("CLI_NIT"), QStringLiteral("NIT"), edtNIT);
    cbxDocumento = new QComboBox;
    cbxDocumento->setObjectName(QStringLiteral("cbxDocumento"));
    adicionarCampo(QStringLiteral("DOI_CODIGO"), QStringLiteral("Documento"), cbxDocumento);
    // No length is given because the mask of the chosen document kind sets it, in
    // aplicarTipoDocumento.
    edtDocumento = novoEdit("edtDocumento", 0, false);
    edtDocumento->setMaximumWidth(200);
    adicionarCampo(QStringLiteral("DOC_CODIGO"), QStringLiteral("CPF"), edtDocumento, false, QStringLiteral("Número do documento"));
    // The number's caption is the kind's name, as the kind chosen above.
    lblDocumento = qobject_cast<QLabel *>(formularioDoPainel(pnlCadastro())->labelForField(edtDocumento));
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    edtIE = novoEdit("edtIE", 14);
    adicionarCampo(QStringLiteral("CLI_IE"), QStringLiteral("IE"), edtIE);
    edtSUFRAMA = novoEdit("edtSUFRAMA", 9, false);
    EscolhaCatalogoVenda::SoDigitos(edtSUFRAMA, 9);
    adicionarCampo(QStringLiteral("CLI_CODSUFRAMA"), QStringLiteral("SUFRAMA"), edtSUFRAMA);
    edtDtNasc = novoData("edtDtNasc");
    adicionarCampo(QStringLiteral("CLI_DTNASC"), QStringLiteral("Dt. Nascimento"), edtDtNasc);
    edtIM = novoEdit("edtIM", 18);
    adicionarCampo(QStringLiteral("CLI_IM"), QStringLiteral("IM"), edtIM);
    edtEndereco = novoEdit("edtEndereco", 40);
    adicionarCampo(QStringLiteral("CLI_ENDERECO"), QStringLiteral("Endereço"), edtEndereco);
    cbxLogradouro = new QComboBox;
    cbxLogradouro->setObjectName(QStringLiteral("cbxLogradouro"));
    cbxLogradouro->setMinimumWidth(300);
    lblTipoLogradouro = new QLabel;
    lblTipoLogradouro->setObjectName(QStringLiteral("lblTipoLogradouro"));
    adicionarCampo(QStringLiteral("LGR_CODIGO"), QStringLiteral("Logradouro"), linhaCampos({lblTipoLogradouro, cbxLogradouro}));
    edtNumero = novoEdit("edtNumero", 5, false);
    EscolhaCatalogoVenda::SoDigitos(edtNumero, 5);
    adicionarCampo(QStringLiteral("CLI_ENDNUM"), QStringLiteral("Nº"), edtNumero);
    edtComplemento = novoEdit("edtComplemento", 20);
    adicionarCampo(QStringLiteral("CLI_COMPL"), QStringLiteral("Complemento"), edtComplemento);
    edtBairro = novoEdit("edtBairro", 20);
    adicionarCampo(QStringLiteral("CLI_BAIRRO"), QStringLiteral("Bairro"), edtBairro);
    edtCEP = novoEdit("edtCEP", 0, false);
    edtCEP->setInputMask(QStringLiteral("00000-000;_"));
    edtCEP->setMaximumWidth(110);
    adicionarCampo(QStringLiteral("CLI_CEP"), QStringLiteral("CEP"), edtCEP);
    edtCidade = novoEdit("edtCidade", 7, false);
    EscolhaCatalogoVenda::SoDigitos(edtCidade, 7);
    edtCidade->setMaximumWidth(90);
    lblCidade = new QLabel;
    lblCidade->setObjectName(QStringLiteral("lblCidade"));
    adicionarCampo(QStringLiteral("CID_CODIGO"), QStringLiteral("Cidade"), edtCidade, false, QStringLiteral("Código da cidade: [F2] consulta"));
    // A row without a column name just shows text, here the name and state that belong to the city
    // code above it. The region and agreement labels work the same way.
    adicionarCampo(QString(), QString(), lblCidade);
    edtFone = novoEdit("edtFone", 20, false);
    EscolhaCatalogoVenda::SoDigitos(edtFone, 20);
    adicionarCampo(QStringLiteral("CLI_FONE"), QStringLiteral("Fone"), edtFone);
    edtReferencia = novoEdit("edtReferencia", 40);
    adicionarCampo(QStringLiteral("CLI_REFERENCIA"), QStringLiteral("Referência"), edtReferencia);
    edtEmail = novoEdit("edtEmail", 50, false);
    // textEdited comes from the operator's typing and not from setText, so the handler does not
    // call itself. setText moves the cursor to the end; without restoring the position, correcting
    // a letter in the middle of an address would throw the operator to its end.
    connect(edtEmail, &QLineEdit::textEdited, edtEmail, [this](const QString &t) {
        const int p = edtEmail->cursorPosition();
        edtEmail->setText(t.toLower());
        edtEmail->setCursorPosition(p);
    });
    adicionarCampo(QStringLiteral("CLI_EMAIL"), QStringLiteral("E-mail"), edtEmail);

    adicionarSecao(QStringLiteral("Dados Adicionais"));
    edtRegiao = novoEdit("edtRegiao", 6, false);
    EscolhaCatalogoVenda::SoDigitos(edtRegiao, 6);
    edtRegiao->setMaximumWidth(90);
    adicionarCampo(QStringLiteral("REG_CODIGO"), QStringLiteral("Região"), edtRegiao, true, QStringLiteral("Região para taxa de entrega: [F2] consulta"));
    lblRegiao = new QLabel;
    lblRegiao->setObjectName(QStringLiteral("lblRegiao"));
    adicionarCampo(QString(), QString(), lblRegiao);
    edtTaxa = novoEdit("edtTaxa", 4, false);
    EscolhaCatalogoVenda::SoDigitos(edtTaxa, 4);
    edtTaxa->setMaximumWidth(90);
    adicionarCampo(QStringLiteral("TXE_CODIGO"), QStringLiteral("Tx. de Entrega"), edtTaxa, true, QStringLiteral("Taxa de entrega: [F2] consulta"));
    lblTaxaValor = new QLabel;
    lblTaxaValor->setObjectName(QStringLiteral("lblTaxaValor"));
    adicionarCampo(QString(), QStringLiteral("Valor da Taxa"), lblTaxaValor);
    edtDotz = novoEdit("edtDotz", 16, false);
    EscolhaCatalogoVenda::SoDigitos(edtDotz, 16);
    adicionarCampo(QStringLiteral("CLI_DOTZID"), QStringLiteral("Cartão Dotz"), edtDotz);
    ckbBrinde = new QCheckBox(QStringLiteral("Brinde"));
    ckbBrinde->setObjectName(QStringLiteral("ckbBrinde"));
    adicionarCampo(QStringLiteral("CLI_BRINDE"), QString(), ckbBrinde);
    edtDtCadastro = novoData("edtDtCadastro");
    adicionarCampo(QStringLiteral("CLI_DTCAD"), QStringLiteral("Dt. Cadastro"), edtDtCadastro);
    edtDtUltPed = novoData("edtDtUltPed");
    // Shown for information and not editable, yet the save writes it back as it was loaded.
    edtDtUltPed->setReadOnly(true);
    adicionarCampo(QStringLiteral("CLI_DTULTPED"), QStringLiteral("Dt. Último Pedido"), edtDtUltPed);
    edtObservacao = novoEdit("edtObservacao", 40);
    adicionarCampo(QStringLiteral("CLI_OBSERVACAO"), QStringLiteral("Observação"), edtObservacao);

    adicionarSecao(QStringLiteral("Situação"));
    ckbBloqueado = new QCheckBox(QStringLiteral("Bloqueado"));
    ckbBloqueado->setObjectName(QStringLiteral("ckbBloqueado"));
    adicionarCampo(QStringLiteral("CLI_BLOQUEADO"), QString(), ckbBloqueado);
    btnHistorico = new QPushButton(QStringLiteral("Histórico (F8)"));
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    // Without focus of its own, the button stays out of the walk through the fields and a click
    // does not take the focus from the field being edited.
    btnHistorico->setFocusPolicy(Qt::NoFocus);
    adicionarCampo(QString(), QString(), btnHistorico);
    // The history editor is an ordinary row of the form that stays hidden until AbrirHistorico
    // swaps it with the other rows.
    pnlHistorico = new QWidget;
    pnlHistorico->setObjectName(QStringLiteral("Historico"));
    auto *vh = new QVBoxLayout(pnlHistorico);
    vh->setContentsMargins(0, 0, 0, 0);
    memHistorico = new MemoMaiusculas(pnlHistorico);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    memHistorico->setMinimumHeight(120);
    vh->addWidget(memHistorico);
    btnHistOk = new QPushButton(QStringLiteral("&Ok (F5)"), pnlHistorico);
    btnHistOk->setObjectName(QStringLiteral("btnHistOk"));
    btnHistCancelar = new QPushButton(QStringLiteral("&Cancelar (F6)"), pnlHistorico);
    btnHistCancelar->setObjectName(QStringLiteral("btnHistCancelar"));
    vh->addWidget(linhaCampos({btnHistOk, btnHistCancelar}));
    adicionarCampo(QString(), QString(), pnlHistorico);
    pnlHistorico->hide();

    adicionarSecao(QStringLiteral("Conta Cliente"));
    edtConvenio = novoEdit("edtConvenio", 8, false);
    EscolhaCatalogoVenda::SoDigitos(edtConvenio, 8);
    edtConvenio->setMaximumWidth(90);
    adicionarCampo(QStringLiteral("CNV_CODIGO"), QStringLiteral("Convênio"), edtConvenio, true, QStringLiteral("Convênio: [F2] consulta"));
    lblConvenio = new QLabel;
    lblConvenio->setObjectName(QStringLiteral("lblConvenio"));
    adicionarCampo(QString(), QString(), lblConvenio);
    ckbLimite = new QCheckBox(QStringLiteral("Trabalhar com Limite"));
    ckbLimite->setObjectName(QStringLiteral("ckbLimite"));
    adicionarCampo(QStringLiteral("CLI_LIMITE"), QString(), ckbLimite);
    edtLimite = novoEdit("edtLimite", 15, false);
    edtLimite->setMaximumWidth(130);
    edtLimite->setEnabled(false);
    adicionarCampo(QStringLiteral("CLI_LIMITEDBT"), QStringLiteral("Limite Débito"), edtLimite, true);

    // "F12 - Menu Fiscal" on the status bar where the terminal offers the fiscal menu; F12 and a
    // click on the bar open it (elsewhere the screen's rules drop the panel and both keys).
    Untfuncoes::LigarMenuFiscal(this, statusBar(), Untfuncoes::PainelMenuFiscal::SeOferecido);

    // activated reports just a choice made by the operator. currentIndexChanged would also fire
    // while a record is being shown, and the true passed here would clear its document, IE and
    // SUFRAMA.
    connect(cbxDocumento, &QComboBox::activated, this, [this](int i) { aplicarTipoDocumento(i, true); });
    // Here changes made by the code count too: each item carries its street type as data, and
    // index -1 clears the label.
    connect(cbxLogradouro, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblTipoLogradouro->setText(i < 0 ? QString() : cbxLogradouro->itemData(i).toString());
    });
    // Enabling the limit follows every change of the box, but the focus moves just while editing,
    // so loading a customer with a limit leaves the focus alone.
    connect(ckbLimite, &QCheckBox::toggled, this, [this](bool on) {
        edtLimite->setEnabled(on);
        if (on && bEdicaoAtiva)
            edtLimite->setFocus();
    });
    // With CFG_AUTBLOQCLI on, blocking and unblocking both need a supervisor. The box has already
    // changed when this runs, so a refusal is undone by setting the opposite value. Without the
    // flag, showing a blocked customer would also ask for authorisation.
    connect(ckbBloqueado, &QCheckBox::toggled, this, [this](bool on) {
        if (!bEdicaoAtiva || !cfgS("CFG_AUTBLOQCLI"))
            return;
        QString supervisor;
        if (TfrmAutorizar::ExibirForm(supervisor))
            return;
        bEdicaoAtiva = false; // the return raises no second request
        ckbBloqueado->setChecked(!on);
        bEdicaoAtiva = true;
    });
    connect(btnHistorico, &QPushButton::clicked, this, &TfrmCadClienteRetaguarda::AbrirHistorico);
    connect(btnHistOk, &QPushButton::clicked, this, [this] { FecharHistorico(true); });
    connect(btnHistCancelar, &QPushButton::clicked, this, [this] { FecharHistorico(false); });
    // The name and fee on the screen belong to the previous code and would mislead while a new one
    // is typed. In mode "B" the district is taken from the region's name, so it goes as well.
    connect(edtRegiao, &QLineEdit::textEdited, this, [this] {
        lblRegiao->clear();
        lblTaxaValor->clear();
        if (sTipoTaxaEntrega == QLatin1String("B"))
            edtBairro->clear();
    });
    connect(edtConvenio, &QLineEdit::textEdited, lblConvenio, &QLabel::clear);
    connect(edtCidade, &QLineEdit::textEdited, lblCidade, &QLabel::clear);
    // The checks on leaving a field (only while a record is edited).
    connect(edtRegiao, &QLineEdit::editingFinished, this, [this] {
        // The field is emptied before it gets the focus back, so leaving it again does not repeat
        // the search. An empty region is caught by the save when the mode needs one.
        if (bEdicaoAtiva && !edtRegiao->text().isEmpty() && !BuscarRegiao(loja(), edtRegiao->text().toInt())) {
            edtRegiao->clear();
            edtRegiao->setFocus();
        }
    });
    connect(edtTaxa, &QLineEdit::editingFinished, this, [this] {
        if (!bEdicaoAtiva)
            return;
        lblTaxaValor->clear();
        if (edtTaxa->text().isEmpty())
            return;
        DataSetPtr ds;
        // COUNT returns a row even when nothing matches, so N can be read without asking IsEmpty.
        // A failed read takes the same path as an unknown code.
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADTAXAENTREGA WHERE LOJ_CODIGO = :LOJ AND TXE_CODIGO = :C"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"C", edtTaxa->text().toInt()}})
                == TMDDatabase::rsOk
            && ds->FieldByName(QStringLiteral("N")).asInteger() > 0) {
            lblTaxaValor->setText(ExibirTxEntrega(loja(), edtTaxa->text().toInt()));
        } else {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Taxa de Entrega não cadastrada."));
            edtTaxa->setFocus();
        }
    });
    connect(edtConvenio, &QLineEdit::editingFinished, this, [this] {
        if (!bEdicaoAtiva)
            return;
        // Unlike the region and the city, an empty agreement is refused already on leaving the
        // field, because every customer needs one. A wrong code stays in the field for correction.
        if (edtConvenio->text().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o código do convênio."));
            edtConvenio->setFocus();
        } else if (!ExibirConvenio(edtConvenio->text())) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código convênio não cadastrado."));
            edtConvenio->setFocus();
        }
    });
    connect(edtCidade, &QLineEdit::editingFinished, this, [this] {
        if (!bEdicaoAtiva || edtCidade->text().isEmpty())
            return;
        DataSetPtr ds;
        // Cities are common to all stores, so the code alone identifies one and no store is bound.
        if (MDDatabase->Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                                  {{"C", edtCidade->text().toInt()}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            lblCidade->setText(ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed() + QLatin1Char(' ')
                               + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed());
            return;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da cidade não cadastrado."));
        edtCidade->clear();
        edtCidade->setFocus();
    });
    connect(edtDocumento, &QLineEdit::editingFinished, this, [this] {
        // DocumentoValido shows the message, so just the focus is handled here. An empty document
        // may be left without a check.
        if (bEdicaoAtiva && digitos(edtDocumento->text()) > 0 && !DocumentoValido())
            edtDocumento->setFocus();
    });
    connect(edtNumero, &QLineEdit::editingFinished, this, [this] {
        // Street and number together decide whether the customer lies in the trade area. The
        // postal code was taken from the matched street range, so it is cleared with the refused
        // number.
        if (bEdicaoAtiva && bTrabLogradouro && !ValidarAreaAtuacao()) {
            edtNumero->clear();
            edtCEP->clear();
            edtNumero->setFocus();
        }
    });
}

// Must succeed before the screen is shown. The fee mode is read first because the prerequisite
// check and the choice of visible fields both depend on it. False means that the screen must not
// open.
bool TfrmCadClienteRetaguarda::Preparar(int iCLI_CODIGO, const QString &sFrmName)
{
    if (!PrepararLojas(*this, sFrmName))
        return false;
    sTipoTaxaEntrega = cfgCliente("CFG_DELTIPOTAXA").toUpper();
    const QString falta = ClienteRetaguarda::PrerequisitoAbertura(MDIdentity->iLojaPadrao, sTipoTaxaEntrega);
    if (!falta.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, falta);
        return false;
    }
    // The label is found by its exact text, so changing the caption on either side would leave it
    // visible in an installation without the fiscal menu.
    if (!MDConfigFiscal->gb_ExibMenuFisc)
        for (QLabel *l : statusBar()->findChildren<QLabel *>())
            if (l->text() == QLatin1String("F12 - Menu Fiscal"))
                l->hide();
    ajustarCamposTaxaEntrega();
    // The number is kept as a property because the code field itself gets cleared: escolherLoja
    // loads from it, and LimparDados puts it back in the field until a save or a refused
    // confirmation ends the mode.
    if (iCLI_CODIGO > 0) {
        edtCodigo()->setText(QString::number(iCLI_CODIGO));
        bCodigoRecebido = true;
        recebido = true;
        setProperty("codigoRecebido", iCLI_CODIGO);
    }
    // The combo is filled in the order of m_tipos, so its index is also the index into the vector.
    // aplicarTipoDocumento, DocumentoValido and GravarRegistro rely on this; sorting the combo
    // would pair numbers with the wrong kind.
    m_tipos = ValidacaoDocumento::TiposDocumento();
    for (const tDadosDocIdentificacao &t : m_tipos)
        cbxDocumento->addItem(t.DOI_NOME, t.DOI_CODIGO);
    // Applies the first kind's caption and mask before anything is typed. Without kinds the call
    // returns and changes nothing.
    aplicarTipoDocumento(0, false);
    // A store that issues the consumer invoice marks the captions of the data the invoice takes.
    // The marks are not made required fields of the base save: the save's own invoice checks
    // already refuse a customer who lacks them, each with its own message, and a base required
    // check on top would refuse the same customer twice, the second time with the generic text.
    if (MDIdentity->gb_NFCSAT)
        for (QWidget *w : {static_cast<QWidget *>(cbxDocumento), static_cast<QWidget *>(edtDocumento), static_cast<QWidget *>(edtEndereco),
                           static_cast<QWidget *>(edtNumero), static_cast<QWidget *>(edtBairro), static_cast<QWidget *>(edtCEP),
                           static_cast<QWidget *>(edtCidade)})
            marcarRotulo(w, true);
    return true;
}

// The answer tells whether the screen could be opened, not whether anything was saved. The
// backdrop object lives until exec returns, so it covers the time the screen is open.
bool TfrmCadClienteRetaguarda::ExibirForm(int iCLI_CODIGO, const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadClienteRetaguarda frm;
    if (!frm.Preparar(iCLI_CODIGO, sFrmName))
        return false;
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
    return true;
}

// Hides the field together with its caption. The widget must be the one placed in the form row; a
// field inside a combined row has to be addressed through its parent.
void TfrmCadClienteRetaguarda::mostrarLinha(QWidget *w, bool visivel)
{
    if (auto *f = qobject_cast<QFormLayout *>(pnlCadastro()->layout()))
        f->setRowVisible(w, visivel);
}

// With taxaVisivel this splits the fee modes: empty or "T" shows just the fee, "R" and "B" show
// just the region, and another value shows both.
bool TfrmCadClienteRetaguarda::regiaoVisivel() const
{
    return !sTipoTaxaEntrega.isEmpty() && sTipoTaxaEntrega != QLatin1String("T");
}

bool TfrmCadClienteRetaguarda::taxaVisivel() const
{
    return sTipoTaxaEntrega != QLatin1String("R") && sTipoTaxaEntrega != QLatin1String("B");
}

void TfrmCadClienteRetaguarda::ajustarCamposTaxaEntrega()
{
    auto mostrar = [this](QWidget *w, bool v) { mostrarLinha(w, v); };
    mostrar(edtRegiao, regiaoVisivel());
    mostrar(lblRegiao, regiaoVisivel());
    mostrar(edtTaxa, taxaVisivel());
    // The required mark follows the visibility, otherwise a hidden empty field would stop the save
    // with nothing for the operator to fill in.
    definirObrigatorio(edtRegiao, regiaoVisivel());
    definirObrigatorio(edtTaxa, taxaVisivel());
    // In mode "B" BuscarRegiao writes the region's name into the district, so typing there is
    // closed.
    edtBairro->setEnabled(sTipoTaxaEntrega != QLatin1String("B"));
}

// Can run more than once in the life of the screen, so the settings are applied again each time.
void TfrmCadClienteRetaguarda::showEvent(QShowEvent *e)
{
    CadastroCatalogoVenda::showEvent(e);
    mostrarLinha(edtCartao, cfgS("CFG_CLITRABCARTAO"));
    mostrarLinha(edtMatricula, cfgS("CFG_CLITRABMATRIC"));
    mostrarLinha(edtDotz, MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1);
    ajustarCamposTaxaEntrega();
    // Connects the store choice just the first time. A second connection would make escolherLoja
    // run twice for one choice.
    if (!property("lojaLigada").toBool()) {
        setProperty("lojaLigada", true);
        connect(cbxLoja(), &QComboBox::activated, this, [this] { escolherLoja(); });
    }
    if (loja() > 0)
        escolherLoja();
}

// Switches the address between free text and the street registry and then either loads the
// received code or waits for one. The list of streets is filled before AnalisarModoTabela, since
// ExibirDados looks the customer's street up in it.
void TfrmCadClienteRetaguarda::escolherLoja()
{
    bTrabLogradouro = cfgS("CFG_DELTRABAREAATUACAO");
    mostrarLinha(edtEndereco, !bTrabLogradouro);
    edtEndereco->setEnabled(!bTrabLogradouro);
    // The street combo shares its row with the type label, so the row is addressed through their
    // common parent.
    mostrarLinha(cbxLogradouro->parentWidget(), bTrabLogradouro);
    cbxLogradouro->setEnabled(bTrabLogradouro);
    cbxLogradouro->clear();
    if (bTrabLogradouro) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT L.LGR_LOGRADOURO, T.TPL_DESCRICAO FROM CADLOGRADOURO L LEFT JOIN "
                                                 "CADTIPOLOGRADOURO T ON T.LOJ_CODIGO = L.LOJ_CODIGO AND T.TPL_CODIGO = L.TPL_CODIGO "
                                                 "WHERE L.LGR_ATIVO = 'S' ORDER BY L.LGR_LOGRADOURO"),
                                  ds, TMDDatabase::ibtAuxiliar)
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const QString rua = ds->FieldByName(QStringLiteral("LGR_LOGRADOURO")).asString().trimmed();
                // DISTINCT works on street and type together, so one name with two types comes
                // back twice. The list keeps the first, with its type, because the save identifies
                // the street by name and number.
                if (cbxLogradouro->findText(rua) < 0)
                    cbxLogradouro->addItem(rua, ds->FieldByName(QStringLiteral("TPL_DESCRICAO")).asString().trimmed());
            }
        // Adding the first item to an empty combo selects it. Without this reset a new customer
        // would start with the first street of the list already chosen.
        cbxLogradouro->setCurrentIndex(-1);
    }
    // The number has its own field in three cases: the street registry needs it to find the range,
    // and the two fiscal settings need it for the data they demand in GravarRegistro.
    const bool numero = bTrabLogradouro || MDConfigFiscal->gb_SISTHMLG || (MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT);
    mostrarLinha(edtNumero, numero);
    edtNumero->setEnabled(numero);
    // With the registry, ValidarAreaAtuacao fills in the postal code of the street range, so it is
    // not typed.
    edtCEP->setEnabled(!bTrabLogradouro);
    if (bCodigoRecebido) {
        edtCodigo()->setText(property("codigoRecebido").toString());
        AnalisarModoTabela(false);
    } else {
        edtCodigo()->setFocus();
    }
}

// limpar is true just for a choice by the operator, where the old number no longer fits the new
// kind. While loading or starting a record it is false. An index outside the list is ignored.
void TfrmCadClienteRetaguarda::aplicarTipoDocumento(int i, bool limpar)
{
    const auto &tipos = m_tipos;
    if (i < 0 || size_t(i) >= tipos.size())
        return;
    // Setting the index from code does not raise activated, so this does not call itself through
    // the combo's connection.
    cbxDocumento->setCurrentIndex(i);
    lblDocumento->setText(tipos[size_t(i)].DOI_NOME + QLatin1Char(':'));
    edtDocumento->setToolTip(QStringLiteral("Número do(a) ") + tipos[size_t(i)].DOI_NOME);
    edtDocumento->setInputMask(ValidacaoDocumento::MascaraEdicao(tipos[size_t(i)], false));
    // The company kind is recognised by its registered name and not by its code. For other kinds
    // IE and SUFRAMA are closed, and the save leaves out a disabled IE.
    const bool cnpj = tipos[size_t(i)].DOI_NOME.trimmed().toUpper() == QLatin1String("CNPJ");
    edtIE->setEnabled(cnpj);
    edtSUFRAMA->setEnabled(cnpj);
    if (limpar) {
        edtDocumento->clear();
        edtIE->clear();
        edtSUFRAMA->clear();
    }
}

// A document without digits passes, since whether one is required is decided in GravarRegistro.
// Otherwise the length must match the mask and, for a kind with a validation code above 0, the
// number must pass that check. With 11 places in the mask, 10 typed characters are refused before
// the second check is tried.
bool TfrmCadClienteRetaguarda::DocumentoValido()
{
    const int i = cbxDocumento->currentIndex();
    const auto &tipos = m_tipos;
    if (i < 0 || size_t(i) >= tipos.size() || digitos(edtDocumento->text()) == 0)
        return true;
    const tDadosDocIdentificacao &t = tipos[size_t(i)];
    if (ValidacaoDocumento::CaracteresDocumento(edtDocumento->text()) == lugaresMascara(t.DOI_MASCARA)
        && (t.DOI_CODVALIDACAO <= 0 || ValidacaoDocumento::ValidarDocIdentificacao(edtDocumento->text(), t.DOI_CODVALIDACAO)))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número do(a) ") + t.DOI_NOME + QStringLiteral(" inválido."));
    return false;
}

QString TfrmCadClienteRetaguarda::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe cadastro com o código ") + codigo + QStringLiteral(". Deseja alterá-lo?");
}

QWidget *TfrmCadClienteRetaguarda::PrimeiroCampo() const
{
    return edtNome;
}

// Clears what the base does not know about: the description labels, the street selection and the
// history text. The flag goes off so that the fields can be emptied without checks.
void TfrmCadClienteRetaguarda::LimparDados()
{
    CadastroCatalogoVenda::LimparDados();
    bEdicaoAtiva = false;
    for (QLabel *l : {lblCidade, lblRegiao, lblTaxaValor, lblConvenio})
        l->clear();
    cbxLogradouro->setCurrentIndex(-1);
    sHistorico.clear();
    // Opened with a customer's code: the code stays until the first save.
    if (bCodigoRecebido && recebido)
        edtCodigo()->setText(property("codigoRecebido").toString());
}

// The base loads or prepares the record while the flag is off. It goes on again just after
// everything is in place, and stays off when the state is still 'B', with no record under edit.
void TfrmCadClienteRetaguarda::AnalisarModoTabela(bool Incluir)
{
    bEdicaoAtiva = false;
    CadastroCatalogoVenda::AnalisarModoTabela(Incluir);
    if (cEstadoTabela == QLatin1Char('B'))
        return;
    // A new customer starts with today's date, the first document kind, an empty history and the
    // configured agreement. Without the explicit clearing, the history of the customer shown
    // before could be saved with the new one.
    if (cEstadoTabela == QLatin1Char('I')) {
        edtDtCadastro->setText(CamposData::texto(QDate::currentDate()));
        sHistorico.clear();
        aplicarTipoDocumento(0, false);
        (void)ConvenioPadrao();
    }
    bEdicaoAtiva = true;
}

// False means that the read failed. True with encontrado false means a free code. ExibirDados
// reads the row for itself, so it needs just the code.
bool TfrmCadClienteRetaguarda::CarregarRegistro(int codigo, bool &encontrado)
{
    encontrado = false;
    std::optional<ClienteRetaguarda::Linha> l;
    if (!ClienteRetaguarda::Ler(loja(), codigo, l))
        return false;
    encontrado = l.has_value();
    if (encontrado)
        (void)ExibirDados(codigo);
    return true;
}

// Puts the stored row into the controls and returns false, with the screen unchanged, when there
// is no row. The edit flag is held off meanwhile and then restored to what it was, not simply
// switched on.
bool TfrmCadClienteRetaguarda::ExibirDados(int codigo)
{
    std::optional<ClienteRetaguarda::Linha> linha;
    if (!ClienteRetaguarda::Ler(loja(), codigo, linha) || !linha)
        return false;
    const bool ativa = bEdicaoAtiva;
    bEdicaoAtiva = false;
    const ClienteRetaguarda::Linha &l = *linha;
    edtNome->setText(l.CLI_NOME);
    edtCidade->setText(l.CID_CODIGO > 0 ? QString::number(l.CID_CODIGO) : QString());
    lblCidade->setText(l.CID_CODIGO > 0 ? l.CLI_CIDADE + QLatin1Char(' ') + l.CLI_UF : QString());
    // The kind whose mask has as many characters as the stored document.
    const auto &tipos = m_tipos;
    // The first kind whose mask has the length of the stored text wins: 14 characters fit
    // "000.000.000-00" and 18 fit "00.000.000/0000-00". The comparison counts separators, so it
    // works on a document stored with them. Without a match, or with no document, the first kind
    // is used.
    int tipo = -1;
    for (size_t i = 0; i < tipos.size() && !l.documento.isEmpty(); ++i)
        if (tipos[i].DOI_MASCARA.section(QLatin1Char(';'), 0, 0).size() == l.documento.size()) {
            tipo = int(i);
            break;
        }
    // The kind comes before the number because it sets the mask, and the field filters the text it
    // receives through the mask in force.
    aplicarTipoDocumento(tipo < 0 ? 0 : tipo, false);
    edtDocumento->setText(l.documento);
    edtDtNasc->setText(CamposData::texto(l.CLI_DTNASC));
    edtFone->setText(l.CLI_FONE);
    edtEndereco->setText(l.CLI_ENDERECO);
    edtComplemento->setText(l.CLI_COMPL);
    edtBairro->setText(l.CLI_BAIRRO);
    edtCEP->setText(l.CLI_CEP);
    edtEmail->setText(l.CLI_EMAIL);
    edtDtCadastro->setText(CamposData::texto(l.CLI_DTCAD));
    edtDtUltPed->setText(CamposData::texto(l.CLI_DTULTPED));
    edtTaxa->setText(l.TXE_CODIGO > 0 ? QString::number(l.TXE_CODIGO) : QString());
    edtReferencia->setText(l.CLI_REFERENCIA);
    edtObservacao->setText(l.CLI_OBSERVACAO);
    // With a region the fee is the region's, and BuscarRegiao shows it together with the name.
    // Otherwise the customer's own fee entry is shown.
    if (l.REG_CODIGO > 0 && regiaoVisivel()) {
        edtRegiao->setText(QString::number(l.REG_CODIGO));
        (void)BuscarRegiao(loja(), l.REG_CODIGO);
    } else {
        edtRegiao->clear();
        lblTaxaValor->setText(ExibirTxEntrega(loja(), l.TXE_CODIGO));
    }
    ckbBrinde->setChecked(l.CLI_BRINDE == QLatin1String("S"));
    ckbBloqueado->setChecked(l.CLI_BLOQUEADO == QLatin1String("S"));
    // The history has no field on the main panel. It waits here until AbrirHistorico copies it
    // into the editor, and the save writes this copy.
    sHistorico = l.CLI_HISTORICO;
    edtConvenio->setText(l.CNV_CODIGO > 0 ? QString::number(l.CNV_CODIGO) : QString());
    lblConvenio->setText(l.CNV_NOME);
    ckbLimite->setChecked(l.CLI_LIMITE == QLatin1String("S"));
    // Set explicitly because toggled fires just on a change: two customers in a row with the same
    // setting would not raise it.
    edtLimite->setEnabled(ckbLimite->isChecked());
    edtLimite->setText(textoDinheiro(l.CLI_LIMITEDBT));
    // A street no longer in the list gives -1 and nothing is selected, so the next save asks the
    // operator to choose one.
    cbxLogradouro->setCurrentIndex(cbxLogradouro->findText(l.LGR_LOGRADOURO));
    edtNumero->setText(l.CLI_ENDNUM > 0 ? QString::number(l.CLI_ENDNUM) : QString());
    edtCartao->setText(l.CLI_CARTAO);
    edtMatricula->setText(l.CLI_MATRICULA);
    edtDotz->setText(l.CLI_DOTZID);
    edtIE->setText(l.CLI_IE);
    edtSUFRAMA->setText(l.CLI_CODSUFRAMA);
    edtCEI->setText(l.CLI_CEI);
    edtNIT->setText(l.CLI_NIT);
    edtIM->setText(l.CLI_IM);
    bEdicaoAtiva = ativa;
    return true;
}

// Builds the text of a fee that may have a fixed value, a percentage or both, joined by " + ".
// Where regions are used and none is filled in, the text is empty; an entry that cannot be found
// shows as "0.00".
QString TfrmCadClienteRetaguarda::ExibirTxEntrega(int lojaTaxa, int codigo)
{
    if (regiaoVisivel() && edtRegiao->text().isEmpty())
        return {};
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TXE_TRABVALOR, TXE_VALOR, TXE_TRABPERCENTUAL, TXE_PERCENTUAL FROM CADTAXAENTREGA "
                                             "WHERE LOJ_CODIGO = :LOJ AND TXE_CODIGO = :C"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", lojaTaxa}, {"C", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return QStringLiteral("0.00");
    QString valor, perc;
    const Currency v = ds->FieldByName(QStringLiteral("TXE_VALOR")).asCurrency();
    const Currency p = ds->FieldByName(QStringLiteral("TXE_PERCENTUAL")).asCurrency();
    // A part counts when its flag is set and its amount is above zero. A fee flagged for both with
    // value 5 and percentage 0 therefore shows just the value.
    if (flagS(ds->FieldByName(QStringLiteral("TXE_TRABVALOR"))) && v > Currency())
        valor = MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,##0.00"));
    if (flagS(ds->FieldByName(QStringLiteral("TXE_TRABPERCENTUAL"))) && p > Currency())
        perc = p.format(QStringLiteral("##0.00 %"));
    if (!valor.isEmpty() && !perc.isEmpty())
        return valor + QStringLiteral(" + ") + perc;
    // One of the two is empty here, so joining them gives the other one unchanged.
    if (!valor.isEmpty() || !perc.isEmpty())
        return valor + perc;
    return QStringLiteral("0.00");
}

// Besides checking the code, this fills in the name, the fee and, in mode "B", the district. The
// inner join means that a region counts as registered just when its fee entry exists in the same
// store. A failed read returns false without this method's message.
bool TfrmCadClienteRetaguarda::BuscarRegiao(int lojaRegiao, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.REG_CODIGO, R.REG_NOME, T.TXE_CODIGO FROM CADTAXAENTREGA T JOIN CADREGIAO R "
                                             "ON R.LOJ_CODIGO = T.LOJ_CODIGO AND R.TXE_CODIGO = T.TXE_CODIGO "
                                             "WHERE T.LOJ_CODIGO = :LOJ AND R.REG_CODIGO = :C"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", lojaRegiao}, {"C", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Região não Cadastrada."));
        return false;
    }
    const QString nome = ds->FieldByName(QStringLiteral("REG_NOME")).asString().trimmed();
    lblRegiao->setText(nome);
    // Written before the fee is asked for, because ExibirTxEntrega returns an empty text while the
    // region field is empty.
    edtRegiao->setText(QString::number(codigo));
    // Cut to the 20 characters the district field accepts.
    if (sTipoTaxaEntrega == QLatin1String("B"))
        edtBairro->setText(nome.left(20));
    if (codigo > 0 && regiaoVisivel())
        lblTaxaValor->setText(ExibirTxEntrega(lojaRegiao, int(ds->FieldByName(QStringLiteral("TXE_CODIGO")).asInteger())));
    else
        lblTaxaValor->clear();
    return true;
}

// The label is cleared first, so an unknown code does not keep the name of the agreement shown
// before. No message is given here; each caller decides whether a miss is worth one.
bool TfrmCadClienteRetaguarda::ExibirConvenio(const QString &codigo)
{
    lblConvenio->clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CNV_NOME FROM CADCONVENIO WHERE LOJ_CODIGO = :LOJ AND CNV_CODIGO = :C"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"C", codigo.toInt()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    lblConvenio->setText(ds->FieldByName(QStringLiteral("CNV_NOME")).asString().trimmed());
    return true;
}

// Fills the code in just when the configured agreement exists in the chosen store, and returns 0
// otherwise. setText raises no textEdited, so the name that ExibirConvenio has just shown is not
// cleared again.
int TfrmCadClienteRetaguarda::ConvenioPadrao()
{
    const int padrao = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CNV_PADRAO"), 0));
    if (padrao <= 0 || !ExibirConvenio(QString::number(padrao)))
        return 0;
    edtConvenio->setText(QString::number(padrao));
    return padrao;
}

// Looks for an active range of the street that contains the number, both ends included: a range
// from 100 to 200 accepts 100 and 200 and refuses 201. An empty number passes, because the save
// asks for it with its own message. On a match the postal code field is overwritten with that of
// the range.
bool TfrmCadClienteRetaguarda::ValidarAreaAtuacao()
{
    if (!bTrabLogradouro || edtNumero->text().isEmpty())
        return true;
    DataSetPtr ds;
    // The store's own active streets, the same the save takes the street's code from.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 LGR_CODIGO, LGR_CEP FROM CADLOGRADOURO WHERE LOJ_CODIGO = :LOJ AND LGR_LOGRADOURO = :RUA "
                                             "AND :NUM BETWEEN LGR_INFERIOR AND LGR_SUPERIOR AND LGR_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", loja()}, {"RUA", cbxLogradouro->currentText()}, {"NUM", edtNumero->text().toInt()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        edtCEP->setText(ds->FieldByName(QStringLiteral("LGR_CEP")).asString());
        return true;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Esse cliente não pertence a sua área de atuação."));
    return false;
}

// Opens just with a record under edit, and a second call while it is open does nothing. The text
// is a working copy: cancelling leaves sHistorico as it was.
void TfrmCadClienteRetaguarda::AbrirHistorico()
{
    if (cEstadoTabela == QLatin1Char('B') || pnlHistorico->isVisible())
        return;
    memHistorico->setPlainText(sHistorico);
    // The history takes the whole panel: every other row of the data panel hides meanwhile.
    QFormLayout *form = formularioDoPainel(pnlCadastro());
    // Remembers which rows were visible, since some are hidden by settings, such as the card or
    // the region. Showing every row on return would bring those back too.
    m_linhasOcultas.clear();
    for (int i = 0; i < form->rowCount(); ++i) {
        QLayoutItem *campo = form->itemAt(i, QFormLayout::FieldRole);
        if (campo && campo->widget() == pnlHistorico)
            continue;
        if (form->isRowVisible(i)) {
            form->setRowVisible(i, false);
            m_linhasOcultas.push_back(i);
        }
    }
    pnlHistorico->show();
    form->setRowVisible(pnlHistorico, true);
    btnHistorico->hide();
    // While the history covers the form, changing the store or code, saving, deleting or leaving
    // would act on fields the operator cannot see.
    for (QWidget *w : {pnlLoja(), pnlCodigo(), static_cast<QWidget *>(btnIncluir()), static_cast<QWidget *>(btnExcluir()),
                       static_cast<QWidget *>(btnSalvar()), static_cast<QWidget *>(btnCancelar()), static_cast<QWidget *>(btnSair())})
        w->setEnabled(false);
    memHistorico->setFocus();
}

// Confirming just moves the text to sHistorico; the database gets it when the customer is saved. A
// call with the panel closed is ignored, so it cannot overwrite the history with an old editor
// text.
void TfrmCadClienteRetaguarda::FecharHistorico(bool gravar)
{
    if (!pnlHistorico->isVisible())
        return;
    if (gravar)
        sHistorico = memHistorico->toPlainText();
    pnlHistorico->hide();
    for (int i : m_linhasOcultas)
        formularioDoPainel(pnlCadastro())->setRowVisible(i, true);
    m_linhasOcultas.clear();
    btnHistorico->show();
    EstadoBotao();
    ckbBloqueado->setFocus();
}

// One table describes the search of each code field: title, table, key, filter, search options and
// columns shown. Supporting another field means adding an entry here and the field to the F2 case
// in keyPressEvent. False covers a field without an entry as well as a search that was left.
bool TfrmCadClienteRetaguarda::pesquisar(QLineEdit *campo)
{
    struct P
    {
        QLineEdit *campo;
        QString titulo, tabela, chave, where;
        QVector<tOpcao> opcoes;
        QVector<tCampo> colunas;
    };
    const SqlParams porLoja{{"LOJ", loja()}};
    std::vector<P> ps{
        {edtRegiao, QStringLiteral("Consulta de Região"), QStringLiteral("CADREGIAO"), QStringLiteral("REG_CODIGO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
         {{QStringLiteral("Descrição"), QStringLiteral("REG_NOME")}},
         {{QStringLiteral("REG_NOME"), QStringLiteral("Descrição"), {}, false}, {QStringLiteral("REG_CODIGO"), QStringLiteral("Código"), {}, false}}},
        {edtTaxa, QStringLiteral("Consulta de Taxe de Entrega"), QStringLiteral("CADTAXAENTREGA"), QStringLiteral("TXE_CODIGO"),
         QStringLiteral("LOJ_CODIGO = :LOJ"),
         {{QStringLiteral("Referencia"), QStringLiteral("TXE_REFERENCIA")}, {QStringLiteral("Valor"), QStringLiteral("TXE_VALOR")}},
         {{QStringLiteral("TXE_REFERENCIA"), QStringLiteral("Referencia"), {}, false},
          {QStringLiteral("TXE_VALOR"), QStringLiteral("Valor"), {}, true},
          {QStringLiteral("TXE_CODIGO"), QStringLiteral("Codigo"), {}, false}}},
        {edtConvenio, QStringLiteral("Consulta de Convênio"), QStringLiteral("CADCONVENIO"), QStringLiteral("CNV_CODIGO"),
         QStringLiteral("LOJ_CODIGO = :LOJ"),
         {{QStringLiteral("Nome"), QStringLiteral("CNV_NOME")}, {QStringLiteral("Telefone"), QStringLiteral("CNV_FONE")},
          {QStringLiteral("Contato"), QStringLiteral("CNV_CONTATO")}},
         {{QStringLiteral("CNV_NOME"), QStringLiteral("Nome"), {}, false},
          {QStringLiteral("CNV_FONE"), QStringLiteral("Telefone"), {}, false},
          {QStringLiteral("CNV_CODIGO"), QStringLiteral("Codigo"), {}, false},
          {QStringLiteral("CNV_CONTATO"), QStringLiteral("Contato"), {}, false}}},
        {edtCidade, QStringLiteral("Consulta de Cidade"), QStringLiteral("CADCIDADE"), QStringLiteral("CID_CODIGO"), QString(),
         {{QStringLiteral("Descrição"), QStringLiteral("CID_NOME")}},
         {{QStringLiteral("CID_NOME"), QStringLiteral("Descrição"), {}, false}, {QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), {}, false}}},
    };
    for (const P &p : ps) {
        if (p.campo != campo)
            continue;
        QVector<TChave> chave{{p.chave, {}}};
        // The store parameter goes along just when the filter names it. Cities have no filter, so
        // they get an empty parameter list.
        if (!TfrmPesquisar::Pesquisar(p.titulo, p.opcoes, p.colunas, chave, p.tabela, p.where, p.where.isEmpty() ? SqlParams() : porLoja))
            return false;
        campo->setText(chave[0].Valor);
        campo->setFocus();
        // setText does not raise editingFinished. Emitting it runs the same check as typing the
        // code, which also fills in the name and fee labels.
        emit campo->editingFinished();
        return true;
    }
    return false;
}

// Puts the chosen code into the code field and loads nothing itself. Card and registration number
// are offered just where the settings use them, matching the rows that showEvent shows.
bool TfrmCadClienteRetaguarda::Localizar()
{
    QVector<tOpcao> opcoes{{QStringLiteral("Nome"), QStringLiteral("CLI_NOME")}};
    QVector<tCampo> colunas{{QStringLiteral("CLI_NOME"), QStringLiteral("Nome"), {}, false}};
    if (cfgS("CFG_CLITRABCARTAO")) {
        opcoes.push_back({QStringLiteral("Nº Cartão"), QStringLiteral("CLICARTAO")});
        // The card is searched and shown as text under an alias, so the search option above has to
        // use the same alias and not the column's name.
        colunas.push_back({QStringLiteral("CLICARTAO"), QStringLiteral("Nº Cartão"), QStringLiteral(" CAST(CLI_CARTAO AS VARCHAR(15)) AS CLICARTAO "), false});
    }
    if (cfgS("CFG_CLITRABMATRIC")) {
        opcoes.push_back({QStringLiteral("Matrícula"), QStringLiteral("CLI_MATRICULA")});
        colunas.push_back({QStringLiteral("CLI_MATRICULA"), QStringLiteral("Matrícula"), {}, false});
    }
    opcoes.push_back({QStringLiteral("Telefone"), QStringLiteral("CLI_FONE")});
    colunas.push_back({QStringLiteral("CLI_CODIGO"), QStringLiteral("Codigo"), {}, false});
    colunas.push_back({QStringLiteral("CLI_FONE"), QStringLiteral("Telefone"), {}, false});
    QVector<TChave> chave{{QStringLiteral("CLI_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cliente"), opcoes, colunas, chave, QStringLiteral("CADCLIENTE"),
                                  QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[0].Valor);
    return true;
}

// The history panel gets the keys first, then come this screen's own shortcuts, and the rest goes
// to the base. Keys pressed with a modifier go straight to the base.
void TfrmCadClienteRetaguarda::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() != Qt::NoModifier) {
        CadastroCatalogoVenda::keyPressEvent(e);
        return;
    }
    if (pnlHistorico->isVisible()) {
        if (e->key() == Qt::Key_F5)
            FecharHistorico(true);
        else if (e->key() == Qt::Key_F6 || e->key() == Qt::Key_Escape)
            FecharHistorico(false);
        // Other keys end here while the history is open, so a key the base would act on does not
        // reach the record behind the panel.
        return;
    }
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_F8:
        AbrirHistorico();
        return;
    case Qt::Key_F2:
        // The cast is valid because the focused widget has just been found equal to one of these
        // four line edits. With the focus elsewhere F2 goes on to the base.
        if (foco == edtRegiao || foco == edtTaxa || foco == edtConvenio || foco == edtCidade) {
            (void)pesquisar(static_cast<QLineEdit *>(foco));
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the last field saves. That is the limit or, with the box unchecked, the box
        // itself, because the limit is then disabled and cannot take the focus.
        if (foco == edtLimite || (foco == ckbLimite && !ckbLimite->isChecked())) {
            btnSalvarClick();
            return;
        }
        if (foco == edtEmail) {
            // on to the first shown field of the additional data: the Dotz card, the fee, the region
            for (QLineEdit *proximo : {edtDotz, edtTaxa, edtRegiao})
                if (proximo->isVisible() && proximo->isEnabled()) {
                    proximo->setFocus();
                    return;
                }
        }
        break;
    default:
        break;
    }
    CadastroCatalogoVenda::keyPressEvent(e);
}

// Runs the checks in order and stops at the first that fails, so the operator sees one message at
// a time. Then it asks for confirmation, builds the column list and lets ClienteRetaguarda insert
// or change the row. The checks of the single fields are repeated because a code may have been
// deleted at another terminal since the field was left.
bool TfrmCadClienteRetaguarda::GravarRegistro()
{
    // Returns false in all cases, so a failing check can be written as one return. The focus moves
    // just to a field that is visible and enabled; selecting the text lets the operator type over
    // it.
    auto falha = [](QWidget *campo, const QString &titulo, const QString &texto) {
        Untfuncoes::Mensagem(titulo, texto);
        if (campo && campo->isVisible() && campo->isEnabled())
            campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        return false;
    };
    const QString aviso = QStringLiteral("AVISO");
    if (digitos(edtDocumento->text()) > 0 && !DocumentoValido()) {
        edtDocumento->setFocus();
        return false;
    }
    if (!CamposData::vazio(edtDtNasc) && !CamposData::ler(edtDtNasc).isValid())
        return falha(edtDtNasc, kAtencao, QStringLiteral("Data de nascimento inválida."));
    if (!CamposData::vazio(edtDtCadastro) && !CamposData::ler(edtDtCadastro).isValid())
        return falha(edtDtCadastro, kAtencao, QStringLiteral("Data de cadastro inválida."));
    if (regiaoVisivel() && edtRegiao->text().isEmpty())
        return falha(edtRegiao, kAtencao, QStringLiteral("Preencha o campo REGIÃO PARA TAXA DE ENTREGA."));
    if (taxaVisivel()) {
        if (edtTaxa->text().isEmpty())
            return falha(edtTaxa, kAtencao, QStringLiteral("Preencha o campo TAXA DE ENTREGA."));
        DataSetPtr ds;
        // A failed read refuses the save like an unknown fee, so a customer is not stored with a
        // fee that could not be confirmed.
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADTAXAENTREGA WHERE LOJ_CODIGO = :LOJ AND TXE_CODIGO = :C"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"C", edtTaxa->text().toInt()}})
                != TMDDatabase::rsOk
            || ds->FieldByName(QStringLiteral("N")).asInteger() == 0)
            return falha(edtTaxa, kAtencao, QStringLiteral("Taxa de Entrega não cadastrada."));
        lblTaxaValor->setText(ExibirTxEntrega(loja(), edtTaxa->text().toInt()));
    }
    if (edtConvenio->text().isEmpty())
        return falha(edtConvenio, kAtencao, QStringLiteral("preencha o campo CONVÊNIO."));
    const Currency limite = lerDinheiro(edtLimite->text());
    // The amount matters just with the box checked. Since an empty or unreadable text reads as
    // zero, it is refused here as well.
    if (ckbLimite->isChecked() && limite <= Currency())
        return falha(edtLimite, kAtencao, QStringLiteral("preencha o VALOR LIMITE DO CONVÊNIO."));
    // With the registry, the street must be chosen from the list and the number must fall in one
    // of its active ranges; ValidarAreaAtuacao shows its own message and refreshes the postal
    // code. Without it, address and number are demanded just under gb_SISTHMLG.
    if (bTrabLogradouro) {
        if (cbxLogradouro->currentIndex() < 0)
            return falha(cbxLogradouro->isEnabled() ? static_cast<QWidget *>(cbxLogradouro) : edtEndereco, aviso,
                         QStringLiteral("Selecione o endereço."));
        if (edtNumero->text().isEmpty())
            return falha(edtNumero, aviso, QStringLiteral("Informe o número do endereço."));
        if (!ValidarAreaAtuacao()) {
            edtNumero->setFocus();
            return false;
        }
    } else if (MDConfigFiscal->gb_SISTHMLG) {
        if (edtEndereco->text().trimmed().isEmpty())
            return falha(edtEndereco, aviso, QStringLiteral("Preencha o campo endereço."));
        if (edtNumero->text().isEmpty())
            return falha(edtNumero, aviso, QStringLiteral("Preencha o campo número."));
    }
    const bool nfce = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    // Demands the data the consumer invoice takes. Document and postal code are judged by their
    // digits, since their masks leave separators in an empty field.
    if (nfce && MDIdentity->iPDV_TIPOEMISSAOQFX == 0) {
        if (digitos(edtDocumento->text()) == 0)
            return falha(edtDocumento, aviso, QStringLiteral("Informe o Documento."));
        // A store that uses the street registry has no typed address to demand; its street was
        // already checked above.
        if (edtEndereco->text().trimmed().isEmpty() && !cfgS("CFG_DELTRABAREAATUACAO"))
            return falha(edtEndereco, aviso, QStringLiteral("Informe o endereço."));
        if (edtNumero->text().isEmpty())
            return falha(edtNumero, aviso, QStringLiteral("Informe o número do endereço."));
        if (edtBairro->text().trimmed().isEmpty())
            return falha(edtBairro, aviso, QStringLiteral("Informe o Bairro."));
        if (digitos(edtCEP->text()) == 0)
            return falha(edtCEP, aviso, QStringLiteral("Informe o CEP."));
        if (edtCidade->text().isEmpty())
            return falha(edtCidade, aviso, QStringLiteral("Informe a Cidade."));
    }
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    const int cod = codigo();
    // The card must belong to one customer of the store. An empty field or one of zeros reads as 0
    // and is not compared. When changing a customer its own code is passed, so that it does not
    // collide with itself. No result means that the read failed, an empty text that the number is
    // free, and another text names its holder.
    if (edtCartao->isVisible() && edtCartao->text().toLongLong() >= 1) {
        const auto outro = ClienteRetaguarda::OutroCliente(loja(), QStringLiteral("CLI_CARTAO"), edtCartao->text().trimmed(), inclusao ? 0 : cod);
        if (!outro)
            return false;
        if (!outro->isEmpty())
            return falha(edtCartao, aviso, QStringLiteral("Número de cartão já relacionado ao cliente \r") + *outro);
    }
    if (edtMatricula->isVisible() && !edtMatricula->text().trimmed().isEmpty()) {
        const auto outro =
            ClienteRetaguarda::OutroCliente(loja(), QStringLiteral("CLI_MATRICULA"), edtMatricula->text().trimmed(), inclusao ? 0 : cod);
        if (!outro)
            return false;
        if (!outro->isEmpty())
            return falha(edtMatricula, aviso, QStringLiteral("Número de matrícula já relacionado ao cliente \r") + *outro);
    }
    if (cfgCliente("CFG_IMPSALDOCTA").toUpper() == QLatin1String("C") && edtMatricula->text().trimmed().isEmpty())
        return falha(edtMatricula, aviso,
                     QStringLiteral("O sistema está configurado para trabalhar com Integração com Corvimar.\r"
                                    "Neste caso é obrigatório informar o número da matrícula do cliente."));
    // Stays empty when no city was typed, and the save then stores no city.
    SqlValue cidade;
    if (!edtCidade->text().isEmpty()) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT CID_NOME, CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                                  {{"C", edtCidade->text().toInt()}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            edtCidade->clear();
            return falha(edtCidade, kAtencao, QStringLiteral("Código da cidade não cadastrado."));
        }
        lblCidade->setText(ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed() + QLatin1Char(' ')
                           + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed());
        cidade = edtCidade->text().toInt();
    }
    // Declining leaves the edit altogether. The received code is forgotten first, otherwise
    // LimparDados would put it back in the code field.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a ") + Untfuncoes::DescEstadoTabela(cEstadoTabela) + QStringLiteral("?"))) {
        bCodigoRecebido = false;
        VoltarNavegacao();
        return false;
    }
    // The document row of the text the field shows (blanks and literals included).
    const int tipo = cbxDocumento->currentIndex();
    // The index is valid for m_tipos because both lists have the same order. Without a kind the
    // code is 0.
    const int doi = tipo >= 0 && size_t(tipo) < m_tipos.size() ? m_tipos[size_t(tipo)].DOI_CODIGO : 0;
    const int doc = MDVenda->ConsultarDocumentoCliente(doi, edtDocumento->displayText().trimmed());

    using ClienteRetaguarda::Coluna;
    // Each entry has a column, a value and an SQL expression, which is empty for plain values. The
    // same list serves insert and change, so the entries added below depend on which of the two is
    // running.
    std::vector<Coluna> c{{QStringLiteral("CLI_NOME"), textoOuVazio(edtNome->text()), {}},
                          {QStringLiteral("DOC_CODIGO"), doc > 0 ? SqlValue(doc) : SqlValue(), {}},
                          {QStringLiteral("CLI_ENDERECO"), textoOuVazio(edtEndereco->text()), {}},
                          {QStringLiteral("CLI_COMPL"), textoOuVazio(edtComplemento->text()), {}},
                          {QStringLiteral("CLI_BAIRRO"), textoOuVazio(edtBairro->text()), {}},
                          {QStringLiteral("CLI_CEP"), SqlValue(edtCEP->displayText()), {}},
                          {QStringLiteral("CLI_EMAIL"), textoOuVazio(edtEmail->text()), {}},
                          {QStringLiteral("CLI_FONE"), textoOuVazio(edtFone->text()), {}},
                          {QStringLiteral("CLI_DTNASC"), dataCliente(edtDtNasc), {}}};
    // A customer is charged by its region or by its own fee entry. When a change moves it to a
    // region, the old fee code is emptied so that it does not stay beside the region. An insert
    // has no old value to remove.
    if (regiaoVisivel()) {
        if (!inclusao)
            c.push_back({QStringLiteral("TXE_CODIGO"), SqlValue(), {}});
        c.push_back({QStringLiteral("REG_CODIGO"), SqlValue(edtRegiao->text().toInt()), {}});
    } else {
        c.push_back({QStringLiteral("TXE_CODIGO"), SqlValue(edtTaxa->text().toInt()), {}});
    }
    const auto flag = [](const QCheckBox *b) { return SqlValue(QString::fromLatin1(b->isChecked() ? "S" : "N")); };
    c.insert(c.end(), {{QStringLiteral("CLI_DTCAD"), dataCliente(edtDtCadastro), {}},
                       {QStringLiteral("CLI_DTULTPED"), dataCliente(edtDtUltPed), {}},
                       {QStringLiteral("CLI_REFERENCIA"), textoOuVazio(edtReferencia->text()), {}},
                       {QStringLiteral("CLI_OBSERVACAO"), textoOuVazio(edtObservacao->text()), {}},
                       {QStringLiteral("CLI_HISTORICO"), SqlValue(sHistorico), {}},
                       {QStringLiteral("CLI_BRINDE"), flag(ckbBrinde), {}},
                       {QStringLiteral("CLI_BLOQUEADO"), flag(ckbBloqueado), {}},
                       {QStringLiteral("CNV_CODIGO"), SqlValue(edtConvenio->text().toInt()), {}},
                       {QStringLiteral("CLI_LIMITE"), flag(ckbLimite), {}},
                       {QStringLiteral("CLI_LIMITEDBT"), SqlValue(limite), {}}});
    SqlParams extra;
    if (bTrabLogradouro) {
        // The street's code is looked up inside the statement itself, with the conditions
        // ValidarAreaAtuacao used. The value stays empty and the expression takes its place, fed
        // by the parameters in extra.
        c.push_back({QStringLiteral("LGR_CODIGO"), {},
                     QStringLiteral("(SELECT FIRST 1 LGR_CODIGO FROM CADLOGRADOURO WHERE LOJ_CODIGO = :LGR_LOJ AND LGR_LOGRADOURO = :LGR_RUA "
                                    "AND :LGR_NUM BETWEEN LGR_INFERIOR AND LGR_SUPERIOR AND LGR_ATIVO = 'S')")});
        extra = {{"LGR_LOJ", loja()}, {"LGR_RUA", cbxLogradouro->currentText()}, {"LGR_NUM", edtNumero->text().toInt()}};
    }
    // The number is written just where the screen works with it. Elsewhere the column is left out,
    // and a change keeps the stored number.
    if (MDConfigFiscal->gb_SISTHMLG || bTrabLogradouro || (nfce && !edtNumero->text().isEmpty()))
        c.push_back({QStringLiteral("CLI_ENDNUM"), edtNumero->text().isEmpty() ? SqlValue() : SqlValue(edtNumero->text().toInt()), {}});
    // A hidden card field is left out, so the stored card survives in a store that does not use
    // it. In a change an emptied field is written as "0", while an insert skips it. The conversion
    // also drops leading zeros: "00123" is stored as "123".
    if (edtCartao->isVisible() && (!inclusao || edtCartao->text().toLongLong() > 0))
        c.push_back({QStringLiteral("CLI_CARTAO"), SqlValue(QString::number(edtCartao->text().toLongLong())), {}});
    // On a change an emptied field overwrites the stored value, which lets the operator remove it.
    // The Dotz card below follows the same rule.
    if (edtMatricula->isVisible() && (!inclusao || !edtMatricula->text().trimmed().isEmpty()))
        c.push_back({QStringLiteral("CLI_MATRICULA"), SqlValue(edtMatricula->text().trimmed()), {}});
    if (edtDotz->isVisible() && (!inclusao || !edtDotz->text().trimmed().isEmpty()))
        c.push_back({QStringLiteral("CLI_DOTZID"), SqlValue(edtDotz->text().trimmed()), {}});
    c.push_back({QStringLiteral("CID_CODIGO"), cidade, {}});
    // Disabled for kinds other than CNPJ, in which case the column is left out of the statement.
    if (edtIE->isEnabled() && (!inclusao || !edtIE->text().trimmed().isEmpty()))
        c.push_back({QStringLiteral("CLI_IE"), SqlValue(edtIE->text().trimmed()), {}});
    // An emptied SUFRAMA, CEI, NIT or IM keeps the stored value.
    for (const auto &[col, e] : {std::pair{"CLI_CODSUFRAMA", edtSUFRAMA}, std::pair{"CLI_CEI", edtCEI}, std::pair{"CLI_NIT", edtNIT},
                                 std::pair{"CLI_IM", edtIM}})
        if (!e->text().trimmed().isEmpty())
            c.push_back({QString::fromLatin1(col), SqlValue(e->text().trimmed()), {}});

    const QString nome = edtNome->text().trimmed();
    bool ok = false;
    // The insert answers with a number, above 0 when it worked, and the change with true or false.
    // Both are brought to one result here.
    if (inclusao)
        ok = ClienteRetaguarda::Inserir(loja(), cod, c, extra, nome) > 0;
    else
        ok = ClienteRetaguarda::Alterar(loja(), cod, c, extra, nome);
    if (!ok)
        return false;
    // Reached just after a successful write. After a failure both flags stay as they were, so the
    // operator can correct the data and save again.
    bEdicaoAtiva = false;
    bCodigoRecebido = false;
    return true;
}

// A refused delete returns with the record still on the screen and under edit. After a successful
// one the flag goes off, so that clearing the fields raises no check.
bool TfrmCadClienteRetaguarda::ExcluirRegistro()
{
    if (!ClienteRetaguarda::Excluir(loja(), codigo(), edtNome->text().trimmed()))
        return false;
    bEdicaoAtiva = false;
    return true;
}
