// Shared sale helpers: the rounding donation, sale-type names, cheque data, product look-ups.
#include "core/Autorizacao.h"
#include "core/Untfuncoes_dialog.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace Untfuncoes {

// Doacao and Total are both read and written. True means the rounding went through, even with a
// donation of zero; a cancellation returns false although it did its work, so false alone does not
// tell a caller that something failed.
bool CalcularProjetoArredondar(bool Cancelar, bool Perguntar, Currency &Doacao, Currency &Total)
{
    try {
        // The throw lands in this function's own catch, so a missing sale ends like any other
        // failure: a message, Doacao at zero and false.
        if (!MDVenda->cdsVenda.Active() || MDVenda->cdsVenda.IsEmpty())
            throw std::runtime_error("nenhuma venda aberta");
        ClientDataSet &v = MDVenda->cdsVenda;
        if (Cancelar) {
            v.Edit();
            v.Clear(QStringLiteral("VEN_PROGDOACAO"));
            v.Clear(QStringLiteral("VEN_VLRDOACAO"));
            v.Post();
            // Total must drop before Doacao is zeroed: 48.00 with a donation of 0.70 goes back to
            // 47.30.
            Total -= Doacao;
            Doacao = Currency();
            return false;
        }
        // A donation already in Doacao blocks a second rounding; it has to be cancelled first.
        if (Doacao > Currency()) {
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Esta venda já foi arredondada."));
            return false;
        }
        // The next whole amount; a whole total stays as it is (no donation).
        Currency novo = Total.roundTo(0, Currency::Rounding::Truncate);
        // A total of 47.30 truncates to 47.00, which is below it, so the target becomes 48.00 and
        // the donation 0.70. A total of 47.00 is not below itself and stays.
        if (novo < Total)
            novo += Currency(1);
        const Currency diferenca = novo - Total;
        if (Perguntar) {
            QString texto = MDVenda->Configuracao(QStringLiteral("CFG_PROGDOACAOMSGCONFIRM"),
                                             QStringLiteral("Deseja arredondar o total de R$ <vlr_total> para R$ "
                                                            "<vlr_total_com_doacao>, doando R$ <vlr_doacao>?"));
            // The closing bracket keeps <vlr_total> from matching inside <vlr_total_com_doacao>,
            // so the order of the replacements does not matter.
            texto.replace(QStringLiteral("<vlr_total_com_doacao>"), novo.format(QStringLiteral("0.00")));
            texto.replace(QStringLiteral("<vlr_total>"), Total.format(QStringLiteral("0.00")));
            texto.replace(QStringLiteral("<vlr_doacao>"), diferenca.format(QStringLiteral("0.00")));
            if (!Confirmar(texto))
                return false;
        }
        // Both outputs change only after the question, so a refusal leaves the caller's amounts as
        // they were.
        Doacao = diferenca;
        Total = novo;
        // With nothing to donate the sale record is not touched.
        if (Doacao > Currency()) {
            v.Edit();
            v.setValue(QStringLiteral("VEN_PROGDOACAO"), MDVenda->Configuracao(QStringLiteral("CFG_PROGDOACAO")));
            v.setValue(QStringLiteral("VEN_VLRDOACAO"), Doacao);
            v.Post();
        }
        return true;
    } catch (const std::exception &e) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Problemas no Calculo de Arredondamento: ") + QString::fromUtf8(e.what()));
        Doacao = Currency();
        return false;
    }
}

int TipoVendaAberta(int Ultimo)
{
    // Tested before MDVenda is used, so a title bar can ask even when the module does not exist.
    if (!MD.exists())
        return 0;
    const ClientDataSet &v = MDVenda->cdsVenda;
    const int tipo = v.Active() && !v.IsEmpty() ? int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()) : 0;
    // With the default limit of 5 an NF-e sale (6) gives 0, as does a stored type of 0.
    return tipo >= tvBalcao && tipo <= Ultimo ? tipo : 0;
}

// The store's own description wins; the fixed names below serve when the query fails or the
// description is blank. Each name ends in a colon and a space, ready to be put before other text.
QString ObterNomeTipoVendaSite(int TipoVendaSite, int TipoVenda, int TipoVendaManual)
{
    // A negative TipoVendaSite means the caller does not know the code, and it is derived from the
    // sale type and the manual type.
    int codigo = TipoVendaSite;
    if (codigo < 0)
        codigo = MDVenda->ObterTipoVendaSite(TipoVenda, TipoVendaManual);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :TPV"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"TPV", codigo}})
        == TMDDatabase::rsOk) {
        const QString nome = ds->FieldByName(QStringLiteral("TPV_DESCRICAOPRODUCAO")).asString().trimmed();
        if (!nome.isEmpty())
            return nome + QStringLiteral(": ");
    }
    // Chosen by TipoVenda, not by the code looked up above; types outside 0 to 5 give an empty
    // text without the colon.
    switch (TipoVenda) {
    case 0: return QStringLiteral("PRE-VENDA: ");
    case 1: return QStringLiteral("BALCAO: ");
    case 2: return QStringLiteral("DELIVERY: ");
    case 3: return QStringLiteral("MESA: ");
    case 4: return QStringLiteral("CARTAO: ");
    case 5: return QStringLiteral("NF MANUAL: ");
    default: return {};
    }
}

void LimparDadosAdicionaisCheque(TDadosCheque &d) { d = TDadosCheque(); }

