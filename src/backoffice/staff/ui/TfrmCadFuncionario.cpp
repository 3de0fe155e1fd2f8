/*
 * Runs the employee record form over CADFUNCIONARIO: it builds the edits, loads a record into
 * them, checks them and writes them back. Editable widgets sit in m_campos keyed by column name,
 * and texto() and definir() convert between widget and stored text, so loading, clearing and
 * saving work from lists of column names. The position combo stands apart, paired by index with
 * the codes in m_codCargos, and the user and city names are display only. The base class drives
 * the form through the overridden methods, and cEstadoTabela decides whether a save inserts or
 * updates. Records belong to the store in MDIdentity.
 */
#include "backoffice/staff/ui/TfrmCadFuncionario.h"

#include "backoffice/staff/RegrasUsuarios.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_validation.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {
// The space after the semicolon makes blanks the filler of unfilled positions, so an empty date
// edit displays as "  /  /    ".
const QString MascaraData = QStringLiteral("99/99/9999; ");

// "dd/MM/yyyy" of a date edit as a date; null when empty or not a date.
SqlValue dataDigitada(const QString &t)
{
    // The parse is strict: a half-typed date and an impossible one such as 31/02/2024 give null
    // just as an empty edit does. GravarRegistro uses this both to require the dismissal date and
    // to bind the date columns.
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? SqlValue(d) : SqlValue();
}
} // namespace

