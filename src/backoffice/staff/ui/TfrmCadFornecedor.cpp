/*
 * Maintains the suppliers of CADFORNECEDOR on top of CadastroPessoas. The constructor builds the
 * text inputs from a local table and keeps them in m_campos under their column names; loading,
 * clearing and saving go through that map, with colunas() as the shared column list.
 * GravarRegistro checks the required names, the city and the document, then inserts a new row or
 * updates the old one. An update also writes a CADFORNECEDORALTERACAO row for each changed field
 * of camposLog(), in the same transaction. The person type selects the document's mask, so it is
 * set before a document is loaded.
 */
#include "backoffice/staff/ui/TfrmCadFornecedor.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_validation.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// the first twelve places of a CNPJ take letters too (the alphanumeric CNPJ)
const QString MascaraCnpj = Untfuncoes::MascaraCnpj();
// In a Qt mask 9 takes a digit, and the character after ";" fills the places not yet typed, here a
// space.
const QString MascaraCpf = QStringLiteral("999.999.999-99; ");

// The columns after the key, in the order of the table.
const QStringList &colunas()
{
    // Loading, INSERT and UPDATE all run over this list. Each name needs an input in m_campos, or
    // the lookup gives a null pointer; FOR_PESSOA is the exception, since it lives in the combo
    // box and is handled apart in every loop that reads values.
    static const QStringList c{QStringLiteral("FOR_PESSOA"),   QStringLiteral("FOR_RAZAOSOCIAL"), QStringLiteral("FOR_FANTASIA"),
                               QStringLiteral("FOR_CNPJ"),     QStringLiteral("FOR_IE"),          QStringLiteral("FOR_CODSUFRAMA"),
                               QStringLiteral("FOR_ENDERECO"), QStringLiteral("FOR_ENDNUM"),      QStringLiteral("FOR_COMPL"),
                               QStringLiteral("FOR_BAIRRO"),   QStringLiteral("FOR_CEP"),         QStringLiteral("CID_CODIGO"),
                               QStringLiteral("FOR_FONE"),     QStringLiteral("FOR_FAX"),         QStringLiteral("FOR_CONTATO"),
                               QStringLiteral("FOR_BANCO"),    QStringLiteral("FOR_AGENCIA"),     QStringLiteral("FOR_CONTA"),
                               QStringLiteral("FOR_ANOTACAO")};
    return c;
}

} // namespace

// Pairs the number stored in FOR_CAMPO with its column. The numbers have gaps, so they are written
// out and not taken from the position; changing one would alter the meaning of history rows
// already stored. A column left out, such as FOR_FANTASIA or FOR_CEP, changes without a history
// row.
const QList<QPair<int, QString>> &TfrmCadFornecedor::camposLog()
{
    static const QList<QPair<int, QString>> c{
        {3, QStringLiteral("FOR_RAZAOSOCIAL")}, {5, QStringLiteral("FOR_CNPJ")},   {7, QStringLiteral("FOR_IE")},
        {9, QStringLiteral("FOR_CODSUFRAMA")},  {10, QStringLiteral("FOR_ENDERECO")}, {11, QStringLiteral("FOR_ENDNUM")},
        {12, QStringLiteral("FOR_COMPL")},      {13, QStringLiteral("FOR_BAIRRO")}, {14, QStringLiteral("CID_CODIGO")}};
    return c;
}

