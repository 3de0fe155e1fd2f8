/*
 * Shows one customer's statement in a modal screen, after checking the user's level for it. The
 * customer is typed, picked through the name lookup, or fixed by the caller together with an
 * account. These ways meet in consultar(), which asks ExtratoConsolidado for the name and the
 * 48-column lines and passes them to the base screen. Printing does not reuse those lines: it
 * builds a new ExtratoConsolidado from the same criteria.
 */
#include "customers/ui/TfrmConsCTAClienteConsolidada.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/ExtratoConsolidado.h"
#include "customers/ui/TelaExtrato.h"
#include "sale/model/TelasCliente.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class TelaExtratoConsolidado : public TelaExtrato
{
public:
    // The fixed mode needs both numbers above 0. With (12, 0) the screen opens free, and the 12 is
    // not even put in the code field.
    TelaExtratoConsolidado(int cliente, int conta)
        : TelaExtrato(QStringLiteral("Consulta Conta Cliente Consolidada"), QStringLiteral("Consulta Conta Cliente - Consolidada"),
                      QStringLiteral("frmConsCTAClienteConsolidada"), QStringLiteral("Fechar [F7]")),
          m_conta(conta), m_direta(cliente > 0 && conta > 0)
    {
        montarLista();
        QObject::connect(btConsCli, &QPushButton::clicked, this, [this] { consultarCliente(); });
        QObject::connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        edtCodigo->installEventFilter(this);
        lstResultado->installEventFilter(this);
        // The fixed account is read here, in the constructor, so its lines or its warning come
        // before exec() starts.
        if (m_direta) {
            edtCodigo->setText(QString::number(cliente));
            edtCodigo->setReadOnly(true);
            btConsCli->hide();
            consultar();
        }
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // In the fixed mode the statement is already loaded when the field first gets the focus;
        // clearing here would wipe it.
        if (e->type() == QEvent::FocusIn && o == edtCodigo && !m_direta)
            limparExtrato();
        if (e->type() != QEvent::KeyPress)
            return TelaExtrato::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (o == edtCodigo && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            consultar();
            return true;
        }
        if (k == Qt::Key_Escape) {
            if (o == lstResultado && !m_direta)
                edtCodigo->setFocus();
            else
                reject();
            return true;
        }
        return TelaExtrato::eventFilter(o, e);
    }

private:
    void consultarCliente()
    {
        const int codigo = TelasCliente::ConsultarPorNome();
        if (codigo <= 0) {
            edtCodigo->setFocus();
            return;
        }
        edtCodigo->setText(QString::number(codigo));
        consultar();
    }
    // Account 0 stands for no single account. The free mode sends 0 even if the caller gave an
    // account without a customer.
    ExtratoConsolidado::Criterios criterios() const { return {edtCodigo->text().trimmed().toInt(), m_direta ? m_conta : 0}; }
    void consultar()
    {
        if (edtCodigo->text().trimmed().isEmpty())
            return;
        ExtratoConsolidado extrato(criterios());
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        // No value means the query failed; an empty name means an unknown customer. The lines
        // start as a present but empty list, so an unknown customer is not taken for a failure
        // below.
        const std::optional<QString> nome = extrato.NomeCliente();
        std::optional<QStringList> linhas = QStringList();
        if (nome && !nome->isEmpty())
            linhas = extrato.Linhas(48);
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!nome || !linhas)
            return; // told by the database layer
        if (nome->isEmpty() || linhas->isEmpty()) {
            Avisos::aviso(nome->isEmpty() ? QStringLiteral("Cliente não cadastrado.") : QStringLiteral("Cliente sem pendência."));
            // Cleared explicitly, because after Enter in the code field the focus is already there
            // and setFocus() brings no FocusIn.
            if (!m_direta)
                limparExtrato();
            edtCodigo->setFocus();
            return;
        }
        edtNome->setText(*nome);
        mostrar(*linhas);
    }
    void imprimir()
    {
        if (confirmarImpressao())
            (void)ExtratoConsolidado(criterios()).Imprimir(); // a refusal was told by the printing
    }

    int m_conta;
    bool m_direta;
};

} // namespace

// The level is checked before the screen is built, since building it can already query the
// account.
void TfrmConsCTAClienteConsolidada::Exibirform(int CLI_CODIGO, int VCL_CONTROLE)
{
    const int nivel = Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME,
                                                 QStringLiteral("frmConsCTAClienteConsolidada"));
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoConsolidado t(CLI_CODIGO, VCL_CONTROLE);
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    t.exec();
}
