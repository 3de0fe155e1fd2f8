#include "kit/Untfuncoes_mensagens.h"

#include "core/Untfuncoes_dialog.h"

namespace Untfuncoes {

void MensagemFK()
{
    Mensagem(QStringLiteral("ATENÇÃO"),
             QStringLiteral("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas."));
}

void MsgSemRelWindows()
{
    Mensagem(QStringLiteral("ATENÇÃO"),
             QStringLiteral("Este relatório não pode ser impresso/apresentado, pois\r"
                            "ele existe apenas para o padrão de impressoras matriciais/térmicas.\r"
                            "A configuração de sua impressora está no padrão Winapi.Windows."),
             false, true, true, false, 1, false, true);
}

void MensagemExecutarServidorCaixa()
{
    Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Esta funcionalidade pode ser executada apenas no Servidor Caixa."));
}

QString DescEstadoTabela(QChar Estado)
{
    if (Estado == QLatin1Char('I'))
        return QStringLiteral("inclusão");
    if (Estado == QLatin1Char('E'))
        return QStringLiteral("alteração");
    return QString();
}

} // namespace Untfuncoes