// Builds the widgets and registers each editable one in m_campos under its column. Registration is
// what lets definir(), texto() and LimparDados() reach a field, so a new column needs an entry
// here as well as in the lists of CarregarRegistro and GravarRegistro.
TfrmCadFuncionario::TfrmCadFuncionario(QWidget *parent)
    : CadastroPessoas(QStringLiteral("Cadastro de Funcionário"), QStringLiteral("Já existe funcionário com o código %1. Deseja alterá-lo?"),
                      RegrasUsuarios::ModFuncionarios, parent)
{
    setObjectName(QStringLiteral("frmCadFuncionario"));
    definirTabela(QStringLiteral("CADFUNCIONARIO"), QStringLiteral("FUN_CODIGO"));
    // The base must already have given pnlCadastro a QFormLayout, since all rows below are added
    // to it.
    auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout());
    // Makes and registers a plain text edit. caixa chooses the letter case: 1 goes through
    // maiusculas(), -1 forces lower case while typing, and 0 keeps the text as typed. A tam of
    // zero or less leaves Qt's default length limit.
    auto texto = [this](const QString &col, const char *nome, int tam, const QString &dica, int caixa = 1) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        if (tam > 0)
            e->setMaxLength(tam);
        e->setToolTip(dica);
        if (caixa == 1)
            maiusculas(e);
        else if (caixa == -1)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                // setText does not emit textEdited, so the handler does not call itself. The
                // comparison leaves the edit untouched when the text is already in lower case.
                if (t != t.toLower())
                    e->setText(t.toLower());
            });
        m_campos.insert(col, e);
        return e;
    };
    // Makes and registers a masked edit. texto() recognises it by its mask and returns the text
    // with the separators kept.
    auto mascara = [this](const QString &col, const char *nome, const QString &m, const QString &dica) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(m);
        e->setToolTip(dica);
        m_campos.insert(col, e);
        return e;
    };
    auto marca = [this](const QString &col, const char *nome, const QString &legenda) {
        auto *c = new QCheckBox(legenda);
        c->setObjectName(QString::fromLatin1(nome));
        m_campos.insert(col, c);
        return c;
    };

    // Above the pages: captioned pairs, three to a row.
    auto *topo = new QGridLayout;
    // Places a caption and its widget in neighbouring grid columns: coluna 2 puts the caption in
    // grid column 4 and the widget in 5. An empty caption yields a null label, so only captioned
    // pairs may be stored in m_rotulos.
    auto par = [topo](int linha, int coluna, const QString &rotulo, QWidget *w) {
        QLabel *l = rotulo.isEmpty() ? nullptr : new QLabel(rotulo);
        if (l)
            topo->addWidget(l, linha, coluna * 2);
        topo->addWidget(w, linha, coluna * 2 + 1);
        return l;
    };
    auto *ativo = marca(QStringLiteral("FUN_ATIVO"), "ckbAtivo", QStringLiteral("Ativo"));
    ativo->setToolTip(QStringLiteral("Indica se o funcionário está ou não ativo."));
    par(0, 0, {}, ativo);
    // These two labels are kept because ckbAtivoClick enables and disables them together with
    // their edits.
    m_rotulos[QStringLiteral("FUN_DTINATIVO")] = par(0, 1, QStringLiteral("Data de Demissão:"),
        mascara(QStringLiteral("FUN_DTINATIVO"), "dedDataInativo", MascaraData,
                QStringLiteral("Se o funcionário estiver inativo, digite sua data da demissão.")));
    m_rotulos[QStringLiteral("FUN_MOTIVOINAT")] = par(0, 2, QStringLiteral("Motivo:"),
        texto(QStringLiteral("FUN_MOTIVOINAT"), "edtMotivo", 40, QStringLiteral("Digite o motivo da demissão do funcionário."), 0));
    m_rotulos[QStringLiteral("FUN_DTINATIVO")]->setObjectName(QStringLiteral("lblDataInativo"));
    m_rotulos[QStringLiteral("FUN_MOTIVOINAT")]->setObjectName(QStringLiteral("lblMotivo"));
    // Not registered in m_campos, so it is never written back. CarregarRegistro fills it from the
    // user table, and ExcluirRegistro reads it to decide whether the employee may be deleted.
    m_usuario = new QLineEdit;
    m_usuario->setObjectName(QStringLiteral("edtUsuario"));
    m_usuario->setReadOnly(true);
    m_usuario->setToolTip(QStringLiteral("Nome de acesso do funcionário."));
    par(1, 0, QStringLiteral("Usuário:"), m_usuario);
    // Kept out of m_campos because the record stores the position's code while the combo shows its
    // description; m_codCargos translates between the two.
    m_cargo = new QComboBox;
    m_cargo->setObjectName(QStringLiteral("cbxCargo"));
    m_cargo->setToolTip(QStringLiteral("Cargo"));
    par(1, 1, QStringLiteral("Cargo:"), m_cargo);
    par(1, 2, QStringLiteral("Observação:"), texto(QStringLiteral("FUN_OBSERVACAO"), "edtObservacao", 40, QStringLiteral("Observação")));
    par(2, 0, {}, marca(QStringLiteral("FUN_GERENTE"), "ckbGerente", QStringLiteral("Gerente")));
    par(2, 1, {}, marca(QStringLiteral("FUN_OPERADORCX"), "ckbOperadorCX", QStringLiteral("Operador de Caixa")));
    par(2, 2, {}, marca(QStringLiteral("FUN_GARCOM"), "ckbGarcom", QStringLiteral("Garçom")));
    auto *pda = marca(QStringLiteral("FUN_PDA"), "ckbPDA", QStringLiteral("Mendro Mobile"));
    par(3, 0, {}, pda);
    par(3, 1, {}, marca(QStringLiteral("FUN_ENTREGADOR"), "ckbEntregador", QStringLiteral("Entregador")));
    form->addRow(topo);
    // The box is only hidden, not removed: it stays in m_campos, so the loaded FUN_PDA value is
    // still written back unchanged on a save.
    if (MDConfigFiscal->gb_SISTHMLG) {
        pda->setEnabled(false);
        pda->hide();
    }

    m_paginas = new QTabWidget;
    auto *pessoais = new QWidget;
    auto *fp = new QFormLayout(pessoais);
    fp->addRow(QStringLiteral("Nome:"), texto(QStringLiteral("FUN_NOME"), "edtNome", 40, QStringLiteral("Nome")));
    fp->addRow(QStringLiteral("CPF:"), mascara(QStringLiteral("FUN_CPF"), "mkeCPF", QStringLiteral("999.999.999-99; "), QStringLiteral("CPF")));
    auto *rg = texto(QStringLiteral("FUN_RG"), "edtRG", 14, QStringLiteral("RG"));
    rg->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), rg));
    fp->addRow(QStringLiteral("RG:"), rg);
    fp->addRow(QStringLiteral("Dt. Nascimento:"), mascara(QStringLiteral("FUN_DTNASC"), "dedDataNascimento", MascaraData, QStringLiteral("Dt. Nascimento")));
    fp->addRow(QStringLiteral("Data Admissão:"), mascara(QStringLiteral("FUN_DTADIMISSAO"), "dedDataAdimissao", MascaraData, QStringLiteral("Data Admissão")));
    fp->addRow(QStringLiteral("Matrícula:"), texto(QStringLiteral("FUN_MATRICULA"), "edtMatricula", 15, QStringLiteral("Matrícula"), 0));
    auto *civil = new QComboBox;
    civil->setObjectName(QStringLiteral("cbxEstadoCivil"));
    // The item text itself is stored in FUN_ESTADOCIVIL, so rewording an item would stop existing
    // records from matching it.
    civil->addItems({QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Divorciado"), QStringLiteral("Viúvo"),
                     QStringLiteral("Outro")});
    m_campos.insert(QStringLiteral("FUN_ESTADOCIVIL"), civil);
    fp->addRow(QStringLiteral("Estado Civil:"), civil);
    fp->addRow(QStringLiteral("Nacionalidade:"), texto(QStringLiteral("FUN_NACIONALIDA"), "edtNacionalidade", 20, QStringLiteral("Nacionalidade")));
    fp->addRow(QStringLiteral("Carteira de Trabalho - Número:"), texto(QStringLiteral("FUN_CARTRABNUM"), "edtCarNumero", 10, QStringLiteral("Número"), 0));
    fp->addRow(QStringLiteral("Série:"), texto(QStringLiteral("FUN_CARTRABSERIE"), "edtCarSerie", 10, QStringLiteral("Série"), 0));
    m_paginas->addTab(pessoais, QStringLiteral("Dados Pessoais"));

    auto *endereco = new QWidget;
    auto *fe = new QFormLayout(endereco);
    fe->addRow(QStringLiteral("Endereço:"), texto(QStringLiteral("FUN_ENDERECO"), "edtEndereco", 40, QStringLiteral("Endereço")));
    fe->addRow(QStringLiteral("Complemento:"), texto(QStringLiteral("FUN_COMPL"), "edtComplemento", 20, QStringLiteral("Complemento")));
    fe->addRow(QStringLiteral("Bairro:"), texto(QStringLiteral("FUN_BAIRRO"), "edtBairro", 20, QStringLiteral("Bairro")));
    // Holds the city code, which is what the record stores; the name beside it is only looked up.
    // Digits only and at most nine of them keep the value within an integer's range when it is
    // converted on saving.
    auto *cid = texto(QStringLiteral("CID_CODIGO"), "edtCidCodigo", 9, QStringLiteral("Cidade"), 0);
    cid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cid));
    m_cidade = new QLineEdit;
    m_cidade->setObjectName(QStringLiteral("edtCidade"));
    m_cidade->setReadOnly(true);
    m_cidade->setFocusPolicy(Qt::NoFocus); // shown only: moving on from the code skips it
    auto *lc = new QHBoxLayout;
    lc->addWidget(cid);
    lc->addWidget(botaoCidade(cid, m_cidade, QStringLiteral("[F2]")));
    lc->addWidget(m_cidade, 1);
    fe->addRow(QStringLiteral("Cidade:"), lc);
    fe->addRow(QStringLiteral("CEP:"), mascara(QStringLiteral("FUN_CEP"), "mkeCEP", QStringLiteral("99999-999; "), QStringLiteral("CEP")));
    fe->addRow(QStringLiteral("Telefone:"), texto(QStringLiteral("FUN_FONE"), "edtFone", 20, QStringLiteral("Telefone"), 0));
    fe->addRow(QStringLiteral("Celular:"), texto(QStringLiteral("FUN_CELULAR"), "edtCelular", 20, QStringLiteral("Celular"), 0));
    fe->addRow(QStringLiteral("E-mail:"), texto(QStringLiteral("FUN_EMAIL"), "edtEmail", 50,
                                                 QStringLiteral("Digite o e-mail do funcionário. Ex.: nome@empresa.com.br"), -1));
    m_paginas->addTab(endereco, QStringLiteral("Endereço"));

    auto *layout = new QWidget;
    auto *fl = new QFormLayout(layout);
    auto *cupom = new QComboBox;
    cupom->setObjectName(QStringLiteral("cmbLayoutCupom"));
    // The item's position is what gets stored, 0 for left and 1 for right, so the order of these
    // items must not change.
    cupom->addItems({QStringLiteral(" Cupom à esquerda"), QStringLiteral(" Cupom à Direita")});
    m_campos.insert(QStringLiteral("FUN_LAYOUTVDCUPOM"), cupom);
    fl->addRow(QStringLiteral("Orientação do cupom na venda:"), cupom);
    m_paginas->addTab(layout, QStringLiteral("Layout Venda"));
    form->addRow(m_paginas);

    // clicked fires for the user's action but not for setChecked, so code that ticks the box
    // through definir() has to call ckbAtivoClick itself.
    connect(ativo, &QCheckBox::clicked, this, &TfrmCadFuncionario::ckbAtivoClick);
    // Typing a new code drops the name of the former city at once. A setText from loading does not
    // emit textEdited, so a loaded name is kept.
    connect(cid, &QLineEdit::textEdited, m_cidade, &QLineEdit::clear);
    connect(cid, &QLineEdit::editingFinished, this, &TfrmCadFuncionario::edtCidCodigoExit);
    // Positions belong to a store, so choosing another one refills the list. The query takes the
    // store from MDIdentity and not from this combo.
    connect(cbxLoja(), &QComboBox::activated, this, &TfrmCadFuncionario::preencherCargos);
    resize(760, 640);
}

