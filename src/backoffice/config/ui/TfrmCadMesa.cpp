/*
 * Registers tables and tab cards in two forms built on CadastroDispositivo, with a menu that opens
 * either. The constructors create the fields and tie them to columns, while the small overrides
 * give the base its question for an existing code, its description and its search. The table form
 * adds a panel that inserts a run of tables in one transaction. That panel opens only in browse
 * mode, state 'B', and MostrarAvancado switches the rest of the form off and on around it. The
 * card form lets only the chip be typed and writes the situation just once, on insertion.
 */
#include "backoffice/config/ui/TfrmCadMesa.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/DuasLinhas.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/MendroBtnMenu.h"

#include <QMap>
#include <QGroupBox>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// ---- tables ----

namespace {

// The box layout, under `raiz`, that holds the widget.
QBoxLayout *LayoutCom(QLayout *raiz, QWidget *w)
{
    // A null root gives null, so a form without a layout needs no check by the caller.
    if (!raiz)
        return nullptr;
    // indexOf sees only the direct items of a layout, which is why nested ones have to be searched
    // one by one below.
    if (auto *caixa = qobject_cast<QBoxLayout *>(raiz); caixa && caixa->indexOf(w) >= 0)
        return caixa;
    // Goes down depth first through nested layouts only: an item that holds a widget returns null
    // from layout(), so a layout installed on a child widget is not entered.
    for (int i = 0; i < raiz->count(); ++i)
        if (QLayout *filho = raiz->itemAt(i)->layout())
            if (QBoxLayout *achado = LayoutCom(filho, w))
                return achado;
    return nullptr;
}

} // namespace

void TfrmCadMesa::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadMesa>(sFrmName, CampoControle);
}

