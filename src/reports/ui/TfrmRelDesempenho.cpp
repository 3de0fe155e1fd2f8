/*
 * Runs the performance report from a modal screen: a store and a period go in, and the report
 * comes out either through a printer template or as text in a viewer with optional printing. The
 * chosen store is kept in the shared identity object rather than in the dialog, so cbxLojaClick
 * writes it there and btnConfirmarClick reads it back. Confirming checks the period, then that a
 * closed cash day exists, then reads all figures once and hands that one set to whichever output
 * the printer settings select. The store list must be filled before the dialog is shown, which
 * ExibirForm takes care of.
 */
#include "reports/ui/TfrmRelDesempenho.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "reports/Desempenho.h"
#include "reports/ui/TelaRelatorio.h"
#include "reports/ui/TfrmControle.h"
#include "kit/Untfuncoes_tela.h"

#include <algorithm>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Key for the printer lookup and for both ImprimirPerfil calls; they must agree, since the
// settings found under it decide which of the two outputs runs.
const int Relatorio = 32;
const int ModuloAuditoria = 56;

// Called in pairs around the slow read: true puts the notice up, false with the same text ends it.
void espera(bool mostrar)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), true, false, mostrar);
}

// What the report template of the profile receives (flags as 1 or 0).
SqlParams ParametrosModelo(const Desempenho::Dados &d, const Desempenho::Opcoes &o, int loja, const QString &textoLoja, const QDate &ini,
                           const QDate &fim)
{
    const Untfuncoes::TotaisContaCliente &a = d.conta;
    // This sum is never sent as a figure; it only decides InfVDCliente. A period whose single
    // customer-account amount is a MesaCouvert of 5.00 gives flag 1, and one with no amounts gives
    // 0.
    const Currency conta = a.BalcaoFaturamento + a.BalcaoDesconto + a.DeliveryFaturamento + a.DeliveryDesconto + a.DeliveryTxEntrega +
                           a.MesaFaturamento + a.MesaDesconto + a.MesaTxServico + a.MesaCouvert + a.MesaEstacionamento + a.CartaoFaturamento +
                           a.CartaoDesconto + a.CartaoPortaria + a.CartaoTotMesa + a.CartaoConsumacaoReal;
    // Months and years travel apart from the full dates, so a period from 28 December to 3 January
    // gives pMESINI 12 and pMESFIN 1, with different years. DIFERENCA never goes below zero:
    // manual 120 against system 100 sends 20, manual 80 against 100 sends 0. The parameter names
    // are the template's contract and must match it exactly.
    SqlParams p{{QStringLiteral("pLoj_Codigo"), QString::number(loja)},
                {QStringLiteral("pCAI_DATAINI"), ini.toString(QStringLiteral("dd/MM/yyyy"))},
                {QStringLiteral("pCAI_DATAFIN"), fim.toString(QStringLiteral("dd/MM/yyyy"))},
                {QStringLiteral("pMESINI"), QString::number(ini.month())},
                {QStringLiteral("pMESFIN"), QString::number(fim.month())},
                {QStringLiteral("pANOINI"), QString::number(ini.year())},
                {QStringLiteral("pANOFIN"), QString::number(fim.year())},
                {QStringLiteral("PLOJA"), textoLoja},
                {QStringLiteral("TOTAL"), d.sistema()},
                {QStringLiteral("TOTALMANUAL"), d.manual()},
                {QStringLiteral("TCCliente"), d.clientes},
                {QStringLiteral("CONSUMACAO"), d.CONSUMACAOREAL},
                {QStringLiteral("InfVDCliente"), int(conta > Currency())},
                {QStringLiteral("vVCBFatBruto"), a.BalcaoFaturamento},
                {QStringLiteral("vVCBDesconto"), a.BalcaoDesconto},
                {QStringLiteral("vVCDFatBruto"), a.DeliveryFaturamento},
                {QStringLiteral("vVCDDesconto"), a.DeliveryDesconto},
                {QStringLiteral("vVCDTxEntrega"), a.DeliveryTxEntrega},
                {QStringLiteral("vVCMFatBruto"), a.MesaFaturamento},
                {QStringLiteral("vVCMDesconto"), a.MesaDesconto},
                {QStringLiteral("vVCMTxServico"), a.MesaTxServico},
                {QStringLiteral("vVCMCouvert"), a.MesaCouvert},
                {QStringLiteral("vVCMEstaciona"), a.MesaEstacionamento},
                {QStringLiteral("vVCCFatBruto"), a.CartaoFaturamento},
                {QStringLiteral("vVCCDesconto"), a.CartaoDesconto},
                {QStringLiteral("vVCCPortaria"), a.CartaoPortaria},
                {QStringLiteral("vVCCTotMesa"), a.CartaoTotMesa},
                {QStringLiteral("vVCCConsumacao"), a.CartaoConsumacaoReal},
                {QStringLiteral("ExibirCustoProduto"), int(o.exibirCusto)},
                {QStringLiteral("DIFERENCA"), std::max(d.manual() - d.sistema(), Currency())},
                {QStringLiteral("MESAQTDECLIENTE"), d.QTDECLIENTE > 0 ? QString::number(d.QTDECLIENTE) : QStringLiteral("0")}};
    // Manual invoices of the four sale modes and their sums; other types are left out.
    static const char *const sufixo[] = {"Balcao", "Delivery", "Mesa", "Cartao"};
    Desempenho::NotaManual total;
    // Types run from 1 to 4 while the suffix array starts at 0, hence tipo - 1 below; a further
    // type needs both a new suffix and a higher limit.
    for (int tipo = 1; tipo <= 4; ++tipo) {
        // Declared inside the loop so that a type with no entry in d.manuais sends default values
        // instead of those of the type before it.
        Desempenho::NotaManual n;
        // The search doesn't stop at the first match, so the last entry of a type is the one
        // taken.
        for (const Desempenho::NotaManual &m : d.manuais)
            if (m.tipo == tipo)
                n = m;
        // Completes the parameter names: type 3 yields vFbManMesa, vDcManMesa and vAcManMesa.
        const QString s = QString::fromLatin1(sufixo[tipo - 1]);
        p.push_back({QStringLiteral("vFbMan") + s, n.bruto});
        p.push_back({QStringLiteral("vDcMan") + s, n.desconto});
        p.push_back({QStringLiteral("vAcMan") + s, n.acrescimo});
        total.bruto += n.bruto;
        total.desconto += n.desconto;
        total.acrescimo += n.acrescimo;
    }
    p.push_back({QStringLiteral("vFbManTotal"), total.bruto});
    p.push_back({QStringLiteral("vDcManTotal"), total.desconto});
    p.push_back({QStringLiteral("vAcManTotal"), total.acrescimo});
    return p;
}

} // namespace

