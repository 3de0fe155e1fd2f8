#include "reports/RelatoriosCartao.h"
#include "reports/EscritaTexto.h"

#include "printing/Untfuncoes_cabecalho.h"

#include <algorithm>
#include <optional>

namespace RelatoriosCartao {

using namespace Controle;

namespace {

QString Dinheiro(Currency v) { return M(v, "###,###,##0.00"); }

// The charge lines' columns after the first one.
QString Valores(const Relatorios::Tabela &t, int i)
{
    return D(Dinheiro(t.dinheiro(i, QStringLiteral("VCA_VLRPORTARIA"))), 9) + Br(1) +
           D(M(Currency(t.inteiro(i, QStringLiteral("QTDE"))), "##,##0"), 6) + Br(1) + D(Dinheiro(t.dinheiro(i, QStringLiteral("TOTAL"))), 10) +
           Br(1);
}

} // namespace

Relatorios::Consulta Portaria(const FiltroPortaria &f)
{
    const QString data = f.detalhado ? QStringLiteral("VC.CAI_DATA, ") : QString();
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT VC.LOJ_CODIGO, %1VC.POR_CODIGO, (SELECT P.POR_REFERENCIA FROM CADPORTARIA P WHERE P.LOJ_CODIGO = "
                           "VC.LOJ_CODIGO AND P.POR_CODIGO = VC.POR_CODIGO) AS POR_REFERENCIA, VC.VCA_VLRPORTARIA, COUNT(*) AS QTDE, "
                           "SUM(COALESCE(VC.VCA_VLRPORTARIA, 0)) AS TOTAL FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                           "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
                           "AND V.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_SITUACAO = 'F' AND VC.POR_CODIGO IS NOT NULL")
                .arg(data);
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    if (f.portaria >= 0) {
        c.sql += QStringLiteral(" AND VC.POR_CODIGO = :POR");
        c.parametros.push_back({QStringLiteral("POR"), f.portaria});
    }
    c.sql += QStringLiteral(" GROUP BY VC.LOJ_CODIGO, %1VC.POR_CODIGO, VC.VCA_VLRPORTARIA ORDER BY %1VC.POR_CODIGO, VC.VCA_VLRPORTARIA")
                 .arg(data);
    return c;
}

void TextoPortaria(ArquivoImpressao &F, const tImpressora &Imp, bool arquivo, const CabecalhoPortaria &c, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const int tipo = arquivo ? 3 : Imp.TipoColuna;
    // On paper the lines take 40 columns on a 40-column profile and 48 on any other, an 80-column
    // one included (only its header is the wide one); the file is 80 wide.
    const int W = arquivo ? 80 : tipo == 1 ? 40 : 48;
    const QString titulo = c.detalhado ? QStringLiteral("RELATORIO DE PORTARIA - DETALHADO") : QStringLiteral("RELATORIO DE PORTARIA - RESUMIDO");
    if (tipo == 1)
        Untfuncoes::Cabecalho40Col(c.loja, titulo, F, e.linha, c.momento);
    else if (tipo == 2)
        Untfuncoes::Cabecalho48Col(c.loja, titulo, F, e.linha, c.momento);
    else
        Untfuncoes::Cabecalho80Col(c.loja, titulo, 1, F, e.linha, c.momento);
    e.nova(C(QStringLiteral("Periodo: ") + DataCurta(c.inicial) + QStringLiteral(" a ") + DataCurta(c.final), W));
    const bool comCodigo = !c.portaria.isEmpty();
    if (comCodigo)
        e.nova(C(QStringLiteral("Portaria: ") + c.portaria, W));
    e.regua(W);
    e.nova(c.detalhado && comCodigo ? QStringLiteral("DATA         VLR.UNIT.  QTDE.   SUBTOTAL")
                                    : QStringLiteral("PORTARIA     VLR.UNIT.  QTDE.   SUBTOTAL"));
    e.regua(W);
    const bool porDia = c.detalhado && !comCodigo;
    Currency geral, dia;
    QDate atual;
    const auto totalDia = [&] {
        e.regua(W);
        e.nova(QStringLiteral("Total Data:") + Br(19) + D(Dinheiro(dia), 10));
        e.regua(W);
    };
    for (int i = 0; i < t.registros(); ++i) {
        if (porDia) {
            const QDate d = t.valor(i, QStringLiteral("CAI_DATA")).asDate();
            if (d != atual) {
                if (atual.isValid())
                    totalDia();
                atual = d;
                dia = Currency();
                e.nova(QStringLiteral("Data: ") + DataCurta(d));
                e.regua(W);
            }
        }
        const Currency total = t.dinheiro(i, QStringLiteral("TOTAL"));
        dia += total;
        geral += total;
        const QString primeiro = c.detalhado && comCodigo
                                     ? E(DataCurta(t.valor(i, QStringLiteral("CAI_DATA")).asDate()), 12) + Br(1)
                                     : D(t.texto(i, QStringLiteral("POR_CODIGO")).trimmed(), 3) + Br(1) +
                                           E(t.texto(i, QStringLiteral("POR_REFERENCIA")), 8) + Br(1);
        e.nova(primeiro + Valores(t, i));
    }
    if (porDia && atual.isValid())
        totalDia();
    e.regua(W);
    e.nova(QStringLiteral("Total Geral:") + Br(17) + D(Dinheiro(geral), 11));
    e.regua(W);
    if (tipo == 3)
        e.mesma(QStringLiteral("\f"));
    if (Imp.Termica == QLatin1String("S") && Imp.AjusteBobina > 0)
        for (int i = 1; i <= Imp.AjusteBobina; ++i)
            e.nova(i == Imp.AjusteBobina ? QStringLiteral(".") : Br(1));
    if (!Untfuncoes::Empty(Imp.CMDGuilhotina))
        e.nova(Imp.CMDGuilhotina);
}

Relatorios::Consulta LogAbertura(const FiltroLog &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT LVC.CAI_DATA, VC.CAR_CODIGO, VC.VCA_CONTROLE, LVC.VLA_NUMLANCTO, LVC.VLA_DATA, LVC.VLA_HORA, LVC.USU_NOME, "
                           "LVC.PDV_CODIGO, LVC.CAI_ABERTURA, LVC.POR_CODIGO, P.POR_REFERENCIA, LVC.VLA_VLRPORTARIA "
                           "FROM VENDACARTAO VC JOIN VENDACARTAOLOGABERTURA LVC ON LVC.LOJ_CODIGO = VC.LOJ_CODIGO "
                           "AND LVC.CAI_DATA = VC.CAI_DATA AND LVC.VCA_CONTROLE = VC.VCA_CONTROLE "
                           "JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                           "LEFT JOIN CADPORTARIA P ON P.LOJ_CODIGO = LVC.LOJ_CODIGO AND P.POR_CODIGO = LVC.POR_CODIGO "
                           "WHERE LVC.LOJ_CODIGO = :LOJ AND LVC.CAI_DATA BETWEEN :INI AND :FIM");
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    const auto condicao = [&](const char *coluna, const char *nome, const SqlValue &valor) {
        c.sql += QStringLiteral(" AND %1 = :%2").arg(QString::fromLatin1(coluna), QString::fromLatin1(nome));
        c.parametros.push_back({QString::fromLatin1(nome), valor});
    };
    // The card and the control are typed as digits: anything else is no filter.
    const auto numero = [](const QString &texto) {
        bool ok = false;
        const qlonglong v = texto.trimmed().toLongLong(&ok);
        return ok ? std::optional<qlonglong>(v) : std::nullopt;
    };
    if (const auto cartao = numero(f.cartao))
        condicao("VC.CAR_CODIGO", "CAR", *cartao);
    if (const auto controle = numero(f.controle))
        condicao("VC.VCA_CONTROLE", "VCA", *controle);
    if (f.pdv >= 0)
        condicao("LVC.PDV_CODIGO", "PDV", f.pdv);
    if (f.abertura >= 0)
        condicao("LVC.CAI_ABERTURA", "ABE", f.abertura);
    if (!f.usuario.trimmed().isEmpty())
        condicao("LVC.USU_NOME", "USU", f.usuario);
    if (f.portaria >= 0)
        condicao("LVC.POR_CODIGO", "POR", f.portaria);
    c.sql += QStringLiteral(" ORDER BY LVC.CAI_DATA, VC.CAR_CODIGO, VC.VCA_CONTROLE, LVC.VLA_NUMLANCTO");
    return c;
}