TfrmCadMesa::TfrmCadMesa()
    : CadastroDispositivo(QStringLiteral("Cadastro de Mesa"), QStringLiteral("CADMESA"), QStringLiteral("MES_CODIGO"), 20)
{
    setObjectName(QStringLiteral("frmCadMesa"));
    edtLocalizacao = adicionarTexto(QStringLiteral("MES_LOCALIZACAO"), QStringLiteral("Localização"), 40);
    ligar(QStringLiteral("MES_LOCALIZACAO"), edtLocalizacao);
    pnlAvancado = new QGroupBox(QStringLiteral("Incrementar Código"), this);
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *l = new QHBoxLayout(pnlAvancado);
    edtQuantidade = new QLineEdit;
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setMaxLength(5);
    // The range lets 0 through and the field may be left empty, so CriarMesas checks the number
    // again.
    edtQuantidade->setValidator(new QIntValidator(0, 99999, edtQuantidade));
    l->addWidget(edtQuantidade);
    btnSalvarAvancado = new QPushButton(QStringLiteral("Salvar [F5]"));
    btnSalvarAvancado->setObjectName(QStringLiteral("btnSalvarAvancado"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"));
    btnCancelarAvancado->setObjectName(QStringLiteral("btnCancelarAvancado"));
    l->addWidget(btnSalvarAvancado);
    l->addWidget(btnCancelarAvancado);
    connect(btnSalvarAvancado, &QPushButton::clicked, this, [this] { (void)CriarMesas(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { MostrarAvancado(false); });
    pnlAvancado->hide();
    adicionarCampo(QString(), QStringLiteral("Quantidade"), pnlAvancado);

    // "Avançado [F8]" sits with the base's buttons, before "Fechar [F7]", and acts in browse mode:
    // it follows "Incluir [F3]", which the base enables exactly then.
    btnAvancado = new QPushButton(QStringLiteral("Avançado [F8]"), btnSair()->parentWidget());
    btnAvancado->setObjectName(QStringLiteral("btnAvancado"));
    btnAvancado->setMinimumHeight(btnSair()->minimumHeight());
    Untfuncoes::LarguraMinimaBotao(btnAvancado, btnSair()->minimumWidth());
    // Inserting at the index of btnSair pushes that button one place on. If no box layout holds
    // it, the new button stays a child of the same parent but gets no place in a layout.
    if (QBoxLayout *faixa = LayoutCom(layout(), btnSair()))
        faixa->insertWidget(faixa->indexOf(btnSair()), btnAvancado);
    connect(btnAvancado, &QPushButton::clicked, this, [this] {
        if (cEstadoTabela == QLatin1Char('B') && !pnlAvancado->isVisible())
            MostrarAvancado(true);
    });
    // The event filter reports only later changes, so the starting state is copied here by hand.
    btnAvancado->setEnabled(btnIncluir()->isEnabled());
    btnIncluir()->installEventFilter(this);
}

bool TfrmCadMesa::eventFilter(QObject *o, QEvent *e)
{
    // EnabledChange arrives after the change, so isEnabled() already gives the new state. The
    // panel test keeps "Avançado" off while the panel is open, even if btnIncluir is enabled
    // meanwhile. The event is then passed on, not consumed.
    if (o == btnIncluir() && e->type() == QEvent::EnabledChange)
        btnAvancado->setEnabled(btnIncluir()->isEnabled() && !pnlAvancado->isVisible());
    return CadastroDispositivo::eventFilter(o, e);
}

QString TfrmCadMesa::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe Mesa com o código %1. Deseja alterá-la?").arg(codigo.trimmed());
}

QString TfrmCadMesa::Descricao() const
{
    return edtLocalizacao->text();
}

// BaixarControle runs only after the base has reported a successful deletion; a refused or failed
// one leaves early with false.
bool TfrmCadMesa::ExcluirRegistro()
{
    if (!CadastroDispositivo::ExcluirRegistro())
        return false;
    BaixarControle();
    return true;
}

bool TfrmCadMesa::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Mesa"), {{QStringLiteral("Localização"), QStringLiteral("MES_LOCALIZACAO")}});
}

void TfrmCadMesa::MostrarAvancado(bool mostrar)
{
    // While the bulk panel shows only its own buttons act: the store, the code, the location and
    // the main buttons wait.
    if (mostrar)
        m_lojaHabilitada = pnlLoja()->isEnabled();
    // Visibility changes before the buttons do, because enabling or disabling btnIncluir fires the
    // event filter, which reads whether the panel is visible. The store panel's state was saved
    // just before, on opening only: opening twice in a row would save false and leave the store
    // disabled after closing, so both callers that open the panel first make sure it is hidden.
    pnlAvancado->setVisible(mostrar);
    // This panel goes the opposite way from the others, enabled while the bulk panel shows, so the
    // location field has to be disabled on its own.
    pnlCadastro()->setEnabled(mostrar);
    pnlLoja()->setEnabled(mostrar ? false : m_lojaHabilitada);
    pnlCodigo()->setEnabled(!mostrar);
    edtLocalizacao->setEnabled(!mostrar);
    for (QPushButton *b : {btnIncluir(), btnLocalizar(), btnSair(), btnAvancado})
        b->setEnabled(!mostrar);
    if (mostrar) {
        edtQuantidade->clear();
        edtQuantidade->setFocus();
    } else {
        // The loop has just enabled the buttons whatever the mode; the base then has the last word
        // on their state.
        EstadoBotao();
    }
}

bool TfrmCadMesa::CriarMesas()
{
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    // toInt gives 0 for empty or unreadable text, so the test below covers those cases as well as
    // a typed 0. The panel stays open for another try.
    const int quantidade = edtQuantidade->text().trimmed().toInt();
    if (quantidade <= 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Digite uma quantidade válida para incremento."));
        edtQuantidade->setFocus();
        return false;
    }
    MostrarAvancado(false);
    TMDCore &md = ModuloAtual();
    const int l = loja();
    // Codes start one after this number: with inicio 10 and quantidade 3 the loop inserts 11, 12
    // and 13, and GerarControle then receives 13.
    const int inicio = MDCounters(md).ExibirControle(l, QStringLiteral("MES_CODIGO"));
    // Both ways out from here repeat this call with one more false before returning, so a new
    // early return needs it too.
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false);
    TMDDatabase &db = MDDatabase(md);
    db.IniciarTransacao(TMDDatabase::ibtAuxiliar);
    QStringList auditoria;
    bool ok = true;
    for (int i = 1; i <= quantidade && ok; ++i) {
        // Only the store and the code are written. The first result other than rsOk ends the loop
        // through its condition.
        ok = db.ExecutarSQL(QStringLiteral("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (:LOJ, :COD)"), 0, TMDDatabase::ibtAuxiliar,
                            {{"LOJ", l}, {"COD", inicio + i}})
             == TMDDatabase::rsOk;
        auditoria << QStringLiteral("%1 - %2").arg(inicio + i).arg(edtLocalizacao->text());
    }
    if (!ok) {
        // All or none: the tables inserted before the failure go back with the transaction.
        db.CancelarTransacao(TMDDatabase::ibtAuxiliar);
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, false);
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Erro ao gravar configuração."));
        return false;
    }
    // The counter and the log are touched only after the commit, so a cancelled batch reaches
    // neither.
    db.ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
    (void)MDCounters(md).GerarControle(l, QStringLiteral("MES_CODIGO"), inicio + quantidade);
    MDLogs(md).GravarLogBDLote(l, 29, 1, auditoria);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, false);
    return true;
}

void TfrmCadMesa::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        if (pnlAvancado->isVisible()) {
            if (e->key() == Qt::Key_F5 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                (void)CriarMesas();
                return;
            }
            if (e->key() == Qt::Key_F6 || e->key() == Qt::Key_Escape) {
                MostrarAvancado(false);
                return;
            }
            // Other plain keys stop here, so the base's shortcuts do not act behind the open
            // panel. Typing the quantity is unaffected, since the line edit consumes its digits
            // before they could reach the form. Keys with a modifier still go to the base.
            return;
        }
        // Outside browse mode F8 is not taken here and falls through to the base.
        if (e->key() == Qt::Key_F8 && cEstadoTabela == QLatin1Char('B')) {
            MostrarAvancado(true);
            return;
        }
    }
    CadastroDispositivo::keyPressEvent(e);
}