// Builds the widgets and wires them, but leaves the store list empty; PopularLojas fills it and
// can refuse, which a constructor could not report.
TfrmRelDesempenho::TfrmRelDesempenho(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *v = Relatorios::MontarJanela(*this, QStringLiteral("frmRelDesempenho"), QStringLiteral("Relatório de Desempenho"), lblTitulo);
    resize(412, 178);

    pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *hl = new QHBoxLayout(pnlLoja);
    hl->addWidget(new QLabel(QStringLiteral("Loja"), pnlLoja));
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    cbxLoja->setMinimumWidth(260);
    hl->addWidget(cbxLoja, 1);
    v->addWidget(pnlLoja);

    auto *pnlCodigo = new QWidget(this);
    pnlCodigo->setObjectName(QStringLiteral("pnlCodigo"));
    auto *hp = new QHBoxLayout(pnlCodigo);
    auto *lblPeriodo = new QLabel(QStringLiteral("Período"), pnlCodigo);
    lblPeriodo->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    hp->addWidget(lblPeriodo);
    dedInicial = Relatorios::CampoData(pnlCodigo, QStringLiteral("dedInicial"));
    hp->addWidget(dedInicial);
    hp->addWidget(new QLabel(QStringLiteral("à"), pnlCodigo));
    dedFinal = Relatorios::CampoData(pnlCodigo, QStringLiteral("dedFinal"));
    hp->addWidget(dedFinal);
    hp->addStretch();
    v->addWidget(pnlCodigo, 1);

    QHBoxLayout *hb = Relatorios::Rodape(*this, v, 90);
    // The footer helper returns only the layout, so its panel is fetched here to be the parent of
    // the buttons.
    QWidget *pnlBrowser = hb->parentWidget();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F6]"), pnlBrowser);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    hb->addWidget(btnConfirmar);
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), pnlBrowser);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    hb->addWidget(btnSair);
    statusBar = Relatorios::BarraStatus(*this, v);

    // The activated signal comes only from the user's choice, not from setCurrentIndex.
    // Preselecting a store in PopularLojas therefore doesn't run cbxLojaClick, and ExibirForm
    // calls it itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    // Routes the events of these three fields through eventFilter, which colours them on focus
    // changes and handles Enter on the store list.
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedInicial), static_cast<QWidget *>(dedFinal)})
        w->installEventFilter(this);
    // This order also drives the Enter key, because keyPressEvent moves on with focusNextChild.
    setTabOrder(cbxLoja, dedInicial);
    setTabOrder(dedInicial, dedFinal);
    setTabOrder(dedFinal, btnConfirmar);
    setTabOrder(btnConfirmar, btnSair);
}

// Returns false when the store list can't be obtained, and the screen must then not be opened.
bool TfrmRelDesempenho::PopularLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, QStringLiteral("frmRelDesempenho")))
        return false;
    cbxLoja->addItems(lojas);
    // Users limited to one store see it but can't change it.
    pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void TfrmRelDesempenho::ExibirForm()
{
    // The list is filled before the backdrop is created, so a refusal returns without dimming the
    // screen.
    TfrmRelDesempenho t;
    if (!t.PopularLojas())
        return;
    // Has to be a named local: it lives until the function ends and so covers the whole modal
    // exec.
    Untfuncoes::TelaAlphaBlend fundo;
    // With a store already known, focus goes straight to the initial date.
    if (MDIdentity(ModuloAtual()).iLOJ_CODIGO > 0)
        t.cbxLojaClick();
    t.exec();
}

