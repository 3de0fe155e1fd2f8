#include "sale/finalize/ui/TfrmTouchFinalizaVenda.h"

#include "core/Untfuncoes_dialog.h"

bool TfrmTouchFinalizaVenda::ExibirForm(int, int, Currency, Currency, Currency, Currency, Currency, Currency,
                                        Currency, int, bool, const QStringList &, bool &VendaCancelada,
                                        const QString &, bool, Untmd::TTransacao, int)
{
    VendaCancelada = false;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                         QStringLiteral("A tela de pagamento ainda não está disponível nesta versão."));
    return false;
}
