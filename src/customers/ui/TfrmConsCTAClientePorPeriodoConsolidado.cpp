/*
 * Shows or prints the detailed account of a single customer over a period. Confirming the code
 * looks up the name and proposes the customer's first and last day of movement as the range; Enter
 * on the last date then validates everything again and has ExtratoDetalhado produce the lines.
 * Focus matters here: entering the code field wipes the statement and both dates, so the order of
 * focus changes and field writes has to be kept. The customer and range last queried are held in
 * members, from which printing rebuilds the statement.
 */
#include "customers/ui/TfrmConsCTAClientePorPeriodoConsolidado.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/ExtratoDetalhado.h"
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

class TelaExtratoDetalhado : public TelaExtrato
{
public:
    TelaExtratoDetalhado()
        : TelaExtrato(QStringLiteral("CONTA CLIENTE - POR PERÍODO DETALHADO"), QStringLiteral("Consulta Conta Cliente - Por Período Detalhado"),
                      QStringLiteral("frmConsCTAClientePorPeriodoConsolidado"), QStringLiteral("Fechar [ESC]"))
    {
        mkeDataInicial = campoData("mkeDataInicial", QStringLiteral("Data"), 3);
        mkeDataFinal = campoData("mkeDataFinal", QStringLiteral("Até"), 4);
        montarLista();
        // Code, list, "Data", "Até".
        setTabOrder(edtCodigo, lstResultado);
        setTabOrder(lstResultado, mkeDataInicial);
        setTabOrder(mkeDataInicial, mkeDataFinal);
        QObject::connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
        QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(mkeDataInicial), static_cast<QWidget *>(mkeDataFinal),
                           static_cast<QWidget *>(lstResultado)})
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The dates belong to the customer that was confirmed, so going back to the code drops
        // them too. Any code that focuses this field and wants dates in place must write them
        // afterwards.
        if (e->type() == QEvent::FocusIn && o == edtCodigo) {
            limparExtrato();
            mkeDataInicial->clear();
            mkeDataFinal->clear();
        }
        if (e->type() != QEvent::KeyPress)
            return TelaExtrato::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Confirming is tied to Enter and not to leaving the field, so moving away by Tab or mouse
        // does not look up the customer or propose dates.
        if (o == edtCodigo && enter) {
            confirmarCliente();
            return true;
        }
        if (o == mkeDataInicial && enter) {
            mkeDataFinal->setFocus();
            mkeDataFinal->setCursorPosition(0);
            return true;
        }
        if (o == mkeDataFinal && enter) {
            consultar();
            return true;
        }
        // From the list Escape returns to the last date, where another query can be started; from
        // the code or a date it closes the dialog.
        if (k == Qt::Key_Escape) {
            if (o == lstResultado)
                mkeDataFinal->setFocus();
            else
                reject();
            return true;
        }
        return TelaExtrato::eventFilter(o, e);
    }