void TextoLog(ArquivoImpressao &F, const tImpressora &Imp, const CabecalhoLog &c, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const auto cabecalho = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("RELATORIO DE LOG DE ABERTURA ANTECIPADA DE VENDA CARTAO"), e.pagina, F, e.linha,
                                   c.momento);
        e.nova(C(QStringLiteral("Periodo: ") + DataCurta(c.inicial) + QStringLiteral(" a ") + DataCurta(c.final), 80));
        if (!c.cartao.trimmed().isEmpty())
            e.nova(C(c.cartao, 80));
        if (!c.pdv.trimmed().isEmpty())
            e.nova(C(QStringLiteral("PDV: ") + c.pdv, 80));
        if (!c.abertura.trimmed().isEmpty())
            e.nova(C(QStringLiteral("Abertura: ") + c.abertura.trimmed(), 80));
        if (!c.usuario.trimmed().isEmpty())
            e.nova(C(QStringLiteral("Usuario: ") + c.usuario.trimmed(), 80));
        if (!c.portaria.trimmed().isEmpty())
            e.nova(C(QStringLiteral("Portaria: ") + c.portaria, 80));
        e.regua(80);
        e.nova(QStringLiteral("DT.CAIXA            CARTAO CONTROLE DATA       HORA      USUARIO"));
        e.regua(80);
    };
    cabecalho();
    for (int i = 0; i < t.registros(); ++i) {
        if (e.linha > 56) {
            e.quebrarPagina();
            cabecalho();
        }
        const SqlValue hora = t.valor(i, QStringLiteral("VLA_HORA"));
        e.nova(DataCurta(t.valor(i, QStringLiteral("CAI_DATA")).asDate()) + Br(1) + D(t.texto(i, QStringLiteral("CAR_CODIGO")).trimmed(), 15) +
               Br(1) + D(t.texto(i, QStringLiteral("VCA_CONTROLE")).trimmed(), 8) + Br(1) +
               DataCurta(t.valor(i, QStringLiteral("VLA_DATA")).asDate()) + Br(1) + hora.asTime().toString(QStringLiteral("hh:mm:ss")) + Br(1) +
               E(t.texto(i, QStringLiteral("USU_NOME")), 20));
        e.nova(QStringLiteral("PDV: ") + D(t.texto(i, QStringLiteral("PDV_CODIGO")).trimmed(), 3) + Br(1) + QStringLiteral("ABERTURA: ") +
               D(t.texto(i, QStringLiteral("CAI_ABERTURA")).trimmed(), 2) + Br(1) + QStringLiteral("PORTARIA: ") +
               D(t.texto(i, QStringLiteral("POR_CODIGO")).trimmed(), 3) + Br(1) + E(t.texto(i, QStringLiteral("POR_REFERENCIA")), 15) + Br(1) +
               QStringLiteral("VALOR: ") + D(Dinheiro(t.dinheiro(i, QStringLiteral("VLA_VLRPORTARIA"))), 10));
        e.nova(QString());
    }
    e.regua(80);
    e.mesma(Untfuncoes::EjectImpressora());
    if (!Untfuncoes::Empty(Imp.CMDGuilhotina)) {
        for (int i = 0; i < Imp.AjusteBobina; ++i)
            e.nova(QString());
        e.nova(Imp.CMDGuilhotina);
    }
}

