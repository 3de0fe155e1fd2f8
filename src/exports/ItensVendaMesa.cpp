#include "exports/ItensVendaMesa.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "exports/ExportacaoComum.h"

namespace Exportacao {

namespace {

QString campo(const QString &t, int n)
{
    return Texto(t, n) + QLatin1Char('|');
}

} // namespace

QString CabecalhoItensMesa()
{
    return campo(QStringLiteral("DATA"), 10) + campo(QStringLiteral("MESA"), 5) + campo(QStringLiteral("CTRL"), 5)
         + campo(QStringLiteral("LANCTO"), 6) + campo(QStringLiteral("COD.PROD"), 8) + campo(QStringLiteral("PRODUTO"), 40)
         + campo(QStringLiteral("UN"), 3) + campo(QStringLiteral("QTDE"), 6) + campo(QStringLiteral("HORA"), 8);
}

Resultado LinhasItensMesa(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas)
{
    Linhas.clear();
    // Only the chosen store's items: the file has no store field to tell stores apart.
    const auto r = Ler(QStringLiteral(
        "SELECT VI.CAI_DATA AS DATA, VM.MES_CODIGO AS MESA, VM.VME_CONTROLE AS CONTROLE, VI.VIT_NUMLANCTO AS LANCTO, "
        "VI.PRO_CODIGO AS COD_PRODUTO, P.PRO_DESCRICAO AS PRODUTO, P.PRO_UNIDADE AS UNIDADE, VI.VIT_QTDE AS QUANTIDADE, "
        "VI.VIT_HORA AS HORA FROM VENDAITEM VI "
        "INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
        "INNER JOIN VENDAMESA VM ON VM.LOJ_CODIGO = VI.LOJ_CODIGO AND VM.CAI_DATA = VI.CAI_DATA AND VM.VEN_CONTROLE = VI.VEN_CONTROLE "
        "INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
        "WHERE V.LOJ_CODIGO = :L AND V.VEN_TIPOVENDA = 3 AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' "
        "AND V.CAI_DATA BETWEEN :I AND :F ORDER BY VI.CAI_DATA, VM.MES_CODIGO, VM.VME_CONTROLE, VI.VIT_HORA, VI.VIT_NUMLANCTO"),
        {{"L", Loja}, {"I", Inicio}, {"F", Fim}});
    if (!r)
        return Resultado::FalhaConsulta;
    if (r->vazia())
        return Resultado::SemMovimento;
    Linhas << CabecalhoItensMesa();
    for (int i = 0; i < r->registros(); ++i)
        Linhas << campo(r->valor(i, QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")), 10)
                      + campo(Zeros(r->inteiro(i, QStringLiteral("MESA")), 5), 5) + campo(Zeros(r->inteiro(i, QStringLiteral("CONTROLE")), 5), 5)
                      + campo(Zeros(r->inteiro(i, QStringLiteral("LANCTO")), 6), 6)
                      + campo(Zeros(r->inteiro(i, QStringLiteral("COD_PRODUTO")), 8), 8) + campo(r->texto(i, QStringLiteral("PRODUTO")), 40)
                      + campo(r->texto(i, QStringLiteral("UNIDADE")), 3)
                      + campo(r->dinheiro(i, QStringLiteral("QUANTIDADE")).format(QStringLiteral("########0.00")), 6)
                      + campo(r->valor(i, QStringLiteral("HORA")).asTime().toString(QStringLiteral("HH:mm:ss")), 8);
    return Resultado::Gerado;
}

Resultado ExportarItensMesa(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo)
{
    const Resultado r = Executar([&](QStringList &l) { return LinhasItensMesa(Loja, Inicio, Fim, l); }, Arquivo,
                                 QStringLiteral("Período sem movimentação."), AvisoGerado::Sistema);
    if (r == Resultado::Gerado)
        MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 130, 4, TextoAuditoria(Inicio, Fim, Arquivo));
    return r;
}

} // namespace Exportacao