// Gives a field's content in the form in which it is stored: "S" or "N" for a check box, the index
// for the coupon layout, the shown text for the other combo. A column with no registered widget
// gives an empty string.
QString TfrmCadFuncionario::texto(const QString &coluna) const
{
    QWidget *w = m_campos.value(coluna);
    // text() strips the blanks of a masked edit, which would shift the typed parts together;
    // displayText() keeps every position. A full CPF therefore reads as "123.456.789-09", and an
    // empty one still returns its separators, so isEmpty() on the result does not detect an empty
    // masked field.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // With nothing selected, the layout falls back to 0 and the marital status to an empty string.
    if (auto *cb = qobject_cast<QComboBox *>(w))
        return coluna == QLatin1String("FUN_LAYOUTVDCUPOM") ? QString::number(qMax(0, cb->currentIndex()))
                                                            : (cb->currentIndex() < 0 ? QString() : cb->currentText());
    return {};
}

// The reverse of texto(). An empty value clears an edit, unticks a box, selects the first coupon
// layout and leaves the marital status unselected.
void TfrmCadFuncionario::definir(const QString &coluna, const QString &valor)
{
    QWidget *w = m_campos.value(coluna);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(valor);
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        c->setChecked(valor == QLatin1String("S"));
    else if (auto *cb = qobject_cast<QComboBox *>(w))
        cb->setCurrentIndex(coluna == QLatin1String("FUN_LAYOUTVDCUPOM") ? valor.toInt() : cb->findText(valor));
}

