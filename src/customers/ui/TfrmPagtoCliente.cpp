#include "customers/ui/TfrmPagtoCliente.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "customers/PagamentoCliente.h"
#include "customers/PagamentoConvenio.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "core/GanchoRecurso.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/CampoValor.h"
#include "kit/DialogoMendro.h"
#include "sale/model/TelasCliente.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

const QString kMascaraSaldo = QStringLiteral("####,##0.00");

// The kit's value field: a point typed is the decimal comma ("12.50" is twelve and a half).
Currency lerValor(const QLineEdit *e) { return Untfuncoes::LerCampoValor(e); }

class Tela : public DialogoMendro
{
public:
    // The agreement payment is the same screen on an agreement's code, with its lookup on F2.
    Tela(PagamentoCliente &p, bool convenio)
        : DialogoMendro(convenio ? QStringLiteral("Pagamento de Convênio") : QStringLiteral("Pagamento de Cliente")), m_p(p), m_convenio(convenio)
    {
        setObjectName(convenio ? QStringLiteral("frmPagtoConvenio") : QStringLiteral("frmPagtoCliente"));
        auto *grade = new QGridLayout;
        layoutCorpo()->addLayout(grade);
        auto rotulo = [&](const QString &t, int l, int c) {
            auto *r = new QLabel(t, corpo());
            grade->addWidget(r, l, c);
            return r;
        };
        auto campo = [&](const char *nome, int l, int c, int largura = 1) {
            auto *e = new QLineEdit(corpo());
            e->setObjectName(QString::fromLatin1(nome));
            grade->addWidget(e, l, c, 1, largura);
            return e;
        };
        auto valor = [&](const char *nome, int l, int c) {
            auto *v = new QLabel(corpo());
            v->setObjectName(QString::fromLatin1(nome));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setMinimumWidth(120);
            grade->addWidget(v, l, c);
            return v;
        };
        rotulo(convenio ? QStringLiteral("Convênio") : QStringLiteral("Cliente"), 0, 0);
        edtCodigo = campo("edtCodigo", 0, 1);
        edtCodigo->setMaxLength(9);
        edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
        lblNome = new QLabel(corpo());
        lblNome->setObjectName(QStringLiteral("lblNome"));
        grade->addWidget(lblNome, 0, 2, 1, 3);
        rotulo(QStringLiteral("Saldo Atual"), 1, 0);
        lbSaldoAtual = valor("lbSaldoAtual", 2, 0);
        rotulo(QStringLiteral("+"), 2, 1);
        lblValorPagar = rotulo(QStringLiteral("Valor a Pagar"), 1, 2);
        ccyValorPagar = campo("ccyValorPagar", 2, 2);
        Untfuncoes::CampoValor(ccyValorPagar, Untfuncoes::FormatoValor{2, 9, false, false}); // its Enter is its own
        rotulo(QStringLiteral("="), 2, 3);
        rotulo(QStringLiteral("Saldo Remanescente"), 1, 4);
        lbSaldoRemanescente = valor("lbSaldoRemanescente", 2, 4);
        rotulo(QStringLiteral("Forma de pagamento"), 3, 0);
        edtCodigoFina = campo("edtCodigoFina", 3, 1);
        edtCodigoFina->setMaxLength(2);
        edtCodigoFina->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigoFina));
        lbFinalizador = new QLabel(corpo());
        lbFinalizador->setObjectName(QStringLiteral("lbFinalizador"));
        grade->addWidget(lbFinalizador, 3, 2);
        ccyValor = campo("ccyValor", 3, 3);
        ccyValor->setMaxLength(8);
        Untfuncoes::CampoValor(ccyValor, Untfuncoes::FormatoValor{2, 5, false, false});
        dbcgFinalizadores = new QTableWidget(0, 2, corpo());
        dbcgFinalizadores->setObjectName(QStringLiteral("dbcgFinalizadores"));
        dbcgFinalizadores->setHorizontalHeaderLabels({QStringLiteral("Forma de pagamento"), QStringLiteral("Valor")});
        dbcgFinalizadores->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        dbcgFinalizadores->verticalHeader()->hide();
        dbcgFinalizadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbcgFinalizadores->setFocusPolicy(Qt::NoFocus);
        dbcgFinalizadores->setMinimumHeight(6 * 28);
        layoutCorpo()->addWidget(dbcgFinalizadores);
        auto *total = new QHBoxLayout;
        total->addStretch(1);
        total->addWidget(new QLabel(QStringLiteral("Total Pago"), corpo()));
        lbTotalPago = new QLabel(corpo());
        lbTotalPago->setObjectName(QStringLiteral("lbTotalPago"));
        total->addWidget(lbTotalPago);
        layoutCorpo()->addLayout(total);
        auto *botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(botoes);
        auto botao = [&](const QString &t, const char *nome) {
            auto *b = new QPushButton(t, corpo());
            b->setObjectName(QString::fromLatin1(nome));
            b->setFocusPolicy(Qt::NoFocus);
            botoes->addWidget(b);
            return b;
        };
        // The lookup of the focused code: the customer (or agreement) and the payment method.
        btConsultar = botao(QStringLiteral("Consultar [F2]"), "btConsultar");
        connect(btConsultar, &QPushButton::clicked, this, [this] { consultar(); });
        btnCancelarPagto = botao(QStringLiteral("Cancelar Finalizadores [F3]"), "btnCancelarPagto");
        btnConfirmar = botao(QStringLiteral("Confirmar [F5]"), "btnConfirmar");
        btnCancelar = botao(convenio ? QStringLiteral("Cancelar [ESC]") : QStringLiteral("Cancelar [F6]"), "btnCancelar");
        DialogoMendro::estiloBotaoPrincipal(btnConfirmar);

        connect(edtCodigo, &QLineEdit::returnPressed, this, [this] { cliente(); });
        connect(ccyValorPagar, &QLineEdit::textChanged, this, [this] {
            lbSaldoRemanescente->setText((m_p.saldo() + lerValor(ccyValorPagar)).format(QStringLiteral("###,###,##0.00")));
        });
        connect(ccyValorPagar, &QLineEdit::returnPressed, this, [this] { valorPagar(); });
        connect(edtCodigoFina, &QLineEdit::returnPressed, this, [this] { finalizador(); });
        connect(ccyValor, &QLineEdit::returnPressed, this, [this] { valorFinalizador(); });
        connect(btnCancelarPagto, &QPushButton::clicked, this, [this] {
            (void)m_p.CancelarFinalizadores(); // "no" keeps the list
            mostrarFormas();
            edtCodigoFina->setFocus();
            configurarBotoes();
        });
        connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
        connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
        for (QLineEdit *e : {edtCodigo, ccyValorPagar, edtCodigoFina, ccyValor})
            e->installEventFilter(this);
        Untfuncoes::LigarMenuFiscal(this); // F12
        estadoCliente();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (o == edtCodigo && !m_entrando)
                estadoCliente(false);
            else if (o == ccyValorPagar && !m_entrando)
                estadoValor();
            configurarBotoes();
        }
        return DialogoMendro::eventFilter(o, e);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return DialogoMendro::keyPressEvent(e);
        QPushButton *b = nullptr;
        switch (e->key()) {
        case Qt::Key_F3: b = btnCancelarPagto; break;
        case Qt::Key_F5: b = btnConfirmar; break;
        case Qt::Key_F2: b = btConsultar; break;
        case Qt::Key_F6: b = m_convenio ? nullptr : btnCancelar; break;
        case Qt::Key_Escape:
            if (m_convenio)
                reject();
            else
                anterior();
            return;
        // Enter belongs to the field it was typed in: it never presses a button of the screen.
        case Qt::Key_Return:
        case Qt::Key_Enter: return;
        default: return DialogoMendro::keyPressEvent(e);
        }
        if (b && b->isEnabled())
            b->click();
    }

