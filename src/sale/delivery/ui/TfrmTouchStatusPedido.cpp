/*
 * Lets the operator choose an order status, with an observation where the option allows one, in a
 * dialog shared by two callers. exibir loads the options, runs the dialog and passes a confirmed
 * choice to the caller's `aceitar`, whose answer decides whether the dialog closes. ExibirForm
 * uses it to copy the choice into its output arguments, Enviar to send the choice for a given
 * order.
 */
#include "sale/delivery/ui/TfrmTouchStatusPedido.h"

#include "sale/delivery/StatusPedidoDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "kit/DialogoVenda.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

using namespace StatusPedidoDelivery;

namespace {

// Alt+F4 (the window's close) leaves the dialog open whether or not "Cancelar" is on: the status
// is chosen or cancelled by the dialog's own buttons only.
class SemFecharJanela : public QObject
{
public:
    using QObject::QObject;
    // Returning true stops the close event from reaching the dialog; the other events pass through
    // unchanged.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

// The dialog of both uses: `aceitar` takes the confirmed choice (null for an empty list), the
// observation and its code, and answers whether the dialog closes.
using Aceitar = std::function<bool(const Opcao *opcao, const QString &Observacao, int Cop_Codigo)>;

bool exibir(bool SomenteCancelamento, bool PermiteCancelar, const Aceitar &aceitar)
{
    std::vector<Opcao> opcoes;
    int atual = -1;
    // When the options cannot be loaded no dialog appears, and the caller gets the same false as
    // for a cancelled choice.
    if (!CarregarOpcoes(opcoes, atual, SomenteCancelamento))
        return false;
    DialogoVenda d(QStringLiteral("Status do Pedido"));
    d.setObjectName(QStringLiteral("frmTouchStatusPedido"));
    d.telaCheiaVenda({.relogioSegundos = 30}); // no sale type, no buttons
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstStatus"));
    for (const Opcao &o : opcoes)
        lista->addItem(o.DESCRICAO);
    linha->addWidget(lista, 1);
    auto *setas = new QVBoxLayout;
    linha->addLayout(setas);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edtObservacao"));
    ed->setMaxLength(100);
    // Null when no row is current, as with an empty list. The pointer goes into `opcoes`, which
    // must not change while the dialog runs.
    auto opcao = [&]() -> const Opcao * {
        const int i = lista->currentRow();
        return i >= 0 && i < int(opcoes.size()) ? &opcoes[size_t(i)] : nullptr;
    };
    // Steps past either end are ignored: from row 0, "▲" gives -1 and the selection stays.
    auto mover = [&](int passo) {
        const int i = lista->currentRow() + passo;
        if (i >= 0 && i < lista->count())
            lista->setCurrentRow(i);
    };
    for (const auto &[texto, passo] : {std::pair{"▲", -1}, std::pair{"▼", 1}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), d.corpo());
        b->setMinimumSize(80, 80);
        QObject::connect(b, &QPushButton::clicked, &d, [&mover, p = passo] { mover(p); });
        setas->addWidget(b);
    }
    QObject::connect(lista, &QListWidget::currentRowChanged, &d, [&] { ed->setEnabled(ObservacaoLiberada(opcao())); });
    lista->setCurrentRow(atual);
    // Needed besides the signal: currentRowChanged does not fire when `atual` is -1, the row a new
    // list already has, and the field would stay enabled without a check.
    ed->setEnabled(ObservacaoLiberada(opcao()));
    auto *lblObservacao = new QLabel(QStringLiteral("Observação"), d.corpo());
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    d.layoutCorpo()->addWidget(lblObservacao);
    d.layoutCorpo()->addWidget(ed);
    bool confirmado = false;
    auto confirmar = [&] {
        QString texto = ed->text();
        int cop = 0;
        // The order matters: `aceitar` runs only after Confirmar has passed the choice and had its
        // chance to set the code. If either one refuses, the dialog stays open with the entry
        // intact, so the operator can try again.
        if (!Confirmar(opcao(), texto, cop) || !aceitar(opcao(), texto, cop))
            return;
        confirmado = true;
        d.done(QDialog::Accepted);
    };
    // Ten digits, 26 letters and four extra keys make 40. The captions double as the values the
    // handler receives, so a renamed "Enter" or "Espaço" must change there too.
    QStringList teclas;
    for (char c = '0'; c <= '9'; ++c)
        teclas << QString(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        teclas << QString(QLatin1Char(c));
    teclas << QStringLiteral("Ç") << QStringLiteral("Espaço") << QStringLiteral("\b") << QStringLiteral("Enter");
    QWidget *teclado = d.teclado(teclas, 10, [&](const QString &k) {
        if (k == QLatin1String("Enter")) {
            confirmar();
            return;
        }
        // insert() also works on a disabled field, so the on-screen keys must check this
        // themselves. "Enter" is handled before it because confirming needs no observation.
        if (!ed->isEnabled())
            return;
        if (k == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(ed);
        else if (ed->text().size() < 100)
            ed->insert(k == QLatin1String("Espaço") ? QStringLiteral(" ") : k);
    });
    // The order console's reasons take no observation: the list has the room.
    if (MotivosCallCenter())
        for (QWidget *w : {teclado, static_cast<QWidget *>(lblObservacao), static_cast<QWidget *>(ed)})
            w->hide();
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    QPushButton *cancelar = d.botao(QStringLiteral("Cancelar"), [&d] { d.done(QDialog::Rejected); });
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setEnabled(PermiteCancelar);
    d.setSaida(cancelar); // disabled, nothing leaves the dialog without a status
    d.aoConfirmar = confirmar;
    // The filter is a child of the dialog and is deleted with it.
    d.installEventFilter(new SemFecharJanela(&d));
    d.aoTeclaModificada = [](int key, Qt::KeyboardModifiers m) { return key == Qt::Key_F4 && m == Qt::AltModifier; };
    lista->setFocus();
    d.exec();
    // The flag is set only after `aceitar` agreed, so it, and not the result of exec(), tells
    // whether a choice was taken.
    return confirmado;
}

} // namespace

bool TfrmTouchStatusPedido::ExibirForm(int &Status, int &Cop_Codigo, QString &Observacao)
{
    // These values remain when the dialog is cancelled or never opens. A confirmed choice gives
    // the option's CODIGO, or 0 when there was no option to choose, so -1 and 0 mean different
    // things to the caller.
    Status = -1;
    Cop_Codigo = -1;
    Observacao.clear();
    return exibir(false, true, [&](const Opcao *opcao, const QString &texto, int cop) {
        Status = opcao ? opcao->CODIGO : 0;
        Cop_Codigo = cop;
        Observacao = texto;
        return true;
    });
}

bool TfrmTouchStatusPedido::Enviar(int VenControle, const QString &PrePedido, const QDate &DataVenda, bool SomenteCancelamento,
                                   bool PermiteCancelarSelecao)
{
    const StatusPedidoDelivery::Pedido pedido{VenControle, PrePedido, DataVenda};
    // The result of the sending is the answer to the dialog: a failed one keeps it open. `pedido`
    // can be captured by reference because exibir returns only after the dialog has ended.
    return exibir(SomenteCancelamento, PermiteCancelarSelecao, [&pedido](const Opcao *opcao, const QString &texto, int) {
        return StatusPedidoDelivery::Enviar(pedido, opcao, texto);
    });
}