std::optional<CartoesDia> Cartoes(int loja, const QDate &dia)
{
    const SqlParams p{{QStringLiteral("LOJ"), loja}, {QStringLiteral("DIA"), dia}};
    const std::optional<Relatorios::Tabela> usados =
        Relatorios::Ler({QStringLiteral("SELECT DISTINCT VC.CAR_CODIGO AS CARTAO FROM VENDACARTAO VC JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                        "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE WHERE VC.LOJ_CODIGO = :LOJ "
                                        "AND VC.CAI_DATA = :DIA AND V.VEN_SITUACAO = 'F' AND VC.CAR_CODIGO IS NOT NULL ORDER BY VC.CAR_CODIGO"),
                         p});
    if (!usados)
        return std::nullopt;
    const std::optional<Relatorios::Tabela> intervalos =
        Relatorios::Ler({QStringLiteral("SELECT INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR FROM CADINTERVALOCARTAO "
                                        "WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DIA ORDER BY INT_NUMINTERVALO"),
                         p});
    if (!intervalos)
        return std::nullopt;
    CartoesDia d;
    for (int i = 0; i < usados->registros(); ++i)
        d.comVenda.push_back(usados->inteiro(i, QStringLiteral("CARTAO")));
    for (int i = 0; i < intervalos->registros(); ++i) {
        const qint64 de = intervalos->inteiro(i, QStringLiteral("INT_INFERIOR"));
        const qint64 ate = intervalos->inteiro(i, QStringLiteral("INT_SUPERIOR"));
        for (qint64 n = de; n <= ate; ++n)
            d.naoUtilizados.push_back(n);
    }
    // Kept in card order, as an index on the number lists them; each used card takes away one
    // occurrence (overlapping intervals list a number twice).
    std::stable_sort(d.naoUtilizados.begin(), d.naoUtilizados.end());
    for (qint64 usado : d.comVenda) {
        const auto it = std::lower_bound(d.naoUtilizados.begin(), d.naoUtilizados.end(), usado);
        if (it != d.naoUtilizados.end() && *it == usado)
            d.naoUtilizados.erase(it);
    }
    return d;
}

