// The payment summary and the grouped items the receipts print, and the items' transfer notes.
#include "sale/model/TMDVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

#include <map>
#include <tuple>

using namespace VendaInterno;

namespace {
// Column names pass through Latin-1, so write them in that charset. The calls here give text
// columns a tamanho, and Numeric ones a tamanho of 0 with escala 4.
FieldDef campo(const char *nome, FieldType tipo, int tamanho = 0, int escala = 0)
{
    return {QString::fromLatin1(nome), tipo, tamanho, escala};
}
} // namespace

void TMDVenda::criarConjuntosMemoria()
{
    // The open check makes repeated calls harmless: payment rows already in cdsFina stay, and the
    // columns are defined only while the set is closed.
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

// Both sources end in AgruparItens, so the grouping rules exist once. The result is false only for
// a pre-sale with no aoItensPreVenda callback set.
bool TMDVenda::AgruparVendaItem(bool PreVenda)
{
    if (PreVenda) {
        // The pre-sale's items are held by the counter module, which hands them over.
        const std::vector<ItemAgrupar> itens = aoItensPreVenda ? aoItensPreVenda() : std::vector<ItemAgrupar>();
        // This runs even with an empty list, because AgruparItens also clears the lines left by
        // the sale grouped before.
        AgruparItens(itens);
        return aoItensPreVenda.operator bool();
    }
    std::vector<ItemAgrupar> itens;
    paraCadaItem(false, [&](ClientDataSet &it) {
        // A record set built by hand may lack the columns it does not use.
        auto f = [&](const char *n) {
            const QString nome = QString::fromLatin1(n);
            // A missing column gives a default SqlValue, which goes through the same conversions
            // below as a real one.
            return it.hasField(nome) ? it.FieldByName(nome) : SqlValue();
        };
        // C++ accepts designated initialisers only in the order in which ItemAgrupar declares its
        // members, so a new member must be slotted in at its declared place.
        itens.push_back({.VIT_NUMLANCTO = int(f("VIT_NUMLANCTO").asInteger()),
                         .PRO_CODIGO = int(f("PRO_CODIGO").asInteger()),
                         .PNI_NIVEL = int(f("PNI_NIVEL").asInteger()),
                         .PRO_DESCRICAO = f("PRO_DESCRICAO").asString(),
                         .PRO_UNIDADE = f("PRO_UNIDADE").asString(),
                         .VlrUnit = f("VIT_VLRUNIT").asCurrency(),
                         .Qtde = f("VIT_QTDE").asCurrency(),
                         .Subtotal = f("Subtotal").asCurrency(),
                         .VIT_COMBINADO = int(f("VIT_COMBINADO").asInteger()),
                         .VIT_COMPOSTO = int(f("VIT_COMPOSTO").asInteger()),
                         .VIT_QTDCOMBINACAO = int(f("VIT_QTDCOMBINACAO").asInteger()),
                         .VIT_POSICAOCLI = int(f("VIT_POSICAOCLI").asInteger()),
                         .PRO_QTDEFRACIONADA = f("PRO_QTDEFRACIONADA").asString() == QStringLiteral("S"),
                         .VIT_NUMLANCTOPRINCIPAL = int(f("VIT_NUMLANCTOPRINCIPAL").asInteger())});
    });
    AgruparItens(itens);
    return true;
}

// Rebuilds cdsItemAgrupado in one pass over the items. For a simple item, the map gives the
// bookmark of the line to add to; without one, the item is appended and its bookmark remembered.
void TMDVenda::AgruparItens(const std::vector<ItemAgrupar> &itens)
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
    const bool separarGuiados = Configuracao(QStringLiteral("CFG_VONAOAGRUPARITEMCUPOM"), QStringLiteral("N")) == QStringLiteral("S");
    // Simple items of the same product, level and price share one line (in the order first seen);
    // combo parts, composed items, fractional quantities (and guided items when the store says
    // so) keep a line each, ordered by their entry number after the simple lines.
    std::map<std::tuple<qint64, qint64, qint64>, qint64> linhas; // key -> bookmark
    for (const ItemAgrupar &it : itens) {
        // raw() holds the value in units of 1/Scale, so a whole quantity leaves no remainder. 2 is
        // whole, while 1.5 leaves half a Scale and counts as fractional even if the product is not
        // flagged.
        const bool fracionado = it.PRO_QTDEFRACIONADA || it.Qtde.raw() % Currency::Scale != 0;
        const bool guiado = it.VIT_NUMLANCTOPRINCIPAL > 0;
        const bool separado = it.VIT_COMBINADO > 0 || it.VIT_COMPOSTO > 0 || fracionado || (separarGuiados && guiado);
        // The price enters the key as its raw integer, so the comparison is exact: the same
        // product at 10.00 and at 10.01 gives two lines.
        const auto chave = std::make_tuple(qint64(it.PRO_CODIGO), qint64(it.PNI_NIVEL), it.VlrUnit.raw());
        if (!separado) {
            const auto achou = linhas.find(chave);
            // If the bookmark can't be reached, the item falls through to the append below and its
            // new line replaces the old one in the map.
            if (achou != linhas.end() && a.GotoBookmark(achou->second)) {
                a.Edit();
                // Only quantity and subtotal grow, since the unit price is part of the key.
                // Entries of 1 and 2 units at 5.00 become one line with Qtde 3 and Subtotal 15.00.
                a.setValue(QStringLiteral("Qtde"), a.FieldByName(QStringLiteral("Qtde")).asCurrency() + it.Qtde);
                a.setValue(QStringLiteral("Subtotal"), arredondar(a.FieldByName(QStringLiteral("Subtotal")).asCurrency() + it.Subtotal, 2));
                a.Post();
                continue;
            }
        }
        // A shared line keeps the description, unit and VIT_POSICAOCLI of the first item that
        // opened it; items merged later do not change them.
        a.Append();
        a.setValue(QStringLiteral("Codigo"), it.PRO_CODIGO);
        a.setValue(QStringLiteral("Nivel"), it.PNI_NIVEL);
        // The cut matches the 40 characters declared for Descricao, as the cut to 3 does for
        // Unidade. Change the size and the cut together.
        a.setValue(QStringLiteral("Descricao"), it.PRO_DESCRICAO.left(40));
        a.setValue(QStringLiteral("VlrUnit"), it.VlrUnit);
        a.setValue(QStringLiteral("Qtde"), it.Qtde);
        a.setValue(QStringLiteral("Subtotal"), arredondar(it.Subtotal, 2));
        a.setValue(QStringLiteral("Unidade"), it.PRO_UNIDADE.left(3));
        // Simple lines get 0 and so sort ahead of positive entry numbers under the Ordem index.
        a.setValue(QStringLiteral("Ordem"), separado ? it.VIT_NUMLANCTO : 0);
        // Combinado is set for whatever was kept apart, a fractional quantity included, not just
        // for combo parts.
        a.setValue(QStringLiteral("Combinado"), flag(separado));
        a.setValue(QStringLiteral("QtdeCombinacao"), it.VIT_QTDCOMBINACAO);
        a.setValue(QStringLiteral("VIT_COMBINADO"), it.VIT_COMBINADO);
        a.setValue(QStringLiteral("VIT_COMPOSTO"), it.VIT_COMPOSTO);
        a.setValue(QStringLiteral("VIT_POSICAOCLI"), it.VIT_POSICAOCLI);
        a.Post();
        // Lines kept apart stay out of the map, so no later simple item can be added to them. The
        // bookmark is taken after Post, once the row is stored.
        if (!separado)
            linhas[chave] = a.Bookmark();
    }
    // Folds the inserts and edits into the base data, so that the set shows no pending changes,
    // and then leaves the cursor on the first line for the reader.
    a.MergeChangeLog();
    a.First();
}