// Reloads the positions of the current store. Names and codes are filled by the same call, and the
// index in m_cargo is later used in m_codCargos, so the two must only be refilled together. The
// previous selection is lost.
void TfrmCadFuncionario::preencherCargos()
{
    QStringList nomes;
    m_codCargos.clear();
    MDDatabase->PreencherCombo(nomes, m_codCargos, QStringLiteral("CGO_DESCRICAO"), QStringLiteral("CADCARGO"),
                                    QStringLiteral("LOJ_CODIGO = :LOJ"), QStringLiteral("CGO_DESCRICAO"),
                                    QStringLiteral("CGO_CODIGO"), false, {{"LOJ", MDIdentity->iLOJ_CODIGO}});
    m_cargo->clear();
    m_cargo->addItems(nomes);
    // Adding items to an empty combo selects the first one. Resetting it makes the user choose,
    // which GravarRegistro checks through the index.
    m_cargo->setCurrentIndex(-1);
}

// Empties the registered fields through definir() and the separate ones by hand. "Ativo" ends up
// unticked here; AnalisarModoTabela ticks it again for a new record.
void TfrmCadFuncionario::LimparDados()
{
    for (auto it = m_campos.cbegin(); it != m_campos.cend(); ++it)
        definir(it.key(), QString());
    if (auto *c = qobject_cast<QComboBox *>(m_campos.value(QStringLiteral("FUN_LAYOUTVDCUPOM"))))
        c->setCurrentIndex(0);
    m_cargo->setCurrentIndex(-1);
    m_cidade->clear();
    m_usuario->clear();
}