TfrmCadFornecedor::TfrmCadFornecedor(QWidget *parent)
    : CadastroPessoas(QStringLiteral("Cadastro de Fornecedor"), QStringLiteral("Já existe fornecedor com o código %1. Deseja alterá-lo?"),
                      0, parent)
{
    setObjectName(QStringLiteral("frmCadFornecedor"));
    definirTabela(QStringLiteral("CADFORNECEDOR"), QStringLiteral("FOR_CODIGO"));
    definirEscVoltaControle();
    // The rows are added to the panel's existing layout, which must be a QFormLayout: for any
    // other kind the cast gives null and the addRow calls below would fail.
    auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout());
    m_pessoa = new QComboBox;
    m_pessoa->setObjectName(QStringLiteral("cbxPessoa"));
    // The order matters: index 0 is the legal person and index 1 the natural person, and the mask,
    // the loading and the saving all test for 1.
    m_pessoa->addItems({QStringLiteral("JURIDICA"), QStringLiteral("FISICA")});
    m_pessoa->setToolTip(QStringLiteral("Selecione o tipo de pessoa (Jurídica ou Física)."));
    form->addRow(QStringLiteral("Pessoa:"), m_pessoa);
    // One input per entry: column, object name, label, length, upper case and tool tip. A length
    // of 0 sets no limit, because those fields get an input mask below that fixes it. Labels and
    // tips hold accents and are read as UTF-8. The tips of the two required names also end the
    // message GravarRegistro shows when they are empty.
    struct Def { const char *col, *nome, *rotulo; int tam; bool maiusc; const char *dica; };
    const Def defs[] = {
        {"FOR_RAZAOSOCIAL", "edtRazaoSocial", "Razão/Nome", 40, true, "Digite a razão social."},
        {"FOR_FANTASIA", "edtFantasia", "Fantasia", 40, true, "Digite o nome fantasia."},
        {"FOR_CNPJ", "mkeCNPJ", "CNPJ/CPF", 0, false, "CNPJ/CPF"},
        {"FOR_IE", "edtIE", "IE/RG", 18, true, "IE/RG"},
        {"FOR_CODSUFRAMA", "edtFOR_CODSUFRAMA", "SUFRAMA", 9, false, "SUFRAMA"},
        {"FOR_ENDERECO", "edtEndereco", "Endereço", 40, true, "Endereço"},
        {"FOR_ENDNUM", "edtFOR_ENDNUM", "Nº", 10, false, "Nº"},
        {"FOR_COMPL", "edtComplemento", "Complemento", 20, true, "Complemento"},
        {"FOR_BAIRRO", "edtBairro", "Bairro", 20, true, "Bairro"},
        {"FOR_CEP", "mkeCEP", "CEP", 0, false, "CEP"},
        {"CID_CODIGO", "edtCidCodigo", "Cidade", 9, false, "Cidade"},
        {"FOR_FONE", "edtFone", "Telefone", 20, true, "Telefone"},
        {"FOR_FAX", "edtFax", "Fax", 20, true, "Fax"},
        {"FOR_CONTATO", "edtContato", "Contato", 20, true, "Contato"},
        {"FOR_BANCO", "edtBanco", "Banco", 5, true, "Banco"},
        {"FOR_AGENCIA", "edtAgencia", "Agência", 10, true, "Agência"},
        {"FOR_CONTA", "edtConta", "Conta", 10, true, "Conta"},
        {"FOR_ANOTACAO", "edtAnotacao", "Anotação", 40, true, "Anotação"},
    };
    for (const Def &d : defs) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(d.nome));
        if (d.tam > 0)
            e->setMaxLength(d.tam);
        e->setToolTip(QString::fromUtf8(d.dica));
        if (d.maiusc)
            maiusculas(e);
        m_campos.insert(QString::fromLatin1(d.col), e);
        // The city takes three widgets in one row: the code, which is what gets saved, the search
        // button and the read-only name.
        if (QLatin1String(d.col) == QLatin1String("CID_CODIGO")) {
            m_cidade = new QLineEdit;
            m_cidade->setObjectName(QStringLiteral("edtCidade"));
            m_cidade->setReadOnly(true);
            m_cidade->setFocusPolicy(Qt::NoFocus); // shown only: moving on from the code skips it
            auto *l = new QHBoxLayout;
            l->addWidget(e);
            l->addWidget(botaoCidade(e, m_cidade, QStringLiteral("(F2)")));
            l->addWidget(m_cidade, 1);
            form->addRow(QString::fromUtf8(d.rotulo) + QLatin1Char(':'), l);
        } else {
            form->addRow(QString::fromUtf8(d.rotulo) + QLatin1Char(':'), e);
        }
    }
    // The "*" lets the field be empty, so neither the street number nor the city code becomes
    // required through its validator.
    const auto soDigitos = QRegularExpression(QStringLiteral("[0-9]*"));
    for (const QString &c : {QStringLiteral("FOR_ENDNUM"), QStringLiteral("CID_CODIGO")})
        m_campos[c]->setValidator(new QRegularExpressionValidator(soDigitos, m_campos[c]));
    m_campos[QStringLiteral("FOR_CEP")]->setInputMask(QStringLiteral("99999-999; "));
    // The CNPJ mask matches the combo's initial index 0; from then on cbxPessoaChange keeps the
    // two in step.
    m_campos[QStringLiteral("FOR_CNPJ")]->setInputMask(MascaraCnpj);
    // The legal and trade names are required; entering an empty trade name copies the legal one.
    for (QWidget *w : {static_cast<QWidget *>(m_pessoa), static_cast<QWidget *>(m_campos[QStringLiteral("FOR_RAZAOSOCIAL")]),
                       static_cast<QWidget *>(m_campos[QStringLiteral("FOR_FANTASIA")])})
        w->setProperty("obrigatorio", true);
    // The filter is what lets eventFilter see the focus arrive on the trade name.
    m_campos[QStringLiteral("FOR_FANTASIA")]->installEventFilter(this);
    connect(m_pessoa, &QComboBox::currentIndexChanged, this, &TfrmCadFornecedor::cbxPessoaChange);
    // Typing in the code wipes the city name at once, so an old name does not stand beside a new
    // code; leaving the field looks the name up again. textEdited fires for user input only, so
    // setting the code from a loaded record does not trigger this.
    connect(m_campos[QStringLiteral("CID_CODIGO")], &QLineEdit::textEdited, m_cidade, &QLineEdit::clear);
    connect(m_campos[QStringLiteral("CID_CODIGO")], &QLineEdit::editingFinished, this, &TfrmCadFornecedor::edtCidCodigoExit);
    resize(720, 760);
}