void TextoCartoes(ArquivoImpressao &F, const tImpressora &Imp, const CabecalhoCartoes &c, const CartoesDia &d)
{
    Escrita e{F};
    const bool largo = Imp.TipoColuna != 2;
    const int W = largo ? 80 : 48;
    const int porLinha = largo ? 12 : 6;
    const QString titulo = QStringLiteral("RELATORIO DE CARTOES");
    const QString loja = QString::number(c.loja);
    if (largo)
        Untfuncoes::Cabecalho80Col(loja, titulo, e.pagina, F, e.linha, c.momento);
    else
        Untfuncoes::Cabecalho48Col(loja, titulo, F, e.linha, c.momento);
    const auto secao = [&](const QString &nome, const std::vector<qint64> &cartoes, bool reguaAntes) {
        const auto tituloSecao = [&] {
            e.nova(C(nome, W));
            e.regua(W);
            e.linha = 1;
        };
        if (reguaAntes)
            e.regua(W);
        tituloSecao();
        for (size_t i = 0; i < cartoes.size(); i += size_t(porLinha)) {
            QString linha;
            for (size_t j = i; j < std::min(cartoes.size(), i + size_t(porLinha)); ++j)
                linha += D(QString::number(cartoes[j]), 6);
            e.nova(linha);
            if (largo && e.linha > 62) {
                e.mesma(QStringLiteral("\f"));
                ++e.pagina;
                Untfuncoes::Cabecalho80Col(loja, titulo, e.pagina, F, e.linha, c.momento);
                tituloSecao();
            }
        }
        e.regua(W);
        e.nova(D(QStringLiteral("Qtde.: ") + QString::number(cartoes.size()), W));
    };
    if (c.naoUtilizados)
        secao(QStringLiteral("CARTOES QUE NAO FORAM UTILIZADOS"), d.naoUtilizados, false);
    if (c.comVenda)
        secao(QStringLiteral("CARTOES QUE POSSUEM VENDA"), d.comVenda, true);
    e.regua(W);
    if (!Untfuncoes::Empty(Imp.CMDGuilhotina)) {
        e.linha = 1;
        for (int i = 0; i < Imp.AjusteBobina; ++i)
            e.nova(QString());
        e.guilhotina(Imp);
    }
}

} // namespace RelatoriosCartao