// Tells how deep the active products below this one go: 0 for none, 1 for direct children only, 2
// when a child has active children too. Deeper levels still count as 2.
int BuscaQuantidadeNivelProduto(int PRO_CODIGO)
{
    DataSetPtr ds;
    // The product queries here filter by iLojaPadrao, while those on sale types and terminals
    // filter by iLOJ_CODIGO.
    const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", PRO_CODIGO}};
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGOPRINCIPAL = :PRO AND PRO_ATIVO = 'S'"),
                      ds, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0)
        return 0;
    // S is the child and N the grandchild. Both must be active, so a grandchild under an inactive
    // child does not count. If this query fails the answer is 1, because the first one already
    // proved a child.
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTO S JOIN CADPRODUTO N ON N.LOJ_CODIGO = S.LOJ_CODIGO "
                                     "AND N.PRO_CODIGOPRINCIPAL = S.PRO_CODIGO AND N.PRO_ATIVO = 'S' WHERE S.LOJ_CODIGO = :LOJ "
                                     "AND S.PRO_CODIGOPRINCIPAL = :PRO AND S.PRO_ATIVO = 'S'"),
                      ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return 1;
    return ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0 ? 2 : 1;
}

// The field is read only after a successful query, thanks to the short circuit; a failed one
// answers false.
bool VerificarChamadaComposicao(int PRO_CODIGO)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT PRO_COMPAUTOMATICAMENTE FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", PRO_CODIGO}})
               == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("PRO_COMPAUTOMATICAMENTE")).asString() == QStringLiteral("S");
}

QString RetoDescProdVendItem()
{
    if (!MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty())
        return {};
    const QString descricao = MDVenda->cdsVendaItem.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
    // The production description replaces the normal one only when the setting is "S"; a blank one
    // or a failed query falls back to the item's own.
    if (MDVenda->Configuracao(QStringLiteral("CFG_DESCPRODVOPRODUCAOTRP"), QStringLiteral("N")) != QStringLiteral("S"))
        return descricao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAOPRODUCAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                      ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", MDVenda->cdsVendaItem.FieldByName(QStringLiteral("PRO_CODIGO"))}})
        == TMDDatabase::rsOk) {
        const QString producao = ds->FieldByName(QStringLiteral("PRO_DESCRICAOPRODUCAO")).asString().trimmed();
        if (!producao.isEmpty())
            return producao;
    }
    return descricao;
}

// Answers whether the item has an observation at all, not how many. Text that is not a number is
// searched as 0.
bool QtdeObservacoesItemTouch(const QString &sNumLancto)
{
    if (!MDVenda->cdsVendaItemObs.Active())
        return false;
    ClientDataSet &o = MDVenda->cdsVendaItemObs;
    // Locate moves the cursor of a dataset the sale shares, so the row is remembered and restored
    // afterwards. A negative bookmark is not restored.
    const qint64 marca = o.Bookmark();
    const bool achou = o.Locate(QStringLiteral("VIT_NUMLANCTO"), {sNumLancto.trimmed().toInt()});
    if (marca >= 0)
        o.GotoBookmark(marca);
    return achou;
}

} // namespace Untfuncoes

namespace Untfuncoes {

// A stored terminal of 0 or less counts as not assigned.
int ObterPDVporTipoVenda(int TPV_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PDV_CODIGO FROM CONFIGTIPOVENDAPDV WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :TPV"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"TPV", TPV_CODIGO}})
            == TMDDatabase::rsOk
        && ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger() > 0)
        return int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    return MDIdentity->iPDV_CODIGO;
}

// Codigos is both input and result. With only code 1 in the table, "1, 7,x" becomes "7,x" and the
// answer is false; an empty list answers true.
bool ObterCodigosTipoVendaSite(QString &Codigos)
{
    QStringList faltando;
    for (const QString &parte : Codigos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString codigo = parte.trimmed();
        // SkipEmptyParts drops only zero-length parts, so one made of spaces still arrives here.
        if (codigo.isEmpty())
            continue;
        bool ok = false;
        const int n = codigo.toInt(&ok);
        DataSetPtr ds;
        // Text that is not a number is reported as missing without a query, and so is a code whose
        // query fails.
        if (!ok
            || MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :TPV"),
                             ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"TPV", n}})
                   != TMDDatabase::rsOk
            || ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0)
            faltando << codigo;
    }
    Codigos = faltando.join(QLatin1Char(','));
    return faltando.isEmpty();
}

bool VerificaAutorizacaoPesoManualBalanca(const QString &sTela, bool Touch, int PRO_CODIGO)
{
    // The permission is kept under this text, so the keyboard and touch forms of one screen are
    // authorised separately.
    const QString caminho = sTela + (Touch ? QStringLiteral(" touch") : QString());
    if (MDVenda->PesoManualAutorizado(caminho))
        return true;
    bool balanca = false, fracionado = false;
    if (!MDVenda->ConsProdutoBalancaQtdeFracionada(PRO_CODIGO, balanca, fracionado) || !balanca
        || MDVenda->Configuracao(QStringLiteral("CFG_AUTPESOMANUAL"), QStringLiteral("N")) != QStringLiteral("S"))
        return true;
    QString supervisor;
    if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QStringLiteral("Peso digitado manualmente (") + sTela + QLatin1Char(')'),
                                Touch, supervisor))
        return false;
    // Stored only after the supervisor agrees, under the same key tested at the top; a refusal
    // leaves no trace and the next weight asks again.
    MDVenda->AutorizarPesoManual(caminho);
    return true;
}

} // namespace Untfuncoes