private:
    // If the focus was elsewhere, setFocus also triggers the clearing in eventFilter. Selecting
    // the text lets the next keystroke replace the refused code.
    void recusarCodigo(const QString &texto)
    {
        Avisos::aviso(texto);
        edtCodigo->setFocus();
        edtCodigo->selectAll();
    }
    // The customer confirmed: his name, and the period proposed from his first and last day.
    void confirmarCliente()
    {
        if (edtCodigo->text().trimmed().isEmpty())
            return recusarCodigo(QStringLiteral("Digite o código do cliente."));
        const std::optional<QString> n = nomeDigitado();
        if (!n)
            return;
        if (n->isEmpty()) {
            limparExtrato();
            return recusarCodigo(QStringLiteral("Cliente não cadastrado."));
        }
        edtNome->setText(*n);
        // The first and last elements become the range, so the list is relied on to be in date
        // order: days 03/05, 10/05 and 22/05 propose 03/05 to 22/05.
        const std::optional<std::vector<QDate>> dias = ExtratoDetalhado::Dias(edtCodigo->text().trimmed().toInt());
        if (!dias)
            return;
        // This test must stay ahead of front and back, which are undefined on an empty vector.
        if (dias->empty())
            return recusarCodigo(QStringLiteral("Cliente sem movimentação."));
        mkeDataInicial->setText(dias->front().toString(QStringLiteral("dd/MM/yyyy")));
        mkeDataFinal->setText(dias->back().toString(QStringLiteral("dd/MM/yyyy")));
        // The proposed dates can be left as they are: Escape on the list goes to the last date,
        // and Enter there runs the query.
        lstResultado->setFocus();
    }
    void consultarCliente()
    {
        const int codigo = TelasCliente::ConsultarPorNome();
        // The focus has to come before confirmarCliente. Taken afterwards, it would erase the
        // dates just proposed.
        edtCodigo->setFocus();
        if (codigo <= 0)
            return;
        edtCodigo->setText(QString::number(codigo));
        confirmarCliente();
    }
    // Reads one date field into d, which the caller may use only when the result is true. A field
    // without digits gets the vazia message; an impossible date such as 31/02/2024 gets two
    // messages, the general one and then invalida.
    bool data(QLineEdit *campo, const QString &vazia, const QString &invalida, QDate &d)
    {
        if (!campo->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            Avisos::aviso(vazia);
            campo->setFocus();
            return false;
        }
        d = QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            Avisos::aviso(QStringLiteral("Data Inválida."));
            Avisos::aviso(invalida);
            campo->setFocus();
            return false;
        }
        return true;
    }
    void consultar()
    {
        // Code and name are checked again because Enter on the last date does not pass through
        // confirmarCliente, and the date fields can be reached without it.
        if (edtCodigo->text().trimmed().isEmpty())
            return recusarCodigo(QStringLiteral("Digite o código do cliente."));
        const std::optional<QString> n = nomeDigitado();
        if (!n)
            return;
        if (n->isEmpty())
            return recusarCodigo(QStringLiteral("Cliente não cadastrado."));
        QDate inicio, fim;
        // The || stops at the first bad field, so the user is warned about one date at a time and
        // stays on it.
        if (!data(mkeDataInicial, QStringLiteral("Digite a data Inicial."), QStringLiteral("Data inicial inválida."), inicio)
            || !data(mkeDataFinal, QStringLiteral("Digite a data final."), QStringLiteral("Data final inválida."), fim))
            return;
        // Printing takes these members and not the fields, which may have been edited since the
        // query.
        m_cliente = edtCodigo->text().trimmed().toInt();
        m_inicio = inicio;
        m_fim = fim;
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        const std::optional<QStringList> linhas = ExtratoDetalhado(m_cliente, inicio, fim).Linhas(48);
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!linhas)
            return; // told by the database layer
        if (linhas->isEmpty()) {
            Avisos::aviso(QStringLiteral("Período sem movimentação do cliente."));
            // Clearing the list and disabling the button keep an earlier statement from being read
            // or printed as the answer to this range. The dates stay as typed, ready to be
            // adjusted.
            lstResultado->clear();
            btImprimir->setEnabled(false);
            return;
        }
        mostrar(*linhas);
    }
    void imprimir()
    {
        if (confirmarImpressao())
            (void)ExtratoDetalhado(m_cliente, m_inicio, m_fim).Imprimir(); // a refusal was told by the printing
    }

    QLineEdit *mkeDataInicial, *mkeDataFinal;
    int m_cliente = 0;
    QDate m_inicio, m_fim;
};

} // namespace

void TfrmConsCTAClientePorPeriodoConsolidado::Exibirform()
{
    // A level of 0 or less ends here with the refusal message, before any window is built.
    const int nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME,
                                                 QStringLiteral("frmConsCTAClientePorPeriodoConsolidado"));
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoDetalhado t;
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    t.exec();
}