void TfrmCadFornecedor::cbxPessoaChange()
{
    QLineEdit *doc = m_campos[QStringLiteral("FOR_CNPJ")];
    const QString mascara = m_pessoa->currentIndex() == 1 ? MascaraCpf : MascaraCnpj;
    // Setting a mask lays the text out again, so it is done only when the mask differs.
    // CarregarRegistro also calls this directly, and when the combo's signal has already switched
    // the mask that second call does nothing.
    if (doc->inputMask() != mascara)
        doc->setInputMask(mascara);
}

// The value as it is stored. text() of a masked field leaves out the unfilled places, while
// displayText() keeps them: a CEP typed as 12345 gives "12345-" followed by three spaces. An
// untouched masked field therefore gives its separators and blanks, not an empty string. The
// column must be in m_campos, which FOR_PESSOA is not.
QString TfrmCadFornecedor::valor(const QString &coluna) const
{
    QLineEdit *e = m_campos.value(coluna);
    return e->inputMask().isEmpty() ? e->text() : e->displayText();
}

void TfrmCadFornecedor::LimparDados()
{
    for (QLineEdit *e : std::as_const(m_campos))
        e->clear();
    // The city name is not in m_campos and needs its own clear. Going back to index 0 also
    // restores the CNPJ mask through the combo's signal.
    m_cidade->clear();
    m_pessoa->setCurrentIndex(0);
}

void TfrmCadFornecedor::edtCidCodigoExit()
{
    QLineEdit *cid = m_campos[QStringLiteral("CID_CODIGO")];
    conferirCidade(cid, m_cidade);
}

QString TfrmCadFornecedor::textoLog() const
{
    return edtCodigo()->text().trimmed() + QStringLiteral(" - ") + m_campos.value(QStringLiteral("FOR_RAZAOSOCIAL"))->text();
}

