/*
 * Holds three registration forms, for street types, streets and cities, and the menu that opens
 * them. Each constructor ties widgets to table columns with a pair of functions, one reading the
 * widget for the save and one filling it from the record. The street form depends on the street
 * types: it stores a type's code and looks up the description to show beside it. The city form
 * works in two steps around the save: Validar notes the state still in the table, and Gravado
 * compares it with the screen to decide what the stores need.
 */
#include "customers/retaguarda/TfrmCadLocalidade.h"

#include "customers/retaguarda/CamposData.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/paf/Untpafecf_dados.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kPaginaCodigosIBGE = QStringLiteral("https://www.ibge.gov.br/explica/codigos-dos-municipios.php");

// The opening shared by the three forms. Tela needs a default constructor, exec() and a type that
// PrepararLojas accepts. Control code and form name are set before the form is constructed, so
// anything read from them during construction is already current.
template <class Tela> void exibirCadastro(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    Tela frm;
    if (!CadastroCatalogoVenda::PrepararLojas(frm, sFrmName))
        return;
    // Lives only while the form is shown: declared after it, it is destroyed before it, and it
    // isn't created when the stores could not be prepared.
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}


// The value saved in the deactivation date's column. An active record gives null even if a date is
// still written in the field, so ticking the box again and saving removes the old date. An
// unreadable date also gives null, but dataValida refuses that case in both forms that use this.
SqlValue desativacao(const QCheckBox *ativo, const QLineEdit *data)
{
    if (ativo->isChecked())
        return SqlValue();
    const QDate d = CamposData::ler(data);
    return d.isValid() ? SqlValue(d) : SqlValue();
}

// A null column leaves the field empty instead of formatting a date that doesn't exist.
void mostrarData(QLineEdit *data, const SqlValue &v)
{
    data->setText(v.isNull() ? QString() : CamposData::texto(v.asDate()));
}

// "Ativo": the flag's column and its deactivation date's column.
void colunasAtivo(CadastroRetaguardaCliente *, QCheckBox *ativo, QLineEdit *data,
                  const std::function<void(const QString &, std::function<SqlValue()>, std::function<void(const SqlValue &)>)> &coluna,
                  const QString &colAtivo, const QString &colData)
{
    CadastroRetaguarda::LigarAtivo(ativo, data);
    coluna(
        colAtivo, [ativo] { return SqlValue(QString::fromLatin1(ativo->isChecked() ? "S" : "N")); },
        [ativo, data](const SqlValue &v) {
            // Only "N" means inactive, after trimming and upper-casing: " n" counts as inactive,
            // while "S", a blank or any other text loads as active.
            const bool s = v.asString().trimmed().toUpper() != QLatin1String("N");
            ativo->setChecked(s);
            // setChecked signals only a change of state, so the date field is set here directly.
            // Otherwise a record with the same state as the one before it could not be relied on
            // to update the field.
            data->setEnabled(!s);
        });
    // The date's reader also looks at the box, which keeps the two columns in agreement: ticked
    // saves "S" with a null date, unticked saves "N" with the date typed. The pointers are
    // captured by value, so both widgets must exist before this function is called.
    coluna(colData, [ativo, data] { return desativacao(ativo, data); }, [data](const SqlValue &v) { mostrarData(data, v); });
}

// An active record passes without a look at the date, because desativacao will save null for it
// anyway. An inactive one needs a date that can be read; otherwise the user is told and returned
// to the field.
bool dataValida(QCheckBox *ativo, QLineEdit *data)
{
    if (ativo->isChecked() || CamposData::ler(data).isValid())
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inválida."));
    data->setFocus();
    return false;
}

// Focus is given after the message, so the user lands on the field once the message is closed. The
// whole text is selected, so typing replaces it.
void avisoCampo(QLineEdit *campo, const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
    campo->setFocus();
    campo->selectAll();
}

} // namespace

// ---- Street types ----------------------------------------------------------------------------------

