#include "sale/finalize/ui/TfrmCredito.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/CreditoMesa.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/ui/ModeloCreditos.h"
#include "kit/DialogoVenda.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

bool acimaDeZero(const QString &texto)
{
    const EntradaValor::Leitura l = EntradaValor::Ler(texto);
    return l.ok && l.valor > Currency();
}
} // namespace

bool TfrmCredito::ExibirForm(Currency VEN_VLRTOTAL, Currency &TotalCredito)
{
    CreditoMesa regras(VEN_VLRTOTAL, TotalCredito, false);
    if (!regras.Abrir())
        return false;

    DialogoVenda d(QStringLiteral("Crédito"));
    d.setObjectName(QStringLiteral("frmCredito"));
    d.rodapeVenda();
    auto *totais = new QFormLayout;
    d.layoutCorpo()->addLayout(totais);
    auto rotulo = [&](const char *nome) {
        auto *l = new QLabel(d.corpo());
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    QLabel *lbTotal = rotulo("lbValorTotal");
    QLabel *lbCredito = rotulo("lbTotalCredito");
    QLabel *lbSaldo = rotulo("lbSaldoDevedor");
    totais->addRow(QStringLiteral("Valor Total"), lbTotal);
    totais->addRow(QStringLiteral("Total de Crédito"), lbCredito);
    totais->addRow(QStringLiteral("Saldo Devedor"), lbSaldo);
    auto mostrarTotais = [&] {
        lbTotal->setText(regras.total().format(kMascaraCredito));
        lbCredito->setText(regras.totalCredito().format(kMascaraCredito));
        lbSaldo->setText(regras.saldoDevedor().format(kMascaraCredito));
    };
    mostrarTotais();

    // Credit panel.
    auto *painelCredito = new QWidget(d.corpo());
    auto *fc = new QFormLayout(painelCredito);
    auto *edCodigo = new QLineEdit(painelCredito);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(4);
    auto *lbNome = new QLabel(painelCredito);
    lbNome->setObjectName(QStringLiteral("lbNomeFinalizador"));
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edCodigo);
    linhaCodigo->addWidget(lbNome, 1);
    auto *edCredito = new QLineEdit(painelCredito);
    edCredito->setObjectName(QStringLiteral("edValorCredito"));
    edCredito->setMaxLength(12);
    auto *edValor = new QLineEdit(painelCredito);
    edValor->setObjectName(QStringLiteral("edValorFinalizador"));
    edValor->setMaxLength(12);
    fc->addRow(QStringLiteral("Valor Crédito"), edCredito);
    fc->addRow(QStringLiteral("Cód."), linhaCodigo);
    fc->addRow(QStringLiteral("Valor"), edValor);
    d.layoutCorpo()->addWidget(painelCredito);

    // Reversal grid.
    ModeloCreditos modelo(regras, true);
    auto *painelEstorno = new QWidget(d.corpo());
    auto *le = new QVBoxLayout(painelEstorno);
    le->addWidget(new QLabel(QStringLiteral("Estorno de Crédito"), painelEstorno));
    auto *grade = new QTableView(painelEstorno);
    grade->setObjectName(QStringLiteral("grdEstorno"));
    grade->setModel(&modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    le->addWidget(grade);
    d.layoutCorpo()->addWidget(painelEstorno);
    painelEstorno->hide();

    bool confirmado = false;
    auto confirmar = [&] {
        bool ok = false;
        const int codigo = edCodigo->text().toInt(&ok);
        if (regras.Confirmar(edCredito->text(), ok ? codigo : 0, edValor->text())) {
            confirmado = true;
            mostrarTotais();
            d.accept();
            return;
        }
        // Each refusal leaves the focus where the operator fixes it.
        if (!acimaDeZero(edCredito->text()))
            edCredito->setFocus();
        else if (!regras.Buscar(ok ? codigo : 0)) {
            edCodigo->clear();
            lbNome->clear();
            edCodigo->setFocus();
        } else if (!edValor->text().trimmed().isEmpty() && !acimaDeZero(edValor->text()))
            edValor->setFocus();
        else
            edCredito->setFocus();
        mostrarTotais();
    };
    auto estornar = [&] {
        const QModelIndex i = grade->currentIndex();
        if (!i.isValid())
            return;
        if (regras.Estornar(modelo.controle(i.row()))) {
            modelo.recarregar();
            mostrarTotais();
            if (modelo.rowCount() > 0)
                grade->selectRow(std::min(i.row(), modelo.rowCount() - 1));
        }
        grade->setFocus();
    };
    auto abrirEstorno = [&] {
        if (!regras.PodeEstornar())
            return;
        modelo.recarregar();
        painelCredito->hide();
        painelEstorno->show();
        grade->selectRow(0);
        grade->setFocus();
    };
    auto *btnConfirmar = d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *btnEstorno = d.botao(QStringLiteral("&Estorno [F4]"), abrirEstorno);
    btnEstorno->setObjectName(QStringLiteral("btnEstorno"));
    auto *btnEstornar = d.botao(QStringLiteral("&Estornar [ENTER]"), estornar);
    btnEstornar->setObjectName(QStringLiteral("btnEstornar"));
    auto *btnFechar = d.botao(QStringLiteral("&Fechar [ESC]"), [&] {
        painelEstorno->hide();
        painelCredito->show();
        d.reject();
    });
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto alternarBotoes = [&](bool estorno) {
        btnConfirmar->setVisible(!estorno);
        btnEstorno->setVisible(!estorno);
        btnEstornar->setVisible(estorno);
    };
    alternarBotoes(false);
    QObject::connect(btnEstorno, &QPushButton::clicked, btnEstorno, [&] { alternarBotoes(painelEstorno->isVisible()); });

    // Leaving a filled code looks the method up.
    QObject::connect(qApp, &QApplication::focusChanged, edCodigo, [&](QWidget *antes, QWidget *) {
        if (antes != edCodigo || edCodigo->text().isEmpty())
            return;
        const CreditoMesa::Finalizador *f = regras.Buscar(edCodigo->text().toInt());
        if (!f) {
            edCodigo->clear();
            lbNome->clear();
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Forma de pagto não cadastrada."));
            edCodigo->setFocus();
            return;
        }
        lbNome->setText(f->FIN_NOME);
        if (!acimaDeZero(edValor->text()))
            edValor->setText(edCredito->text());
    });

    d.aoConfirmar = [&] {
        if (painelEstorno->isVisible()) {
            estornar();
        } else if (edCodigo->hasFocus()) {
            if (!edCodigo->text().isEmpty())
                edValor->setFocus();
        } else if (edCredito->hasFocus()) {
            if (acimaDeZero(edCredito->text()))
                edCodigo->setFocus();
        } else {
            confirmar();
        }
    };
    d.aoCancelar = [&] { btnFechar->click(); };
    auto valorCredito = DialogoVenda::soValor(edCredito, [edCredito](QChar c) {
        edCredito->setText(EntradaValor::TeclaNumerica(edCredito->text(), c, false, edCredito->maxLength()));
    });
    auto valorFin = DialogoVenda::soValor(edValor, [edValor](QChar c) {
        edValor->setText(EntradaValor::TeclaNumerica(edValor->text(), c,
                                                     edValor->selectedText() == edValor->text() && !edValor->text().isEmpty(),
                                                     edValor->maxLength()));
    });
    auto digitos = DialogoVenda::campoDigitos(edCodigo);
    d.aoTecla = [&](int key, const QString &t) {
        if (key == Qt::Key_F4 && painelCredito->isVisible()) {
            btnEstorno->click();
            return true;
        }
        return valorCredito(key, t) || valorFin(key, t) || digitos(key, t);
    };
    edCredito->setFocus();
    d.execSobreFundo();
    const bool resultado = confirmado || regras.estornou();
    if (resultado)
        TotalCredito = regras.totalCredito();
    return resultado;
}