void TMDVenda::PopularMsgTransferencia()
{
    // An empty result stands for "no transfer" and covers a closed set as well as an item without
    // a row. Active is tested first, so Locate never runs on a closed set.
    auto origem = [](ClientDataSet &t, int numero, const char *campoOrigem) {
        return t.Active() && t.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})
                   ? t.FieldByName(QString::fromLatin1(campoOrigem)).asString()
                   : QString();
    };
    paraCadaItem(true, [&](ClientDataSet &it) {
        const int numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        const QString mesa = origem(cdsVendaItemTransfMesa, numero, "MES_CODIGOORIGEM");
        const QString cartao = origem(cdsVendaItemTransfCartao, numero, "CAR_CODIGOORIGEM");
        // The whole text is compared, so a second call with the same origin writes nothing. An
        // empty origin leaves an existing message alone.
        const bool mudouMesa = !mesa.isEmpty() && it.FieldByName(QStringLiteral("MsgTransfMesa")).asString() != QStringLiteral("Transf. da Mesa ") + mesa;
        const bool mudouCartao = !cartao.isEmpty() && it.FieldByName(QStringLiteral("MsgTransfCartao")).asString() != QStringLiteral("Transf. do Cartão ") + cartao;
        // This return leaves the lambda for the current item only; the walk goes on to the next
        // one.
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
