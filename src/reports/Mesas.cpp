#include "reports/Mesas.h"

#include "core/Untfuncoes_text.h"

namespace Mesas {

Relatorios::Consulta GiroMesa(const FiltroGiro &f)
{
    SqlParams p{{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial}, {QStringLiteral("DATAFINAL"), f.final}};
    QString sql = QStringLiteral(
        "SELECT VM.LOJ_CODIGO, VM.CAI_DATA, VM.MES_CODIGO, "
        "SUM(CASE WHEN COALESCE(VM.VME_FECHPARC, 'N') = 'N' THEN 1 ELSE 0 END) AS QTDEABER, "
        "CAST(SUM(VM.VME_QTDECLI) AS BIGINT) AS QTDECLI, "
        "CAST(AVG(DATEDIFF(SECOND FROM VM.VME_HRABERTURA TO VM.VME_HRFECHATO)) AS INTEGER) AS TEMPMEDIO, "
        "CAST(SUM(V.VEN_VLRTOTAL) / SUM(VM.VME_QTDECLI) AS NUMERIC(15,2)) AS TMPESSOA, "
        "CAST(SUM(V.VEN_VLRTOTAL) AS NUMERIC(15,2)) AS VLRTOTAL "
        "FROM VENDAMESA VM JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
        "WHERE VM.VME_QTDECLI > 0 AND VM.LOJ_CODIGO = :LOJA AND VM.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL "
        "AND VM.VME_HRABERTURA IS NOT NULL AND VM.VME_HRFECHATO IS NOT NULL AND VM.VME_HRABERTURA <= VM.VME_HRFECHATO");
    if (f.mesa > 0) {
        sql += QStringLiteral(" AND VM.MES_CODIGO = :MESA");
        p.emplace_back(QStringLiteral("MESA"), f.mesa);
    }
    sql += QStringLiteral(" GROUP BY VM.LOJ_CODIGO, VM.CAI_DATA, VM.MES_CODIGO ORDER BY ");
    switch (f.ordem) {
    case OrdemGiro::Data: sql += QStringLiteral("VM.CAI_DATA"); break;
    case OrdemGiro::Mesa: sql += QStringLiteral("VM.MES_CODIGO"); break;
    case OrdemGiro::Pessoas: sql += QStringLiteral("SUM(VM.VME_QTDECLI)"); break;
    }
    return {sql, p};
}

QString Duracao(qint64 segundos)
{
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(segundos % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

std::optional<Relatorios::Tabela> ListarGiro(const FiltroGiro &f)
{
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(GiroMesa(f));
    if (t)
        t->acrescentar(QStringLiteral("TEMPO"), [&](int i) { return SqlValue(Duracao(t->inteiro(i, QStringLiteral("TEMPMEDIO")))); });
    return t;
}

TotaisGiro SomarGiro(const Relatorios::Tabela &t)
{
    TotaisGiro s;
    for (int i = 0; i < t.registros(); ++i) {
        s.aberturas += t.inteiro(i, QStringLiteral("QTDEABER"));
        s.clientes += t.inteiro(i, QStringLiteral("QTDECLI"));
    }
    s.tmPessoa = t.soma(QStringLiteral("TMPESSOA"));
    s.valor = t.soma(QStringLiteral("VLRTOTAL"));
    return s;
}

Relatorios::Consulta MesasCartoes(const FiltroMesasCartoes &f)
{
    const QString situacoes = f.situacao == Situacao::Aberta    ? QStringLiteral("'A', 'P'")
                              : f.situacao == Situacao::Fechada ? QStringLiteral("'F'")
                                                                : QStringLiteral("'A', 'P', 'F'");
    auto parte = [&](const char *tabela, const char *alias, const char *numero, const char *prefixo) {
        const QString a = QLatin1String(alias), x = QLatin1String(prefixo);
        return QStringLiteral("SELECT V.VEN_TIPOVENDA, CAST(%1.%2 AS NUMERIC(15,0)) AS NUMERO, %1.%3_HRABERTURA AS VME_HRABERTURA, "
                              "CAST(%1.%3_HRFECHATO AS TIME) AS VME_HRFECHATO, V.CAI_DATA, COALESCE(%1.%3_DTABERTURA, V.CAI_DATA) AS VME_DTABERTURA, "
                              "%1.%3_CONTROLE AS CONTROLE, CAST(CASE WHEN V.VEN_SITUACAO = 'A' THEN V.VEN_VLRBRUTO ELSE V.VEN_VLRTOTAL END "
                              "AS NUMERIC(15,2)) AS TOTAL, V.VEN_SITUACAO FROM %4 %1 JOIN VENDA V ON V.LOJ_CODIGO = %1.LOJ_CODIGO "
                              "AND V.CAI_DATA = %1.CAI_DATA AND V.VEN_CONTROLE = %1.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJA "
                              "AND V.CAI_DATA BETWEEN :DATAINICIAL AND :DATAFINAL AND V.VEN_SITUACAO IN (%5)")
            .arg(a, QLatin1String(numero), x, QLatin1String(tabela), situacoes);
    };
    QStringList partes;
    if (f.tipo != TipoMesaCartao::Cartao)
        partes << parte("VENDAMESA", "VM", "MES_CODIGO", "VME");
    if (f.tipo != TipoMesaCartao::Mesa)
        partes << parte("VENDACARTAO", "VC", "CAR_CODIGO", "VCA");
    return {partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2"),
            {{QStringLiteral("LOJA"), f.loja}, {QStringLiteral("DATAINICIAL"), f.inicial}, {QStringLiteral("DATAFINAL"), f.final}}};
}

QStringList LinhasMesasCartoes(const Relatorios::Tabela &t, const FiltroMesasCartoes &f, const QString &tipo, const QString &situacao,
                               int largura, bool fiscal)
{
    using Untfuncoes::AcertaTexto;
    using Untfuncoes::PadC;
    const QString regua(largura, QLatin1Char('-'));
    QStringList l;
    if (fiscal)
        l << QString();
    l << PadC(QStringLiteral("Periodo: ") + f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                  f.final.toString(QStringLiteral("dd/MM/yyyy")),
              largura)
      << PadC(QStringLiteral("Tipo de Venda: ") + tipo, largura) << PadC(QStringLiteral("Situacao: ") + situacao, largura) << regua
      << PadC(QStringLiteral("* * *  MESAS / CARTOES DO DIA  * * *"), largura) << regua
      << QStringLiteral("Tipo   Ct. Num.  Data Ab.   Hora Ab. Sit   Valor") << regua;
    Currency total;
    for (int i = 0; i < t.registros(); ++i) {
        const QString numero = QString::number(t.inteiro(i, QStringLiteral("NUMERO")));
        const Currency valor = t.dinheiro(i, QStringLiteral("TOTAL"));
        total += valor;
        const QString inicio = AcertaTexto(t.inteiro(i, QStringLiteral("VEN_TIPOVENDA")) == 3 ? QStringLiteral("Mesa") : QStringLiteral("Cartao"),
                                           QLatin1Char('E'), 6) +
                               QLatin1Char(' ') + AcertaTexto(QString::number(t.inteiro(i, QStringLiteral("CONTROLE"))), QLatin1Char('D'), 3) +
                               QLatin1Char(' ');
        const QString resto = t.valor(i, QStringLiteral("VME_DTABERTURA")).asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                              t.valor(i, QStringLiteral("VME_HRABERTURA")).asTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') +
                              (t.texto(i, QStringLiteral("VEN_SITUACAO")) == QLatin1String("F") ? QLatin1Char('F') : QLatin1Char('A')) +
                              AcertaTexto(valor.format(QStringLiteral("#,##0.00")), QLatin1Char('D'), 10);
        if (numero.size() > 5) {
            l << inicio + AcertaTexto(numero, QLatin1Char('E'), 13) + QLatin1Char(' ');
            l << AcertaTexto(resto, QLatin1Char('D'), largura);
        } else {
            l << inicio + AcertaTexto(numero, QLatin1Char('D'), 5) + QLatin1Char(' ') + resto;
        }
    }
    l << regua
      << QString(16, QLatin1Char(' ')) + QStringLiteral("Qtde:") + AcertaTexto(QString::number(t.registros()), QLatin1Char('D'), 4) +
             QString(4, QLatin1Char(' ')) + QStringLiteral("Total:") + AcertaTexto(total.format(QStringLiteral("#,##0.00")), QLatin1Char('D'), 13)
      << QString();
    return l;
}

} // namespace Mesas
