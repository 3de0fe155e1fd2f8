#include "exports/ExportacaoComum.h"

#include "core/Untfuncoes_dialog.h"
#include "fiscal/taxfiles/ArquivoTexto.h"

#include <QDir>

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

Resultado Executar(const std::function<Resultado(QStringList &)> &linhas, const QString &Arquivo, const QString &semLinhas, AvisoGerado aviso,
                   AvisoGerado avisoSemLinhas)
{
    Espera(true);
    QStringList l;
    const Resultado r = linhas(l);
    if (r == Resultado::FalhaConsulta)
        return r; // the wait box went with the error
    Espera(false);
    if (r == Resultado::SemMovimento) {
        if (avisoSemLinhas == AvisoGerado::Sistema)
            Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), semLinhas);
        else
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), semLinhas);
        return r;
    }
    if (const Resultado g = Gravar(Arquivo, l); g != Resultado::Gerado)
        return g;
    if (aviso == AvisoGerado::Sistema)
        Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo gerado com sucesso."));
    else
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(Arquivo));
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
