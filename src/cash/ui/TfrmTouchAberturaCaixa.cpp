#include "cash/ui/TfrmTouchAberturaCaixa.h"
#include "kit/CampoValor.h"

#include "cash/AberturaCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_caixa.h"
#include "cash/ui/TelaCaixa.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

QPushButton *botao(QWidget *pai, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setMinimumSize(160, 56);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TfrmTouchAberturaCaixa::TfrmTouchAberturaCaixa(std::unique_ptr<AberturaCaixa> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    setStyleSheet(MendroInterface->folhaEstilo()
                  + QStringLiteral("#pnlFicha { background: white; border: 1px solid #c3cfdc; border-radius: 10px; }"
                                   "QLabel { background: transparent; }"
                                   "QLabel[etapa=\"feita\"] { background: #2e9d4f; color: white; border-radius: 6px; padding: 8px; }"
                                   "QLabel[etapa=\"atual\"] { background: #1f5fa8; color: white; border-radius: 6px; padding: 8px; }"
                                   "QLabel[etapa=\"falta\"] { background: #b9c3ce; color: white; border-radius: 6px; padding: 8px; }"
                                   "#lblResumo { background: #eef2f7; border: 1px solid #c9d5e2; border-radius: 8px; padding: 12px; }"));
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchAberturaCaixa"), QStringLiteral("Abertura de caixa"),
                                               QStringLiteral("ABERTURA DE CAIXA"));
    QFont f(TInterface::familiaFonte());
    f.setPointSize(13);
    setFont(f);

    // The progress strip.
    auto *faixa = new QHBoxLayout;
    faixa->setContentsMargins(24, 14, 24, 0);
    for (const char *t : {"PDV", "Data Abertura", "Fundo Inicial", "Operador", "Confirmação"}) {
        auto *l = new QLabel(QString::fromUtf8(t), this);
        l->setAlignment(Qt::AlignCenter);
        m_etapas << l;
        faixa->addWidget(l, 1);
    }
    layout->addLayout(faixa);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 18, 24, 18);
    centro->setSpacing(20);
    centro->addStretch(1);
    auto *ficha = new QFrame(this);
    ficha->setObjectName(QStringLiteral("pnlFicha"));
    auto *v = new QVBoxLayout(ficha);
    v->setContentsMargins(28, 22, 28, 22);
    paginas = new QStackedWidget(ficha);
    v->addWidget(paginas);
    centro->addWidget(ficha, 0, Qt::AlignVCenter);
    auto *teclado = new PainelTeclado(PainelTeclado::Tipo::Numerico, this, true);
    teclado->setObjectName(QStringLiteral("pnlTeclado"));
    centro->addWidget(teclado, 0, Qt::AlignVCenter);
    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setMinimumWidth(240);
    centro->addWidget(lblResumo, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    auto pagina = [&](const QString &titulo, QWidget *campo, const QString &voltar) {
        auto *p = new QWidget(paginas);
        auto *pv = new QVBoxLayout(p);
        pv->addWidget(Untfuncoes::CriarRotulo(p, titulo, 16, true, MendroInterface->corEscura));
        pv->addWidget(campo);
        auto *b = new QHBoxLayout;
        auto *ok = botao(p, QStringLiteral("Confirmar"));
        DialogoMendro::estiloBotaoPrincipal(ok);
        auto *sair = botao(p, voltar);
        b->addWidget(ok);
        b->addWidget(sair);
        pv->addLayout(b);
        connect(ok, &QPushButton::clicked, this, &TfrmTouchAberturaCaixa::ConfirmarPasso);
        connect(sair, &QPushButton::clicked, this, &TfrmTouchAberturaCaixa::Voltar);
        paginas->addWidget(p);
        return ok;
    };
    cedPDV = new QLineEdit(this);
    cedPDV->setObjectName(QStringLiteral("cedPDV"));
    cedPDV->setMaxLength(14);
    cedPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,14}")), cedPDV));
    pagina(QStringLiteral("Selecione o PDV:"), cedPDV, QStringLiteral("Sair"));
    edData = new QLineEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setInputMask(QStringLiteral("99/99/9999"));
    pagina(QStringLiteral("Digite a data de abertura:"), edData, QStringLiteral("Cancelar"));
    ccyFundoInicial = new QLineEdit(this);
    ccyFundoInicial->setObjectName(QStringLiteral("ccyFundoInicial"));
    ccyFundoInicial->setMaxLength(7);
    ccyFundoInicial->setAlignment(Qt::AlignRight);
    // A comma once and never first, two decimals at most, no digit after a lone "0".
    // The kit's value field (a point typed is the comma) with the fund's own pattern: no leading
    // zero nor leading comma.
    Untfuncoes::CampoValor(ccyFundoInicial, Untfuncoes::FormatoValor{2, 6, false, false});
    ccyFundoInicial->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(0|[1-9]\\d{0,5})(,\\d{0,2})?|")), ccyFundoInicial));
    pagina(QStringLiteral("Digite o fundo inicial de troco:"), ccyFundoInicial, QStringLiteral("Voltar"));
    dbcgUsuario = new QListView(this);
    dbcgUsuario->setObjectName(QStringLiteral("dbcgUsuario"));
    dbcgUsuario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbcgUsuario->setMinimumHeight(220);
    m_operadores = new QStringListModel(m_regras->cbxOperador, this);
    dbcgUsuario->setModel(m_operadores);
    connect(dbcgUsuario, &QListView::clicked, this, [this] { ConfirmarPasso(); });
    pagina(QStringLiteral("Selecione o operador:"), dbcgUsuario, QStringLiteral("Voltar"));
    lblConfirmacao = new QLabel(this);
    lblConfirmacao->setObjectName(QStringLiteral("lblConfirmacao"));
    btConfirma = pagina(QStringLiteral("Confirma a abertura do caixa com os dados abaixo?"), lblConfirmacao, QStringLiteral("Voltar"));
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    for (QLineEdit *e : {cedPDV, edData, ccyFundoInicial})
        e->setMinimumWidth(320);

    cedPDV->setText(m_regras->cedPDV);
    Mostrar(pPDV);
}

