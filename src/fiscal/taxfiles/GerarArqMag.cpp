/*
 * Takes a monthly tax-file request from raw dialog choices to a written file, one gate after
 * another. Confirmar holds the order: month, year and purpose are tested first, then the file name
 * is settled, and the user's last yes starts the writer. MesProposto and NomeArquivo keep no state
 * and can be called on their own.
 */
#include "fiscal/taxfiles/GerarArqMag.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/startup/Pastas.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/taxfiles/Untlivrovendas.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"

namespace GerarArqMag {

QDate MesProposto(const QDate &Hoje)
{
    // Stepping back from day 1 leaves addMonths no day to clamp: 31 March gives 1 February.
    return QDate(Hoje.year(), Hoje.month(), 1).addMonths(-1);
}

QString NomeArquivo(Arquivo Tipo, const QString &Ano, int Mes)
{
    return (Tipo == Arquivo::Sintegra ? QStringLiteral("Sintegra - ") : QStringLiteral("Vendas - ")) + Ano.trimmed()
         + QLatin1Char('-') + QStringLiteral("%1").arg(Mes, 2, 10, QLatin1Char('0')) + QStringLiteral(".TXT");
}

Foco Confirmar(Arquivo Tipo, const Pedido &P)
{
    if (P.mes < 0 || P.mes > 11) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o mês."));
        return Foco::Mes;
    }
    const int ano = P.ano.trimmed().toInt();
    if (ano <= 1900) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ano inválido. Informe o ano com 4 dígitos."));
        return Foco::Ano;
    }
    if (P.finalidade < 0 || P.finalidade > 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione a finalidade do arquivo."));
        return Foco::Finalidade;
    }
    QString arquivo = P.arquivo;
    // The sales book ignores P.arquivo. It proposes a name from the year and the 1-based month,
    // and a hook with no value, a refusal or a blank name ends the call with no control to focus.
    if (Tipo == Arquivo::Paraguai) {
        arquivo = NomeArquivo(Tipo, P.ano, P.mes + 1);
        if (!chamarOuAvisar(Untecf::GanchosArquivosFiscais::instancia().pegarNomeArquivo,
                            {true, QStringLiteral("A escolha do nome do arquivo")}, QStringLiteral("Vendas Paraguai"), arquivo)
                 .value_or(false)
            || arquivo.trimmed().isEmpty())
            return Foco::Nenhum;
    }
    // A bare name (the proposed one) or a Windows one goes to the store's reports folder, never to
    // the working folder, which may be the program's own.
    arquivo = Pastas::arquivoLocal(*MDIdentity, arquivo);
    const QDate inicio(ano, P.mes + 1, 1);
    // The first of the next month less one day is the last day at any month length: February 2017
    // ends on the 28th.
    const QDate fim = Untfuncoes::IncrementaMes(inicio, 1).addDays(-1);
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma geração?")))
        return Foco::Nenhum;
    // the writers tell their own outcome
    if (Tipo == Arquivo::Sintegra)
        (void)Untsintegra::GerarArquivoMagnetico(P.loja, inicio, fim, arquivo, P.finalidade + 1);
    else
        (void)Untsintegra::ExportarHechaukaLivroDeVendas(P.loja, inicio, fim, arquivo, P.finalidade + 1);
    return Foco::Nenhum;
}

} // namespace GerarArqMag