// Date and reason of dismissal, with their captions, can be edited only while "Ativo" is unticked.
// Their contents are not touched here: ticking the box by mistake and unticking it loses nothing,
// and GravarRegistro clears them when an active employee is saved.
void TfrmCadFuncionario::ckbAtivoClick()
{
    const bool ativo = qobject_cast<QCheckBox *>(m_campos.value(QStringLiteral("FUN_ATIVO")))->isChecked();
    for (const char *coluna : {"FUN_DTINATIVO", "FUN_MOTIVOINAT"}) {
        m_campos.value(QString::fromLatin1(coluna))->setEnabled(!ativo);
        m_rotulos.value(QString::fromLatin1(coluna))->setEnabled(!ativo);
    }
}

void TfrmCadFuncionario::edtCidCodigoExit()
{
    auto *cid = qobject_cast<QLineEdit *>(m_campos.value(QStringLiteral("CID_CODIGO")));
    conferirCidade(cid, m_cidade);
}

// Prepares the form after the base has handled the change of state. State 'I' is the one in which
// GravarRegistro inserts.
void TfrmCadFuncionario::AnalisarModoTabela(bool Incluir)
{
    CadastroPessoas::AnalisarModoTabela(Incluir);
    if (cEstadoTabela == QLatin1Char('I')) {
        // A new employee starts active, showing the store's default city (saved only when chosen).
        definir(QStringLiteral("FUN_ATIVO"), QStringLiteral("S"));
        m_cidade->setText(MDSettings->LerConfiguracao(QStringLiteral("CFG_CIDADEPADRAO")));
    }
    // ckbAtivoClick must come after the tick set above, because definir() does not fire clicked
    // and the dismissal fields would otherwise keep their earlier state.
    if (cEstadoTabela != QLatin1Char('B')) {
        ckbAtivoClick();
        m_paginas->setCurrentIndex(0);
        m_campos.value(QStringLiteral("FUN_ATIVO"))->setFocus();
    }
}

QString TfrmCadFuncionario::textoLog() const
{
    return edtCodigo()->text().trimmed() + QStringLiteral(" - ") + texto(QStringLiteral("FUN_NOME"));
}

