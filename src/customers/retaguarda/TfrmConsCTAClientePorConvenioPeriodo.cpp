/*
 * Shows an agreement statement for a period and prints it. The focus drives the screen: entering
 * the code field resets it, leaving the field looks up the name, and Enter leads through the two
 * dates to the query. Consultar checks the input, keeps the rows found in m_linhas and lists them;
 * Imprimir lays out those same rows again for the printer, so a query must have come first. The
 * search button is enabled or disabled along the way to show whether an agreement is already
 * chosen.
 */
#include "customers/retaguarda/TfrmConsCTAClientePorConvenioPeriodo.h"

#include "printing/tImpressora.h"

#include "customers/retaguarda/CamposData.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "customers/Convenios.h"
#include "customers/ImpressaoExtrato.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>


TfrmConsCTAClientePorConvenioPeriodo::TfrmConsCTAClientePorConvenioPeriodo()
    : TelaExtrato(QStringLiteral("CONSULTA CONVÊNIO POR PERÍODO"), QStringLiteral("Convênio - Por período por data e cliente"),
                  QStringLiteral("frmConsCTAClientePorConvenioPeriodo"), QStringLiteral("Fechar [ESC]"))
{
    // The shared frame's label is matched by its exact text, so this depends on the frame's
    // wording.
    for (QLabel *l : corpo()->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Cliente"))
            l->setText(QStringLiteral("Convênio"));
    btConsCli->setText(QStringLiteral("Consultar Convênio [F2]"));
    mkeDataInicial = campoData("mkeDataInicial", QStringLiteral("Período"), 3);
    mkeDataFinal = campoData("mkeDataFinal", QStringLiteral("Até"), 4);
    montarLista();
    connect(btConsCli, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        // The button is disabled once a registered code is in place, and the search stays closed
        // until limpar enables it again.
        if (!btConsCli->isEnabled() || !TfrmConsConvenio::ExibirForm(codigo) || codigo < 1)
            return;
        // The code is filled without giving it the focus, so eventFilter does not clear it.
        // sairCodigo is called directly because the focus may be on the button, and then no
        // FocusOut comes from the code.
        edtCodigo->setText(QString::number(codigo));
        sairCodigo();
        mkeDataInicial->setFocus();
    });
    connect(btImprimir, &QPushButton::clicked, this, [this] { (void)Imprimir(); });
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(mkeDataInicial), static_cast<QWidget *>(mkeDataFinal),
                       static_cast<QWidget *>(lstResultado)})
        w->installEventFilter(this);
    limpar();
}