// The return value says whether the query ran, and `encontrado` whether the supplier exists. An
// unknown code is thus a success with an emptied form, while a failed query leaves both the fields
// and `encontrado` as they were.
bool TfrmCadFornecedor::CarregarRegistro(int cod, bool &encontrado)
{
    DataSetPtr ds;
    // The LEFT JOIN keeps a supplier whose city code is empty or has no row in CADCIDADE; an inner
    // join would report that supplier as not found.
    if (MDDatabase->Consultar(QStringLiteral("SELECT F.*, C.CID_NOME, C.CID_UF FROM CADFORNECEDOR F "
                                                  "LEFT JOIN CADCIDADE C ON C.CID_CODIGO = F.CID_CODIGO "
                                                  "WHERE F.LOJ_CODIGO = :LOJ AND F.FOR_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    LimparDados();
    if (!encontrado)
        return true;
    // Anything but "F", a blank included, is shown as a legal person.
    m_pessoa->setCurrentIndex(ds->FieldByName(QStringLiteral("FOR_PESSOA")).asString().trimmed().toUpper() == QLatin1String("F") ? 1 : 0);
    // The mask has to be right before the loop sets the document: a CPF such as 123.456.789-09 put
    // under the CNPJ mask would have its digits laid out in the wrong places.
    cbxPessoaChange();
    for (const QString &c : colunas())
        if (c != QLatin1String("FOR_PESSOA"))
            m_campos[c]->setText(ds->FieldByName(c).asString().trimmed());
    const QString cidade = ds->FieldByName(QStringLiteral("CID_NOME")).asString().trimmed();
    // LimparDados has already emptied the name, so it stays blank without a city; otherwise it
    // reads like "SANTOS SP".
    if (!cidade.isEmpty())
        m_cidade->setText(cidade + QLatin1Char(' ') + ds->FieldByName(QStringLiteral("CID_UF")).asString().trimmed());
    return true;
}

bool TfrmCadFornecedor::GravarRegistro()
{
    TMDCore &md = ModuloAtual();
    for (const QString &c : {QStringLiteral("FOR_RAZAOSOCIAL"), QStringLiteral("FOR_FANTASIA")})
        if (m_campos[c]->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                                 QStringLiteral("Existem campo(s) obrigatorio(s) não preenchidos.\r") + m_campos[c]->toolTip());
            m_campos[c]->setFocus();
            return false;
        }
    QLineEdit *cid = m_campos[QStringLiteral("CID_CODIGO")];
    if (!conferirCidade(cid))
        return false;
    // A document typed must be a real CNPJ (legal person) or CPF (natural person): its check
    // digits are verified, not only its mask. The supplier's document goes as it is stored into
    // the participant records of the fiscal files, and a wrong CNPJ there misfiles the supplier's
    // invoices, or gets the file refused, long after it was typed; it is refused here instead.
    const QString doc = Untfuncoes::DocumentoSemMascara(valor(QStringLiteral("FOR_CNPJ")));
    const bool fisica = m_pessoa->currentIndex() == 1;
    // An empty document passes, as the field is not required. The mask is stripped first because
    // an untouched field still holds its separators and would not count as empty.
    if (!doc.isEmpty() && !(fisica ? Untfuncoes::ValidarCpf(doc) : Untfuncoes::ValidarCnpj(doc))) {
        Untfuncoes::Mensagem(kAtencao, fisica ? QStringLiteral("Número do CPF inválido.") : QStringLiteral("Número do CNPJ inválido."));
        m_campos[QStringLiteral("FOR_CNPJ")]->setFocus();
        return false;
    }
    // The question comes after all the field checks, so the user is not asked to confirm a record
    // that would then be refused.
    if (!confirmarGravacao())
        return false;
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    // The parameters carry the column names, so one list serves both INSERT and UPDATE. COD is
    // left out here because a new row's code is known only inside the insert helper.
    SqlParams p{{"LOJ", loja}};
    // An empty city code is sent as NULL and not as 0, which would point to a city. The other
    // columns go as valor() gives them, masks included.
    for (const QString &c : colunas()) {
        if (c == QLatin1String("FOR_PESSOA"))
            p.emplace_back(c, fisica ? QStringLiteral("F") : QStringLiteral("J"));
        else if (c == QLatin1String("CID_CODIGO"))
            p.emplace_back(c, cid->text().trimmed().isEmpty() ? SqlValue() : SqlValue(cid->text().trimmed().toLongLong()));
        else
            p.emplace_back(c, valor(c));
    }
    if (cEstadoTabela == QLatin1Char('I')) {
        QStringList valores;
        for (const QString &c : colunas())
            valores << QLatin1Char(':') + c;
        const QString sql = QStringLiteral("INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, %1) VALUES (:LOJ, :COD, %2)")
                                .arg(colunas().join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        return inserirComProximoCodigo([&](int c) {
            // Each call works on its own copy; adding COD to the shared list would pile up a
            // second one if the helper called the lambda again.
            SqlParams q = p;
            q.emplace_back(QStringLiteral("COD"), c);
            return MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, q);
        });
    }
    // The previous content of every changed fiscal field, then the new row, in one transaction.
    const SqlParams chave{{"LOJ", loja}, {"COD", codigo()}};
    DataSetPtr seq, atual;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(FOR_SEQUENCIA) AS SEQ FROM CADFORNECEDORALTERACAO WHERE LOJ_CODIGO = :LOJ AND FOR_CODIGO = :COD"),
                     seq, TMDDatabase::ibtAuxiliar, chave) != TMDDatabase::rsOk
        || MDDatabase(md).Consultar(QStringLiteral("SELECT * FROM CADFORNECEDOR WHERE LOJ_CODIGO = :LOJ AND FOR_CODIGO = :COD"), atual,
                        TMDDatabase::ibtAuxiliar, chave) != TMDDatabase::rsOk)
        return false;
    // Numbering continues per supplier: with 4 as the highest stored, two changed fields get 5 and
    // 6.
    int sequencia = int(seq->FieldByName(QStringLiteral("SEQ")).asInteger());
    struct Alteracao { int seq, campo; QString anterior; };
    // The old values are gathered before the UPDATE, which overwrites them in the table.
    QVector<Alteracao> alteracoes;
    for (const auto &[numero, coluna] : camposLog()) {
        // Both sides are trimmed, so padding alone does not count as a change.
        const QString antes = atual->IsEmpty() ? QString() : atual->FieldByName(coluna).asString().trimmed();
        const QString agora = (coluna == QLatin1String("CID_CODIGO") ? cid->text() : valor(coluna)).trimmed();
        // The sequence advances only for a changed field, so unchanged ones leave no gaps.
        if (antes != agora)
            alteracoes.push_back({++sequencia, numero, antes});
    }
    // Gives pairs such as "FOR_IE = :FOR_IE", which match the names already in the parameter list.
    QStringList atribs;
    for (const QString &c : colunas())
        atribs << c + QStringLiteral(" = :") + c;
    p.emplace_back(QStringLiteral("COD"), codigo());
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    bool ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADFORNECEDOR SET %1 WHERE LOJ_CODIGO = :LOJ AND FOR_CODIGO = :COD")
                                 .arg(atribs.join(QStringLiteral(", "))),
                             0, TMDDatabase::ibtPrincipal, p)
        == TMDDatabase::rsOk;
    // Once `ok` is false the && skips the remaining statements, and the block below rolls back.
    for (const Alteracao &a : alteracoes)
        ok = ok
            && MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADFORNECEDORALTERACAO (LOJ_CODIGO, FOR_CODIGO, FOR_SEQUENCIA, FOR_CAMPO, "
                                             "FOR_ANTERIOR, FOR_ALTERACAO) VALUES (:LOJ, :COD, :SEQ, :CAMPO, :ANT, :DATA)"),
                              0, TMDDatabase::ibtPrincipal,
                              {{"LOJ", loja}, {"COD", codigo()}, {"SEQ", a.seq}, {"CAMPO", a.campo}, {"ANT", a.anterior},
                               {"DATA", QDate::currentDate()}})
                   == TMDDatabase::rsOk;
    // The rollback takes back the supplier's new data together with the history rows, so neither
    // is stored without the other.
    if (!ok) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    return true;
}

