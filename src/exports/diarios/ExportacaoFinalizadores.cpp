#include "exports/diarios/ExportacaoFinalizadores.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "exports/diarios/ArquivoDiario.h"
#include "reports/Tabela.h"

#include <QDir>

namespace ExportacaoFinalizadores {

using namespace ArquivoDiario;

QString NomePadrao(const QDateTime &Momento)
{
    return QDir::toNativeSeparators(PastaExportacao() + QStringLiteral("FinalizadoresVenda_") + Momento.toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                    + QStringLiteral(".csv"));
}

std::optional<QStringList> Linhas(int Loja, int LojaPadrao, const QDate &Inicial, const QDate &Final)
{
    const auto loja = Relatorios::Ler({QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :L"),
                                       {{"L", LojaPadrao}}});
    if (!loja)
        return std::nullopt;
    const auto t = Relatorios::Ler(
        {QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_NUMSERIE, V.VEN_COO, V.PDV_CODIGO, V.CAI_ABERTURA, "
                        "(CASE V.VEN_SITUACAO WHEN 'C' THEN 'S' WHEN 'F' THEN 'N' END) AS VEN_SITUACAO, V.VEN_VLRTOTAL, V.VEN_TROCO, "
                        "V.VEN_GORJETA, VF.VFI_NUMFINA, VF.FIN_CODIGO, F.FIN_NOME, VN.VNE_NUMERO, VF.VFI_VALOR, VT.VFT_NSU "
                        "FROM VENDA V "
                        "JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO AND VF.VEN_CONTROLE = V.VEN_CONTROLE AND VF.CAI_DATA = V.CAI_DATA "
                        "LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
                        "AND VN.CAI_DATA = V.CAI_DATA "
                        "LEFT JOIN VENDAFINALTEF VT ON VT.LOJ_CODIGO = VF.LOJ_CODIGO AND VT.VFI_NUMFINA = VF.VFI_NUMFINA "
                        "AND VT.CAI_DATA = VF.CAI_DATA AND VT.VEN_CONTROLE = VF.VEN_CONTROLE "
                        "JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                        "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F "
                        "AND (V.VEN_SITUACAO = 'F' OR V.VEN_SITUACAO = 'C') "
                        "ORDER BY V.CAI_DATA, V.PDV_CODIGO, V.CAI_ABERTURA, V.VEN_CONTROLE, VF.VFI_NUMFINA"),
         {{"L", Loja}, {"I", Inicial}, {"F", Final}}});
    if (!t)
        return std::nullopt;
    QStringList linhas;
    if (t->vazia())
        return linhas;
    const QString frq = loja->texto(0, QStringLiteral("LOJ_CODFRSITE"));
    const QString cod = loja->texto(0, QStringLiteral("LOJ_CODLJSITE"));
    linhas << Cabecalho;
    for (int i = 0; i < t->registros(); ++i) {
        auto txt = [&](const char *c) { return t->texto(i, QString::fromLatin1(c)); };
        const QStringList campos = {frq,
                                    cod,
                                    t->valor(i, QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("ddMMyyyy")),
                                    txt("VEN_CONTROLE"),
                                    txt("VEN_NUMSERIE"),
                                    txt("VEN_COO"),
                                    txt("VNE_NUMERO"),
                                    txt("PDV_CODIGO"),
                                    txt("CAI_ABERTURA"),
                                    txt("VEN_SITUACAO"),
                                    Mascara(t->dinheiro(i, QStringLiteral("VEN_VLRTOTAL")), QStringLiteral("###0.00")),
                                    Mascara(t->dinheiro(i, QStringLiteral("VEN_TROCO")), QStringLiteral("###0.00")),
                                    Mascara(t->dinheiro(i, QStringLiteral("VEN_GORJETA")), QStringLiteral("###0.00")),
                                    txt("VFI_NUMFINA"),
                                    txt("FIN_CODIGO"),
                                    txt("FIN_NOME"),
                                    // the payment's value as the field's own text: no fixed decimals
                                    t->dinheiro(i, QStringLiteral("VFI_VALOR")).toString().replace(QLatin1Char('.'), QLatin1Char(',')),
                                    txt("VFT_NSU")};
        linhas << campos.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    return linhas;
}

bool ExpoFina(const QDate &Inicial, const QDate &Final, const QString &Arquivo, const QString &Pasta)
{
    const TMDIdentity &id = MDIdentity(ModuloAtual());
    const auto linhas = Linhas(id.iLOJ_CODIGO, id.iLojaPadrao, Inicial, Final);
    if (!linhas)
        return false;
    if (linhas->isEmpty()) {
        Avisos::aviso(QStringLiteral("Período sem movimentação."));
        return false;
    }
    QString erro;
    if (!Gravar(Caminho(Pasta, Arquivo), *linhas, erro)) {
        Avisos::aviso(QStringLiteral("Não foi possível gravar o arquivo ") + Pasta + Arquivo + QStringLiteral(":\r") + erro);
        return false;
    }
    Avisos::aviso(QStringLiteral("Arquivo gerado com sucesso em \r") + Pasta + QStringLiteral("\r") + Arquivo);
    return true;
}

Foco Confirmar(const QString &Inicial, const QString &Final, const QString &Arquivo)
{
    QDate ini, fim;
    if (const Foco f = ConferirPeriodoArquivo(Inicial, Final, Arquivo, ini, fim); f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a geração do arquivo?")))
        return Foco::Nenhum;
    const QString nome = Arquivo.trimmed();
    const int barra = int(std::max(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/'))));
    const QString pasta = nome.left(barra + 1);
    const QString arquivo = nome.mid(barra + 1);
    QString erro;
    if (!pasta.isEmpty() && !CriarPasta(pasta, erro)) {
        Avisos::aviso(erro);
        return Foco::Nenhum;
    }
    if (!arquivo.toUpper().endsWith(QLatin1String(".CSV"))) {
        Avisos::aviso(QStringLiteral("Extensão do Arquivo Inválida. Para gerar o arquivo corretamente, informe o nome do arquivo "
                                     "seguido por .CSV"));
        return Foco::Arquivo;
    }
    (void)ExpoFina(ini, fim, arquivo, pasta); // it tells its own outcome
    return Foco::Nenhum;
}

} // namespace ExportacaoFinalizadores
