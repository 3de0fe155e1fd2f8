#include "sale/finalize/ui/TfrmFinalizaVenda.h"

#include "core/Untfuncoes_dialog.h"

bool TfrmFinalizaVenda::ExibirForm(int, int, Currency, Currency, Currency, Currency, Currency, Currency, Currency,
                                   int, bool, const QStringList &, bool &VendaCancelada, QStringList *,
                                   const QString &)
{
    VendaCancelada = false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                         QStringLiteral("A tela de pagamento do teclado ainda não está disponível nesta versão."));
    return false;
}
