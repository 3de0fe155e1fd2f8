// The restaurant commands of the Bematech stand-in (model code 4). The printer keeps each table's
// items in its table memory, kept with its state (a restart of the program finds them there):
// an item sale registers on a table (table 0, a sale without table, sells on the open coupon), its cancellation takes it off again (found by code,
// quantity and unit price), the transfer moves a table's items onto another, and the table's
// coupon is opened with them. The table check, the transfer, the menu and the open-tables report
// print management reports. `Bematech_FIR_RegistroVendaSerial` writes a table's items into
// "retorno.txt" of the answer folder, one a line: code;description;rate;quantity;unit price.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::impressora;
using ecfsim::Impressora;

namespace {

QString mesa(const char *m)
{
    return QStringLiteral("MESA %1").arg(texto(m).trimmed());
}

// The coupon's item of that code, description and quantity not cancelled yet, from the last; 0
// when none.
int itemDe(const QString &codigo, const QString &descricao, const QString &quantidade)
{
    qint64 q = 0;
    if (!ecfsim::lerDecimal(quantidade, 3, q))
        return 0;
    const QList<ecfsim::Item> &itens = impressora().estado().cupom.itens;
    for (int i = itens.size() - 1; i >= 0; --i)
        if (!itens[i].cancelado && itens[i].codigo.trimmed() == codigo.trimmed()
            && itens[i].descricao.trimmed() == descricao.trimmed() && itens[i].quantidade == q)
            return itens[i].numero;
    return 0;
}

// The table number as the commands take it ("0001", "1", or "1 VARANDA" with the table's area);
// 0 when it is not one.
int mesaNumero(const char *m)
{
    int n = 0;
    return ecfsim::lerInteiro(texto(m).trimmed().section(QLatin1Char(' '), 0, 0), n) ? n : 0;
}

int relatorio(const QStringList &linhas)
{
    Impressora &imp = impressora();
    for (const QString &l : linhas)
        if (const Falha f = imp.relatorioGerencial(l); f != Falha::Nenhuma)
            return codigo(f);
    return codigo(imp.fecharRelatorio());
}

} // namespace

SIMECF_EXPORTA int Bematech_FIR_AbreCupomRestaurante(const char *numeroMesa, const char *cpf)
{
    return codigoItem(impressora().abrirCupomMesa(mesaNumero(numeroMesa), texto(cpf)));
}

// Flag "A" surcharge, "D" discount, with its value in money.
SIMECF_EXPORTA int Bematech_FIR_RegistraVenda(const char *numeroMesa, const char *codigo_, const char *descricao,
    const char *aliquota, const char *quantidade, const char *valorUnitario, const char *acrescimoDesconto,
    const char *valor)
{
    const bool acrescimo = texto(acrescimoDesconto).trimmed().toUpper() == QLatin1String("A");
    if (mesaNumero(numeroMesa) == 0) // no table: a counter sale's item goes onto the open coupon
        return codigoItem(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                                  texto(quantidade), acrescimo ? texto(valor) : QString(),
                                                  acrescimo ? QString() : texto(valor), QStringLiteral("UN")));
    return codigoItem(impressora().registrarNaMesa(mesaNumero(numeroMesa), texto(codigo_), texto(descricao),
                                                   texto(aliquota), texto(valorUnitario), texto(quantidade),
                                                   acrescimo ? texto(valor) : QString(), acrescimo ? QString() : texto(valor)));
}

SIMECF_EXPORTA int Bematech_FIR_CancelaVenda(const char *numeroMesa, const char *codigo_, const char *descricao,
    const char *aliquota, const char *quantidade, const char *valorUnitario, const char *acrescimoDesconto,
    const char *valor)
{
    Q_UNUSED(aliquota); Q_UNUSED(acrescimoDesconto); Q_UNUSED(valor);
    if (mesaNumero(numeroMesa) == 0) { // no table: the item of the open coupon
        int numero = 0;
        const int r = consulta([&] { numero = itemDe(texto(codigo_), texto(descricao), texto(quantidade)); });
        if (r != 1)
            return r;
        return codigo(impressora().cancelarItem(numero ? QString::number(numero) : QStringLiteral("0")));
    }
    return codigo(impressora().cancelarNaMesa(mesaNumero(numeroMesa), texto(codigo_), texto(quantidade),
                                              texto(valorUnitario)));
}