// ---- tab cards ----

void TfrmCadCartao::ExibirForm()
{
    Exibir<TfrmCadCartao>(QStringLiteral("FRMCADCARTAO"), QStringLiteral("CAR_CODIGO"));
}

TfrmCadCartao::TfrmCadCartao()
    : CadastroDispositivo(QStringLiteral("Cadastro de Cartão"), QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO"), 0)
{
    setObjectName(QStringLiteral("frmCadCartao"));
    edtChip = adicionarTexto(QStringLiteral("CAR_CHIP"), QStringLiteral("Código do CHIP"), 40);
    ligar(QStringLiteral("CAR_CHIP"), edtChip);
    edtSituacao = adicionarTexto(QStringLiteral("CAR_SITUACAO"), QStringLiteral("Situação"), 20);
    edtMotivo = adicionarTexto(QStringLiteral("CAR_MOTIVOINATIVACAO"), QStringLiteral("Motivo da Inativação"), 40);
    edtDataInativacao = adicionarTexto(QStringLiteral("CAR_DTINATIVACAO"), QStringLiteral("Data da Inativação"), 10);
    for (QLineEdit *e : {edtSituacao, edtMotivo, edtDataInativacao})
        e->setReadOnly(true);
    // The situation is shown, never written here: a new card is "Normal".
    ligarValor(
        QStringLiteral("CAR_SITUACAO"), [] { return SqlValue(QStringLiteral("N")); },
        [this](const SqlValue &v) {
            // The stored letter is trimmed and turned into its name, so "I " shows as "Inativo". A
            // null or a letter not in the map shows as empty text, the default of QMap::value.
            static const QMap<QString, QString> nomes{{QStringLiteral("I"), QStringLiteral("Inativo")},
                                                      {QStringLiteral("N"), QStringLiteral("Normal")},
                                                      {QStringLiteral("F"), QStringLiteral("Fechado")},
                                                      {QStringLiteral("C"), QStringLiteral("Cancelado")}};
            edtSituacao->setText(nomes.value(v.isNull() ? QString() : v.asString().trimmed()));
        });
    // The reason and the date below are display only: their getters return an empty SqlValue and
    // ColunasGravadas names neither column.
    ligarValor(QStringLiteral("CAR_MOTIVOINATIVACAO"), [] { return SqlValue(); },
               [this](const SqlValue &v) { edtMotivo->setText(v.isNull() ? QString() : v.asString().trimmed()); });
    ligarValor(QStringLiteral("CAR_DTINATIVACAO"), [] { return SqlValue(); },
               [this](const SqlValue &v) { edtDataInativacao->setText(v.isNull() ? QString() : v.asDate().toString(QStringLiteral("dd/MM/yyyy"))); });
}

QString TfrmCadCartao::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe Cartão com o código %1. Deseja alterá-la?").arg(codigo.trimmed());
}

QString TfrmCadCartao::Descricao() const
{
    return edtChip->text();
}

bool TfrmCadCartao::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Cartão"), {{QStringLiteral("Chip"), QStringLiteral("CAR_CHIP")}});
}

QStringList TfrmCadCartao::ColunasGravadas() const
{
    // The getter tied to CAR_SITUACAO answers "N" whatever the card's real situation, so the
    // column is listed only for an insertion. Listing it on an edit would offer "N" for a card
    // that is, say, "C".
    if (cEstadoTabela == QLatin1Char('I'))
        return {QStringLiteral("CAR_CHIP"), QStringLiteral("CAR_SITUACAO")};
    return {QStringLiteral("CAR_CHIP")};
}

// ---- the menu ----

void TfrmMenuMesaCartao::ExibirForm()
{
    // The menu lives on the stack: exec() blocks until it closes, and it is destroyed on return.
    TfrmMenuMesaCartao menu;
    menu.exec();
}

TfrmMenuMesaCartao::TfrmMenuMesaCartao()
    : TMenuPadrao(QStringLiteral("MESA / CARTÃO"))
{
    setObjectName(QStringLiteral("frmMenuMesaCartao"));
    MendroBtnMenu *mesa =
        adicionarBotao(1, QStringLiteral("Mesa"), [] { TfrmCadMesa::ExibirForm(QStringLiteral("frmCadMesa"), QStringLiteral("MES_CODIGO")); });
    // The object names of both buttons differ from their captions, so a lookup by name must use
    // these strings.
    mesa->setObjectName(QStringLiteral("btnAtualizacaoProduto"));
    mesa->setHint(QStringLiteral("01 - Mesa"));
    MendroBtnMenu *cartao = adicionarBotao(2, QStringLiteral("Cartão"), [] { TfrmCadCartao::ExibirForm(); });
    cartao->setObjectName(QStringLiteral("btnConfigFinalizadorECF"));
    cartao->setHint(QStringLiteral("02 - Cartão"));
}