private:
    void foco(QLineEdit *e)
    {
        m_entrando = true;
        e->setFocus();
        e->selectAll();
        m_entrando = false;
        configurarBotoes();
    }

    void anterior()
    {
        // Going back into a field discards what followed it, as entering it does.
        if (ccyValor->hasFocus())
            foco(edtCodigoFina);
        else if (edtCodigoFina->hasFocus())
            ccyValorPagar->setFocus();
        else if (ccyValorPagar->hasFocus())
            edtCodigo->setFocus();
        else
            reject();
    }

    void estadoCliente(bool limparCodigo = true)
    {
        m_p.LimparCliente();
        if (limparCodigo)
            edtCodigo->clear();
        lblNome->clear();
        lbSaldoAtual->clear();
        lbSaldoRemanescente->clear();
        ccyValorPagar->clear();
        lblValorPagar->setText(QStringLiteral("Valor a Pagar"));
        for (QWidget *w : {static_cast<QWidget *>(ccyValorPagar), static_cast<QWidget *>(edtCodigoFina), static_cast<QWidget *>(ccyValor)})
            w->setEnabled(false);
        limparForma();
        mostrarFormas();
    }

    void estadoValor()
    {
        m_p.LimparValor();
        edtCodigoFina->setEnabled(false);
        limparForma();
        mostrarFormas();
    }

    void limparForma()
    {
        edtCodigoFina->clear();
        lbFinalizador->clear();
        ccyValor->clear();
        ccyValor->setEnabled(false);
    }

    void mostrarFormas()
    {
        const auto &f = m_p.formas();
        dbcgFinalizadores->setRowCount(int(f.size()));
        for (int i = 0; i < int(f.size()); ++i) {
            dbcgFinalizadores->setItem(i, 0, new QTableWidgetItem(f[size_t(i)].nome));
            auto *v = new QTableWidgetItem(f[size_t(i)].valor.format(QStringLiteral("###,##0.00")));
            v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbcgFinalizadores->setItem(i, 1, v);
        }
        lbTotalPago->setText(MDIdentity->sMOE_SIMBOLO + m_p.totalPago().format(QStringLiteral(" ###,##0.00")));
    }

    void configurarBotoes()
    {
        // The method code is the field in use once it is open and no method amount is pending.
        const bool fina = edtCodigoFina->isEnabled() && !ccyValor->isEnabled();
        btnCancelarPagto->setEnabled(fina && !m_p.formas().empty() && m_p.podeConfirmar());
        btnConfirmar->setEnabled(fina && m_p.totalPago() >= m_p.valorPagar() && m_p.podeConfirmar());
        m_consultaFina = fina && edtCodigoFina->hasFocus();
        btConsultar->setEnabled(edtCodigo->hasFocus() || m_consultaFina);
    }

    void consultar()
    {
        if (m_consultaFina) {
            int codigo = 0;
            const auto &g = PagamentoCliente::Ganchos::instancia();
            if (!chamarOuAvisar(g.consultarFinalizador, {true, QStringLiteral("A consulta de finalizadores")}, codigo).value_or(false)
                || codigo <= 0) {
                foco(edtCodigoFina);
                return;
            }
            edtCodigoFina->setText(QString::number(codigo));
            finalizador();
            return;
        }
        int codigo = 0;
        bool escolhido = false;
        if (m_convenio) {
            escolhido = TfrmConsConvenio::ExibirForm(codigo);
        } else {
            // the keyboard customer search: by name, no sale type, the chooser starting on CPF
            QString fone, documento;
            const TelasCliente::Consulta c{.TipoVenda = 0, .Tipo = u'N', .Chave = {}, .Padrao = u'C', .Touch = false};
            escolhido = chamarOuAvisar(TelasCliente::instancia().ConsultarCliente, {true, QStringLiteral("A consulta de clientes")}, c, codigo,
                                       fone, documento)
                            .value_or(false);
        }
        if (!escolhido || codigo <= 0) {
            foco(edtCodigo);
            return;
        }
        edtCodigo->setText(QString::number(codigo));
        cliente();
    }

    void cliente()
    {
        if (edtCodigo->text().trimmed().isEmpty())
            return;
        if (!m_p.Cliente(edtCodigo->text())) {
            lblNome->clear();
            foco(edtCodigo);
            return;
        }
        lblNome->setText(m_p.nome());
        lbSaldoAtual->setText(m_p.saldo().format(kMascaraSaldo));
        lbSaldoRemanescente->setText(Currency().format(QStringLiteral("###,###,##0.00")));
        lblValorPagar->setText(m_p.rotuloValor());
        ccyValorPagar->setEnabled(true);
        ccyValorPagar->clear();
        foco(ccyValorPagar);
    }

    void valorPagar()
    {
        if (!m_p.ValorPagar(lerValor(ccyValorPagar))) {
            foco(ccyValorPagar);
            return;
        }
        edtCodigoFina->setEnabled(true);
        foco(edtCodigoFina);
    }

    void finalizador()
    {
        if (edtCodigoFina->text().trimmed().isEmpty())
            return;
        if (!m_p.Finalizador(edtCodigoFina->text())) {
            limparForma();
            foco(edtCodigoFina);
            return;
        }
        lbFinalizador->setText(m_p.formaAtual().nome);
        ccyValor->setEnabled(true);
        ccyValor->setText(m_p.faltando().format(QStringLiteral("0.00")));
        foco(ccyValor);
    }

    void valorFinalizador()
    {
        const bool zero = lerValor(ccyValor) == Currency();
        if (m_p.ValorFinalizador(lerValor(ccyValor)) || !zero) {
            // The focus leaves the amount before it is disabled, so it never lands on the
            // customer code (which would start the payment over).
            foco(edtCodigoFina);
            limparForma();
            mostrarFormas();
            foco(edtCodigoFina);
        }
    }

    void confirmar()
    {
        if (m_p.FinalizarPagto()) {
            estadoCliente();
            foco(edtCodigo);
        } else if (m_p.naoGravado()) {
            // A store that failed starts over from the customer (agreement) code, entered as the
            // operator would: what followed it is discarded, the code stays for Enter.
            estadoCliente(false);
            foco(edtCodigo);
        } else {
            foco(edtCodigoFina); // a refusal keeps the methods entered
        }
    }

    PagamentoCliente &m_p;
    const bool m_convenio;
    QPushButton *btConsultar = nullptr;
    bool m_entrando = false;
    bool m_consultaFina = false; // the lookup key's target: the method code, else the customer code
    QLineEdit *edtCodigo, *ccyValorPagar, *edtCodigoFina, *ccyValor;
    QLabel *lblNome, *lbSaldoAtual, *lblValorPagar, *lbSaldoRemanescente, *lbFinalizador, *lbTotalPago;
    QTableWidget *dbcgFinalizadores;
    QPushButton *btnCancelarPagto, *btnConfirmar, *btnCancelar;
};

} // namespace

void TfrmPagtoCliente::ExibirForm()
{
    PagamentoCliente p;
    if (!p.Abrir())
        return;
    Tela t(p, false);
    // the whole screen: the title bar with its hh:nn clock (every 30 seconds) and the footer with
    // the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = false, .relogioSegundos = 30});
    t.exec();
}

void TfrmPagtoConvenio::ExibirForm()
{
    PagamentoConvenio p;
    if (!p.Abrir())
        return;
    Tela t(p, true);
    t.setWindowState(Qt::WindowFullScreen);
    t.exec();
}
