/*
 * Lets the operator pick the customer whose account takes a transfer, and writes the choice to the
 * caller's variables once confirmed. RegrasContaCliente holds the state and the decisions; the
 * lambdas here pass it the code and show what it answers. Enter on the code runs enter, which
 * checks the customer and may enable the confirm button; confirmar then calls Sim, which has the
 * last word. A code found by search or newly registered goes through the same check. Typing in the
 * code disables the confirmation until the next check.
 */
#include "sale/finalize/ui/TfrmSelecionarCliente.h"

#include "sale/finalize/ContaCliente.h"
#include "sale/model/TelasCliente.h"
#include "kit/DialogoVenda.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString kMascaraValor = QStringLiteral("####,##0.00");

// Runs `acao` each time the watched field takes the focus.
class AoEntrar : public QObject
{
public:
    // The field becomes the parent and so deletes this filter with itself; the creator need not
    // keep the pointer.
    AoEntrar(QObject *campo, std::function<void()> acao) : QObject(campo), m_acao(std::move(acao)) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_acao();
        // False passes the event on; true would keep the field from handling its own focus.
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

bool TfrmSelecionarCliente::ExibirForm(Currency VlrTransferencia, int &CLI_CODIGO, QString &CLI_NOME, const QString &NRO_CARTAO,
                                       int TipoVenda, bool &bFecharCtaCliente)
{
    RegrasContaCliente regras(VlrTransferencia, CLI_CODIGO, CLI_NOME, NRO_CARTAO);
    regras.definirSaldoInsuficiente(QStringLiteral("Saldo insuficiente para transferência para Conta Cliente."));
    if (!regras.Abrir())
        return false;

    DialogoVenda d(QStringLiteral("Selecionar Cliente"));
    d.setObjectName(QStringLiteral("frmSelecionarCliente"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o cliente:"), d.corpo()));
    auto *linha = new QHBoxLayout;
    d.layoutCorpo()->addLayout(linha);
    auto *edCodigo = new QLineEdit(d.corpo());
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(14);
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,14}")), edCodigo));
    auto *btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), d.corpo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    auto *edNome = new QLabel(d.corpo());
    edNome->setObjectName(QStringLiteral("lbNome"));
    edNome->setTextFormat(Qt::PlainText);
    linha->addWidget(new QLabel(QStringLiteral("Código"), d.corpo()));
    linha->addWidget(edCodigo);
    linha->addWidget(btnConsultar);
    linha->addWidget(edNome, 1);

    auto *dados = new QGroupBox(QStringLiteral("Dados da Conta"), d.corpo());
    auto *grade = new QGridLayout(dados);
    auto figura = [&](int l, const QString &sinal, const QString &legenda, const char *nome) {
        auto *s = new QLabel(sinal, dados);
        auto *c = new QLabel(legenda, dados);
        auto *v = new QLabel(dados);
        v->setObjectName(QString::fromLatin1(nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(s, l, 0);
        grade->addWidget(c, l, 1);
        grade->addWidget(v, l, 2);
        return std::tuple{s, c, v};
    };
    auto [sLimite, cLimite, lbLimite] = figura(0, QString(), QStringLiteral("Limite de Débito"), "lbLimite");
    auto [sSaldo, cSaldo, lbSaldo] = figura(1, QString(), QStringLiteral("Saldo Atual"), "lbSaldo");
    auto [sTransf, cTransf, lbTransf] = figura(2, QStringLiteral("-"), QStringLiteral("Transferência"), "lbTransferencia");
    auto [sApos, cApos, lbApos] = figura(3, QStringLiteral("="), QStringLiteral("Saldo após Transf."), "lbSaldoApos");
    auto [sPagto, cPagto, lbPagto] = figura(4, QString(), QStringLiteral("Data Último Pagameto"), "lbUltimoPagto");
    (void)sLimite, (void)sSaldo, (void)sPagto, (void)cPagto, (void)cTransf;
    // The amount is fixed for the whole dialog, so it is set once and limparFiguras leaves it
    // alone.
    lbTransf->setText(VlrTransferencia.format(kMascaraValor));
    d.layoutCorpo()->addWidget(dados);

    auto *botoes = d.linhaBotoes();
    auto botao = [&](const QString &t, const char *nome) {
        auto *b = new QPushButton(t, d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    QPushButton *btnIncluir = botao(QStringLiteral("Incluir [F3]"), "btnIncluir");
    botoes->addStretch();
    QPushButton *btnConfirmar = botao(QStringLiteral("&Confirmar [ENTER]"), "btnConfirmar");
    QPushButton *btnCancelar = botao(QStringLiteral("Cance&lar [ESC]"), "btnCancelar");
    DialogoVenda::estiloBotaoPrincipal(btnConfirmar);
    d.rodapeVenda();
    // A click on either button leaves the focus where it was. That matters because entering the
    // code field runs a check of its own and d.aoConfirmar decides by the field's focus.
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    btnIncluir->setFocusPolicy(Qt::NoFocus);

    const std::initializer_list<QLabel *> rotulos{cLimite, cSaldo, cApos, sTransf, sApos};
    auto limparFiguras = [&] {
        for (QLabel *l : {lbLimite, lbSaldo, lbApos, lbPagto})
            l->clear();
        for (QLabel *c : rotulos)
            c->setEnabled(false);
    };
    auto mostrarFiguras = [&] {
        const std::optional<RegrasContaCliente::TextosConta> t = regras.textos();
        // No texts means no account to show, so old figures are wiped rather than left beside
        // another code.
        if (!t) {
            limparFiguras();
            return;
        }
        for (QLabel *c : rotulos)
            c->setEnabled(true);
        lbLimite->setText(t->limite);
        edNome->setText(t->nome);
        lbSaldo->setText(t->saldo);
        lbApos->setText(t->aposTransferencia);
        lbPagto->setText(t->ultimoPagto);
    };
    // Enter on the code: the customer checked, the confirmation offered when he may take the
    // transfer.
    auto enter = [&] {
        // Read before Confirmar, so the typed code is compared with the customer checked earlier.
        // With 15 checked and its figures loaded, a second Enter on 15 that offers the
        // confirmation makes the field read-only; the first one leaves it editable.
        const bool mesmo = edCodigo->text().trimmed() == QString::number(regras.clienteAtual()) && regras.figuras();
        switch (regras.Confirmar(edCodigo->text())) {
        // Nothing of the previous customer may stay on screen, and the code is selected so that
        // typing replaces it.
        case RegrasContaCliente::Enter::Recusado:
            limparFiguras();
            edNome->clear();
            btnConfirmar->setEnabled(false);
            edCodigo->setFocus();
            edCodigo->selectAll();
            return;
        // The figures are shown but cannot be confirmed; the search is opened unless the customer
        // is fixed.
        case RegrasContaCliente::Enter::ConsultarHabilitado:
            mostrarFiguras();
            btnConsultar->setEnabled(!regras.clienteFixo());
            btnConfirmar->setEnabled(false);
            edCodigo->setFocus();
            edCodigo->selectAll();
            return;
        case RegrasContaCliente::Enter::Confirmacao:
            mostrarFiguras();
            if (mesmo)
                edCodigo->setReadOnly(true);
            btnConfirmar->setEnabled(true);
            // With the focus here, the next Enter confirms instead of checking the code again.
            btnConfirmar->setFocus();
            return;
        }
    };
    bool aceito = false;
    auto confirmar = [&] {
        if (edCodigo->text().trimmed().isEmpty()) {
            edCodigo->setReadOnly(false);
            edCodigo->setFocus();
            return;
        }
        // Sim decides on the text as it stands now. aceito is set here alone, and the function's
        // result depends on it.
        if (regras.Sim(edCodigo->text())) {
            aceito = true;
            d.accept();
            return;
        }
        mostrarFiguras();
        // After a refusal the button stays usable for a retry, unless there are no figures or they
        // are marked bloqueado or semMatricula.
        if (!regras.figuras() || regras.figuras()->bloqueado || regras.figuras()->semMatricula)
            btnConfirmar->setEnabled(false);
        edCodigo->setReadOnly(false);
        edCodigo->setFocus();
    };
    // textEdited fires for typing, not for setText, so a code put in by the search or the
    // registration does not wipe the name.
    QObject::connect(edCodigo, &QLineEdit::textEdited, edNome, [&] {
        edNome->clear();
        btnConfirmar->setEnabled(false);
    });
    // Back in the code with another code than the one checked: the figures shown are not its own.
    new AoEntrar(edCodigo, [&] {
        if (edCodigo->text().trimmed() == QString::number(regras.clienteAtual()) && regras.figuras())
            return;
        limparFiguras();
        btnConfirmar->setEnabled(false);
    });
    QObject::connect(btnConfirmar, &QPushButton::clicked, btnConfirmar, confirmar);
    QObject::connect(btnCancelar, &QPushButton::clicked, btnCancelar, [&] { d.reject(); });
    QObject::connect(btnConsultar, &QPushButton::clicked, btnConsultar, [&] {
        if (!btnConsultar->isEnabled())
            return;
        const int c = TelasCliente::ConsultarPorNome();
        if (c > 0) {
            // A repeated Enter may have made the field read-only, so it is opened again for the
            // new code, which is then checked as if typed.
            edCodigo->setReadOnly(false);
            edCodigo->setText(QString::number(c));
            enter();
        } else {
            edCodigo->setFocus();
        }
    });
    QObject::connect(btnIncluir, &QPushButton::clicked, btnIncluir, [&] {
        if (!btnIncluir->isEnabled())
            return;
        // Disabled during the registration and left so after a success, so one dialog registers at
        // most one customer; a failure enables it again.
        btnIncluir->setEnabled(false);
        int codigo = 0;
        QString nome;
        if (regras.IncluirCliente(TipoVenda, codigo, nome)) {
            edCodigo->setReadOnly(false);
            edCodigo->setText(QString::number(codigo));
            edNome->setText(nome);
            enter();
            return;
        }
        btnIncluir->setEnabled(true);
        limparFiguras();
        edCodigo->setFocus();
    });
    // Enter checks the code while its field is editable and has the focus, and otherwise confirms
    // if the button is enabled. An empty code does nothing.
    d.aoConfirmar = [&] {
        if (edCodigo->hasFocus() && !edCodigo->isReadOnly()) {
            if (!edCodigo->text().trimmed().isEmpty())
                enter();
        } else if (btnConfirmar->isEnabled()) {
            confirmar();
        }
    };
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F2) {
            btnConsultar->click();
            return true;
        }
        if (key == Qt::Key_F3) {
            btnIncluir->click();
            return true;
        }
        return DialogoVenda::soDigitos(edCodigo)(key, texto);
    };

    limparFiguras();
    btnConfirmar->setEnabled(false);
    btnConsultar->setEnabled(!regras.clienteFixo());
    btnIncluir->setEnabled(regras.incluirNaAbertura() && !regras.clienteFixo());
    if (CLI_CODIGO > 0 && !CLI_NOME.isEmpty()) {
        edCodigo->setText(QString::number(CLI_CODIGO));
        edNome->setText(CLI_NOME);
    }
    edCodigo->setFocus();
    // Queued, so the check runs once the event loop is going and the dialog can show the result
    // and move the focus.
    if (regras.enterAoAbrir())
        QMetaObject::invokeMethod(&d, enter, Qt::QueuedConnection);
    // An accept that did not come through Sim counts as a cancel.
    if (d.execSobreFundo() != QDialog::Accepted || !aceito)
        return false;
    // Taken from the rules and not from the field, so code and name come from the same source.
    CLI_CODIGO = regras.CLI_CODIGO();
    CLI_NOME = regras.CLI_NOME();
    bFecharCtaCliente = regras.bFecharCtaCliente();
    return true;
}