bool TfrmCadFornecedor::Localizar()
{
    return pesquisar(QStringLiteral("Consulta de Fornecedor"), QStringLiteral("CADFORNECEDOR"),
                     {{QStringLiteral("Razão Social"), QStringLiteral("FOR_RAZAOSOCIAL")},
                      {QStringLiteral("Fantasia"), QStringLiteral("FOR_FANTASIA")}},
                     {{QStringLiteral("FOR_RAZAOSOCIAL"), QStringLiteral("Razão Social"), {}, false},
                      {QStringLiteral("FOR_FANTASIA"), QStringLiteral("Fantasia"), {}, false},
                      {QStringLiteral("FOR_CODIGO"), QStringLiteral("Codigo"), {}, false}},
                     QStringLiteral("FOR_CODIGO"));
}

bool TfrmCadFornecedor::eventFilter(QObject *o, QEvent *e)
{
    QLineEdit *fantasia = m_campos.value(QStringLiteral("FOR_FANTASIA"));
    // A trade name already filled in is kept. The event still goes on to the base, so the field
    // takes the focus as usual. value() gives null if the field is not in the map yet, and the
    // comparison with `o` then fails before the pointer is used.
    if (o == fantasia && e->type() == QEvent::FocusIn && fantasia->text().isEmpty())
        fantasia->setText(m_campos.value(QStringLiteral("FOR_RAZAOSOCIAL"))->text());
    return CadastroPessoas::eventFilter(o, e);
}

void TfrmCadFornecedor::keyPressEvent(QKeyEvent *e)
{
    QLineEdit *cid = m_campos[QStringLiteral("CID_CODIGO")];
    // F2 searches for a city only from the city code field; elsewhere the base class gets the key.
    if (e->key() == Qt::Key_F2 && focusWidget() == cid) {
        buscarCidade(cid, m_cidade);
        return;
    }
    CadastroPessoas::keyPressEvent(e);
}

void TfrmCadFornecedor::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    // The control code and form name are set before the form is constructed and its stores
    // prepared; if that preparation fails, the form is not shown.
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadFornecedor f;
    if (f.prepararLojas())
        f.exibir();
}