// Loads one employee of the current store. False means the query failed; a code that does not
// exist returns true with encontrado set to false and leaves the field contents as they were.
bool TfrmCadFuncionario::CarregarRegistro(int cod, bool &encontrado)
{
    // The position is selected by looking its code up in m_codCargos, so the list has to be filled
    // before the record is shown.
    if (m_cargo->count() == 0)
        preencherCargos();
    static const QStringList colunas{
        QStringLiteral("FUN_NOME"), QStringLiteral("FUN_ATIVO"), QStringLiteral("FUN_CPF"), QStringLiteral("FUN_RG"),
        QStringLiteral("FUN_ENDERECO"), QStringLiteral("FUN_COMPL"), QStringLiteral("FUN_BAIRRO"), QStringLiteral("FUN_CEP"),
        QStringLiteral("FUN_EMAIL"), QStringLiteral("FUN_FONE"), QStringLiteral("FUN_CELULAR"), QStringLiteral("FUN_GERENTE"),
        QStringLiteral("FUN_OPERADORCX"), QStringLiteral("FUN_GARCOM"), QStringLiteral("FUN_ENTREGADOR"),
        QStringLiteral("FUN_OBSERVACAO"), QStringLiteral("FUN_MATRICULA"), QStringLiteral("FUN_CARTRABNUM"),
        QStringLiteral("FUN_CARTRABSERIE"), QStringLiteral("FUN_ESTADOCIVIL"), QStringLiteral("FUN_NACIONALIDA"),
        QStringLiteral("FUN_MOTIVOINAT"), QStringLiteral("FUN_PDA"), QStringLiteral("FUN_LAYOUTVDCUPOM"), QStringLiteral("CID_CODIGO")};
    DataSetPtr ds;
    // The left joins keep an employee who has no user or no city; the joined names then come back
    // empty.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT F.*, U.USU_NOME, C.CID_NOME, C.CID_UF FROM CADFUNCIONARIO F "
                           "LEFT JOIN CADUSUARIOFUNC U ON U.LOJ_CODIGO = F.LOJ_CODIGO AND U.FUN_CODIGO = F.FUN_CODIGO "
                           "LEFT JOIN CADCIDADE C ON F.CID_CODIGO = C.CID_CODIGO "
                           "WHERE F.LOJ_CODIGO = :LOJ AND F.FUN_CODIGO = :COD"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    // These columns go to the widgets as text. The three dates are left out because they first
    // need converting to the dd/MM/yyyy form of their masks.
    for (const QString &c : colunas)
        definir(c, ds->FieldByName(c).asString().trimmed());
    for (const QString &c : {QStringLiteral("FUN_DTNASC"), QStringLiteral("FUN_DTADIMISSAO"), QStringLiteral("FUN_DTINATIVO")}) {
        const QDate d = ds->FieldByName(c).asDate();
        definir(c, d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    m_cargo->setCurrentIndex(TMDDatabase::RetornarChaveCombo(m_codCargos, ds->FieldByName(QStringLiteral("CGO_CODIGO")).asString().trimmed()));
    const QString cidade = ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed();
    // The state follows the city after a space, as in "RECIFE PE"; without a city the edit is
    // emptied, so no name from an earlier record remains.
    m_cidade->setText(cidade.isEmpty() ? QString() : cidade + QLatin1Char(' ') + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed());
    m_usuario->setText(ds->FieldByName(QStringLiteral("USU_NOME")).asString().trimmed());
    ckbAtivoClick();
    m_paginas->setCurrentIndex(0);
    return true;
}

// Checks the fields in turn and stops at the first problem, returning false before anything is
// written. After the user confirms, it builds one parameter list and uses it for either the insert
// or the update.
bool TfrmCadFuncionario::GravarRegistro()
{
    // Taken once and used for the database, identity and settings calls made directly in this
    // method, so they all refer to the same module.
    TMDCore &md = ModuloAtual();
    auto aviso = [](const QString &t) { Untfuncoes::Mensagem(kAtencao, t); };
    auto *cid = qobject_cast<QLineEdit *>(m_campos.value(QStringLiteral("CID_CODIGO")));
    if (!conferirCidade(cid))
        return false;
    QWidget *cpf = m_campos.value(QStringLiteral("FUN_CPF"));
    const QString cpfTexto = texto(QStringLiteral("FUN_CPF"));
    // An empty masked edit still returns dots and a dash, so emptiness is tested on the text
    // without its mask.
    if (!Untfuncoes::DocumentoSemMascara(cpfTexto).isEmpty()) {
        // a letter in it is refused, not dropped
        if (!Untfuncoes::ValidarCpf(cpfTexto)) {
            aviso(QStringLiteral("Número do CPF inválido."));
            cpf->setFocus();
            return false;
        }
        // Another employee with the same CPF, on any store.
        DataSetPtr ds;
        // The CPF is compared with its punctuation because the save stores it that way. The NOT
        // clause excludes the record being edited, which would otherwise be found as its own
        // duplicate; the same code in another store still counts.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE FUN_CPF = :CPF "
                                        "AND NOT (LOJ_CODIGO = :LOJ AND FUN_CODIGO = :COD)"),
                         ds, TMDDatabase::ibtAuxiliar, {{"CPF", cpfTexto}, {"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"COD", codigo()}})
            != TMDDatabase::rsOk)
            return false;
        if (!ds->IsEmpty()) {
            // One message is shown for each employee found, and the save is refused after the
            // last.
            for (ds->First(); !ds->Eof(); ds->Next())
                aviso(QStringLiteral("CPF já cadastrado para outro funcionário.\rCódigo: %1\rNome: %2")
                          .arg(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asString().trimmed(),
                               ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed()));
            cpf->setFocus();
            return false;
        }
    } else if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_FUNCCPFOBRIGATORIO")).trimmed().toUpper() == QLatin1String("S")) {
        aviso(QStringLiteral("Preencha o campo CPF."));
        cpf->setFocus();
        return false;
    }
    if (texto(QStringLiteral("FUN_NOME")).trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo NOME."));
        m_paginas->setCurrentIndex(0);
        m_campos.value(QStringLiteral("FUN_NOME"))->setFocus();
        return false;
    }
    if (m_cargo->currentIndex() < 0) {
        aviso(QStringLiteral("Escolha um cargo."));
        m_cargo->setFocus();
        return false;
    }
    // Dismissal date and reason are required only when "Ativo" is unticked. A date that cannot be
    // parsed counts as missing.
    const bool ativo = texto(QStringLiteral("FUN_ATIVO")) == QLatin1String("S");
    if (!ativo && dataDigitada(texto(QStringLiteral("FUN_DTINATIVO"))).isNull()) {
        aviso(QStringLiteral("Preencha o campo Data de DEMISSÃO."));
        m_campos.value(QStringLiteral("FUN_DTINATIVO"))->setFocus();
        return false;
    }
    if (!ativo && texto(QStringLiteral("FUN_MOTIVOINAT")).trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo MOTIVO."));
        m_campos.value(QStringLiteral("FUN_MOTIVOINAT"))->setFocus();
        return false;
    }
    // Must run before the parameters are collected below: an employee made active again is then
    // saved with a null dismissal date and an empty reason.
    if (ativo) {
        definir(QStringLiteral("FUN_MOTIVOINAT"), QString());
        definir(QStringLiteral("FUN_DTINATIVO"), QString());
    }
    if (!confirmarGravacao()) {
        m_paginas->setCurrentIndex(0);
        return false;
    }
    // The same columns as in CarregarRegistro, less the coupon layout and the city code, which are
    // bound as numbers further down. A column saved here but not loaded there would be overwritten
    // with whatever its widget holds.
    static const QStringList textos{
        QStringLiteral("FUN_NOME"), QStringLiteral("FUN_ATIVO"), QStringLiteral("FUN_CPF"), QStringLiteral("FUN_RG"),
        QStringLiteral("FUN_ENDERECO"), QStringLiteral("FUN_COMPL"), QStringLiteral("FUN_BAIRRO"), QStringLiteral("FUN_CEP"),
        QStringLiteral("FUN_EMAIL"), QStringLiteral("FUN_FONE"), QStringLiteral("FUN_CELULAR"), QStringLiteral("FUN_GERENTE"),
        QStringLiteral("FUN_OPERADORCX"), QStringLiteral("FUN_GARCOM"), QStringLiteral("FUN_ENTREGADOR"),
        QStringLiteral("FUN_OBSERVACAO"), QStringLiteral("FUN_MATRICULA"), QStringLiteral("FUN_CARTRABNUM"),
        QStringLiteral("FUN_CARTRABSERIE"), QStringLiteral("FUN_ESTADOCIVIL"), QStringLiteral("FUN_NACIONALIDA"),
        QStringLiteral("FUN_MOTIVOINAT"), QStringLiteral("FUN_PDA")};
    SqlParams p{{"LOJ", MDIdentity(md).iLOJ_CODIGO}};
    // Each column name doubles as its parameter name, so sets and p must grow together. FUN_NOME
    // becomes ":FUN_NOME" in the insert and "FUN_NOME = :FUN_NOME" in the update.
    QStringList sets;
    for (const QString &c : textos) {
        p.emplace_back(c, texto(c));
        sets << c;
    }
    for (const QString &c : {QStringLiteral("FUN_DTNASC"), QStringLiteral("FUN_DTADIMISSAO"), QStringLiteral("FUN_DTINATIVO")}) {
        p.emplace_back(c, dataDigitada(texto(c)));
        sets << c;
    }
    p.emplace_back(QStringLiteral("CGO_CODIGO"), TMDRetaguarda::RetornarCodigoCombo(m_codCargos, m_cargo->currentIndex()));
    // An empty code is stored as null. This is why the default city shown on a new record is not
    // saved unless its code is entered.
    p.emplace_back(QStringLiteral("CID_CODIGO"), cid->text().trimmed().isEmpty() ? SqlValue() : SqlValue(cid->text().trimmed().toLongLong()));
    p.emplace_back(QStringLiteral("FUN_LAYOUTVDCUPOM"), texto(QStringLiteral("FUN_LAYOUTVDCUPOM")).toInt());
    sets << QStringLiteral("CGO_CODIGO") << QStringLiteral("CID_CODIGO") << QStringLiteral("FUN_LAYOUTVDCUPOM");
    bool ok;
    if (cEstadoTabela == QLatin1Char('I')) {
        QStringList valores;
        for (const QString &c : sets)
            valores << QLatin1Char(':') + c;
        const QString sql = QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, %1) VALUES (:LOJ, :COD, %2)")
                                .arg(sets.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        // The code is supplied by inserirComProximoCodigo when it calls the lambda. Each call
        // works on its own copy of p, so it carries exactly one COD parameter even if the lambda
        // runs more than once.
        ok = inserirComProximoCodigo([&](int c) {
            SqlParams q = p;
            q.emplace_back(QStringLiteral("COD"), c);
            return MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, q);
        });
        if (ok)
            gravarLog(1);
    } else {
        // The key columns stay out of SET and appear only in WHERE, so an update cannot move a
        // record to another code or store.
        QStringList atribs;
        for (const QString &c : sets)
            atribs << c + QStringLiteral(" = :") + c;
        p.emplace_back(QStringLiteral("COD"), codigo());
        ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADFUNCIONARIO SET %1 WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :COD")
                                .arg(atribs.join(QStringLiteral(", "))),
                            3, TMDDatabase::ibtPrincipal, p)
            == TMDDatabase::rsOk;
        gravarLog(2);
    }
    m_paginas->setCurrentIndex(0);
    return ok;
}

