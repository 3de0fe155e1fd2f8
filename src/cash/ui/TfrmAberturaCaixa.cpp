#include "cash/ui/TfrmAberturaCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/Currency.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_date.h"
#include "shell/kit/ShellHooks.h"
#include "shell/kit/Barras.h"
#include "shell/kit/TfrmPesquisar.h"
#include "core/TMDCore.h"
#include "sale/model/TMD.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmAberturaCaixa::TfrmAberturaCaixa(std::unique_ptr<AberturaCaixa> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    setWindowTitle(QStringLiteral("ABERTURA DE CAIXA"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(titulo, false, QStringLiteral("ABERTURA DE CAIXA"), false);
    layout->addWidget(titulo);
    auto *form = new QFormLayout;
    cedPDV = new QLineEdit(this);
    cedPDV->setObjectName(QStringLiteral("cedPDV"));
    cedPDV->setMaxLength(2);
    cedPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), cedPDV));
    auto *linhaPdv = new QHBoxLayout;
    linhaPdv->addWidget(cedPDV);
    auto *btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmAberturaCaixa::consultarPDV);
    linhaPdv->addWidget(btnConsultar);
    form->addRow(QStringLiteral("PDV:"), linhaPdv);
    dedData = new QLineEdit(this);
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    dedData->setReadOnly(true);
    form->addRow(QStringLiteral("Data:"), dedData);
    pnlAbertura = new QLabel(this);
    form->addRow(QStringLiteral("Abertura:"), pnlAbertura);
    pnlHora = new QLabel(this);
    form->addRow(QStringLiteral("Hora:"), pnlHora);
    ccyFundoInicial = new QLineEdit(this);
    ccyFundoInicial->setObjectName(QStringLiteral("ccyFundoInicial"));
    ccyFundoInicial->setMaxLength(7);
    ccyFundoInicial->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]{0,7}")), ccyFundoInicial));
    form->addRow(QStringLiteral("Fundo inicial de troco"), ccyFundoInicial);
    pnlGerente = new QLabel(this);
    form->addRow(QStringLiteral("Gerente:"), pnlGerente);
    cbxOperador = new QComboBox(this);
    cbxOperador->setObjectName(QStringLiteral("cbxOperador"));
    form->addRow(QStringLiteral("Operador:"), cbxOperador);
    layout->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btConfirma = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    btConfirma->setEnabled(false);
    btFechar = new QPushButton(QStringLiteral("&Sair [ESC]"), this);
    botoes->addWidget(btConfirma);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    layout->addStretch(1);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);

    connect(btConfirma, &QPushButton::clicked, this, &TfrmAberturaCaixa::btConfirmaClick);
    connect(btFechar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(cedPDV, &QLineEdit::returnPressed, this, [this] { dedData->setFocus(); });
    cedPDV->installEventFilter(this);
    cbxOperador->installEventFilter(this);
    mostrar();
}

TfrmAberturaCaixa::~TfrmAberturaCaixa() = default;

void TfrmAberturaCaixa::mostrar()
{
    AberturaCaixa &r = *m_regras;
    cedPDV->setText(r.cedPDV);
    dedData->setText(r.dedData.toString(QStringLiteral("dd/MM/yyyy")));
    dedData->setReadOnly(!r.dataEditavel);
    pnlAbertura->setText(r.pnlAbertura);
    pnlHora->setText(r.pnlHora);
    pnlGerente->setText(r.pnlGerente);
    ccyFundoInicial->setReadOnly(!r.fundoEditavel);
    ccyFundoInicial->setText(r.ccyFundoInicial.isZero() ? QString() : r.ccyFundoInicial.format(QStringLiteral("0.00")));
    if (cbxOperador->count() != r.cbxOperador.size()) {
        cbxOperador->clear();
        cbxOperador->addItems(r.cbxOperador);
    }
    cbxOperador->setCurrentIndex(r.operadorIndice);
    cbxOperador->setEnabled(r.fundoEditavel);
    btConfirma->setEnabled(r.btConfirmaHabilitado);
}

bool TfrmAberturaCaixa::lerCampos()
{
    AberturaCaixa &r = *m_regras;
    r.cedPDV = cedPDV->text();
    if (r.dataEditavel)
        r.dedData = Untfuncoes::TextoParaData(dedData->text());
    // An empty fund is none; anything else must read as an amount ("150", "200,50").
    const QString texto = ccyFundoInicial->text().trimmed();
    bool ok = texto.isEmpty();
    const Currency fundo = ok ? Currency() : Currency::fromString(texto, &ok);
    r.ccyFundoInicial = ok && !fundo.isNegative() ? fundo : Currency();
    r.operadorIndice = cbxOperador->currentIndex();
    return ok;
}

void TfrmAberturaCaixa::validarTerminal()
{
    lerCampos();
    if (!m_regras->ValidarTerminal()) {
        mostrar();
        cedPDV->setFocus();
        cedPDV->selectAll();
        return;
    }
    mostrar();
}

// The store's terminals in the search dialog; a choice goes into the terminal field and is
// checked as when the operator leaves it.
void TfrmAberturaCaixa::consultarPDV()
{
    TMD &m = *MD;
    QVector<TChave> chave{{QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição PDV"), {}, false},
                                   {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código PDV"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", m.iLojaPadrao}})) {
        cedPDV->setFocus();
        return;
    }
    cedPDV->setText(chave.front().Valor.rightJustified(2, QLatin1Char('0')));
    validarTerminal();
    if (btConfirma->isEnabled())
        ccyFundoInicial->setFocus();
}

void TfrmAberturaCaixa::btConfirmaClick()
{
    if (!btConfirma->isEnabled())
        return;
    if (!lerCampos()) {
        // Refused as the rules refuse an amount out of range; what was typed stays to be mended.
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Valor de \"Fundo inicial de troco\" inválido"));
        ccyFundoInicial->setFocus();
        ccyFundoInicial->selectAll();
        return;
    }
    if (m_regras->Confirmar()) {
        done(m_regras->aberturaDestePDV ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    mostrar();
}

bool TfrmAberturaCaixa::eventFilter(QObject *o, QEvent *e)
{
    if (o == cedPDV && e->type() == QEvent::FocusIn) {
        btConfirma->setEnabled(false);
        m_regras->btConfirmaHabilitado = false;
    } else if (o == cedPDV && e->type() == QEvent::FocusOut && !btFechar->hasFocus()) {
        validarTerminal();
    } else if (o == cbxOperador && e->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return && btConfirma->isEnabled()) {
        btConfirma->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmAberturaCaixa::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: consultarPDV(); return;
    case Qt::Key_F5: btConfirmaClick(); return;
    case Qt::Key_Escape:
        if (btFechar->hasFocus())
            cedPDV->clear();
        done(QDialog::Rejected);
        return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmAberturaCaixa::ExibirForm()
{
    auto regras = std::make_unique<AberturaCaixa>();
    if (!regras->Entrar())
        return false;
    regras->ValidarTerminal();
    TfrmAberturaCaixa frm(std::move(regras));
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    // This terminal's cash register is open now: the module takes its day and opening number,
    // which the title bars show.
    TMDCaixa::instancia().CaixaAberto();
    return true;
}
