#include "sale/table/ui/TfrmMesaFechParc.h"

#include "core/Currency.h"
#include "core/GanchoRecurso.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/FechamentoParcialMesa.h"
#include "sale/table/TmdMesa.h"
#include "kit/DialogoVenda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Fp = FechamentoParcialMesa;

enum Coluna { cDescricao, cUnidade, cUnitario, cQtde, cTipo, cNumero, cBaixa, cSubtotal, nColunas };

// The number dialog (quantity-button form: whole numbers); false when given up.
bool pedirNumero(const QString &descricao, const QString &unidade, Currency &valor)
{
    return chamarOuAvisar(DialogosTouchVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, 3, valor, descricao,
                          unidade, true)
        .value_or(false);
}

class Janela
{
public:
    Janela(Fp &fp, bool touch) : m_fp(fp), d(QStringLiteral("Fechamento parcial de mesa"))
    {
        d.setObjectName(QStringLiteral("frmMesaFechParc"));
        // the whole screen, the clock in the title bar, the fiscal menu in the footer
        d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
        d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Fechamento parcial de mesa"), d.corpo()));
        grade = new QTableWidget(0, nColunas, d.corpo());
        grade->setObjectName(QStringLiteral("dbgItens"));
        grade->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Un."), QStringLiteral("Vlr. Unit."),
                                          QStringLiteral("Qtde."), QStringLiteral("Tipo"), QStringLiteral("Qtde./Pessoas"),
                                          QStringLiteral("Qtde. Baixa"), QStringLiteral("Subtotal")});
        grade->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
        // The line's own buttons: "Qtde." / "Pessoas", and "-", the number, "+" and "QTDE".
        grade->setColumnWidth(cTipo, 180);
        grade->setColumnWidth(cNumero, 220);
        grade->verticalHeader()->setVisible(false);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setMinimumSize(touch ? 960 : 860, 360);
        d.layoutCorpo()->addWidget(grade);
        auto *rodape = new QHBoxLayout;
        d.layoutCorpo()->addLayout(rodape);
        rodape->addWidget(new QLabel(QStringLiteral("Total fechamento parcial"), d.corpo()));
        lblTotal = new QLabel(d.corpo());
        lblTotal->setObjectName(QStringLiteral("lblTotal"));
        rodape->addWidget(lblTotal);
        rodape->addStretch();
        btnConfirmar = d.botao(QStringLiteral("&Confirmar [F5]"), [this] { confirmar(); });
        btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
        btnDivisao = d.botao(QStringLiteral("Divisão Proporcional [F4]"), [this] { divisao(); });
        btnDivisao->setObjectName(QStringLiteral("btnDivisaoProporcional"));
        auto *cancelar = d.botao(QStringLiteral("Cancela&r [F7]"), [this] { d.reject(); });
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        d.aoConfirmar = [this] {
            // Enter in the list moves to the next row, from the last back to the first.
            if (grade->rowCount() > 0)
                grade->setCurrentCell((grade->currentRow() + 1) % grade->rowCount(), cDescricao);
        };
        d.aoCancelar = [] {}; // the window closes by "Cancelar" only
        d.aoTecla = [this](int key, const QString &) {
            switch (key) {
            case Qt::Key_F5:
                if (btnConfirmar->isEnabled())
                    confirmar();
                return true;
            case Qt::Key_F4:
                if (btnDivisao->isEnabled())
                    divisao();
                return true;
            case Qt::Key_F7:
                d.reject();
                return true;
            case Qt::Key_Tab:
                return true;
            default:
                return false;
            }
        };
    }

    void exec()
    {
        mostrar();
        d.execSobreFundo();
    }

