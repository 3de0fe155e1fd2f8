/*
 * Maintains a store's foreign currencies, one CADMOEDA row per store and code, by filling in the
 * hooks of CadastroPagamentoBase. The constructor ties each control to its column; loading, saving
 * and searching then work on those controls. The "Ativo" box and the deactivation date belong
 * together: RegraAtivo couples them for clicks and new records, while CarregarRegistro does so
 * itself to keep the stored day. cEstadoTabela decides whether a save inserts or updates.
 */
#include "backoffice/staff/ui/TfrmCadMoeda.h"

#include "core/db/TMDDatabase.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Used both to show and to read the date, and has to agree with the input mask 99/99/9999: if one
// changes, dataDesativacao no longer understands the field.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");
}

TfrmCadMoeda::TfrmCadMoeda(QWidget *parent)
    : CadastroPagamentoBase(QStringLiteral("Cadastro de Moeda Estrangeira"), 18, parent)
{
    setObjectName(QStringLiteral("frmCadMoeda"));
    m_perguntaExiste = QStringLiteral("Já existe Moeda com o código %1. Deseja alterá-la?");
    m_zeroInvalido = false; // an empty code or 0: nothing happens
    definirTabela(QStringLiteral("CADMOEDA"), QStringLiteral("MOE_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código da moeda."));
    edtNome = adicionarTexto(QStringLiteral("MOE_NOME"), QStringLiteral("Nome"), 20, true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setToolTip(QStringLiteral("Digite o nome da moeda. "));
    CadastroPagamento::Maiusculas(edtNome);
    edtMOE_SIMBOLO = adicionarTexto(QStringLiteral("MOE_SIMBOLO"), QStringLiteral("Símbolo"), 4, true);
    edtMOE_SIMBOLO->setToolTip(QStringLiteral("Digite o símbolo da moeda. "));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("MOE_ATIVO"), QStringLiteral("Ativo"), ckbAtivo);
    ckbMOE_EXIBIRTOTALCUPOM = new QCheckBox(QStringLiteral("Exibir Totalização no Cupom"));
    ckbMOE_EXIBIRTOTALCUPOM->setObjectName(QStringLiteral("ckbMOE_EXIBIRTOTALCUPOM"));
    adicionarCampo(QStringLiteral("MOE_EXIBIRTOTALCUPOM"), QStringLiteral("Cupom"), ckbMOE_EXIBIRTOTALCUPOM);
    dedDesativacao = new QLineEdit;
    dedDesativacao->setObjectName(QStringLiteral("dedDesativacao"));
    // With a mask the slashes stay in the text even when no digit is typed, so the text is never
    // empty. An absent date is recognised by failing to parse, as dataDesativacao does.
    dedDesativacao->setInputMask(QStringLiteral("99/99/9999; "));
    dedDesativacao->setMaximumWidth(120);
    adicionarCampo(QStringLiteral("MOE_DTDESATIVACAO"), QStringLiteral("Dt. Desativação"), dedDesativacao);
    // clicked comes from the user only, while toggled would also fire on setChecked.
    // CarregarRegistro can therefore set the box without the rule replacing the stored date.
    connect(ckbAtivo, &QCheckBox::clicked, this, [this] { RegraAtivo(); });
}

void TfrmCadMoeda::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadMoeda>(sFrmName, CampoControle);
}

// Both branches overwrite the date, which suits a click or a new record but not a row just loaded.
void TfrmCadMoeda::RegraAtivo()
{
    dedDesativacao->setEnabled(!ckbAtivo->isChecked());
    if (ckbAtivo->isChecked())
        dedDesativacao->clear();
    else
        dedDesativacao->setText(QDate::currentDate().toString(FormatoData));
}

// A new currency starts active. setChecked emits no clicked, so the rule is called by hand to
// empty and lock the date.
void TfrmCadMoeda::NovoRegistro()
{
    ckbAtivo->setChecked(true);
    RegraAtivo();
}

QWidget *TfrmCadMoeda::PrimeiroCampo() const { return edtNome; }
QString TfrmCadMoeda::NomeLog() const { return edtNome->text().trimmed(); }

