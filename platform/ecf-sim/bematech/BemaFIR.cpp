// The restaurant commands of the Bematech stand-in (model code 4): the coupon of a table and its
// items go to the ordinary fiscal coupon; the table check, the transfer, the menu and the
// open-tables report are printed as management reports (this printer keeps no table memory of
// its own: the program keeps the tables).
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

// The table's item of that code, description and quantity not cancelled yet, from the last; 0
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
    Q_UNUSED(numeroMesa);
    return codigo(impressora().abrirCupom(texto(cpf), QString(), QString()));
}

// Flag "A" surcharge, "D" discount, with its value in money.
SIMECF_EXPORTA int Bematech_FIR_RegistraVenda(const char *numeroMesa, const char *codigo_, const char *descricao,
    const char *aliquota, const char *quantidade, const char *valorUnitario, const char *acrescimoDesconto,
    const char *valor)
{
    Q_UNUSED(numeroMesa);
    const bool acrescimo = texto(acrescimoDesconto).trimmed().toUpper() == QLatin1String("A");
    return codigoItem(impressora().venderItem(texto(codigo_), texto(descricao), texto(aliquota), texto(valorUnitario),
                                              texto(quantidade), acrescimo ? texto(valor) : QString(),
                                              acrescimo ? QString() : texto(valor), QStringLiteral("UN")));
}

SIMECF_EXPORTA int Bematech_FIR_CancelaVenda(const char *numeroMesa, const char *codigo_, const char *descricao,
    const char *aliquota, const char *quantidade, const char *valorUnitario, const char *acrescimoDesconto,
    const char *valor)
{
    Q_UNUSED(numeroMesa); Q_UNUSED(aliquota); Q_UNUSED(valorUnitario); Q_UNUSED(acrescimoDesconto); Q_UNUSED(valor);
    int numero = 0;
    const int r = consulta([&] { numero = itemDe(texto(codigo_), texto(descricao), texto(quantidade)); });
    if (r != 1)
        return r;
    // an item the table does not hold: the printer refuses the cancellation
    return codigo(impressora().cancelarItem(numero ? QString::number(numero) : QStringLiteral("0")));
}

SIMECF_EXPORTA int Bematech_FIR_AbreConferenciaMesa(const char *numeroMesa)
{
    if (texto(numeroMesa).trimmed().isEmpty())
        return -2;
    return codigo(impressora().relatorioGerencial(QStringLiteral("CONFERENCIA DE MESA - ") + mesa(numeroMesa)));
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
    if (texto(origem).trimmed().isEmpty() || texto(destino).trimmed().isEmpty())
        return -2;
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