SIMECF_EXPORTA int Bematech_FIR_RegistroVendaSerial(const char *numeroMesa)
{
    const int mesa = mesaNumero(numeroMesa);
    if (mesa <= 0)
        return -2;
    return consulta([&] {
        QStringList linhas;
        for (const ecfsim::Item &i : impressora().itensMesa(mesa))
            linhas << QStringList{i.codigo, i.descricao, i.aliquota, ecfsim::decimal(i.quantidade, 3),
                                  ecfsim::decimal(i.preco, 3)}
                          .join(QLatin1Char(';'));
        (void)gravarRetorno(QStringLiteral("retorno.txt"), linhas);
    });
}

SIMECF_EXPORTA int Bematech_FIR_AbreConferenciaMesa(const char *numeroMesa)
{
    if (mesaNumero(numeroMesa) <= 0)
        return -2;
    Impressora &imp = impressora();
    QStringList linhas{QStringLiteral("CONFERENCIA DE MESA - ") + mesa(numeroMesa)};
    qint64 total = 0;
    for (const ecfsim::Item &i : imp.itensMesa(mesaNumero(numeroMesa))) {
        linhas << QStringLiteral("%1 %2 X %3 %4").arg(i.codigo, ecfsim::decimal(i.quantidade, 3), ecfsim::decimal(i.preco, 3),
                                                      i.descricao)
                      .left(48);
        total += i.liquido();
    }
    linhas << QStringLiteral("TOTAL %1").arg(ecfsim::moeda(total));
    for (const QString &l : linhas)
        if (const Falha f = imp.relatorioGerencial(l); f != Falha::Nenhuma)
            return codigo(f);
    return 1;
}

SIMECF_EXPORTA int Bematech_FIR_FechaConferenciaMesa(const char *acrescimoDesconto, const char *tipo, const char *valor)
{
    Impressora &imp = impressora();
    if (imp.estado().aberto != ecfsim::Documento::Gerencial)
        return codigo(imp.fecharRelatorio()); // refused: no table check open
    const QString linha = QStringLiteral("%1 %2 %3").arg(texto(acrescimoDesconto).trimmed().toUpper() == QLatin1String("A")
                                                              ? QStringLiteral("ACRESCIMO") : QStringLiteral("DESCONTO"),
                                                          texto(tipo).trimmed(), texto(valor).trimmed());
    if (const Falha f = imp.relatorioGerencial(linha); f != Falha::Nenhuma)
        return codigo(f);
    return codigo(imp.fecharRelatorio());
}

SIMECF_EXPORTA int Bematech_FIR_TransferenciaMesa(const char *origem, const char *destino)
{
    if (mesaNumero(origem) <= 0 || mesaNumero(destino) <= 0)
        return -2;
    if (const Falha f = impressora().transferirMesa(mesaNumero(origem), mesaNumero(destino)); f != Falha::Nenhuma)
        return codigo(f);
    return relatorio({QStringLiteral("TRANSFERENCIA DE MESA"), QStringLiteral("DE: ") + mesa(origem),
                      QStringLiteral("PARA: ") + mesa(destino)});
}

SIMECF_EXPORTA int Bematech_FIR_ImprimeCardapio()
{
    return relatorio({QStringLiteral("CARDAPIO")});
}

SIMECF_EXPORTA int Bematech_FIR_RelatorioMesasAbertas(int tipo)
{
    if (tipo < 0)
        return -2;
    return relatorio({QStringLiteral("RELATORIO DE MESAS ABERTAS"), QStringLiteral("TIPO %1").arg(tipo)});
}