private:
    QPushButton *botaoLinha(const QString &texto, const char *nome, int linha, std::function<void()> acao)
    {
        auto *b = new QPushButton(texto);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(linha));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, b, [this, acao] {
            acao();
            QTimer::singleShot(0, &d, [this] { mostrar(); });
        });
        return b;
    }

    void mostrar()
    {
        const std::vector<Fp::Linha> &linhas = m_fp.Linhas();
        const int atual = grade->currentRow();
        grade->setRowCount(int(linhas.size()));
        const QString v = QStringLiteral("#,##0.00"), q = QStringLiteral("#,##0.0000");
        for (int i = 0; i < int(linhas.size()); ++i) {
            const Fp::Linha &l = linhas[size_t(i)];
            auto celula = [&](int c, const QString &t) {
                auto *it = new QTableWidgetItem(t);
                if (c != cDescricao && c != cUnidade)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grade->setItem(i, c, it);
            };
            celula(cDescricao, l.PRO_DESCRICAO);
            celula(cUnidade, l.PRO_UNIDADE);
            celula(cUnitario, l.VIT_VLRUNIT.format(v).trimmed());
            celula(cQtde, l.VIT_QTDE.format(q).trimmed());
            celula(cBaixa, l.QTDEBAIX.format(q).trimmed());
            celula(cSubtotal, l.SUBTOTAL.format(v).trimmed());
            grade->removeCellWidget(i, cTipo);
            grade->removeCellWidget(i, cNumero);
            if (!m_fp.Editavel(i)) {
                celula(cTipo, QString());
                celula(cNumero, QString());
                continue;
            }
            auto *tipo = new QWidget;
            auto *ht = new QHBoxLayout(tipo);
            ht->setContentsMargins(0, 0, 0, 0);
            QPushButton *porQtde = botaoLinha(QStringLiteral("Qtde."), "btnQtde", i, [this, i] { m_fp.DefinirTipo(i, Fp::PorQuantidade); });
            QPushButton *porPessoas = botaoLinha(QStringLiteral("Pessoas"), "btnPessoas", i, [this, i] { m_fp.DefinirTipo(i, Fp::PorPessoas); });
            // The row's current type raised in blue, the other lowered in silver.
            const QString ativo = QStringLiteral("QPushButton { background: #1E5AA8; color: white; }");
            const QString inativo = QStringLiteral("QPushButton { background: silver; color: #333; border-style: inset; }");
            porQtde->setStyleSheet(l.TIPOBAIX == Fp::PorQuantidade ? ativo : inativo);
            porPessoas->setStyleSheet(l.TIPOBAIX == Fp::PorPessoas ? ativo : inativo);
            ht->addWidget(porQtde);
            ht->addWidget(porPessoas);
            grade->setCellWidget(i, cTipo, tipo);
            auto *num = new QWidget;
            auto *hn = new QHBoxLayout(num);
            hn->setContentsMargins(0, 0, 0, 0);
            hn->addWidget(botaoLinha(QStringLiteral("-"), "btnMenos", i, [this, i] { (void)m_fp.Menos(i); }));
            auto *ed = new QLineEdit(QString::number(l.QTDEEDIT));
            ed->setObjectName(QStringLiteral("edNumero_%1").arg(i));
            ed->setReadOnly(true); // typed keys are ignored: the buttons and the dialog set it
            ed->setAlignment(Qt::AlignCenter);
            ed->setMaximumWidth(48);
            hn->addWidget(ed);
            hn->addWidget(botaoLinha(QStringLiteral("+"), "btnMais", i, [this, i] { (void)m_fp.Mais(i); }));
            hn->addWidget(botaoLinha(QStringLiteral("QTDE"), "btnNumero", i, [this, i] { numero(i); }));
            grade->setCellWidget(i, cNumero, num);
        }
        grade->resizeRowsToContents();
        if (grade->rowCount() > 0)
            grade->setCurrentCell(qBound(0, atual, grade->rowCount() - 1), cDescricao);
        lblTotal->setText(QStringLiteral("R$ ") + m_fp.Total().format(QStringLiteral("#,#0.00")).trimmed());
    }

    void numero(int i)
    {
        const Fp::Linha &l = m_fp.Linhas()[size_t(i)];
        Currency valor = l.VIT_QTDE;
        if (!pedirNumero(l.PRO_DESCRICAO, l.PRO_UNIDADE, valor))
            return;
        (void)m_fp.DefinirNumero(i, int(valor.truncated())); // a value under a cent is told and refused
    }

    void divisao()
    {
        Currency pessoas;
        if (!pedirNumero(QStringLiteral("Divisão Proporcional"), QStringLiteral("PES"), pessoas))
            return;
        m_fp.DivisaoProporcional(int(pessoas.truncated()));
        mostrar();
    }

    void confirmar()
    {
        const Fp::Resultado r = m_fp.Confirmar();
        if (r == Fp::Resultado::Total || m_fp.BaixaTotal()) {
            d.accept();
            return;
        }
        mostrar();
    }

    Fp &m_fp;
    DialogoVenda d;
    QTableWidget *grade = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnConfirmar = nullptr, *btnDivisao = nullptr;
};

} // namespace

void TfrmMesaFechParc::ExibirForm(bool pb_TelaTouch, const QDate &pd_CaiData, int pi_VenCtrl, int pi_Mesa, bool &pb_BaixaTotal)
{
    pb_BaixaTotal = false;
    Fp fp;
    if (!fp.Abrir(pb_TelaTouch, pd_CaiData, pi_VenCtrl, pi_Mesa))
        return; // "Não existe produtos para dar baixa." or the store's failure was told
    {
        Janela j(fp, pb_TelaTouch);
        j.exec();
    }
    pb_BaixaTotal = fp.BaixaTotal();
    if (!pb_BaixaTotal && MDVenda->cdsVendaItem.Active())
        MDVenda->RecalcularTotalVenda(TmdMesa::criar().vTotBruto);
}

bool TfrmMesaFechParc::ExibirMesaCarregada(bool pb_TelaTouch)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    bool baixaTotal = false;
    ExibirForm(pb_TelaTouch, v.FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
               int(MDVenda->cdsVendaMesa.FieldByName(QStringLiteral("MES_CODIGO")).asInteger()), baixaTotal);
    return baixaTotal;
}
