// The payment summary and the grouped items the receipts print, and the items' transfer notes.
#include "core/TMDCore.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

#include <map>
#include <tuple>

using namespace VendaInterno;

namespace {
FieldDef campo(const char *nome, FieldType tipo, int tamanho = 0, int escala = 0)
{
    return {QString::fromLatin1(nome), tipo, tamanho, escala};
}
} // namespace

void TMDVenda::criarConjuntosMemoria()
{
    if (!cdsFina.Active())
        cdsFina.CriarEstrutura({campo("Codigo", FieldType::Integer), campo("Nome", FieldType::String, 40),
                                campo("Valor", FieldType::Numeric, 0, 4), campo("FormaFiscal", FieldType::String, 5),
                                campo("TEFOpera", FieldType::String, 3), campo("EmiteCVale", FieldType::String, 1),
                                campo("AutGerente", FieldType::String, 1), campo("ContraVale", FieldType::String, 1),
                                campo("ECF_DESCRICAO", FieldType::String, 16), campo("TEF_REDE", FieldType::String, 1),
                                campo("VFI_NUMFINA", FieldType::Integer), campo("TEF_TRANSACAOEFETUADA", FieldType::String, 1),
                                campo("ValidarTicket", FieldType::String, 1), campo("VAL_CODIGO", FieldType::Integer),
                                campo("ADM_CODIGO", FieldType::Integer)});
}

bool TMDVenda::AgruparVendaItem(bool PreVenda)
{
    ClientDataSet &a = cdsItemAgrupado;
    a.Close();
    a.CriarEstrutura({campo("Codigo", FieldType::Integer), campo("Nivel", FieldType::Integer),
                      campo("Descricao", FieldType::String, 40), campo("VlrUnit", FieldType::Numeric, 0, 4),
                      campo("Qtde", FieldType::Numeric, 0, 4), campo("Subtotal", FieldType::Numeric, 0, 4),
                      campo("Unidade", FieldType::String, 3), campo("Ordem", FieldType::Integer),
                      campo("Combinado", FieldType::String, 1), campo("QtdeCombinacao", FieldType::Integer),
                      campo("VIT_COMBINADO", FieldType::Integer), campo("VIT_COMPOSTO", FieldType::Integer),
                      campo("VIT_POSICAOCLI", FieldType::Integer)});
    a.setIndexFieldNames(QStringLiteral("Ordem"));
    if (PreVenda)
        return false;
    const bool separarGuiados = Configuracao(QStringLiteral("CFG_VONAOAGRUPARITEMCUPOM"), QStringLiteral("N")) == QStringLiteral("S");
    // Simple items of the same product, level and price share one line (in the order first seen).
    std::map<std::tuple<qint64, qint64, qint64>, qint64> linhas; // key -> bookmark
    paraCadaItem(false, [&](ClientDataSet &it) {
        const int combinado = int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger());
        const int composto = int(it.FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger());
        const bool fracionado = it.FieldByName(QStringLiteral("PRO_QTDEFRACIONADA")).asString() == QStringLiteral("S");
        const bool guiado = it.FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger() > 0;
        const bool separado = combinado > 0 || composto > 0 || fracionado || (separarGuiados && guiado);
        const Currency qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        const Currency sub = it.FieldByName(QStringLiteral("Subtotal")).asCurrency();
        const auto chave = std::make_tuple(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger(),
                                           it.FieldByName(QStringLiteral("PNI_NIVEL")).asInteger(),
                                           it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency().raw());
        if (!separado) {
            const auto achou = linhas.find(chave);
            if (achou != linhas.end() && a.GotoBookmark(achou->second)) {
                a.Edit();
                a.setValue(QStringLiteral("Qtde"), a.FieldByName(QStringLiteral("Qtde")).asCurrency() + qtde);
                a.setValue(QStringLiteral("Subtotal"), arredondar(a.FieldByName(QStringLiteral("Subtotal")).asCurrency() + sub, 2));
                a.Post();
                return;
            }
        }
        a.Append();
        a.setValue(QStringLiteral("Codigo"), it.FieldByName(QStringLiteral("PRO_CODIGO")));
        a.setValue(QStringLiteral("Nivel"), it.FieldByName(QStringLiteral("PNI_NIVEL")));
        a.setValue(QStringLiteral("Descricao"), it.FieldByName(QStringLiteral("PRO_DESCRICAO")));
        a.setValue(QStringLiteral("VlrUnit"), it.FieldByName(QStringLiteral("VIT_VLRUNIT")));
        a.setValue(QStringLiteral("Qtde"), qtde);
        a.setValue(QStringLiteral("Subtotal"), sub);
        a.setValue(QStringLiteral("Unidade"), it.FieldByName(QStringLiteral("PRO_UNIDADE")));
        a.setValue(QStringLiteral("Ordem"), separado ? it.FieldByName(QStringLiteral("VIT_NUMLANCTO")) : SqlValue(0));
        a.setValue(QStringLiteral("Combinado"), flag(separado));
        a.setValue(QStringLiteral("QtdeCombinacao"), it.FieldByName(QStringLiteral("VIT_QTDCOMBINACAO")));
        a.setValue(QStringLiteral("VIT_COMBINADO"), combinado);
        a.setValue(QStringLiteral("VIT_COMPOSTO"), composto);
        a.setValue(QStringLiteral("VIT_POSICAOCLI"), it.FieldByName(QStringLiteral("VIT_POSICAOCLI")));
        a.Post();
        if (!separado)
            linhas[chave] = a.Bookmark();
    });
    a.MergeChangeLog();
    a.First();
    return true;
}

void TMDVenda::PopularMsgTransferencia()
{
    auto origem = [](ClientDataSet &t, int numero, const char *campoOrigem) {
        return t.Active() && t.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})
                   ? t.FieldByName(QString::fromLatin1(campoOrigem)).asString()
                   : QString();
    };
    paraCadaItem(true, [&](ClientDataSet &it) {
        const int numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        const QString mesa = origem(cdsVendaItemTransfMesa, numero, "MES_CODIGOORIGEM");
        const QString cartao = origem(cdsVendaItemTransfCartao, numero, "CAR_CODIGOORIGEM");
        const bool mudouMesa = !mesa.isEmpty() && it.FieldByName(QStringLiteral("MsgTransfMesa")).asString() != QStringLiteral("Transf. da Mesa ") + mesa;
        const bool mudouCartao = !cartao.isEmpty() && it.FieldByName(QStringLiteral("MsgTransfCartao")).asString() != QStringLiteral("Transf. do Cartão ") + cartao;
        if (!mudouMesa && !mudouCartao)
            return;
        // In-memory fields only: the row's pending state is kept as it was.
        it.Edit();
        if (mudouMesa)
            it.setValue(QStringLiteral("MsgTransfMesa"), QStringLiteral("Transf. da Mesa ") + mesa);
        if (mudouCartao)
            it.setValue(QStringLiteral("MsgTransfCartao"), QStringLiteral("Transf. do Cartão ") + cartao);
        it.Post();
    });
}
