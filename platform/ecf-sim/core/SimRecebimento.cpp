// Non-fiscal receipts of the simulated printer: money received into a named totaliser.
#include "SimEcf.h"
#include "SimTexto.h"

namespace ecfsim {

Falha Impressora::abrirRecebimento(const QString &cpf, const QString &nome, const QString &endereco)
{
    return executar(Tipo::Impressao, [&] {
        if (const Falha f = iniciarDocumento(); f != Falha::Nenhuma)
            return f;
        Cupom r;
        r.cpf = cpf.trimmed();
        r.nome = nome.trimmed();
        r.endereco = endereco.trimmed();
        r.coo = comprovanteNaoFiscal(linhasConsumidor(r.cpf, r.nome, QString())); // no address printed
        e_.ultimoRecebimento = r;
        e_.aberto = Documento::Recebimento;
        return Falha::Nenhuma;
    });
}

Falha Impressora::registrarRecebimento(int totalizador, qint64 valor)
{
    return executar(Tipo::Impressao, [&] {
        Cupom &r = e_.ultimoRecebimento;
        if (e_.aberto != Documento::Recebimento || r.fase != Fase::Vendendo)
            return Falha::NaoExecutado;
        if (totalizador < 1 || totalizador > kMaxTotalizadores || valor <= 0)
            return Falha::Parametro;
        const QString nome = e_.totalizadores[totalizador - 1];
        if (nome.isEmpty())
            return Falha::NaoExecutado;
        Item i;
        i.numero = r.itens.size() + 1;
        i.descricao = nome;
        i.grupo = totalizador - 1;
        i.quantidade = 1000;
        i.preco = valor * 10;
        i.bruto = valor;
        r.itens.append(i);
        e_.dia.naoFiscal[totalizador - 1] += valor;
        imprimir({linhaPontilhada(QStringLiteral("%1 %2").arg(digitos(totalizador, 2), nome), moeda(valor))}, r.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::totalizarRecebimento(const QString &acrescimoDesconto, const QString &tipo,
                                       qint64 acrescimo, qint64 desconto)
{
    return executar(Tipo::Impressao, [&] {
        Cupom &r = e_.ultimoRecebimento;
        if (e_.aberto != Documento::Recebimento || r.fase != Fase::Vendendo || r.subtotalItens() <= 0)
            return Falha::NaoExecutado;
        const QString ad = acrescimoDesconto.trimmed().toUpper();
        const QString tp = tipo.trimmed();
        if ((ad != QLatin1String("A") && ad != QLatin1String("D") && ad != QLatin1String("X"))
            || (tp != QLatin1String("$") && tp != QLatin1String("%")))
            return Falha::Parametro;
        qint64 a = ad == QLatin1String("D") ? 0 : acrescimo;
        qint64 d = ad == QLatin1String("A") ? 0 : desconto;
        if (tp == QLatin1String("%")) {
            if (a > 10000 || d > 10000)
                return Falha::Parametro;
            a = arredondarCentavos(r.subtotalItens() * a, e_.arredonda);
            d = arredondarCentavos(r.subtotalItens() * d, e_.arredonda);
        }
        if (d >= r.subtotalItens() + a)
            return Falha::NaoExecutado;
        r.acrescimo = a;
        r.desconto = d;
        r.fase = Fase::Totalizado;
        e_.dia.naoFiscal[r.itens.first().grupo] += a - d;
        QStringList linhas{linhaPontilhada(QStringLiteral("SUBTOTAL R$"), moeda(r.subtotalItens()))};
        if (a)
            linhas << linhaPontilhada(QStringLiteral("ACRESCIMO"), moeda(a));
        if (d)
            linhas << linhaPontilhada(QStringLiteral("DESCONTO"), QLatin1Char('-') + moeda(d));
        linhas << linhaPontilhada(QStringLiteral("TOTAL R$"), moeda(r.total()));
        imprimir(linhas, r.coo);
        return Falha::Nenhuma;
    });
}

Falha Impressora::pagarRecebimento(const QString &forma, qint64 valor)
{
    return pagarDocumento(e_.ultimoRecebimento, Documento::Recebimento, forma, valor);
}

Falha Impressora::fecharRecebimento(const QString &mensagem)
{
    return executar(Tipo::Impressao, [&] {
        if (e_.aberto != Documento::Recebimento || e_.ultimoRecebimento.fase != Fase::Pago)
            return Falha::NaoExecutado;
        imprimirMensagem(mensagem, e_.ultimoRecebimento.coo);
        rodape(e_.ultimoRecebimento.coo);
        e_.aberto = Documento::Nenhum;
        e_.ultimoRecebimentoCancelavel = true;
        return Falha::Nenhuma;
    });
}

Falha Impressora::fazerCancelamentoRecebimento()
{
    const bool aberto = e_.aberto == Documento::Recebimento;
    Cupom &r = e_.ultimoRecebimento;
    if (!aberto && (documentoAberto() || !e_.ultimoRecebimentoCancelavel || r.cancelado))
        return Falha::CancelamentoNegado;
    for (const Item &i : r.itens)
        e_.dia.naoFiscal[i.grupo] -= i.bruto;
    if (!r.itens.isEmpty())
        e_.dia.naoFiscal[r.itens.first().grupo] -= r.acrescimo - r.desconto;
    estornarPagamentos(r);
    e_.dia.cancelNaoFiscal += r.total();
    e_.dia.naoFiscaisCancelados++;
    r.cancelado = true;
    e_.ultimoRecebimentoCancelavel = false;
    int coo = r.coo;
    if (aberto) {
        e_.aberto = Documento::Nenhum;
    } else {
        coo = comprovanteNaoFiscal({QStringLiteral("COO DO DOCUMENTO CANCELADO: %1").arg(digitos(r.coo, 6))});
    }
    imprimir({QStringLiteral("COMPROVANTE NAO-FISCAL CANCELADO"),
              linhaPontilhada(QStringLiteral("VALOR CANCELADO R$"), moeda(r.total()))}, coo);
    rodape(coo);
    return Falha::Nenhuma;
}

Falha Impressora::cancelarRecebimento()
{
    return executar(Tipo::Impressao, [&] { return fazerCancelamentoRecebimento(); });
}

} // namespace ecfsim
