#include "cash/ReimpressaoReducao.h"

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "shell/access/Untfuncoes_acesso.h"

namespace {

void aviso(const QString &t)
{
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t);
}

} // namespace

ReimpressaoReducao::ReimpressaoReducao(TMDCore *md)
    : m_md(md ? *md : TMDCore::atual())
{
}

bool ReimpressaoReducao::Entrar()
{
    TMDCore &m = m_md;
    exibirValores = m.LerConfiguracao(QStringLiteral("CFG_REDCXEXIBVLR")).toUpper() == QLatin1String("S");
    valoresZerados = m.LerConfiguracao(QStringLiteral("CFG_REDCXVLRZERADO")).toUpper() == QLatin1String("S");
    fiscal = m.LerConfiguracao(QStringLiteral("CFG_REDCXFISCAL")).toUpper() == QLatin1String("S");
    nivel = Untfuncoes::FiltrarUsuario(m, m.iLojaPadrao, m.sUSU_NOME, QStringLiteral("frmReimpressaoReducao"));
    if (nivel == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    DataSetPtr ds;
    if (m.Consultar(QStringLiteral("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds, 3, {{"LOJ", m.iLojaPadrao}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        nomeLoja = QLatin1Char(' ') + ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString();
    m.CancelarTransacao(3);
    return true;
}

std::vector<int> ReimpressaoReducao::Terminais(const QDate &Data)
{
    std::vector<int> out;
    DataSetPtr ds;
    if (m_md.Consultar(QStringLiteral("SELECT P.PDV_CODIGO FROM CADPDV P WHERE P.LOJ_CODIGO = :LOJ AND P.PDV_CODIGO IN (SELECT C.PDV_CODIGO "
                                      "FROM CAIXA C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND C.CAI_SITUACAO IN ('R', 'F')) "
                                      "ORDER BY P.PDV_CODIGO"),
                       ds, 3, {{"LOJ", m_md.iLojaPadrao}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back(int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()));
    m_md.CancelarTransacao(3);
    if (out.empty())
        aviso(QStringLiteral("Não há abertura nesta data."));
    return out;
}

std::vector<int> ReimpressaoReducao::Aberturas(const QDate &Data, int PDV)
{
    std::vector<int> out;
    DataSetPtr ds;
    if (m_md.Consultar(QStringLiteral("SELECT CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                      "AND CAI_SITUACAO IN ('R', 'F') ORDER BY CAI_ABERTURA"),
                       ds, 3, {{"LOJ", m_md.iLojaPadrao}, {"PDV", PDV}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back(int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger()));
    m_md.CancelarTransacao(3);
    if (out.empty())
        aviso(QStringLiteral("Não há abertura nesta data para este PDV."));
    return out;
}

std::optional<AberturaReduzida> ReimpressaoReducao::Carregar(const QDate &Data, int PDV, int Abertura)
{
    TMDCore &m = m_md;
    const SqlParams p{{"LOJ", m.iLojaPadrao}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}};
    DataSetPtr ds;
    if (m.Consultar(QStringLiteral("SELECT C.CAI_SITUACAO, C.CAI_HRABERTURA, C.CAI_VLRINICIAL, G.FUN_NOME AS GERENTE, O.FUN_NOME AS OPERADOR "
                                   "FROM CAIXA C LEFT JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.FUN_CODIGO = C.CAI_GERENTE "
                                   "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
                                   "WHERE C.LOJ_CODIGO = :LOJ AND C.PDV_CODIGO = :PDV AND C.CAI_DATA = :DATA AND C.CAI_ABERTURA = :ABE"),
                    ds, 3, p)
        != TMDDatabase::rsOk)
        return std::nullopt;
    if (ds->IsEmpty()) {
        m.CancelarTransacao(3);
        aviso(QStringLiteral("Não há abertura desse caixa."));
        return std::nullopt;
    }
    AberturaReduzida a;
    a.CAI_SITUACAO = ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString();
    a.Hora = ds->FieldByName(QStringLiteral("CAI_HRABERTURA")).asTime().toString(QStringLiteral("HH:mm"));
    a.CAI_VLRINICIAL = ds->FieldByName(QStringLiteral("CAI_VLRINICIAL")).asCurrency();
    a.Gerente = QLatin1Char(' ') + ds->FieldByName(QStringLiteral("GERENTE")).asString();
    a.Operador = QLatin1Char(' ') + ds->FieldByName(QStringLiteral("OPERADOR")).asString();
    if (a.CAI_SITUACAO == QLatin1String("A")) {
        m.CancelarTransacao(3);
        aviso(QStringLiteral("O caixa ainda está aberto."));
        return std::nullopt;
    }
    DataSetPtr v;
    if (m.Consultar(QStringLiteral("SELECT COALESCE(SUM(V.VEN_VLRBRUTO), 0) AS BRUTO FROM VENDA V LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = "
                                   "V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA AND VN.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
                                   "AND V.PDV_CODIGO = :PDV AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE AND V.VEN_SITUACAO = 'F' "
                                   "AND COALESCE(VN.VNE_TIPONF, 'V') = 'V'"),
                    v, 3, p)
        == TMDDatabase::rsOk)
        a.VendaBruta = v->FieldByName(QStringLiteral("BRUTO")).asCurrency();
    m.CancelarTransacao(3);
    return a;
}

bool ReimpressaoReducao::Imprimir(const QDate &Data, int PDV, int Abertura)
{
    if (nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão da redução de caixa?")))
        return false;
    Untfuncoes::ParamReducaoCaixa p;
    p.LOJ_CODIGO = m_md.iLojaPadrao;
    p.PDV_CODIGO = PDV;
    p.CAI_DATA = Data;
    p.CAI_ABERTURA = Abertura;
    p.ImprimirMovProduto = Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão movimentação de produto?"));
    p.ExibirValores = exibirValores;
    p.ExibirValoresZerados = valoresZerados;
    const bool ok = fiscal ? Untfuncoes::ImprimirReducaoFiscal(p) : Untfuncoes::ImprimirReducaoCaixa(p);
    m_md.GravarLogBD(m_md.iLojaPadrao, 119, 4,
                     Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - PDV: ") + QString::number(PDV)
                         + QStringLiteral(" - ABERT: ") + QString::number(Abertura));
    return ok;
}
