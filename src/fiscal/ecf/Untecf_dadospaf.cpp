// The PAF-ECF identification and the last fiscal coupon of the terminal.
#include "fiscal/ecf/Untecf_dadospaf.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/startup/TMDConexao.h"
#include "core/Untfuncoes_dialog.h"

namespace Untecf {

namespace {

// The COO of the terminal's last fiscal supply or withdrawal of the day; 0 when none.
qint64 cooUltimo(TMDCore &m, const QString &sql)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return 0;
    return ds->Field(0).asString().trimmed().toLongLong();
}

} // namespace

bool CarregarDadosPAF()
{
    TMDCore &m = ModuloAtual();
    if (MDConfigFiscal(m).gb_SISTHMLG && !MDConexao(m).AlterarDatabase(false))
        return false;
    DataSetPtr ds;
    const bool existe = MDDatabase(m).Consultar(QStringLiteral("SELECT PAF_LAUDO, PAF_CNPJ, PAF_IE, PAF_IM, PAF_RAZAOSOCIAL, PAF_ENDERECO, "
                                                   "PAF_BAIRRO, PAF_CIDADE, PAF_UF, PAF_CEP, PAF_TELEFONE, PAF_CONTATO, "
                                                   "PAF_NOMECOMERCIAL, PAF_VERSAOPAF, PAF_VERSAOER, PAF_EXEPRINCIPAL, "
                                                   "PAF_MD5EXEPRINCIPAL FROM DADOSPAF WHERE PAF_CODIGO = :COD"),
                                    ds, TMDDatabase::ibtPrincipal, {{"COD", 1}})
                            == TMDDatabase::rsOk
                        && !ds->Eof();
    if (!existe)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Dados da Homologação PAF-ECF não encontrados."));
    const auto campo = [&](const char *nome) {
        return existe ? ds->FieldByName(QString::fromLatin1(nome)).asString() : QString();
    };
    tDadosPAF_ECF &d = MDIdentity(m).dDadosPAF_ECF;
    d.PAF_LAUDO = campo("PAF_LAUDO");
    d.PAF_CNPJ = campo("PAF_CNPJ");
    d.PAF_IE = campo("PAF_IE");
    d.PAF_IM = campo("PAF_IM");
    d.PAF_RAZAOSOCIAL = campo("PAF_RAZAOSOCIAL");
    d.PAF_ENDERECO = campo("PAF_ENDERECO");
    d.PAF_BAIRRO = campo("PAF_BAIRRO");
    d.PAF_CIDADE = campo("PAF_CIDADE");
    d.PAF_UF = campo("PAF_UF");
    d.PAF_CEP = campo("PAF_CEP");
    d.PAF_TELEFONE = campo("PAF_TELEFONE");
    d.PAF_CONTATO = campo("PAF_CONTATO");
    d.PAF_NOMEPAF = campo("PAF_NOMECOMERCIAL");
    d.PAF_VERSAOPAF = campo("PAF_VERSAOPAF");
    d.PAF_VERSAOER = campo("PAF_VERSAOER");
    d.PAF_EXEPRINCIPAL = campo("PAF_EXEPRINCIPAL");
    // the program's digest: the one printed on documents outside homologation mode
    if (MDConfigFiscal(m).gb_SISTHMLG)
        d.PAF_MD5EXEPRINCIPAL = campo("PAF_MD5EXEPRINCIPAL");
    else
        d.PAF_MD5RELACAOTXT = campo("PAF_MD5EXEPRINCIPAL");
    if (MDConfigFiscal(m).gb_SISTHMLG)
        (void)MDConexao(m).AlterarDatabase(true); // back to the database the program works on; it reports its own failure
    return existe;
}

int UltimoCupomFiscal(bool BuscarCOO)
{
    TMDCore &m = ModuloAtual();
    const QString sql = BuscarCOO
        ? QStringLiteral("SELECT VEN_CONTROLE, VEN_COO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_COO = "
                         "(SELECT MAX(VEN_COO) FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND PDV_CODIGO = :PDV "
                         "AND VEN_CF = 'S')")
        : QStringLiteral("SELECT VEN_CONTROLE, VEN_COO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                         "VEN_CONTROLE = (SELECT MAX(VEN_CONTROLE) FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                         "AND PDV_CODIGO = :PDV AND VEN_CF = 'S')");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return -1;
    const int controle = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const qint64 coo = ds->FieldByName(QStringLiteral("VEN_COO")).asString().trimmed().toLongLong();
    const qint64 suprimento = cooUltimo(
        m, QStringLiteral("SELECT SUP_COO FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SUP_CONTROLE = "
                          "(SELECT MAX(SUP_CONTROLE) FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                          "PDV_CODIGO = :PDV AND COALESCE(SUP_CF,'N') = 'S')"));
    const qint64 sangria = cooUltimo(
        m, QStringLiteral("SELECT SAN_COO FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SAN_CONTROLE = "
                          "(SELECT MAX(SAN_CONTROLE) FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                          "PDV_CODIGO = :PDV AND COALESCE(SAN_CF,'N') = 'S')"));
    // another fiscal document came after the coupon
    if (coo < suprimento || coo < sangria)
        return -1;
    return BuscarCOO ? int(coo) : controle;
}

int COODoacaoUltimoCupomFiscal(int &Ret_VenControle, QDate &Ret_CaiData)
{
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT V.VEN_COODOCDOACAO, V.VEN_CONTROLE, V.CAI_DATA FROM VENDA V "
                                   "INNER JOIN (SELECT MAX(CAI_DATA) AS CAI_DATA, LOJ_CODIGO, PDV_CODIGO FROM CAIXA "
                                   "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV GROUP BY LOJ_CODIGO, PDV_CODIGO) C "
                                   "ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO "
                                   "WHERE V.PDV_CODIGO = :PDV AND V.LOJ_CODIGO = :LOJ AND V.VEN_CONTROLE = "
                                   "(SELECT MAX(VEN_CONTROLE) FROM VENDA VV WHERE VV.LOJ_CODIGO = V.LOJ_CODIGO "
                                   "AND VV.CAI_DATA = V.CAI_DATA AND VV.PDV_CODIGO = V.PDV_CODIGO)"),
                    ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return 0;
    Ret_VenControle = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    Ret_CaiData = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    return ds->FieldByName(QStringLiteral("VEN_COODOCDOACAO")).asString().trimmed().toInt();
}

} // namespace Untecf
