/*
 * Searches the delivery orders by date, situation, opening and courier, and shows one order in
 * full. Exibirform turns its fields into a filter, has LerStatus fill linhas and copies them to
 * the grid, where row i stands for linhas[i]; moving back into a filter field clears both. From a
 * row it opens TfrmConsDetalhesPedido, which reads the order anew and lays out its items, totals,
 * payments and customer. That second dialog can also settle the order when the caller asks for it,
 * and its return value tells whether this was done.
 */
#include "sale/delivery/ui/TfrmConsStatusPedido.h"

#include "sale/delivery/ui/GradePedidos.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "sale/delivery/ConsultasPedido.h"
#include "sale/delivery/EntregaPedido.h"
#include "sale/delivery/RegrasDelivery.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ConsultasPedido;

namespace {

QString dinheiro(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.00"));
}

// Both dialogs use this read-only grid: cells cannot be edited, whole rows are selected, and the
// columns come from the headings. It starts without rows, and pai owns it.
QTableWidget *novaGrade(QWidget *pai, const QStringList &titulos, const QString &nome)
{
    auto *t = new QTableWidget(0, int(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table takes ownership of the item. The row must already exist, because setItem does not add
// one, so callers set the row count first.
void celula(QTableWidget *t, int l, int c, const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *i = new QTableWidgetItem(texto);
    i->setTextAlignment(a);
    t->setItem(l, c, i);
}

} // namespace

void TfrmConsStatusPedido::Exibirform(bool AlterarData, bool)
{
    DialogoVenda d(QStringLiteral("Consulta Geral de Pedidos"));
    d.setObjectName(QStringLiteral("frmConsStatusPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    auto *g = new QGridLayout;
    d.layoutCorpo()->addLayout(g);
    // Puts the label in row 0 of the layout and the field under it in row 1, so a filter takes one
    // column.
    auto campo = [&](const QString &rotulo, const char *nome, int coluna, int tamanho) {
        g->addWidget(new QLabel(rotulo, d.corpo()), 0, coluna);
        auto *e = new QLineEdit(d.corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        g->addWidget(e, 1, coluna);
        return e;
    };
    QLineEdit *mkeDataInicial = campo(QStringLiteral("Data Inicial"), "mkeDataInicial", 0, 10);
    QLineEdit *mkeDataFinal = campo(QStringLiteral("Data Final"), "mkeDataFinal", 1, 10);
    // With this mask an untouched field returns "//" and not an empty string, so a test for an
    // empty text would not find a missing date.
    mkeDataInicial->setInputMask(QStringLiteral("99/99/9999;_"));
    mkeDataFinal->setInputMask(QStringLiteral("99/99/9999;_"));
    g->addWidget(new QLabel(QStringLiteral("Situação"), d.corpo()), 0, 2);
    auto *cbxSituacao = new QComboBox(d.corpo());
    cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
    cbxSituacao->addItems({QStringLiteral("TODOS"), QStringLiteral("FECHADOS"), QStringLiteral("ABERTOS"), QStringLiteral("EXPEDIDOS")});
    g->addWidget(cbxSituacao, 1, 2);
    QLineEdit *edtAbertura = campo(QStringLiteral("Abertura"), "edtAbertura", 3, 3);
    QLineEdit *edtEntregador = campo(QStringLiteral("Entregador"), "edtEntregador", 4, 5);
    // Both take digits only, a paste too.
    DialogoVenda::aceitarSoDigitos(edtAbertura);
    DialogoVenda::aceitarSoDigitos(edtEntregador);
    QLineEdit *edtNome = campo(QStringLiteral("Nome"), "edtNome", 5, 60);
    edtNome->setReadOnly(true);
    edtNome->setText(QStringLiteral("TODOS"));

    // Thirteen columns, filled by number in consultar. "Produção", "Entrega" and "Geral" occur
    // twice, first as times and then as delays, and only the group headings tell them apart.
    QTableWidget *grade = novaGrade(d.corpo(),
                                    {QStringLiteral("Data"), QStringLiteral("Ped."), QStringLiteral("Valor"), QStringLiteral("Sit."),
                                     QStringLiteral("PDV"), QStringLiteral("Aber."), QStringLiteral("Ent."), QStringLiteral("Produção"),
                                     QStringLiteral("Entrega"), QStringLiteral("Geral"), QStringLiteral("Produção"),
                                     QStringLiteral("Entrega"), QStringLiteral("Geral")},
                                    QStringLiteral("dbgPedido"));
    // The group headings over the columns, each as wide as the columns it names.
    auto *pnlGrupos = new QWidget(d.corpo());
    pnlGrupos->setObjectName(QStringLiteral("pnlGrupos"));
    auto *hg = new QHBoxLayout(pnlGrupos);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->setSpacing(0);
    struct Grupo
    {
        const char *texto;
        int de, ate;
        QLabel *rotulo;
    };
    // First and last column of a group, both included: 0 to 6, 7 to 9 and 10 to 12 cover the
    // thirteen columns. A column added or moved in the grid shifts these numbers too.
    Grupo grupos[] = {{"DADOS DO PEDIDO", 0, 6, nullptr}, {"TEMPO", 7, 9, nullptr}, {"ATRASO", 10, 12, nullptr}};
    for (Grupo &gr : grupos) {
        gr.rotulo = new QLabel(QString::fromLatin1(gr.texto), pnlGrupos);
        gr.rotulo->setAlignment(Qt::AlignCenter);
        gr.rotulo->setFrameShape(QFrame::StyledPanel);
        hg->addWidget(gr.rotulo);
    }
    hg->addStretch();
    // The array is copied into the lambda, so this has to come after the loop that creates the
    // labels; a copy made earlier would hold null pointers.
    const auto ajustarGrupos = [grade, grupos] {
        for (const Grupo &gr : grupos) {
            int largura = 0;
            // Three delay columns of 60, 70 and 50 pixels give the ATRASO heading a width of 180.
            for (int c = gr.de; c <= gr.ate; ++c)
                largura += grade->horizontalHeader()->sectionSize(c);
            gr.rotulo->setFixedWidth(largura);
        }
    };
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionResized, pnlGrupos, ajustarGrupos);
    // The columns start as wide as their headings, so the grid fits a 1024-pixel display; the
    // headings over them follow the columns and never widen the window (a grid wider than its
    // place scrolls, and they are cut with it).
    grade->resizeColumnsToContents();
    pnlGrupos->setSizePolicy(QSizePolicy::Ignored, pnlGrupos->sizePolicy().verticalPolicy());
    ajustarGrupos();
    d.layoutCorpo()->addWidget(pnlGrupos);
    d.layoutCorpo()->addWidget(grade);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Legenda Situação: (A) - Aberto  |  (E) - Expedido  |  (F) - Fechado"), d.corpo()));

    if (AlterarData) {
        mkeDataInicial->setFocus();
    } else {
        // When the dates may not be changed, the range comes from intervaloAberto and the two
        // fields are locked and left out of Tab and mouse focus. The user then starts at the
        // situation.
        QDate ini, fim;
        RegrasDelivery::intervaloAberto(ini, fim);
        mkeDataInicial->setText(ini.toString(QStringLiteral("dd/MM/yyyy")));
        mkeDataFinal->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
        for (QLineEdit *e : {mkeDataInicial, mkeDataFinal}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        cbxSituacao->setFocus();
    }

    std::vector<LinhaStatus> linhas;
    // Null until the button is created further down, which is why limpar tests it. The lambdas
    // capture the variable by reference and so see the button later.
    QPushButton *detalhes = nullptr;
    // List, grid and button are reset together. Rows left in the grid without their entries in
    // linhas would have no order behind them.
    auto limpar = [&] {
        linhas.clear();
        grade->setRowCount(0);
        if (detalhes)
            detalhes->setEnabled(false);
    };
    // Runs the query and fills the grid. The result is false when the dates are refused or the
    // read fails; an empty result counts as true, so the button and F3 log that search as well.
    auto consultar = [&]() {
        FiltroStatus f;
        const QString recusa = ValidarDatas(mkeDataInicial->text(), mkeDataFinal->text(), f);
        if (!recusa.isEmpty()) {
            // The focus is chosen by comparing the refusal's text, so "Data final inválida." has
            // to match the wording of ValidarDatas exactly. Any other refusal sends the user to
            // the start date.
            Untfuncoes::Mensagem(kAtencao, recusa);
            (recusa == QLatin1String("Data final inválida.") ? mkeDataFinal : mkeDataInicial)->setFocus();
            return false;
        }
        f.situacao = cbxSituacao->currentIndex();
        // A blank opening or courier becomes 0 in the filter, as toInt returns 0 for a text
        // without a number.
        f.abertura = edtAbertura->text().trimmed().toInt();
        f.entregador = edtEntregador->text().trimmed().toInt();
        // The old rows go before the read, so a failed one cannot leave the result of an earlier
        // filter on display.
        limpar();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
        const bool lido = LerStatus(f, linhas);
        // Called before lido is tested, so that the waiting message is also ended after a failed
        // read.
        Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
        if (!lido)
            return false;
        if (linhas.empty()) {
            // The focus goes back to the first filter that can be changed: the start date, or the
            // situation when the dates are locked.
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nenhum pedido encontrado. "));
            (AlterarData ? static_cast<QWidget *>(mkeDataInicial) : cbxSituacao)->setFocus();
            return true;
        }
        grade->setRowCount(int(linhas.size()));
        const auto direita = Qt::AlignRight | Qt::AlignVCenter;
        for (int i = 0; i < int(linhas.size()); ++i) {
            const LinhaStatus &l = linhas[size_t(i)];
            celula(grade, i, 0, l.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
            celula(grade, i, 1, QString::number(l.VDE_NUMPEDIDO), direita);
            celula(grade, i, 2, dinheiro(l.VEN_VLRTOTAL), direita);
            celula(grade, i, 3, l.VEN_SITUACAO, Qt::AlignCenter);
            celula(grade, i, 4, QString::number(l.PDV_CODIGO), direita);
            celula(grade, i, 5, QString::number(l.CAI_ABERTURA), direita);
            // An order without a courier has code 0, shown as an empty cell and not as a number.
            celula(grade, i, 6, l.FUN_CODIGO > 0 ? QString::number(l.FUN_CODIGO) : QString(), direita);
            celula(grade, i, 7, TextoMinutos(l.Producao), direita);
            celula(grade, i, 8, TextoMinutos(l.Entrega), direita);
            // The overall time is added up here: 25 minutes of production and 18 of delivery show
            // as 43.
            celula(grade, i, 9, TextoMinutos(l.Producao + l.Entrega), direita);
            // The three delays go to columns 10, 11 and 12 in this order. A value above zero is
            // painted red, zero or less dark green; with delays of 5 and 0 the first cell is red
            // and the second green.
            const int atrasos[] = {l.Atraso_Producao, l.Atraso_Entrega, l.Atraso_Total()};
            for (int j = 0; j < 3; ++j) {
                celula(grade, i, 10 + j, TextoMinutos(atrasos[j]), direita);
                grade->item(i, 10 + j)->setBackground(atrasos[j] > 0 ? Qt::red : Qt::darkGreen);
                grade->item(i, 10 + j)->setForeground(Qt::white);
            }
        }
        grade->resizeColumnsToContents();
        // Selecting the first row lets F5 open an order at once. The focus then moves to the grid,
        // which the focus handler below treats as a place that keeps the result.
        grade->setCurrentCell(0, 0);
        grade->setFocus();
        detalhes->setEnabled(true);
        return true;
    };
    auto buscarEntregador = [&] {
        const QString texto = edtEntregador->text().trimmed();
        edtNome->setText(QStringLiteral("TODOS"));
        if (texto.isEmpty())
            return true;
        QString nome;
        if (!EntregadorAtivo(texto.toInt(), nome)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Entregador não cadastrado."));
            edtEntregador->setFocus();
            edtEntregador->selectAll();
            return false;
        }
        edtNome->setText(nome);
        return true;
    };
    auto pesquisarEntregador = [&] {
        // The key goes in with the column alone, and its Valor holds the chosen code afterwards.
        // The condition limits the search to active couriers of the current store, the store being
        // bound as a parameter.
        QVector<TChave> chave{{QStringLiteral("FUN_CODIGO"), {}}};
        if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Entregador"),
                                      {{QStringLiteral("Código"), QStringLiteral("FUN_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("FUN_NOME")}},
                                      {{QStringLiteral("FUN_CODIGO"), QStringLiteral("Codigo"), {}, false},
                                       {QStringLiteral("FUN_NOME"), QStringLiteral("Descrição"), {}, false}},
                                      chave, QStringLiteral("CADFUNCIONARIO"),
                                      QStringLiteral("LOJ_CODIGO = :LOJA AND FUN_ATIVO = 'S' AND FUN_ENTREGADOR = 'S'"),
                                      {{QStringLiteral("LOJA"), MDIdentity->iLojaPadrao}}))
            return;
        // setText does not emit textEdited, so the handler that clears the name stays quiet, and
        // the call below fills the name in.
        edtEntregador->setText(chave.front().Valor);
        (void)buscarEntregador(); // the chosen courier exists
    };
    auto abrirDetalhes = [&] {
        const int i = grade->currentRow();
        // F5 calls this directly and not through the button, so the button's state is tested here
        // too, along with the row's range.
        if (!detalhes->isEnabled() || i < 0 || i >= int(linhas.size()))
            return;
        const LinhaStatus &l = linhas[size_t(i)];
        (void)TfrmConsDetalhesPedido::ExibirForm(l.CAI_DATA, l.VDE_NUMPEDIDO, l.VEN_CONTROLE, l.VEN_SITUACAO, 2, false); // a view
    };
    QPushButton *consEntregador = d.botao(QStringLiteral("Consultar Entregador [F2]"), pesquisarEntregador);
    consEntregador->setObjectName(QStringLiteral("btnConsEntregador"));
    consEntregador->setEnabled(false);
    // The courier search works while the courier field has the focus; entering a filter field
    // closes the last result.
    const QMetaObject::Connection foco = QObject::connect(qApp, &QApplication::focusChanged, &d, [&, consEntregador](QWidget *, QWidget *agora) {
        // Reaching the grid keeps the rows and only switches the courier search off. A move to a
        // button matches neither branch, so pressing "Detalhes" or the courier search does not
        // clear the result or disable the button being pressed.
        if (agora == grade) {
            consEntregador->setEnabled(false);
        } else if (agora == mkeDataInicial || agora == mkeDataFinal || agora == cbxSituacao || agora == edtAbertura || agora == edtEntregador) {
            limpar();
            consEntregador->setEnabled(agora == edtEntregador);
        }
    });
    d.botao(QStringLiteral("Consultar [F3]"), [&] {
        if (consultar())
            MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 65, 5, QString());
    })->setObjectName(QStringLiteral("btnConsultar"));
    detalhes = d.botao(QStringLiteral("Detalhes [F5]"), abrirDetalhes);
    detalhes->setObjectName(QStringLiteral("btnDetalhes"));
    detalhes->setEnabled(false);
    d.botao(QStringLiteral("Fechar [ESC]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    QObject::connect(edtEntregador, &QLineEdit::textEdited, &d, [&] { edtNome->clear(); });
    QObject::connect(edtEntregador, &QLineEdit::editingFinished, &d, [&] {
        if (edtEntregador->text().trimmed().isEmpty())
            edtNome->setText(QStringLiteral("TODOS"));
    });
    // Enter in the courier field checks the code and runs the query, which an unknown code stops.
    // Elsewhere it moves the focus on to the next widget of the chain.
    d.aoConfirmar = [&] {
        if (edtEntregador->hasFocus()) {
            if (buscarEntregador())
                (void)consultar(); // an empty result was told
        } else if (QWidget *w = d.focusWidget()) {
            w->nextInFocusChain()->setFocus();
        }
    };
    d.aoTecla = [&](int key, const QString &texto) {
        switch (key) {
        // F2 is consumed outside the courier field as well, where it does nothing.
        case Qt::Key_F2:
            if (edtEntregador->hasFocus())
                pesquisarEntregador();
            return true;
        case Qt::Key_F3:
            if (consultar())
                MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 65, 5, QString());
            return true;
        case Qt::Key_F5:
            abrirDetalhes();
            return true;
        default:
            break;
        }
        // Digits only in the opening and courier fields.
        if ((edtAbertura->hasFocus() || edtEntregador->hasFocus()) && texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isDigit())
            return true;
        return false;
    };
    d.exec();
    // The focus signal comes from the application, which outlives this window. Its handler holds
    // references to locals such as linhas and detalhes, which are destroyed before d, so a focus
    // change during the clean-up would reach dead variables if the connection were still there.
    QObject::disconnect(foco);
}

// Reads the order and shows it. An accepted close comes only from the two settling steps, so true
// means that one of them succeeded; a plain view returns false, as do a failed read and an order
// not found.
bool TfrmConsDetalhesPedido::ExibirForm(const QDate &dCaiData, int iNumPedido, int iVenControle, const QString &sSituacao, int pi_TipoEntr,
                                        bool pb_FechPedi)
{
    Detalhe det;
    // Kept apart from the return value of LerDetalhe: a failed read ends with no message from
    // here, while a read that finds no order is told to the user.
    bool encontrado = false;
    if (!LerDetalhe(dCaiData, iNumPedido, sSituacao, pi_TipoEntr, det, encontrado))
        return false;
    if (!encontrado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Consulta Detalhes do Pedido"));
    d.setObjectName(QStringLiteral("frmConsDetalhesPedido"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .corpoInteiro = true, .relogioSegundos = 30});
    // Trimmed before the comparisons, so a padded "E " still counts as dispatched.
    const QString situacao = sSituacao.trimmed();
    // Situation F and unknown values add nothing to the title.
    const QString estado = situacao == QLatin1String("A")   ? QStringLiteral(" (ABERTO)")
                           : situacao == QLatin1String("C") ? QStringLiteral(" (CANCELADO)")
                           : situacao == QLatin1String("E") ? QStringLiteral(" (EXPEDIDO)")
                                                            : QString();
    // Order 12 in situation A, PDV 3, opening 1, opened at 19:05 gives "Detalhes do Pedido
    // (ABERTO) 12 - PDV 3 - Abertura 1 - Aberto às 19:05".
    QString titulo = QStringLiteral("Detalhes do Pedido") + estado + QStringLiteral(" %1 - PDV %2 - Abertura %3 - Aberto às %4")
                         .arg(det.VDE_NUMPEDIDO)
                         .arg(det.PDV_CODIGO)
                         .arg(det.CAI_ABERTURA)
                         .arg(det.VDE_HRABERTURA.toString(QStringLiteral("hh:mm")));
    // The courier is named only for orders in situation E or F that have one. His name is joined
    // on after the arg calls, so a percent sign in it cannot be taken for a placeholder.
    if (det.ENT_CODIGO > 0 && (situacao == QLatin1String("E") || situacao == QLatin1String("F")))
        titulo += QStringLiteral(" - Entregador: ") + QString::number(det.ENT_CODIGO) + QStringLiteral(" - ") + det.FUN_NOME;
    auto *lblTitulo = new QLabel(titulo, d.corpo());
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    d.layoutCorpo()->addWidget(lblTitulo);
    // The order's cash date and opening time beside the number of the title.
    auto *lblData = new QLabel(QStringLiteral("Data: %1   Hora: %2")
                                   .arg(dCaiData.toString(QStringLiteral("dd/MM/yyyy")), det.VDE_HRABERTURA.toString(QStringLiteral("hh:mm"))),
                               d.corpo());
    lblData->setObjectName(QStringLiteral("lblData"));
    d.layoutCorpo()->addWidget(lblData);

    QTableWidget *itens = novaGrade(d.corpo(),
                                    {QStringLiteral("Lançto"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un"),
                                     QStringLiteral("Vlr. Unit."), QStringLiteral("Qtde"), QStringLiteral("Subtotal")},
                                    QStringLiteral("dbgItens"));
    itens->setRowCount(int(det.Itens.size()));
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < int(det.Itens.size()); ++i) {
        const ItemDetalhe &it = det.Itens[size_t(i)];
        // The description is written before the test because an observation has one too. In such a
        // row the other cells get no item at all, so item() returns null for them.
        celula(itens, i, 2, it.Descricao);
        if (it.VIT_NUMLANCTO == 0)
            continue; // an observation of the item above
        celula(itens, i, 0, QString::number(it.VIT_NUMLANCTO), direita);
        celula(itens, i, 1, it.Codigo);
        celula(itens, i, 3, it.Unidade);
        celula(itens, i, 4, dinheiro(it.VIT_VLRUNIT), direita);
        // Quantities show up to three decimals and drop those not needed, unlike the amounts with
        // their fixed two.
        celula(itens, i, 5, it.VIT_QTDE.format(QStringLiteral("###,###,##0.###")), direita);
        celula(itens, i, 6, dinheiro(it.VIT_SUBTOTAL), direita);
    }
    itens->resizeColumnsToContents();
    d.layoutCorpo()->addWidget(itens, 1);

    auto *baixo = new QHBoxLayout;
    d.layoutCorpo()->addLayout(baixo);
    auto *totais = new QGridLayout;
    baixo->addLayout(totais);
    // The running row of the layout being filled, shared by the totals and, after a reset, by the
    // customer's data.
    int linha = 0;
    // The label goes in first and the value second, because linha is advanced while the value is
    // added; the other way round would put them in different rows.
    auto total = [&](const QString &rotulo, const char *nome, const QString &valor) {
        totais->addWidget(new QLabel(rotulo, d.corpo()), linha, 0);
        auto *v = new QLabel(valor, d.corpo());
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(direita);
        totais->addWidget(v, linha++, 1);
    };
    total(QStringLiteral("Total de Produto (=)"), "lblTotalProduto", dinheiro(det.VEN_VLRBRUTO));
    total(QStringLiteral("Tx. Entrega (+)"), "lblTaxaEntrega", dinheiro(det.VDE_VLRTXENTR));
    total(QStringLiteral("Desconto (-)"), "lblDesconto", dinheiro(det.VEN_VLRDESCTO));
    // The amount due comes from TotalPagar() and is not added up from the labels above it.
    total(QStringLiteral("Total a Pagar (=)"), "lblTotalPagar", dinheiro(det.TotalPagar()));
    total(QStringLiteral("Total Pago (=)"), "lblTotalPago", dinheiro(det.VEN_VLRPAGO));
    total(QStringLiteral("Troco"), "lblTroco", dinheiro(det.VEN_TROCO));
    total(QStringLiteral("Gorjeta"), "lblGorjeta", dinheiro(det.VEN_GORJETA));
    total(QStringLiteral("Contra Vale"), "lblContraVale", dinheiro(det.VEN_VLRCVALE));
    total(QStringLiteral("Num. C. Vale"), "lblNumContraVale", QString::number(det.CVA_CODIGO));
    total(QStringLiteral("Transf C Cliente"), "lblTransfCliente", dinheiro(det.VEN_VLRTRANSFCTACL));

    QTableWidget *pagamentos = novaGrade(d.corpo(), {QStringLiteral("Finalizador"), QStringLiteral("Valor")}, QStringLiteral("dbgFinalizadores"));
    pagamentos->setRowCount(int(det.Pagamentos.size()));
    for (int i = 0; i < int(det.Pagamentos.size()); ++i) {
        celula(pagamentos, i, 0, det.Pagamentos[size_t(i)].first);
        celula(pagamentos, i, 1, dinheiro(det.Pagamentos[size_t(i)].second), direita);
    }
    baixo->addWidget(pagamentos);

    auto *cliente = new QGridLayout;
    baixo->addLayout(cliente);
    // Back to the first row, as the customer's data goes into a layout of its own.
    linha = 0;
    // All ten rows are added even when a value is empty, so the block keeps its shape from order
    // to order. The general observation below, by contrast, appears only when there is one.
    for (const auto &[rotulo, valor] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("Nome:"), det.CLI_NOME},         {QStringLiteral("Fone:"), det.CLI_FONE},
             {QStringLiteral("Endereço:"), det.CLI_ENDERECO}, {QStringLiteral("Compl.:"), det.CLI_COMPL},
             {QStringLiteral("Bairro:"), det.CLI_BAIRRO},     {QStringLiteral("CEP:"), det.CLI_CEP},
             {QStringLiteral("Cidade:"), det.CID_NOME},       {QStringLiteral("UF:"), det.CID_UF},
             {QStringLiteral("Ponto de Referência:"), det.CLI_REFERENCIA}, {QStringLiteral("Obs:"), det.CLI_OBS}}) {
        cliente->addWidget(new QLabel(rotulo, d.corpo()), linha, 0);
        cliente->addWidget(new QLabel(valor, d.corpo()), linha++, 1);
    }
    if (!det.VDE_OBSGERAL.isEmpty()) {
        auto *obs = new QLabel(QStringLiteral("Obs. geral do pedido: ") + det.VDE_OBSGERAL, d.corpo());
        obs->setObjectName(QStringLiteral("lblObsGeral"));
        obs->setWordWrap(true);
        d.layoutCorpo()->addWidget(obs);
    }
    // The settling mode: the two steps that finish an order handed over at the counter.
    const EntregaPedido::Pedido pedido{.CAI_DATA = dCaiData,
                                       .VDE_NUMPEDIDO = iNumPedido,
                                       .VEN_CONTROLE = iVenControle > 0 ? iVenControle : det.VEN_CONTROLE,
                                       .VDE_PREPEDIDO = det.VDE_PREPEDIDO,
                                       .CRP_CODIGO = det.CRP_CODIGO,
                                       .Entregador = det.FUN_NOME};
    // The order passed on carries the caller's iVenControle when it is above zero, otherwise the
    // VEN_CONTROLE just read: a call with 0 uses the one in det. The dialog closes only if the
    // step succeeds; after a refusal it stays open for another try.
    auto pronto = [&] {
        if (EntregaPedido::PedidoPronto(pedido))
            d.done(QDialog::Accepted);
    };
    auto entregar = [&] {
        if (EntregaPedido::ConfirmarEntrega(pedido))
            d.done(QDialog::Accepted);
    };
    // Without pb_FechPedi the window is a view and these two buttons are not created.
    if (pb_FechPedi) {
        d.botao(QStringLiteral("Pedido Pronto [F5]"), pronto)->setObjectName(QStringLiteral("btnPedidoPronto"));
        d.botao(QStringLiteral("Confirmar Entrega [F6]"), entregar)->setObjectName(QStringLiteral("btnConfirmarEntrega"));
    }
    d.botao(QStringLiteral("Fechar [F7]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    // F5 and F6 call the steps directly, so they repeat the test of pb_FechPedi; in a view the
    // keys are consumed without effect. F7 closes in both modes.
    d.aoTecla = [&](int key, const QString &) {
        switch (key) {
        case Qt::Key_F7:
            d.done(QDialog::Rejected);
            return true;
        case Qt::Key_F5:
            if (pb_FechPedi)
                pronto();
            return true;
        case Qt::Key_F6:
            if (pb_FechPedi)
                entregar();
            return true;
        default:
            return false;
        }
    };
    itens->setFocus();
    return d.exec() == QDialog::Accepted;
}