// Decides from the user name that CarregarRegistro displayed, without a new query. Only when that
// is blank does the base go on with the deletion.
bool TfrmCadFuncionario::ExcluirRegistro()
{
    // An employee behind a user stays while the user exists.
    if (!m_usuario->text().trimmed().isEmpty()) {
        Untfuncoes::MensagemFK();
        return false;
    }
    return CadastroPessoas::ExcluirRegistro();
}

// Searches employees by name and lists name, phone and code. FUN_CODIGO is also the key column
// given to definirTabela.
bool TfrmCadFuncionario::Localizar()
{
    return pesquisar(QStringLiteral("Consulta de Funcionário"), QStringLiteral("CADFUNCIONARIO"),
                     {{QStringLiteral("Nome"), QStringLiteral("FUN_NOME")}},
                     {{QStringLiteral("FUN_NOME"), QStringLiteral("Nome"), {}, false},
                      {QStringLiteral("FUN_FONE"), QStringLiteral("Telefone"), {}, false},
                      {QStringLiteral("FUN_CODIGO"), QStringLiteral("Codigo"), {}, false}},
                     QStringLiteral("FUN_CODIGO"));
}

// Handles F2 on the city code and Enter at the points where the focus has to cross between the top
// fields and the pages. Any other key, or Enter elsewhere, goes to the base.
void TfrmCadFuncionario::keyPressEvent(QKeyEvent *e)
{
    auto *cid = m_campos.value(QStringLiteral("CID_CODIGO"));
    if (e->key() == Qt::Key_F2 && focusWidget() == cid) {
        buscarCidade(qobject_cast<QLineEdit *>(cid), m_cidade);
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        QWidget *foco = focusWidget();
        // The page is brought to the front first, so that the field is visible when it receives
        // the focus.
        const auto irPara = [this](int pagina, const char *coluna) {
            m_paginas->setCurrentIndex(pagina);
            if (QWidget *w = m_campos.value(QString::fromLatin1(coluna)))
                w->setFocus();
        };
        auto *ativo = qobject_cast<QCheckBox *>(m_campos.value(QStringLiteral("FUN_ATIVO")));
        // The top fields lead into the pages: the reason and a ticked "Ativo" to the name, the
        // work card's series to the address; "Entregador", the last box, saves.
        if (foco == m_campos.value(QStringLiteral("FUN_MOTIVOINAT")) || (foco == ativo && ativo->isChecked())) {
            irPara(0, "FUN_NOME");
            return;
        }
        if (foco == m_campos.value(QStringLiteral("FUN_CARTRABSERIE"))) {
            irPara(1, "FUN_ENDERECO");
            return;
        }
        if (foco == m_campos.value(QStringLiteral("FUN_ENTREGADOR"))) {
            btnSalvarClick();
            return;
        }
    }
    CadastroPessoas::keyPressEvent(e);
}

// Passes the caller's control and form name on before the form is built. The form is a local
// object that lives only until exibir() returns, and it is not shown at all when prepararLojas()
// gives false.
void TfrmCadFuncionario::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadFuncionario f;
    if (f.prepararLojas())
        f.exibir();
}