// Entering the terminal field (step 1, where it is the only field) starts the choice again: the
// summaries, the date and the fund shown are emptied and "Confirmar" of the last step is off until
// a terminal passes its check (which fills them in again).
void TfrmTouchAberturaCaixa::limparEscolha()
{
    m_regras->btConfirmaHabilitado = false;
    lblResumo->clear();
    lblConfirmacao->clear();
    edData->clear();
    ccyFundoInicial->clear();
}

TfrmTouchAberturaCaixa::~TfrmTouchAberturaCaixa() = default;

TfrmTouchAberturaCaixa::Passo TfrmTouchAberturaCaixa::passo() const
{
    return Passo(paginas->currentIndex());
}

void TfrmTouchAberturaCaixa::Mostrar(Passo p)
{
    for (int i = 0; i < paginas->count(); ++i)
        paginas->widget(i)->setSizePolicy(i == p ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                          i == p ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    paginas->setCurrentIndex(p);
    for (int i = 0; i < m_etapas.size(); ++i) {
        m_etapas[i]->setProperty("etapa", i < p ? "feita" : i == p ? "atual" : "falta");
        m_etapas[i]->style()->unpolish(m_etapas[i]);
        m_etapas[i]->style()->polish(m_etapas[i]);
    }
    edData->setReadOnly(!m_regras->dataEditavel);
    atualizarResumo();
    if (p == pPDV)
        limparEscolha();
    lblResumo->setVisible(p == pData || p == pFundo || p == pOperador);
    if (p == pPDV)
        cedPDV->setFocus();
    else if (p == pData)
        edData->setFocus();
    else if (p == pFundo)
        ccyFundoInicial->setFocus();
    else if (p == pOperador) {
        dbcgUsuario->setFocus();
        if (!dbcgUsuario->currentIndex().isValid() && m_operadores->rowCount() > 0)
            dbcgUsuario->setCurrentIndex(m_operadores->index(std::max(0, m_regras->operadorIndice)));
    }
    if (QLineEdit *e = qobject_cast<QLineEdit *>(focusWidget()))
        e->selectAll();
    btConfirma->setEnabled(m_regras->btConfirmaHabilitado);
}

void TfrmTouchAberturaCaixa::atualizarResumo()
{
    AberturaCaixa &r = *m_regras;
    const QString resumo = QStringLiteral("PDV: %1\nData: %2\nAbertura: %3\nFundo inicial: %4")
                               .arg(r.cedPDV, r.dedData.toString(QStringLiteral("dd/MM/yyyy")), r.pnlAbertura,
                                    r.ccyFundoInicial.format(QStringLiteral("########0.00")));
    lblResumo->setText(resumo);
    lblConfirmacao->setText(QStringLiteral("PDV: %1\nData: %2\nHora: %3\nAbertura: %4\nGerente: %5\nOperador: %6\nFundo inicial: %7")
                                .arg(r.cedPDV, r.dedData.toString(QStringLiteral("dd/MM/yyyy")), r.pnlHora, r.pnlAbertura,
                                     r.pnlGerente, r.cbxOperador.value(r.operadorIndice),
                                     r.ccyFundoInicial.format(QStringLiteral("########0.00"))));
}

void TfrmTouchAberturaCaixa::ConfirmarPasso()
{
    AberturaCaixa &r = *m_regras;
    TMDCore &md = ModuloAtual();
    switch (passo()) {
    case pPDV: {
        const QString t = cedPDV->text().trimmed();
        if (t.isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Informe o PDV."));
            return;
        }
        r.cedPDV = t;
        // "PDV inválido." and an unregistered terminal come before the limit of 99.
        if (!r.ValidarTerminal(99)) {
            // An open opening that was not reduced is shown, without confirmation.
            if (!r.pnlAbertura.isEmpty() && r.cedPDV.isEmpty()) {
                cedPDV->clear();
                Mostrar(pAbertura);
            } else {
                Mostrar(pPDV);
            }
            return;
        }
        edData->setText(r.dedData.toString(QStringLiteral("dd/MM/yyyy")));
        Mostrar(MDConfigFiscal(md).gb_Sincronismo || !r.dataEditavel ? pFundo : pData);
        return;
    }
    case pData: {
        const QDate d = Untfuncoes::TextoParaData(edData->text());
        if (!d.isValid()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data inválida."));
            return;
        }
        // The date rules are checked here, so a refused date keeps the operator on this step.
        if (!Untfuncoes::ValidaDataCaixa(r.cedPDV.toInt(), r.bPrimeiraAbertura, r.bExisteDuasDatasAbertas, d, r.dData1, r.dData2))
            return;
        r.dedData = d;
        Mostrar(pFundo);
        return;
    }
    case pFundo: {
        bool ok = false;
        const Currency v = Untfuncoes::LerTextoValor(ccyFundoInicial->text(), &ok);
        if (!ok || v >= Currency(1000000)) {
            Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Valor de \"fundo inicial de troco\" inválido."));
            return;
        }
        r.ccyFundoInicial = v.isNegative() ? Currency() : v;
        Mostrar(pOperador);
        return;
    }
    case pOperador:
        r.operadorIndice = dbcgUsuario->currentIndex().row();
        if (r.operadorIndice < 0) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione o Operador"));
            return;
        }
        Mostrar(pAbertura);
        return;
    case pAbertura:
        if (!btConfirma->isEnabled())
            return;
        if (r.Confirmar([this] { hide(); })) {
            done(r.aberturaDestePDV ? QDialog::Accepted : QDialog::Rejected);
            return;
        }
        // A date the opening rules refuse now (the lock is already released) is typed again.
        Mostrar(r.dataRecusada ? pData : r.cedPDV.isEmpty() ? pPDV : pAbertura);
        return;
    }
}

void TfrmTouchAberturaCaixa::Voltar()
{
    AberturaCaixa &r = *m_regras;
    switch (passo()) {
    case pPDV: reject(); return;
    case pData: Mostrar(pPDV); return;
    case pFundo: Mostrar(r.dataEditavel && !MDConfigFiscal->gb_Sincronismo ? pData : pPDV); return;
    case pOperador: Mostrar(pFundo); return;
    case pAbertura: Mostrar(btConfirma->isEnabled() ? pOperador : pPDV); return;
    }
}

void TfrmTouchAberturaCaixa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ConfirmarPasso();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Voltar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmTouchAberturaCaixa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), MendroInterface->ImageMainCad(size()));
}

bool TfrmTouchAberturaCaixa::ExibirForm()
{
    auto regras = std::make_unique<AberturaCaixa>();
    regras->touch = true;
    if (!regras->Entrar())
        return false;
    TfrmTouchAberturaCaixa frm(std::move(regras));
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    TMDCaixa::instancia().CaixaAberto();
    return true;
}