// The return value tells whether the query worked and encontrado whether the row exists: an unused
// code gives true with encontrado false, and the controls are left untouched.
bool TfrmCadMoeda::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MOE_NOME, MOE_ATIVO, MOE_DTDESATIVACAO, MOE_SIMBOLO, "
                                                  "MOE_EXIBIRTOTALCUPOM FROM CADMOEDA WHERE LOJ_CODIGO = :LOJ AND MOE_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    edtNome->setText(ds->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed());
    edtMOE_SIMBOLO->setText(ds->FieldByName(QStringLiteral("MOE_SIMBOLO")).asString().trimmed());
    // Only "S" counts as ticked, after trimming and in either case: "s " ticks the box, while "N"
    // or an empty column leaves it clear.
    ckbAtivo->setChecked(ds->FieldByName(QStringLiteral("MOE_ATIVO")).asString().trimmed().toUpper() == QLatin1String("S"));
    ckbMOE_EXIBIRTOTALCUPOM->setChecked(
        ds->FieldByName(QStringLiteral("MOE_EXIBIRTOTALCUPOM")).asString().trimmed().toUpper() == QLatin1String("S"));
    // An inactive currency shows the day it was deactivated, today only when none is stored: the
    // "Ativo" rule's today would otherwise replace the stored day on the next save of any change.
    const QDate d = ds->FieldByName(QStringLiteral("MOE_DTDESATIVACAO")).asDate();
    dedDesativacao->setEnabled(!ckbAtivo->isChecked());
    if (ckbAtivo->isChecked())
        dedDesativacao->clear();
    else
        dedDesativacao->setText(d.isValid() ? d.toString(FormatoData) : QDate::currentDate().toString(FormatoData));
    return true;
}

// Text that is no real date is treated like an empty field: 31/02/2024 or a half-typed day fails
// to parse and is stored as no date.
SqlValue TfrmCadMoeda::dataDesativacao() const
{
    // An empty date field is stored as no date, the same whenever it is empty.
    const QDate d = QDate::fromString(dedDesativacao->text(), FormatoData);
    return d.isValid() ? SqlValue(d) : SqlValue();
}

bool TfrmCadMoeda::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    // Shared by both statements. CODIGO is left out because on an insert the code is left to
    // InserirNoCodigoLivre; the update adds it further down.
    SqlParams p{{"LOJ", loja()},
                {"NOME", edtNome->text().trimmed()},
                {"SIMB", edtMOE_SIMBOLO->text().trimmed()},
                {"ATV", ckbAtivo->isChecked() ? "S" : "N"},
                {"DT", dataDesativacao()},
                {"TOT", ckbMOE_EXIBIRTOTALCUPOM->isChecked() ? "S" : "N"}};
    if (cEstadoTabela == QLatin1Char('I')) {
        if (!InserirNoCodigoLivre(QStringLiteral("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO, "
                                                 "MOE_DTDESATIVACAO, MOE_EXIBIRTOTALCUPOM) VALUES (:LOJ, :CODIGO, :NOME, :SIMB, :ATV, :DT, :TOT)"),
                                  p))
            return false;
        // Reached only when the insert succeeded; 1 marks an inclusion in the log and 2, below, a
        // change.
        GravarLog(1);
        return true;
    }
    // An update has to hit the row of the code on screen, so here the code is given explicitly.
    p.emplace_back(QStringLiteral("CODIGO"), codigo());
    const bool ok = Executar(QStringLiteral("UPDATE CADMOEDA SET MOE_NOME = :NOME, MOE_SIMBOLO = :SIMB, MOE_ATIVO = :ATV, "
                                            "MOE_DTDESATIVACAO = :DT, MOE_EXIBIRTOTALCUPOM = :TOT "
                                            "WHERE LOJ_CODIGO = :LOJ AND MOE_CODIGO = :CODIGO"),
                             p);
    GravarLog(2);
    return ok;
}

// Puts the code picked in the search into the code field and returns true; the record itself is
// not loaded here. If the search ends without a choice, the focus goes back to the code and the
// result is false.
bool TfrmCadMoeda::Localizar()
{
    // Names the column whose value the search hands back in Valor. In the call below, search
    // fields are written caption first and then column, but grid columns the other way round.
    QVector<TChave> chave{{QStringLiteral("MOE_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Moeda"), {{QStringLiteral("Nome"), QStringLiteral("MOE_NOME")}},
                                  {{QStringLiteral("MOE_NOME"), QStringLiteral("Nome"), {}, false},
                                   {QStringLiteral("MOE_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADMOEDA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

// Enter on the last field that can be reached saves. That is the date for an inactive currency;
// for an active one the date is disabled, so the receipt box is the last. Other keys, and Enter
// elsewhere, go to the base class.
void TfrmCadMoeda::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget *f = focusWidget();
        if (f == dedDesativacao || (f == ckbMOE_EXIBIRTOTALCUPOM && !dedDesativacao->isEnabled())) {
            btnSalvarClick();
            return;
        }
    }
    CadastroPagamentoBase::keyPressEvent(e);
}