TfrmCadTipoLogradouro::TfrmCadTipoLogradouro()
    : CadastroRetaguardaCliente(QStringLiteral("Cadastro de Tipo de Logradouro"),
                                {.tabela = QStringLiteral("CADTIPOLOGRADOURO"),
                                 .campoCodigo = QStringLiteral("TPL_CODIGO"),
                                 .modulo = 43,
                                 .auditoriaLojaPadrao = true,
                                 .separador = QStringLiteral("-"),
                                 .pergunta = QStringLiteral("Já existe logradouro com o código %1. Deseja alterá-lo?")})
{
    setObjectName(QStringLiteral("frmCadTipoLogradouro"));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("TPL_ATIVO"), QString(), ckbAtivo);
    edtDtDesativacao = CamposData::novo(nullptr, "");
    edtDtDesativacao->setObjectName(QStringLiteral("edtDtDesativacao"));
    adicionarCampo(QStringLiteral("TPL_DTDESATIVACAO"), QStringLiteral("Dt. Desativação"), edtDtDesativacao);
    // The lambda lets a helper outside the class register columns through this form's own coluna.
    // It comes after both widgets are created, since their pointers are copied into the bindings.
    colunasAtivo(this, ckbAtivo, edtDtDesativacao, [this](auto n, auto v, auto m) { coluna(n, v, m); }, QStringLiteral("TPL_ATIVO"),
                 QStringLiteral("TPL_DTDESATIVACAO"));
    edtDescricao = texto(QStringLiteral("TPL_DESCRICAO"), QStringLiteral("Descrição"), 5, true, true);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
}

void TfrmCadTipoLogradouro::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    exibirCadastro<TfrmCadTipoLogradouro>(sFrmName, CampoControle);
}

QWidget *TfrmCadTipoLogradouro::PrimeiroCampo() const { return ckbAtivo; }
QWidget *TfrmCadTipoLogradouro::CampoSalvar() const { return edtDescricao; }
// A new type starts active, and the date is disabled explicitly because a box that was already
// ticked sends no signal.
void TfrmCadTipoLogradouro::NovoRegistro() { ckbAtivo->setChecked(true); edtDtDesativacao->setEnabled(false); }
bool TfrmCadTipoLogradouro::Validar() { return dataValida(ckbAtivo, edtDtDesativacao); }
QString TfrmCadTipoLogradouro::nomeAuditoria() const { return edtDescricao->text().trimmed(); }