// Takes the store code out of the combo text and makes it the current store of the whole program,
// not just of this dialog. A text that yields no positive code changes nothing and only warns.
void TfrmRelDesempenho::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    if (loja > 0) {
        MDIdentity(ModuloAtual()).iLOJ_CODIGO = loja;
        dedInicial->setFocus();
    } else {
        Relatorios::Aviso(QStringLiteral("Selecione uma loja."));
    }
}

void TfrmRelDesempenho::btnConfirmarClick()
{
    // Both dates are filled by the check, which must pass before they are used.
    QDate ini, fim;
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, Relatorios::Aviso, ini, fim))
        return;
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    // Three outcomes: no value means the read failed, false means no closed cash day in the
    // period, true lets the report go on.
    const std::optional<bool> fechado = Desempenho::HaCaixaFechado(loja, ini, fim);
    if (!fechado)
        return; // told by the data module
    if (!*fechado) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há caixa fechado nesta data."));
        dedInicial->setFocus();
        return;
    }
    tImpressora imp;
    Untfuncoes::DadosImpressora(Relatorio, imp);
    // Read once and passed to every later step, so the figures and both renderings follow the same
    // options.
    const Desempenho::Opcoes o = Desempenho::OpcoesAtuais();
    espera(true);
    const std::optional<Desempenho::Dados> d = Desempenho::Ler(loja, ini, fim, o);
    // Ends the notice before d is tested, so it goes away on a failed read too.
    espera(false);
    if (d) {
        // A printer marked ImpWindows gets the template with its parameters; otherwise the report
        // is written as text, shown and then offered for printing.
        if (imp.ImpWindows) {
            (void)Relatorios::ImprimirPerfil(Relatorio, {}, ParametrosModelo(*d, o, loja, cbxLoja->currentText(), ini, fim), {}, false, false);
        } else {
            ArquivoImpressao F;
            F.abrirMemoria();
            // The text is produced twice from the same data: here with true for the viewer, and in
            // the print callback below with false and the printer settings handed to it. Nothing
            // is read again, so both copies carry the same figures.
            Desempenho::Escrever(F, imp, *d, o, ini, fim, true);
            const QString arquivo = Relatorios::arquivoTemporario(QStringLiteral("RELDESEMPENHO.TXT"));
            // The question is asked only if the viewer call succeeds.
            if (Relatorios::mostrarArquivo(arquivo, F.conteudo(), QStringLiteral("Relatório de Desempenho"), QStringLiteral("RelDesempenho.TXT")) &&
                Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Relatório de Desempenho?"))) {
                // Without a printer or a port for the report the operator is told why nothing came out.
                // The text goes out as a print job, so a store that runs the print manager gets it
                // there and a busy printer can be tried again.
                (void)Relatorios::ImprimirPerfil(Relatorio, {}, {},
                                                 [&](ArquivoImpressao &P, const tImpressora &p) { Desempenho::Escrever(P, p, *d, o, ini, fim, false); },
                                                 false, true, nullptr, true);
            }
            // Reached whether the report was printed, declined or not shown, so the temporary file
            // isn't left behind.
            QFile::remove(arquivo);
        }
    }
    // Runs after either output and also when printing was declined; the early returns above skip
    // it.
    Relatorios::auditar(ModuloAuditoria);
}

bool TfrmRelDesempenho::eventFilter(QObject *o, QEvent *e)
{
    // Date fields switch to the 'E' colour on entry and back to 'S' on exit; the event still goes
    // on to the base class.
    if ((o == dedInicial || o == dedFinal) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        Untfuncoes::MudaCor(static_cast<QWidget *>(o), e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
    else if (o == cbxLoja && e->type() == QEvent::FocusOut)
        Untfuncoes::MudaCor(cbxLoja, QLatin1Char('S'));
    if (o == cbxLoja && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cbxLojaClick();
            // Consumes the key. Otherwise it could reach keyPressEvent, whose focusNextChild would
            // move on from the date that cbxLojaClick has just focused.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmRelDesempenho::keyPressEvent(QKeyEvent *e)
{
    // Only Shift, Ctrl and Alt rule the shortcuts out; the keypad flag isn't tested, so Enter on
    // the keypad works as well.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_F6) {
            btnConfirmarClick();
            return;
        }
        // Enter steps to the next field instead of falling through to QDialog, which would press
        // the default button.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
    }
    // The window keys shared with other screens are tried before QDialog gets the event.
    if (Relatorios::TeclaJanela(*this, e))
        return;
    QDialog::keyPressEvent(e);
}
