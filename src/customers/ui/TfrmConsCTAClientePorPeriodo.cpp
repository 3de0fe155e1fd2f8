/*
 * Shows or prints the account statement of one customer, or of all when the code is blank, between
 * two dates. Exibirform checks the user's access level and runs one modal dialog, whose event
 * filter leads Enter from the code to the first date, the last date and then the query. The fields
 * become search criteria, ExtratoPeriodo turns these into text lines, and the criteria of the
 * statement on show are kept for the printer. Opened with a customer and an account, the dialog
 * runs its query while still being constructed.
 */
#include "customers/ui/TfrmConsCTAClientePorPeriodo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/ExtratoPeriodo.h"
#include "customers/ui/TelaExtrato.h"
#include "sale/model/TelasCliente.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class TelaExtratoPeriodo : public TelaExtrato
{
public:
    // Settled mode needs both numbers above 0. With customer 7 and account 0 the dialog is an
    // ordinary period search, and the 7 is not put in the code field.
    TelaExtratoPeriodo(int cliente, int conta)
        : TelaExtrato(QStringLiteral("Consulta Conta Cliente POR PERÍODO"), QStringLiteral("Consulta Conta Cliente - Por Período"),
                      QStringLiteral("frmConsCTAClientePorPeriodo"), QStringLiteral("Fechar [ESC]")),
          m_cliente(cliente), m_conta(conta), m_quitada(cliente > 0 && conta > 0)
    {
        // The date pointers have no initialiser, so both fields must be created before the filters
        // and the setText calls below use them.
        mkeDataInicial = campoData("mkeDataInicial", QStringLiteral("Data"), 3);
        mkeDataFinal = campoData("mkeDataFinal", QStringLiteral("Até"), 4);
        montarLista();

        QObject::connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
        QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        // Enter on the code is swallowed by eventFilter, so the name is looked up when the move to
        // the first date takes the focus away.
        QObject::connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { nomeCliente(); });
        edtCodigo->installEventFilter(this);
        mkeDataInicial->installEventFilter(this);
        mkeDataFinal->installEventFilter(this);
        lstResultado->installEventFilter(this);
        // Both dates start on the cash date, which makes the proposed range a single day.
        const QString hoje = MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        mkeDataInicial->setText(hoje);
        mkeDataFinal->setText(hoje);
        limparExtrato();
        // The query runs before exec, so the statement is already there when the window appears.
        // An empty or failed query does not stop the window from opening.
        if (m_quitada) {
            edtCodigo->setText(QString::number(m_cliente));
            btConsCli->hide();
            nomeCliente();
            consultar();
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The event still goes on to the base filter below, so the field takes the focus as usual.
        if (e->type() == QEvent::FocusIn && o == edtCodigo)
            limparExtrato();
        if (e->type() != QEvent::KeyPress)
            return TelaExtrato::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Returning true consumes the key; otherwise Enter would also reach the field and the
        // dialog's own handling.
        if (o == edtCodigo && enter) {
            focarData(mkeDataInicial);
            return true;
        }
        if (o == mkeDataInicial && enter) {
            focarData(mkeDataFinal);
            return true;
        }
        if (o == mkeDataFinal && enter) {
            consultar();
            return true;
        }
        // Escape goes one step back: list to last date, either date to the code, code to closing.
        // In settled mode there is nothing to go back to, so the list closes the dialog at once.
        if (k == Qt::Key_Escape) {
            if (o == lstResultado) {
                if (m_quitada)
                    reject();
                else
                    mkeDataFinal->setFocus();
                return true;
            }
            if (o == mkeDataInicial || o == mkeDataFinal) {
                edtCodigo->setFocus();
                return true;
            }
            if (o == edtCodigo) {
                reject();
                return true;
            }
        }
        return TelaExtrato::eventFilter(o, e);
    }

private:
    // A date is typed from its first position.
    static void focarData(QLineEdit *e)
    {
        e->setFocus();
        e->setCursorPosition(0);
    }
    void nomeCliente()
    {
        const QString codigo = edtCodigo->text().trimmed();
        if (codigo.isEmpty()) {
            edtNome->setText(QStringLiteral("TODOS"));
            return;
        }
        // Two failures are told apart: no value ends the method silently, an empty name means that
        // the code is not registered.
        const std::optional<QString> nome = nomeDigitado();
        if (!nome)
            return;
        if (nome->isEmpty())
            Avisos::aviso(QStringLiteral("Cliente não cadastrado."));
        else
            edtNome->setText(*nome);
    }
    void consultarCliente()
    {
        const int codigo = TelasCliente::ConsultarPorNome();
        if (codigo <= 0) {
            edtCodigo->setFocus();
            limparExtrato();
            return;
        }
        edtCodigo->setText(QString::number(codigo));
        nomeCliente();
        focarData(mkeDataInicial);
    }
    // Fills c from the fields. On false the user has been warned and the focus is on the field to
    // correct.
    bool criterios(ExtratoPeriodo::Criterios &c)
    {
        c.CLI_CODIGO = edtCodigo->text().trimmed().toInt();
        c.VCL_CONTROLE = m_quitada ? m_conta : 0;
        // The dates are not read in settled mode, so their contents cannot limit or block the
        // search.
        if (m_quitada)
            return true;
        // Looking for a digit rather than for empty text makes a field that holds just its slashes
        // count as not filled in.
        if (!mkeDataInicial->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            Avisos::aviso(QStringLiteral("Digite uma data para consulta."));
            mkeDataInicial->setFocus();
            return false;
        }
        c.inicio = QDate::fromString(mkeDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
        if (!c.inicio.isValid()) {
            Avisos::aviso(QStringLiteral("Data inicial inválida."));
            mkeDataInicial->setFocus();
            return false;
        }
        c.fim = QDate::fromString(mkeDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
        if (!c.fim.isValid()) {
            Avisos::aviso(QStringLiteral("Data final inválida."));
            mkeDataFinal->setFocus();
            return false;
        }
        return true;
    }
    void consultar()
    {
        ExtratoPeriodo::Criterios c;
        if (!criterios(c))
            return;
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        const std::optional<QStringList> linhas = ExtratoPeriodo(c).Linhas(48);
        // This call comes before the tests on the result, so it also runs when the query failed or
        // found nothing.
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!linhas)
            return;
        if (linhas->isEmpty()) {
            Avisos::aviso(edtCodigo->text().trimmed().isEmpty() ? QStringLiteral("Não há Cliente com pendência neste dia.")
                                                                 : QStringLiteral("Cliente sem pendência neste dia."));
            edtCodigo->setFocus();
            limparExtrato();
            return;
        }
        // Stored only once there is something to show, so that imprimir prints the statement on
        // screen even if the fields were edited afterwards.
        m_criterios = c;
        QStringList texto{QString()}; // the statement begins with an empty line
        texto << *linhas;
        mostrar(texto);
    }
    void imprimir()
    {
        if (confirmarImpressao())
            (void)ExtratoPeriodo(m_criterios).Imprimir(); // a refusal was told by the printing
    }

    int m_cliente, m_conta;
    bool m_quitada;
    ExtratoPeriodo::Criterios m_criterios;
    QLineEdit *mkeDataInicial, *mkeDataFinal;
};

} // namespace

void TfrmConsCTAClientePorPeriodo::Exibirform(int CLI_CODIGO, int VCL_CONTROLE)
{
    // The check must precede the dialog's construction, because in settled mode the constructor
    // already queries the account.
    const int nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME,
                                                 QStringLiteral("frmConsCTAClientePorPeriodo"));
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoPeriodo t(CLI_CODIGO, VCL_CONTROLE);
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    t.exec();
}
