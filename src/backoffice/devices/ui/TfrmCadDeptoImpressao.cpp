/*
 * Edits the print departments and guards the link from each one to its control department. Load
 * and save run through CadastroDispositivo, with ValidarGravacao checking the link before the
 * confirmation question. A control code can arrive by Enter in its field, by the F2 search or by a
 * plain save, and AnalisarDeptoControles judges it in all three cases. The control's description
 * is not a bound column: mostrarControle looks it up, so it has to be refreshed or cleared
 * whenever the code changes.
 */
#include "backoffice/devices/ui/TfrmCadDeptoImpressao.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
// The audit module of the print departments.
constexpr int ModuloDepartamento = 32;
const QString ControleInvalido = QStringLiteral("Código de departamento de controle inválido.");
} // namespace

void TfrmCadDeptoImpressao::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadDeptoImpressao>(sFrmName, CampoControle);
}

TfrmCadDeptoImpressao::TfrmCadDeptoImpressao()
    : CadastroDispositivo(QStringLiteral("Cadastro de Departamento de Impressão"), QStringLiteral("CADDEPTOIMPRESSAO"),
                          QStringLiteral("DPI_CODIGO"), ModuloDepartamento)
{
    setObjectName(QStringLiteral("frmCadDeptoImpressao"));
    edtDescricao = adicionarTexto(QStringLiteral("DPI_DESCRICAO"), QStringLiteral("Descrição"), 40, true);
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);
    edtQtdeBeep = adicionarTexto(QStringLiteral("DPI_QTDEBEEP"), QStringLiteral("Qtde Beep"), 2);
    EscolhaCatalogoVenda::SoDigitos(edtQtdeBeep, 2);
    // The filter sees the field lose focus, which is when limitarBeep corrects the number.
    edtQtdeBeep->installEventFilter(this);

    auto *linha = new QWidget;
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    edtCodigoControle = new QLineEdit;
    edtCodigoControle->setObjectName(QStringLiteral("edtCodigoControle"));
    EscolhaCatalogoVenda::SoDigitos(edtCodigoControle, 5);
    edtCodigoControle->setMaximumWidth(80);
    btnCodigoControle = new QPushButton(QStringLiteral("[F2]"));
    btnCodigoControle->setObjectName(QStringLiteral("btnCodigoControle"));
    edtDescricaoControle = new QLineEdit;
    edtDescricaoControle->setObjectName(QStringLiteral("edtDescricaoControle"));
    edtDescricaoControle->setReadOnly(true);
    edtDescricaoControle->setToolTip(QStringLiteral("Digite a descrição do departamento de Controle de Produção."));
    h->addWidget(edtCodigoControle);
    h->addWidget(btnCodigoControle);
    h->addWidget(edtDescricaoControle, 1);
    adicionarCampo(QStringLiteral("DPI_CODIGO_CONTROLE"), QStringLiteral("Depto. Controle"), linha);
    edtCodigoControle->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so filling the field from a
    // loaded record does not trigger this.
    connect(edtCodigoControle, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            edtDescricaoControle->clear();
    });
    connect(btnCodigoControle, &QPushButton::clicked, this, [this] { (void)localizarControle(); });

    chkDPI_IMPPRODINDIVIDUAL = new QCheckBox(QStringLiteral("Imprimir um produto por cupom de produção"));
    chkDPI_IMPPRODINDIVIDUAL->setObjectName(QStringLiteral("chkDPI_IMPPRODINDIVIDUAL"));
    adicionarCampo(QStringLiteral("DPI_IMPPRODINDIVIDUAL"), QString(), chkDPI_IMPPRODINDIVIDUAL);

    ligar(QStringLiteral("DPI_DESCRICAO"), edtDescricao, true);
    // The value is bounded again on the way to the database: 15 is saved as 10 and an empty field
    // as 0. Null is shown as 0.
    ligarValor(
        QStringLiteral("DPI_QTDEBEEP"), [this] { return SqlValue(qBound(0, edtQtdeBeep->text().toInt(), 10)); },
        [this](const SqlValue &v) { edtQtdeBeep->setText(QString::number(v.isNull() ? 0 : v.asInteger())); });
    // Here empty and zero differ: an empty field is saved as null, meaning no control department.
    ligarValor(
        QStringLiteral("DPI_CODIGO_CONTROLE"),
        [this] { return edtCodigoControle->text().trimmed().isEmpty() ? SqlValue() : SqlValue(edtCodigoControle->text().toInt()); },
        [this](const SqlValue &v) { edtCodigoControle->setText(v.isNull() ? QString() : QString::number(v.asInteger())); });
    ligar(QStringLiteral("DPI_IMPPRODINDIVIDUAL"), chkDPI_IMPPRODINDIVIDUAL);
}

