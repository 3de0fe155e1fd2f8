/*
 * Lets the user pick an active waiter on a touch screen, by tapping a name or by typing a code.
 * The waiters are read once, before the dialog is built, and both ways work on that list without
 * another query. Each way ends in escolher, which stores the row number and accepts the dialog;
 * the code and name are then taken from the vector at that row. Whether the code panel is visible
 * decides which way the confirm button takes.
 */
#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/table/Garcons.h"
#include "kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

bool TfrmTouchSelecionarGarcom::ExibirForm(int &iGAR_CODIGO, QString &GAR_NOME, int TipoVenda)
{
    // An empty optional means the read failed, an empty vector that it worked and found nobody.
    // The second case is the one that shows a message here and sets the code to 0.
    const std::optional<std::vector<Garcons::Garcom>> lido = Garcons::GarconsAtivos();
    if (!lido)
        return false; // told by the database layer
    const std::vector<Garcons::Garcom> &garcons = *lido;
    if (garcons.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhum garçom cadastrado."));
        iGAR_CODIGO = 0;
        return false;
    }
    DialogoVenda d(QStringLiteral("Selecionar Garçom"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarGarcom"));
    // The whole screen: the title bar naming the sale type (1 to 5), its clock every 30 seconds,
    // the footer.
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{
        .tipoVenda = TipoVenda >= 1 && TipoVenda <= 5 ? TipoVenda : 0, .corpoInteiro = true, .relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o garçom:"), d.corpo()));
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstGarcons"));
    // Rows are added in the vector's order, so a row number doubles as an index into garcons.
    // Sorting the list widget alone would make the dialog return the wrong waiter.
    for (const Garcons::Garcom &g : garcons)
        lista->addItem(g.FUN_NOME);
    lista->setCurrentRow(0);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Eleven names a page, paged by the two buttons beside the list.
    constexpr int kPorPagina = 11;
    auto *meio = new QHBoxLayout;
    meio->addWidget(lista, 1);
    auto *paginas = new QVBoxLayout;
    const auto paginar = [lista](int passo) {
        if (lista->count() == 0)
            return;
        // The step is counted from the row under the point (2, 2), the topmost one in view. With
        // 30 names and row 22 on top, paging down gives 33, held to 29; from row 5, paging up
        // gives -6, held to 0.
        const int topo = qBound(0, lista->row(lista->itemAt(2, 2)) + passo, lista->count() - 1);
        lista->scrollToItem(lista->item(topo), QAbstractItemView::PositionAtTop);
    };
    for (const auto &[texto, nome, passo] : {std::tuple{"▲", "btnPaginaAcima", -kPorPagina}, std::tuple{"▼", "btnPaginaAbaixo", kPorPagina}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        // Without a focus of their own, these buttons leave it on the list or the code field,
        // which the cancel handler below tests.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(60);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        QObject::connect(b, &QPushButton::clicked, lista, [paginar, passo] { paginar(passo); });
        paginas->addWidget(b);
    }
    meio->addLayout(paginas);
    d.layoutCorpo()->addLayout(meio);
    auto *painelCodigo = new QWidget(d.corpo());
    painelCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    auto *lc = new QHBoxLayout(painelCodigo);
    auto *edCodigo = new QLineEdit(painelCodigo);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(5);
    lc->addWidget(new QLabel(QStringLiteral("Código"), painelCodigo));
    lc->addWidget(edCodigo);
    d.layoutCorpo()->addWidget(painelCodigo);
    painelCodigo->hide();

    int escolhido = -1;
    auto escolher = [&](int linha) {
        // currentRow() is -1 when no row is current, so this range test also covers a confirmation
        // with nothing selected.
        if (linha < 0 || linha >= int(garcons.size())) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Garçom inválido."));
            return;
        }
        escolhido = linha;
        d.accept();
    };
    auto confirmarCodigo = [&] {
        if (edCodigo->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Garçom."));
            edCodigo->setFocus();
            return;
        }
        const int codigo = edCodigo->text().trimmed().toInt();
        // If two entries shared a code, the first in the list would be chosen. Text that is no
        // number is searched as 0.
        for (size_t i = 0; i < garcons.size(); ++i)
            if (garcons[i].FUN_CODIGO == codigo) {
                lista->setCurrentRow(int(i));
                escolher(int(i));
                return;
            }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código do Garçom inválido."));
        edCodigo->clear();
        edCodigo->setFocus();
    };
    // A tap on a name chooses it and closes the dialog at once, while a row merely highlighted
    // still needs a confirmation.
    QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *item) { escolher(lista->row(item)); });
    // Declared ahead of the assignment because the lambda captures the pointer by reference and
    // reads it when clicked, after botao() has returned the button.
    QPushButton *btnCodigo = nullptr;
    btnCodigo = d.botao(QStringLiteral("Informar por código"), [&] {
        painelCodigo->setVisible(!painelCodigo->isVisible());
        // The button names what it does next.
        btnCodigo->setText(painelCodigo->isVisible() ? QStringLiteral("Fechar informação por código")
                                                     : QStringLiteral("Informar por código"));
        if (painelCodigo->isVisible()) {
            edCodigo->clear();
            edCodigo->setFocus();
        }
    });
    btnCodigo->setObjectName(QStringLiteral("btnCodigo"));
    QWidget *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                                 [&](const QString &k) {
        if (k == QLatin1String(","))
            return;
        if (!DialogoVenda::teclaDeEdicao(edCodigo, k, confirmarCodigo) && edCodigo->text().size() < 5)
            edCodigo->insert(k);
    });
    // A waiter's code has no decimals: the decimal key stays off.
    if (auto *decimal = teclado->findChild<QPushButton *>(QStringLiteral("tecla_,")))
        decimal->setEnabled(false);
    d.layoutCorpo()->addWidget(teclado);
    auto confirmar = [&] {
        if (painelCodigo->isVisible())
            confirmarCodigo();
        else
            escolher(lista->currentRow());
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::campoDigitos(edCodigo);
    // With the focus in the code field, cancelling takes two steps: the first moves the focus to
    // the list, the next rejects the dialog.
    d.aoCancelar = [&] {
        if (edCodigo->hasFocus())
            lista->setFocus();
        else
            d.reject();
    };
    d.botoesConfirmarCancelar(true, confirmar);
    lista->setFocus();
    // A cancelled dialog leaves both output arguments as the caller passed them, unlike the empty
    // list above, which zeroes the code.
    if (d.execSobreFundo() != QDialog::Accepted || escolhido < 0)
        return false;
    iGAR_CODIGO = garcons[size_t(escolhido)].FUN_CODIGO;
    GAR_NOME = garcons[size_t(escolhido)].FUN_NOME;
    return true;
}