void TfrmConsCTAClientePorConvenioPeriodo::Exibirform()
{
    if (Untfuncoes::FiltrarUsuario(MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, QStringLiteral("frmConsCTAClientePorConvenioPeriodo"), true) == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TfrmConsCTAClientePorConvenioPeriodo tela;
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    tela.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    tela.exec();
}

// The dates stay as typed, so another agreement can be queried for the same period.
void TfrmConsCTAClientePorConvenioPeriodo::limpar()
{
    lstResultado->clear();
    edtNome->setText(QStringLiteral("TODOS"));
    btImprimir->setEnabled(false);
    btConsCli->setEnabled(true);
}

QString TfrmConsCTAClientePorConvenioPeriodo::nomeConvenio(int codigo) const
{
    return Convenios::Nome(codigo).value_or(QString());
}

// Also runs when another window takes the keyboard from the code field. An unknown code does not
// hold the user here: the name field says so, the search button stays as it was, and Consultar
// refuses the code later.
void TfrmConsCTAClientePorConvenioPeriodo::sairCodigo()
{
    if (edtCodigo->text().isEmpty()) {
        edtNome->setText(QStringLiteral("TODOS"));
        return;
    }
    const std::optional<QString> nome = Convenios::Nome(edtCodigo->text().toInt());
    if (nome) {
        edtNome->setText(*nome);
        btConsCli->setEnabled(false);
    } else {
        edtNome->setText(QStringLiteral("Convênio não cadastrado."));
    }
}

bool TfrmConsCTAClientePorConvenioPeriodo::Consultar()
{
    // For the checks made while the wait message is up: it takes that message down before warning,
    // then moves to the field at fault. It returns false so a check can return its result
    // directly.
    auto recusar = [](QLineEdit *e, const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
        Untfuncoes::Mensagem(kAtencao, texto);
        e->setFocus();
        return false;
    };
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    const QDate de = CamposData::ler(mkeDataInicial), ate = CamposData::ler(mkeDataFinal);
    if (!de.isValid())
        return recusar(mkeDataInicial, QStringLiteral("Data inicial inválida."));
    if (!ate.isValid())
        return recusar(mkeDataFinal, QStringLiteral("Data final inválida."));
    // A single day is a valid period: 10 May to 10 May passes, 10 May to 9 May is refused.
    if (de > ate)
        return recusar(mkeDataFinal, QStringLiteral("Data Final deve ser maior ou igual a Data Inicial."));
    const int cnv = edtCodigo->text().toInt();
    if (!edtCodigo->text().isEmpty() && !Convenios::Nome(cnv)) {
        edtNome->clear();
        recusar(edtCodigo, QStringLiteral("Convênio não cadastrado."));
        // Moving the focus into the code already resets the screen through eventFilter, but no
        // FocusIn comes if the code had the focus all along, hence this call.
        limpar();
        return false;
    }
    const auto linhas = ExtratoConvenioPeriodo::Consultar(cnv, de, ate);
    // Taken down before the result is examined, so none of the outcomes below leaves it standing.
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    // After a failed read the list and m_linhas keep what they held.
    if (!linhas)
        return false;
    if (linhas->empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem pendências por convênio."));
        limpar();
        // Coming from another field, this also empties the code through eventFilter.
        edtCodigo->setFocus();
        return false;
    }
    // Kept so that Imprimir can work without a second query.
    m_linhas = *linhas;
    lstResultado->clear();
    lstResultado->addItems(ExtratoConvenioPeriodo::Relatorio(m_linhas, de, ate, 48, QDateTime::currentDateTime(),
                                                             [this](int c) { return nomeConvenio(c); }));
    btImprimir->setEnabled(true);
    // With the focus in the list, the next Esc goes back to the code instead of closing the
    // screen.
    lstResultado->setFocus();
    return true;
}

bool TfrmConsCTAClientePorConvenioPeriodo::Imprimir()
{
    if (!confirmarImpressao())
        return false;
    const QDate de = CamposData::ler(mkeDataInicial), ate = CamposData::ler(mkeDataFinal);
    // The store's header before the report on a non-thermal printer, after it on a thermal one; at
    // 40 columns the report starts by ending an expanded print left over.
    return ImpressaoExtrato::Imprimir(
        56,
        [&](int largura, const tImpressora &imp) -> std::optional<QStringList> {
            // The lines on the screen are laid out for 48 columns and cannot be reused, as the
            // width here comes from the print. The time in the report is that of printing.
            std::optional<QStringList> l = ExtratoConvenioPeriodo::Relatorio(m_linhas, de, ate, largura, QDateTime::currentDateTime(),
                                                                             [this](int c) { return nomeConvenio(c); });
            if (l && largura == 40)
                l->prepend(imp.DExpandido);
            return l;
        },
        ImpressaoExtrato::Forma{.cabecalhoAntesNaoTermica = true});
}

void TfrmConsCTAClientePorConvenioPeriodo::keyPressEvent(QKeyEvent *e)
{
    // A plain F2 is dropped unless the focus is in the code field; in a date field, for example,
    // it does nothing. F2 with Shift, Ctrl or Alt goes on to the frame like the other keys.
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        && focusWidget() != edtCodigo)
        return;
    TelaExtrato::keyPressEvent(e);
}

bool TfrmConsCTAClientePorConvenioPeriodo::eventFilter(QObject *o, QEvent *e)
{
    // Entering the code field starts the screen over, Esc from the list included; the window
    // getting the keyboard back (a box or the lookup closed, cancelled too) is no entering.
    if (e->type() == QEvent::FocusIn && o == edtCodigo) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            limpar();
            edtCodigo->clear();
        }
    }
    // There is no return here, because the field still has to receive its own FocusOut.
    if (e->type() == QEvent::FocusOut && o == edtCodigo)
        sairCodigo();
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Leaving the code by Enter causes the FocusOut handled above, so the name is looked up on
        // the way to the first date.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == edtCodigo)
                mkeDataInicial->setFocus();
            else if (o == mkeDataInicial)
                mkeDataFinal->setFocus();
            else if (o == mkeDataFinal)
                (void)Consultar();
            // Consumed in the three fields, so the dialog does not also press its default button;
            // in the list Enter is passed on.
            return o != lstResultado;
        }
        if (k == Qt::Key_Escape) {
            // Back in the code field, the FocusIn branch above clears the statement, and a second
            // Esc closes the screen.
            if (o == lstResultado) {
                edtCodigo->setFocus();
            } else {
                reject();
            }
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}