QString TfrmCadDeptoImpressao::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe departamento de impressão com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

// The control code has a binding but its description has none, so both are cleared here to keep
// them from showing different departments.
void TfrmCadDeptoImpressao::LimparDados()
{
    CadastroDispositivo::LimparDados();
    edtCodigoControle->clear();
    edtDescricaoControle->clear();
    chkDPI_IMPPRODINDIVIDUAL->setChecked(false);
}

QString TfrmCadDeptoImpressao::Descricao() const
{
    return edtDescricao->text().toUpper();
}

// The description is cleared first, so a failed load or an unknown code does not leave the
// previous department's name on screen. mostrarControle must follow the base load, which fills the
// code it reads.
bool TfrmCadDeptoImpressao::CarregarRegistro(int cod, bool &encontrado)
{
    edtDescricaoControle->clear();
    if (!CadastroDispositivo::CarregarRegistro(cod, encontrado))
        return false;
    if (encontrado)
        mostrarControle();
    return true;
}

// The name is looked up in the chosen store. A code below 1, an unknown code or a failed query
// leaves the description empty.
void TfrmCadDeptoImpressao::mostrarControle()
{
    edtDescricaoControle->clear();
    const int controle = edtCodigoControle->text().toInt();
    if (controle < 1)
        return;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DPI_DESCRICAO FROM CADDEPTOIMPRESSAO WHERE LOJ_CODIGO = :LOJ AND DPI_CODIGO = :COD"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", controle}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        edtDescricaoControle->setText(ds->FieldByName(QStringLiteral("DPI_DESCRICAO")).asString().trimmed());
}

void TfrmCadDeptoImpressao::limitarBeep()
{
    const QString t = edtQtdeBeep->text().trimmed();
    if (t.isEmpty())
        edtQtdeBeep->setText(QStringLiteral("0"));
    else if (t.toInt() > 10)
        edtQtdeBeep->setText(QStringLiteral("10"));
}

// Walks from the proposed control department along each one's own control and refuses if the walk
// returns to the department being edited. Example: department 1 is edited and given control 2,
// while 2 has control 3 and 3 has control 1. The walk reads 3, then 1, which equals proprio, so 2
// is refused. Each refusal also empties the field and returns the focus to it.
bool TfrmCadDeptoImpressao::AnalisarDeptoControles(int controle, bool aoGravar)
{
    auto recusar = [this](const QString &texto) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
        edtCodigoControle->clear();
        edtDescricaoControle->clear();
        edtCodigoControle->setFocus();
        return false;
    };
    const int proprio = codigo();
    if (!aoGravar && (controle < 1 || controle == proprio))
        return recusar(ControleInvalido);
    // Gives 0 when the department is missing, the query fails or it has no control; existe tells
    // the last case from the other two. In the walk below, any 0 simply ends the chain.
    auto controleDe = [this](int depto, bool &existe) -> int {
        existe = false;
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT DPI_CODIGO_CONTROLE FROM CADDEPTOIMPRESSAO WHERE LOJ_CODIGO = :LOJ AND DPI_CODIGO = :COD"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", depto}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            return 0;
        existe = true;
        const SqlValue v = ds->FieldByName(QStringLiteral("DPI_CODIGO_CONTROLE"));
        return v.isNull() ? 0 : int(v.asInteger());
    };
    bool existe = false;
    int proximo = controleDe(controle, existe);
    // Saving checks that the code exists before its value; the typed code the other way round.
    if (!existe)
        return recusar(aoGravar ? QStringLiteral("Código de departamento de controle inexistente.")
                                : QStringLiteral("Departamento de controle inexistente."));
    if (controle < 1 || controle == proprio)
        return recusar(ControleInvalido);
    // Follow the chain; a loop among other departments (written elsewhere) ends the walk too.
    QSet<int> vistos{controle};
    while (proximo > 0) {
        if (proximo == proprio || proximo == controle)
            return recusar(ControleInvalido);
        if (vistos.contains(proximo))
            break;
        vistos.insert(proximo);
        bool ok = false;
        proximo = controleDe(proximo, ok);
    }
    // Reached only by an accepted code, so the description shown belongs to a department that
    // passed the check.
    mostrarControle();
    return true;
}

