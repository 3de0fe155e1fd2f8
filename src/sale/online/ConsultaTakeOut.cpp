/*
 * Reads the take-out orders of the open cash days into plain records and answers the questions the
 * list asks of them. Listar refreshes the interval of open days, runs one query and copies the
 * rows, after which Passa and Ordenar work on the records without going back to the database.
 * RelerSituacao refreshes a single record by its sale key.
 */
#include "sale/online/ConsultaTakeOut.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

#include <algorithm>

namespace ConsultaTakeOut {

QString NomeFiltro(Filtro f)
{
    switch (f) {
    case Filtro::Todos: return QStringLiteral("Todos");
    case Filtro::Aberto: return QStringLiteral("Aberto");
    case Filtro::Pronto: return QStringLiteral("Pronto");
    case Filtro::Entregue: return QStringLiteral("Entregue");
    }
    return {};
}

// Two filters look at the sale's situation and one at the last status reported, so they overlap:
// an order with situation "A" and status 5 passes both Aberto and Pronto.
bool Passa(const Pedido &p, Filtro f)
{
    switch (f) {
    case Filtro::Todos: return true;
    case Filtro::Aberto: return p.VEN_SITUACAO == QLatin1String("A");
    case Filtro::Pronto: return p.CRP_CODIGO == 5;
    case Filtro::Entregue: return p.VEN_SITUACAO == QLatin1String("F");
    }
    return false;
}

void Ordenar(std::vector<Pedido> &lista, Ordem o)
{
    // Gives the text to compare for the chosen column. Pedido has none because the order number is
    // compared as a number below; as text, 10 would come before 9.
    auto texto = [o](const Pedido &p) -> QString {
        switch (o) {
        case Ordem::Cliente: return p.CLI_NOME;
        case Ordem::Fone: return p.CLI_FONE;
        case Ordem::HoraPedido: return p.VDE_HRABERTURA;
        case Ordem::Endereco: return p.CLI_ENDERECO;
        case Ordem::Bairro: return p.CLI_BAIRRO;
        case Ordem::Regiao: return p.REG_NOME;
        case Ordem::Pedido: break;
        }
        return {};
    };
    // The stable sort keeps orders with equal keys in their earlier sequence, so a list fresh from
    // Listar stays by order number within the same customer or district. Texts are compared by the
    // rules of the user's locale.
    std::stable_sort(lista.begin(), lista.end(), [&](const Pedido &a, const Pedido &b) {
        if (o == Ordem::Pedido)
            return a.VDE_NUMPEDIDO < b.VDE_NUMPEDIDO;
        return QString::localeAwareCompare(texto(a), texto(b)) < 0;
    });
}

bool ComRegiao()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")).trimmed() == QLatin1String("S");
}

bool Listar(int loja, std::vector<Pedido> &lista)
{
    lista.clear();
    // Must run before the two dates are tested, since they bound the query below.
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    if (!MDIdentity->dMenorDataAberta.isValid() || !MDIdentity->dMaiorDataAberta.isValid())
        return true; // no open day: no order
    // The statement takes sales of type 2 in situation A or F. A delivery kind left null counts as
    // '2' and so is not a take-out. The street comes from the street registration when the
    // customer has one there, otherwise from the customer's own address text.
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral(
                "SELECT VEN.CAI_DATA, VEN.VEN_CONTROLE, VD.VDE_NUMPEDIDO, VD.VDE_PREPEDIDO, VD.CRP_CODIGO, VEN.VEN_SITUACAO, "
                "CLI.CLI_CODIGO, CLI.CLI_NOME, CLI.CLI_FONE, CLI.CLI_BAIRRO, "
                "CASE COALESCE(L.LGR_LOGRADOURO, '') WHEN '' THEN CLI.CLI_ENDERECO ELSE "
                "TRIM(COALESCE(TL.TPL_DESCRICAO, '') || ' ' || L.LGR_LOGRADOURO) || ' Nº ' || COALESCE(CAST(CLI.CLI_ENDNUM AS VARCHAR(10)), '') END AS CLI_ENDERECO, "
                "VD.VDE_HRABERTURA, R.REG_NOME "
                "FROM VENDADELIVERY VD "
                "JOIN VENDA VEN ON VEN.LOJ_CODIGO = VD.LOJ_CODIGO AND VEN.CAI_DATA = VD.CAI_DATA AND VEN.VEN_CONTROLE = VD.VEN_CONTROLE "
                "JOIN CADCLIENTE CLI ON CLI.LOJ_CODIGO = VD.LOJ_CODIGO AND CLI.CLI_CODIGO = VD.CLI_CODIGO "
                "LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = CLI.LOJ_CODIGO AND L.LGR_CODIGO = CLI.LGR_CODIGO "
                "LEFT JOIN CADTIPOLOGRADOURO TL ON TL.LOJ_CODIGO = L.LOJ_CODIGO AND TL.TPL_CODIGO = L.TPL_CODIGO "
                "LEFT JOIN CADREGIAO R ON R.LOJ_CODIGO = CLI.LOJ_CODIGO AND R.REG_CODIGO = CLI.REG_CODIGO "
                "WHERE VEN.LOJ_CODIGO = :LOJ AND VEN.CAI_DATA BETWEEN :DE AND :ATE AND VEN.VEN_TIPOVENDA IN (2) "
                "AND VEN.VEN_SITUACAO IN ('A', 'F') AND COALESCE(VD.VDE_TIPOENTREGA, '2') = '1' "
                "ORDER BY VD.VDE_NUMPEDIDO"),
            ds, TMDDatabase::ibtAuxiliar,
            {{"LOJ", loja}, {"DE", MDIdentity->dMenorDataAberta}, {"ATE", MDIdentity->dMaiorDataAberta}})
        != TMDDatabase::rsOk)
        return false;
    // Read once before the loop so that all rows follow the same setting. When it is off, REG_NOME
    // stays empty even if the customer has a region.
    const bool regiao = ComRegiao();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        Pedido p;
        p.CAI_DATA = f("CAI_DATA").asDate();
        p.VEN_CONTROLE = int(f("VEN_CONTROLE").asInteger());
        p.VDE_NUMPEDIDO = int(f("VDE_NUMPEDIDO").asInteger());
        p.VDE_PREPEDIDO = f("VDE_PREPEDIDO").asString().trimmed();
        p.CRP_CODIGO = int(f("CRP_CODIGO").asInteger());
        p.VEN_SITUACAO = f("VEN_SITUACAO").asString().trimmed();
        p.CLI_CODIGO = int(f("CLI_CODIGO").asInteger());
        p.CLI_NOME = f("CLI_NOME").asString().trimmed();
        p.CLI_FONE = f("CLI_FONE").asString().trimmed();
        p.CLI_BAIRRO = f("CLI_BAIRRO").asString().trimmed();
        p.CLI_ENDERECO = f("CLI_ENDERECO").asString().trimmed();
        const QDateTime hora = f("VDE_HRABERTURA").asDateTime();
        // An order without an opening time gets an empty text, which is also what the sort by time
        // then compares.
        p.VDE_HRABERTURA = hora.isValid() ? hora.toString(QStringLiteral("hh:mm")) : QString();
        if (regiao)
            p.REG_NOME = f("REG_NOME").asString().trimmed();
        lista.push_back(p);
    }
    return true;
}

bool RelerSituacao(int loja, Pedido &p)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"D", p.CAI_DATA}, {"V", p.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    // A sale that is not found leaves the record as it was and still answers true; false means
    // that the reading failed.
    if (!ds->IsEmpty())
        p.VEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
    return true;
}

} // namespace ConsultaTakeOut
