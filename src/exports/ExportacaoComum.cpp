#include "exports/ExportacaoComum.h"

#include "core/Untfuncoes_dialog.h"
#include "fiscal/taxfiles/ArquivoTexto.h"

namespace Exportacao {

void Espera(bool mostrar)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Aguarde, processando..."), false, false, mostrar);
}

Resultado Gravar(const QString &Arquivo, const QStringList &Linhas)
{
    QString erro;
    if (!Untsintegra::GravarLinhasAnsi(Arquivo, Linhas, erro)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo
                                                             + QStringLiteral(":\r") + erro);
        return Resultado::FalhaGravacao;
    }
    return Resultado::Gerado;
}

QString TextoAuditoria(const QDate &Inicio, const QDate &Fim, const QString &Arquivo)
{
    return Inicio.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" a ") + Fim.toString(QStringLiteral("MM/yyyy"))
         + QStringLiteral(" - ARQ: ") + Arquivo;
}

std::optional<Relatorios::Tabela> Ler(const QString &Sql, const SqlParams &Parametros)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler({Sql, Parametros});
    if (!t)
        Espera(false);
    return t;
}

} // namespace Exportacao