bool TfrmCadTipoLogradouro::Localizar()
{
    // This search lists deactivated types too, so that they can be opened and reactivated; the
    // street form's PesquisarTipo offers only the active ones.
    QVector<TChave> chave{{QStringLiteral("TPL_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Tipo de Logradouro"),
                                  {{QStringLiteral("Tipo de Logradouro"), QStringLiteral("TPL_DESCRICAO")}},
                                  {{QStringLiteral("TPL_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("TPL_ATIVO"), QStringLiteral("Ativo"), {}, false},
                                   {QStringLiteral("TPL_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADTIPOLOGRADOURO"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[0].Valor);
    return true;
}

// ---- Streets -----------------------------------------------------------------------------------------

TfrmCadLogradouro::TfrmCadLogradouro()
    : CadastroRetaguardaCliente(QStringLiteral("Cadastro de Logradouro"),
                                {.tabela = QStringLiteral("CADLOGRADOURO"),
                                 .campoCodigo = QStringLiteral("LGR_CODIGO"),
                                 .modulo = 44,
                                 .auditoriaLojaPadrao = true,
                                 .separador = QStringLiteral("-"),
                                 .pergunta = QStringLiteral("Já existe logradouro com o código %1. Deseja alterá-lo?")})
{
    setObjectName(QStringLiteral("frmCadLogradouro"));
    // The type takes a row of three widgets: code, search button and description. The row is what
    // gets added as the field, so the column's value has to be bound separately below, to the code
    // alone.
    auto *linhaTipo = new QWidget;
    auto *hl = new QHBoxLayout(linhaTipo);
    hl->setContentsMargins(0, 0, 0, 0);
    edtTipo = new QLineEdit(linhaTipo);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    edtTipo->setMaximumWidth(80);
    EscolhaCatalogoVenda::SoDigitos(edtTipo, 6);
    btnTipo = new QPushButton(QStringLiteral("[F2]"), linhaTipo);
    btnTipo->setObjectName(QStringLiteral("btnTipo"));
    // Clicking the button leaves the focus in the type field, so a half-typed code isn't validated
    // by editingFinished before the search opens.
    btnTipo->setFocusPolicy(Qt::NoFocus);
    lblTipo = new QLabel(linhaTipo);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    hl->addWidget(edtTipo);
    hl->addWidget(btnTipo);
    hl->addWidget(lblTipo, 1);
    adicionarCampo(QStringLiteral("TPL_CODIGO"), QStringLiteral("Tipo"), linhaTipo, false, QStringLiteral("Tipo de logradouro: [F2] consulta"));
    edtTipo->setToolTip(QStringLiteral("Tipo de logradouro: [F2] consulta"));
    // An empty field and a null column stand for each other, so "no type" never becomes type 0.
    // Other text goes through an integer: "007" is saved as 7 and shows as "7" when loaded again.
    coluna(
        QStringLiteral("TPL_CODIGO"), [this] { return edtTipo->text().isEmpty() ? SqlValue() : SqlValue(edtTipo->text().toInt()); },
        [this](const SqlValue &v) { edtTipo->setText(v.isNull() ? QString() : QString::number(v.asInteger())); });
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("LGR_ATIVO"), QString(), ckbAtivo);
    edtDtDesativacao = CamposData::novo(nullptr, "");
    edtDtDesativacao->setObjectName(QStringLiteral("edtDtDesativacao"));
    adicionarCampo(QStringLiteral("LGR_DTDESATIVACAO"), QStringLiteral("Dt. Desativação"), edtDtDesativacao);
    colunasAtivo(this, ckbAtivo, edtDtDesativacao, [this](auto n, auto v, auto m) { coluna(n, v, m); }, QStringLiteral("LGR_ATIVO"),
                 QStringLiteral("LGR_DTDESATIVACAO"));
    // The save checks type, name and limits itself, each with its own message.
    edtLogradouro = texto(QStringLiteral("LGR_LOGRADOURO"), QStringLiteral("Logradouro"), 40);
    // Builds a number field for one range limit and binds it to its column, with empty and null
    // exchanged as for the type. The bindings capture e by value because they outlive this call; a
    // reference to the local pointer would dangle.
    auto limite = [this](const QString &col, const QString &rotulo) {
        auto *e = new QLineEdit;
        e->setObjectName(QStringLiteral("edt") + col);
        e->setMaximumWidth(90);
        EscolhaCatalogoVenda::SoDigitos(e, 6);
        adicionarCampo(col, rotulo, e);
        coluna(
            col, [e] { return e->text().isEmpty() ? SqlValue() : SqlValue(e->text().toInt()); },
            [e](const SqlValue &v) { e->setText(v.isNull() ? QString() : QString::number(v.asInteger())); });
        return e;
    };
    edtInferior = limite(QStringLiteral("LGR_INFERIOR"), QStringLiteral("Lim. Inferior"));
    edtSuperior = limite(QStringLiteral("LGR_SUPERIOR"), QStringLiteral("Lim. Superior"));
    edtCep = mascara(QStringLiteral("LGR_CEP"), QStringLiteral("CEP"), QStringLiteral("00000-000; "));
    edtSetor = texto(QStringLiteral("LGR_SETOR"), QStringLiteral("Setor"), 6);
    // In table state 'B' the type can be neither searched nor checked; the F2 key and the check on
    // leaving the field test the same state.
    connect(btnTipo, &QPushButton::clicked, this, [this] {
        if (cEstadoTabela != QLatin1Char('B'))
            PesquisarTipo();
    });
    edtTipo->installEventFilter(this);
    // textEdited fires for typing but not for setText. The old description therefore disappears at
    // the first key, while a code set by the search or by loading a record doesn't trigger this.
    connect(edtTipo, &QLineEdit::textEdited, lblTipo, [this] { lblTipo->clear(); });
    // Runs on Enter or when the field loses focus. An empty code is let through here and refused
    // by Validar at the save, so the user can leave the field and come back to it.
    connect(edtTipo, &QLineEdit::editingFinished, this, [this] {
        if (cEstadoTabela != QLatin1Char('B') && !edtTipo->text().isEmpty() && !ValidarTipo()) {
            edtTipo->clear();
            // The focus may be moving to another widget at this moment. The zero timer waits for
            // the event loop, so the return to the type field comes after that move and isn't
            // undone by it.
            QTimer::singleShot(0, edtTipo, qOverload<>(&QWidget::setFocus));
        }
    });
}

void TfrmCadLogradouro::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    exibirCadastro<TfrmCadLogradouro>(sFrmName, CampoControle);
}

QWidget *TfrmCadLogradouro::PrimeiroCampo() const { return edtTipo; }
QWidget *TfrmCadLogradouro::CampoSalvar() const { return edtSetor; }

void TfrmCadLogradouro::NovoRegistro()
{
    ckbAtivo->setChecked(true);
    edtDtDesativacao->setEnabled(false);
    // The default range spans 0 to 999999, the extremes for limits of six digits, so a street
    // whose range is left untouched passes the order check in Validar.
    edtInferior->setText(QStringLiteral("0"));
    edtSuperior->setText(QStringLiteral("999999"));
    lblTipo->clear();
}

QString TfrmCadLogradouro::nomeAuditoria() const { return edtLogradouro->text().trimmed(); }

// The base class fills the fields through the bound columns, so the type's code is on screen only
// after that call, and the description is looked up last. Clearing the label first keeps the
// previous street's description from staying beside a record that wasn't found or has no type.
bool TfrmCadLogradouro::CarregarRegistro(int cod, bool &encontrado)
{
    lblTipo->clear();
    if (!CadastroRetaguardaCliente::CarregarRegistro(cod, encontrado))
        return false;
    // The lookup is made without the "not registered" notice and its result is ignored: a street
    // whose type no longer exists still opens, with the description blank.
    if (encontrado && !edtTipo->text().isEmpty())
        (void)ValidarTipo(false);
    return true;
}

// Looks up the typed code and shows its description; true means the type exists in the current
// store. The label is cleared before anything else, so each false result leaves it blank. An empty
// code returns false without a message, and avisar controls only the notice for a code that isn't
// found.
bool TfrmCadLogradouro::ValidarTipo(bool avisar)
{
    lblTipo->clear();
    if (edtTipo->text().trimmed().isEmpty())
        return false;
    DataSetPtr ds;
    // The key is store plus code, so a type that exists only in another store counts as not
    // registered. A failed query returns false before ds is touched.
    if (MDDatabase->Consultar(QStringLiteral("SELECT TPL_DESCRICAO FROM CADTIPOLOGRADOURO WHERE LOJ_CODIGO = :LOJ AND TPL_CODIGO = :COD"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", edtTipo->text().toInt()}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        if (avisar)
            avisoCampo(edtTipo, QStringLiteral("Tipo de logradouro não cadastrado."));
        return false;
    }
    // A deactivated type still validates; only the search leaves it out.
    lblTipo->setText(ds->FieldByName(QStringLiteral("TPL_DESCRICAO")).asString().trimmed());
    return true;
}

// Offers the active types of the current store. Cancelling changes nothing. A choice goes through
// ValidarTipo, because setting the text fills neither the label nor triggers the field's own
// signals for typing, and the focus moves on only if the type is confirmed.
void TfrmCadLogradouro::PesquisarTipo()
{
    QVector<TChave> chave{{QStringLiteral("TPL_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Tipo de Logradouro"), {{QStringLiteral("Tipo"), QStringLiteral("TPL_DESCRICAO")}},
                                  {{QStringLiteral("TPL_DESCRICAO"), QStringLiteral("Tipo"), {}, false},
                                   {QStringLiteral("TPL_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADTIPOLOGRADOURO"), QStringLiteral("LOJ_CODIGO = :LOJ AND TPL_ATIVO = 'S'"),
                                  {{"LOJ", loja()}}))
        return;
    edtTipo->setText(chave[0].Valor);
    if (ValidarTipo())
        ckbAtivo->setFocus();
}

// Handles F2 and Enter only when the type field has the focus and no modifier is held. Those
// branches return, so the base class doesn't act on the same key again; all other keys reach it.
void TfrmCadLogradouro::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier && focusWidget() == edtTipo) {
        if (e->key() == Qt::Key_F2 && cEstadoTabela != QLatin1Char('B')) {
            PesquisarTipo();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            ckbAtivo->setFocus();
            return;
        }
    }
    CadastroRetaguardaCliente::keyPressEvent(e);
}

// Stops at the first failed check, so the user gets one message at a time with the focus on the
// field concerned. The date comes last, and its result is the result of the whole check.
bool TfrmCadLogradouro::Validar()
{
    if (edtTipo->text().trimmed().isEmpty()) {
        avisoCampo(edtTipo, QStringLiteral("Preencha o campo TIPO."));
        return false;
    }
    // The code is looked up again at the save, which also refreshes the description. No message is
    // added here, since ValidarTipo already reports a code that isn't registered.
    if (!ValidarTipo())
        return false;
    if (edtLogradouro->text().trimmed().isEmpty()) {
        avisoCampo(edtLogradouro, QStringLiteral("Preencha o campo LOGRADOURO."));
        return false;
    }
    // Both limits are tested for emptiness before they are compared, because toInt turns an empty
    // text into 0 and a missing lower limit would pass as a real one.
    if (edtInferior->text().trimmed().isEmpty()) {
        avisoCampo(edtInferior, QStringLiteral("Preencha o campo LIMITE INFERIOR."));
        return false;
    }
    if (edtSuperior->text().trimmed().isEmpty()) {
        avisoCampo(edtSuperior, QStringLiteral("Preencha o campo LIMITE SUPERIOR."));
        return false;
    }
    // Equal limits are accepted: 100 to 100 passes and covers a single number, while 200 to 100 is
    // refused.
    if (edtSuperior->text().toInt() < edtInferior->text().toInt()) {
        avisoCampo(edtSuperior, QStringLiteral("O limite inferior deve ser menor ou igual ao limite superior."));
        return false;
    }
    return dataValida(ckbAtivo, edtDtDesativacao);
}

bool TfrmCadLogradouro::Localizar()
{
    QVector<TChave> chave{{QStringLiteral("LGR_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Logradouro"), {{QStringLiteral("Logradouro"), QStringLiteral("LGR_LOGRADOURO")}},
                                  {{QStringLiteral("LGR_LOGRADOURO"), QStringLiteral("Logradouro"), {}, false},
                                   {QStringLiteral("LGR_SETOR"), QStringLiteral("Setor"), {}, false},
                                   {QStringLiteral("LGR_INFERIOR"), QStringLiteral("Lim. Inferior"), {}, false},
                                   {QStringLiteral("LGR_SUPERIOR"), QStringLiteral("Lim. Superior"), {}, false},
                                   {QStringLiteral("LGR_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADLOGRADOURO"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    // Only the code is filled in here; the true result tells the caller that a record was chosen.
    edtCodigo()->setText(chave[0].Valor);
    return true;
}

// ---- Cities --------------------------------------------------------------------------------------------

TfrmCadCidade::TfrmCadCidade()
    : CadastroRetaguardaCliente(QStringLiteral("Cadastro de Cidades"),
                                {.tabela = QStringLiteral("CADCIDADE"),
                                 .campoCodigo = QStringLiteral("CID_CODIGO"),
                                 .porLoja = false,
                                 .modulo = 23,
                                 .pergunta = QStringLiteral("Já existe cadastro com o código %1. Deseja alterá-lo?"),
                                 .naoVoltaNavegacao = true,
                                 .contadorNoExcluido = true})
{
    setObjectName(QStringLiteral("frmCadCidade"));
    definirCodigoMaximo(9999999); // the IBGE's code of the city (Recife 2611606)
    edtNome = texto(QStringLiteral("CID_NOME"), QStringLiteral("Nome"), 30, true, true);
    cbxUF = listaUF(QStringLiteral("CID_UF"), QStringLiteral("UF"));
    edtIBGE = new QLineEdit;
    edtIBGE->setObjectName(QStringLiteral("edtCID_CODIBGE"));
    edtIBGE->setMaximumWidth(110);
    // With nine digits the highest code is 999999999, which fits a 32-bit int, so the toInt in the
    // binding below can't overflow.
    EscolhaCatalogoVenda::SoDigitos(edtIBGE, 9);
    adicionarCampo(QStringLiteral("CID_CODIBGE"), QStringLiteral("Código IBGE"), edtIBGE);
    // The statistics institute's page of municipal codes, in the system's browser.
    lblIBGE = new QLabel;
    lblIBGE->setObjectName(QStringLiteral("lblIBGE"));
    lblIBGE->setTextFormat(Qt::RichText);
    lblIBGE->setText(QStringLiteral("<a href=\"%1\">Clique aqui para consultar o Código do IBGE</a>").arg(kPaginaCodigosIBGE));
    lblIBGE->setOpenExternalLinks(true);
    lblIBGE->setFocusPolicy(Qt::NoFocus);
    // Added without a column name and never passed to coluna, since the link is only shown and has
    // no value to save.
    adicionarCampo(QString(), QString(), lblIBGE);
    coluna(
        QStringLiteral("CID_CODIBGE"), [this] { return edtIBGE->text().isEmpty() ? SqlValue() : SqlValue(edtIBGE->text().toInt()); },
        [this](const SqlValue &v) { edtIBGE->setText(v.isNull() ? QString() : QString::number(v.asInteger())); });
    edtPais = texto(QStringLiteral("CID_CODPAIS"), QStringLiteral("Código País"), 5);
    // "F12 - Menu Fiscal" on the status bar where the terminal shows the fiscal menu; F12 and a click
    // on it open the menu (without one, neither the text nor the keys are there).
    Untfuncoes::LigarMenuFiscal(this, statusBar(), Untfuncoes::PainelMenuFiscal::SeOferecido);
}

void TfrmCadCidade::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    exibirCadastro<TfrmCadCidade>(sFrmName, CampoControle);
}

// Refuses nothing: it uses the moment before the write to keep the state as the table still has
// it. Read after the save, the column would already hold the new state and Gravado could never see
// a change. Clearing first means that a new city or a failed query leaves it empty, and not with
// the state of a city saved earlier.
bool TfrmCadCidade::Validar()
{
    m_ufGravada.clear();
    DataSetPtr ds;
    // Cities don't belong to a store (porLoja is false), so the code alone is the key.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CID_UF FROM CADCIDADE WHERE CID_CODIGO = :C"), ds, TMDDatabase::ibtAuxiliar,
                              {{"C", edtCodigo()->text().toInt()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        m_ufGravada = ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed();
    return true;
}

// Follows up a saved city for the stores located in it. If the table had "PE" and the screen now
// has "BA", each store with this city is marked as having changed state; if the state is the same,
// the update is skipped and only the check of the current store remains.
void TfrmCadCidade::Gravado(int codigo)
{
    // m_ufGravada is empty for a new city: no store can have it yet.
    if (m_ufGravada.isEmpty())
        return;
    const bool novoEstado = m_ufGravada != cbxUF->currentText().trimmed();
    // The && keeps the update from running when the state is unchanged. When it runs and fails,
    // the method ends here, so the profile isn't applied again while the stores are left unmarked.
    if (novoEstado
        && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET LOJ_ALTEROUESTADO = 'S' WHERE CID_CODIGO = :C"), 3,
                                   TMDDatabase::ibtAuxiliar, {{"C", codigo}})
               != TMDDatabase::rsOk)
        return; // the database told why
    // The store's own city saved (its state changed or not): the store's legal profile is
    // applied again. Another store's city leaves this store's profile as it is.
    DataSetPtr ds;
    // Returns a row only if the current store is located in the saved city; the row's existence is
    // the whole answer, and its content isn't read.
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODIGO FROM CADLOJA WHERE LOJ_CODIGO = :L AND CID_CODIGO = :C"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"C", codigo}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        (void)Untpafecf::ConfigurarPerfilPAFECF(false); // a failed query was told
}

QWidget *TfrmCadCidade::PrimeiroCampo() const { return edtNome; }
QWidget *TfrmCadCidade::CampoSalvar() const { return edtPais; }
QString TfrmCadCidade::nomeAuditoria() const { return edtNome->text().trimmed(); }

bool TfrmCadCidade::Localizar()
{
    QVector<TChave> chave{{QStringLiteral("CID_CODIGO"), {}}};
    // No store condition or parameter is passed, unlike in the street and type searches, because
    // the city table is shared by the stores.
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Cidade"),
                                  {{QStringLiteral("Nome"), QStringLiteral("CID_NOME")}, {QStringLiteral("Código"), QStringLiteral("CID_CODIGO")}},
                                  {{QStringLiteral("CID_NOME"), QStringLiteral("Nome"), {}, false},
                                   {QStringLiteral("CID_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADCIDADE"), QString(), {})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[0].Valor);
    return true;
}

// ---- Menu ----------------------------------------------------------------------------------------------

TfrmMenuLogradouro::TfrmMenuLogradouro(QWidget *parent) : TMenuPadrao(QStringLiteral("LOCALIDADE"), parent)
{
    setObjectName(QStringLiteral("frmMenuLogradouro"));
    // adicionarBotao returns the button, which allows the object name to be set in the same
    // statement. The action captures nothing, so it doesn't depend on the menu's own data, and the
    // form is created only when the button is used.
    adicionarBotao(1, QStringLiteral("Cidade"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmCadCidade::ExibirForm(QStringLiteral("frmCadCidade"), QStringLiteral("CID_CODIGO")); });
    })->setObjectName(QStringLiteral("btnCidade"));
    adicionarBotao(2, QStringLiteral("Tipo de Logradouro"), [] {
        (void)Untfuncoes::ExecutarTela(
            [] { TfrmCadTipoLogradouro::ExibirForm(QStringLiteral("frmCadTipoLogradouro"), QStringLiteral("TPL_CODIGO")); });
    })->setObjectName(QStringLiteral("btnTipoLogradouro"));
    adicionarBotao(3, QStringLiteral("Logradouro"), [] {
        (void)Untfuncoes::ExecutarTela([] { TfrmCadLogradouro::ExibirForm(QStringLiteral("frmCadLogradouro"), QStringLiteral("LGR_CODIGO")); });
    })->setObjectName(QStringLiteral("btnLogradouro"));
}

// The first colour decides for both: if it isn't valid, neither is applied and the menu keeps the
// colours it was built with. The call returns only after the menu is closed.
void TfrmMenuLogradouro::ExibirForm(const QColor &btnColor, const QColor &btnColorHot)
{
    TfrmMenuLogradouro menu;
    if (btnColor.isValid())
        menu.setCoresBotoes(btnColor, btnColorHot);
    Untfuncoes::TelaAlphaBlend fundo;
    menu.exec();
}