// The beep count is corrected here as well because a save started from the keyboard may come while
// its field still has the focus. An empty control code is valid and skips the check.
bool TfrmCadDeptoImpressao::ValidarGravacao()
{
    limitarBeep();
    if (edtCodigoControle->text().trimmed().isEmpty())
        return true;
    return AnalisarDeptoControles(edtCodigoControle->text().toInt(), true);
}

// The COD parameter is supplied only when semEste also puts :COD in the condition. Callers take an
// empty result as nothing chosen.
QString TfrmCadDeptoImpressao::pesquisarDepto(bool semEste)
{
    QVector<TChave> chave{{QStringLiteral("DPI_CODIGO"), {}}};
    SqlParams p{{"LOJ", loja()}};
    if (semEste)
        p.emplace_back(QStringLiteral("COD"), codigo());
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Depto de Impressão"), {{QStringLiteral("Descrição"), QStringLiteral("DPI_DESCRICAO")}},
                                  {{QStringLiteral("DPI_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("DPI_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("DPI_QTDEBEEP"), QStringLiteral("Qtde Beep"), {}, false},
                                   {QStringLiteral("DPI_CODIGO_CONTROLE"), QStringLiteral("Depto Controle"), {}, false}},
                                  chave, QStringLiteral("CADDEPTOIMPRESSAO"),
                                  semEste ? QStringLiteral("LOJ_CODIGO = :LOJ AND DPI_CODIGO <> :COD") : QStringLiteral("LOJ_CODIGO = :LOJ"), p))
        return {};
    return chave[0].Valor;
}

bool TfrmCadDeptoImpressao::localizarControle()
{
    const QString escolhido = pesquisarDepto(true);
    if (escolhido.isEmpty())
        return false;
    edtCodigoControle->setText(escolhido);
    // The chosen code is taken as if typed and confirmed with Enter: checked, then saved.
    if (AnalisarDeptoControles(edtCodigoControle->text().toInt())) {
        edtCodigoControle->setFocus();
        if (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E'))
            btnSalvarClick();
    }
    return true;
}

bool TfrmCadDeptoImpressao::Localizar()
{
    const QString escolhido = pesquisarDepto(false);
    if (escolhido.isEmpty()) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(escolhido);
    return true;
}

void TfrmCadDeptoImpressao::keyPressEvent(QKeyEvent *e)
{
    // Enter in the control department checks it and saves at once.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == edtCodigoControle
        && (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E'))) {
        // An empty field saves without a check, since no control department is allowed. After a
        // refusal the key still ends here, so the base does not act on Enter and the focus stays
        // on the field for another code.
        if (edtCodigoControle->text().trimmed().isEmpty() || AnalisarDeptoControles(edtCodigoControle->text().toInt()))
            btnSalvarClick();
        return;
    }
    if (e->key() == Qt::Key_F2 && focusWidget() == edtCodigoControle) {
        (void)localizarControle();
        return;
    }
    CadastroDispositivo::keyPressEvent(e);
}

// Enter and F2 are passed straight to the form's keyPressEvent. Returning true keeps them from the
// field, from where they could travel up to the form and start the save or search a second time.
// The focus-out case falls through, because the field still needs that event.
bool TfrmCadDeptoImpressao::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtQtdeBeep && e->type() == QEvent::FocusOut)
        limitarBeep();
    if (o == edtCodigoControle && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F2) {
            keyPressEvent(k);
            return true;
        }
    }
    return CadastroDispositivo::eventFilter(o, e);
}

QWidget *TfrmCadDeptoImpressao::PrimeiroCampo() const
{
    return edtDescricao;
}
